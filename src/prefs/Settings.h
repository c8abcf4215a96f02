#pragma once

#include "hud/ColourValue.h"
#include "hud/Constants.h"

#include <climits>
#include <variant>
#include <vector>
#include <wx/string.h>

class Prefs;
class wxConfigBase;

// The settings table: each stored setting declared once, with its key, its field of `Prefs`,
// its default, the range a user may give it, and how and where the file keeps it. Reading,
// writing, the defaults of a new store and the preferences dialog all follow this table.
namespace zorvex
{
// A whole number. The store keeps whatever number the file holds; [min, max] is what the
// preferences dialog offers and what a control shows a stored number as.
struct IntSetting
{
    int Prefs::*field;
    int def;
    int min = INT_MIN;
    int max = INT_MAX;
};

// Stored as 1 or 0.
struct BoolSetting
{
    bool Prefs::*field;
    bool def;
};

// Stored literally: blanks at the ends, back-slashes and "$NAME" stay as they are.
struct TextSetting
{
    wxString Prefs::*field;
    wxString def;
};

// Stored as text ("r g b a " or "T" / "E"); the default is that text. The components are
// fractions in 0..1: `Clamp` brings a colour the file or a caller made into that range.
struct ColourSetting
{
    ColourValue Prefs::*field;
    const char* def;

    static ColourValue Clamp(const ColourValue& colour);
};

// Stored as the renderer's number. A number that names no renderer stays as it is.
struct RendererSetting
{
    RendererKind Prefs::*field;
    RendererKind def;
};

using SettingType =
    std::variant<IntSetting, BoolSetting, TextSetting, ColourSetting, RendererSetting>;

// How a save treats a setting.
enum class Stored
{
    Always,      // read with its default (recorded when missing), written by every save
    AtExit,      // as Always, but a save of the preferences alone leaves the file's value
    WhenChanged, // read without default; in the file only while it differs from the default
};

struct Setting
{
    const char* key;
    SettingType type;
    Stored stored;
};

// Every stored setting in the order of the file: the order in which a first start records
// them, followed by the settings kept only when changed, which a save writes after the
// version mark "app_version".
const std::vector<Setting>& AllSettings();

// The row of a field; every stored field has one (asserted).
const Setting& SettingOf(int Prefs::*field);
const Setting& SettingOf(bool Prefs::*field);
const Setting& SettingOf(wxString Prefs::*field);
const Setting& SettingOf(ColourValue Prefs::*field);
const Setting& SettingOf(RendererKind Prefs::*field);

// Sets every field of the table to its default.
void ApplyDefaults(Prefs& prefs);
// Reads every setting from `config` in file order. A setting that is missing or cannot be
// read takes its default; a missing one read with a default is recorded when `config`
// records defaults.
void ReadSettings(wxConfigBase& config, Prefs& prefs);
// Writes every setting in file order, the version mark after the Always and AtExit ones. A
// partial save skips the AtExit settings.
void WriteSettings(wxConfigBase& config, const Prefs& prefs, bool partial);
} // namespace zorvex
