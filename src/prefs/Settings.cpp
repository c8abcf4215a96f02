/*
 * Keeps one table that ties each file key to a field, a default and a storage mode, and runs the
 * passes that reset, read and write the fields. Each pass walks the table in order and lets
 * std::visit pick the ApplyDefault, Read or Write overload for the kind of the row, so a new kind
 * of setting needs all three overloads. Rows stored as WhenChanged take another path on reading
 * and writing, through ReadIfPresent and WriteIfChanged. SettingOf goes the other way, from a
 * field to its row, for code that starts from a field.
 */
#include "prefs/Settings.h"

#include "prefs/Prefs.h"

#include <algorithm>
#include <type_traits>
#include <wx/confbase.h>

namespace zorvex
{
namespace
{
using P = Prefs;
constexpr Stored kAlways = Stored::Always;
constexpr Stored kAtExit = Stored::AtExit;
constexpr Stored kWhenChanged = Stored::WhenChanged;

// Each row is one line of the file, in file order.
const std::vector<Setting>& Table()
{
    // Built on the first call and constant from then on, so references to its rows stay valid
    // until the program ends. A row marked kWhenChanged must be a TextSetting, because the
    // functions for that mode take the setting as text. Whole numbers given without a range, such
    // as window positions, accept any int and so may be negative.
    static const std::vector<Setting> table = {
        {"move_step_big", IntSetting{&P::move_step_big, 10, 0, 100}, kAlways},
        {"move_step_small", IntSetting{&P::move_step_small, 1, 0, 100}, kAlways},
        {"drag_snap_enable", BoolSetting{&P::drag_snap_enable, true}, kAlways},
        {"drag_snap_threshold", IntSetting{&P::drag_snap_threshold, 3, 0, 100}, kAlways},
        {"drag_start_tolerance", IntSetting{&P::drag_start_tolerance, 1, 0, 100}, kAlways},
        {"window_width", IntSetting{&P::window_width, 640, 0, 9999}, kAlways},
        {"window_height", IntSetting{&P::window_height, 480, 0, 9999}, kAlways},
        {"background_filepath", TextSetting{&P::background_filepath, ""}, kAlways},
        {"kelmar_data_dir", TextSetting{&P::kelmar_data_dir, ""}, kAlways},
        {"hud_backup_on_save", BoolSetting{&P::hud_backup_on_save, true}, kAlways},
        {"reload_last_opened", BoolSetting{&P::reload_last_opened, true}, kAlways},
        {"autosave_seconds", IntSetting{&P::autosave_seconds, 30, 0, 3600}, kAlways},
        {"image_loading_delay", IntSetting{&P::image_loading_delay, 4, 0, 100}, kAlways},
        {"renderer", RendererSetting{&P::renderer, RendererKind::OpenGL}, kAlways},
        {"helper_enable", BoolSetting{&P::helper_enable, true}, kAlways},
        {"helper_bg_enable", BoolSetting{&P::helper_bg_enable, false}, kAlways},
        {"helper_ol_enable", BoolSetting{&P::helper_ol_enable, true}, kAlways},
        {"helper_selbg_enable", BoolSetting{&P::helper_selbg_enable, false}, kAlways},
        {"helper_selol_enable", BoolSetting{&P::helper_selol_enable, true}, kAlways},
        {"helper_bg_color", ColourSetting{&P::helper_bg_color, "1 1 1 0.5"}, kAlways},
        {"helper_ol_color", ColourSetting{&P::helper_ol_color, "1 1 1 1"}, kAlways},
        {"helper_selbg_color", ColourSetting{&P::helper_selbg_color, "1 0 0 0.5"}, kAlways},
        {"helper_selol_color", ColourSetting{&P::helper_selol_color, "1 0 0 1"}, kAlways},
        {"cache_enable", BoolSetting{&P::cache_enable, false}, kAlways},
        {"preset_overwrite_without_asking", BoolSetting{&P::preset_overwrite_without_asking, false},
         kAlways},
        {"preset_dryrun", BoolSetting{&P::preset_dryrun, true}, kAlways},
        {"proxy_enable", BoolSetting{&P::proxy_enable, false}, kAlways},
        {"proxy_host", TextSetting{&P::proxy_host, ""}, kAlways},
        {"proxy_port", TextSetting{&P::proxy_port, ""}, kAlways},
        {"startup_checkforupdates", BoolSetting{&P::startup_checkforupdates, false}, kAlways},
        // 0 top, 1 left, 2 right, 3 bottom.
        {"window_props_tabs", IntSetting{&P::window_props_tabs, 1, 0, 3}, kAlways},
        {"last_file_open", TextSetting{&P::last_file_open, ""}, kAlways},
        {"filedialog_path", TextSetting{&P::filedialog_path, ""}, kAtExit},
        {"window_frame_x", IntSetting{&P::window_frame_x, 20}, kAtExit},
        {"window_frame_y", IntSetting{&P::window_frame_y, 20}, kAtExit},
        {"window_props_x", IntSetting{&P::window_props_x, 670}, kAtExit},
        {"window_props_y", IntSetting{&P::window_props_y, 20}, kAtExit},
        {"window_props_width", IntSetting{&P::window_props_width, 352}, kAtExit},
        {"window_props_height", IntSetting{&P::window_props_height, 650}, kAtExit},
        {"window_elements_x", IntSetting{&P::window_elements_x, 300}, kAtExit},
        {"window_elements_y", IntSetting{&P::window_elements_y, 300}, kAtExit},
        {"window_elements_width", IntSetting{&P::window_elements_width, 238}, kAtExit},
        {"window_elements_height", IntSetting{&P::window_elements_height, 432}, kAtExit},
        {"debug_keepwindowenabled", IntSetting{&P::debug_keepwindowenabled, 0}, kAtExit},
        {"arrange_to_bounds", BoolSetting{&P::arrange_to_bounds, false}, kAtExit},
        {"window_frame_width", IntSetting{&P::window_frame_width, 0}, kAtExit},
        {"window_frame_height", IntSetting{&P::window_frame_height, 0}, kAtExit},
        {"workspace_layout", TextSetting{&P::workspace_layout, ""}, kAtExit},
        {"kelmar_pk3_files", TextSetting{&P::kelmar_pk3_files, kDefaultPk3Patterns}, kWhenChanged},
        {"texture_ignore_files", TextSetting{&P::texture_ignore_files, kDefaultTextureIgnore},
         kWhenChanged},
        {"hudspecs_filename", TextSetting{&P::hudspecs_filename, ""}, kWhenChanged},
        {"update_check_url", TextSetting{&P::update_check_url, kVersionCheckUrl}, kWhenChanged},
        {"recent_files", TextSetting{&P::recent_files, ""}, kWhenChanged},
        {"screen_shape", TextSetting{&P::screen_shape, "4:3"}, kWhenChanged},
        {"screen_shape_custom", TextSetting{&P::screen_shape_custom, "5:4"}, kWhenChanged},
        {"picture_export_dir", TextSetting{&P::picture_export_dir, ""}, kWhenChanged},
        // Blanks or commas between the codes.
        {"checks_disabled", TextSetting{&P::checks_disabled, ""}, kWhenChanged},
    };
    return table;
}

// Finds the row whose member pointer equals `field`, looking through the table from the top; if
// two rows named the same field, the first would win.
template <typename Field> const Setting& FindByField(Field Prefs::*field)
{
    for (const Setting& setting : Table())
    {
        const bool match = std::visit(
            [field](const auto& type)
            {
                // The lambda is compiled for every kind of setting, and member pointers of
                // unrelated types cannot be compared, so the comparison must exist only for the
                // matching kind. A plain `if` would not compile.
                if constexpr (std::is_same_v<decltype(type.field), Field Prefs::*>)
                    return type.field == field;
                else
                    return false;
            },
            setting.type);
        if (match)
            return setting;
    }
    // Reached only for a field that has no row. The assertion reports it, and the first row is
    // returned because the reference must refer to something.
    wxFAIL_MSG("a field without a setting");
    return Table().front();
}

// A number outside the 32-bit range of the field counts as unreadable.
template <typename T> T ReadNumber(wxConfigBase& config, const char* key, T def)
{
    // Read as a long, the whole-number type of the config, and narrowed only after the range test.
    long read = 0;
    config.Read(key, &read, static_cast<long>(def));
    // Where long has 64 bits, a window_width of 3000000000 gives the default 640 instead of a
    // wrapped number. Where long has 32 bits, the test is never true.
    return read < INT_MIN || read > INT_MAX ? def : static_cast<T>(read);
}

void ApplyDefault(Prefs& prefs, const IntSetting& type)
{
    prefs.*type.field = type.def;
}
void ApplyDefault(Prefs& prefs, const BoolSetting& type)
{
    prefs.*type.field = type.def;
}
void ApplyDefault(Prefs& prefs, const TextSetting& type)
{
    prefs.*type.field = type.def;
}
void ApplyDefault(Prefs& prefs, const ColourSetting& type)
{
    // The default is kept as text and parsed here, so one text serves both this reset and the
    // default that Read hands to the config.
    ParseColour(type.def, prefs.*type.field);
}
void ApplyDefault(Prefs& prefs, const RendererSetting& type)
{
    prefs.*type.field = type.def;
}

// The row's min and max are not applied here: an autosave_seconds of 5000 in the file reaches the
// field as 5000, although the row's range ends at 3600.
void Read(wxConfigBase& config, const char* key, Prefs& prefs, const IntSetting& type)
{
    prefs.*type.field = ReadNumber(config, key, type.def);
}
void Read(wxConfigBase& config, const char* key, Prefs& prefs, const RendererSetting& type)
{
    // The number is cast to RendererKind without a look-up, so code that uses it as an index must
    // expect numbers that name no renderer.
    prefs.*type.field = ReadNumber(config, key, type.def);
}
void Read(wxConfigBase& config, const char* key, Prefs& prefs, const BoolSetting& type)
{
    config.Read(key, &(prefs.*type.field), type.def);
}
void Read(wxConfigBase& config, const char* key, Prefs& prefs, const TextSetting& type)
{
    config.Read(key, &(prefs.*type.field), type.def);
}
// A colour text that does not parse leaves the colour white and opaque.
void Read(wxConfigBase& config, const char* key, Prefs& prefs, const ColourSetting& type)
{
    // The default goes in as text, so a missing entry passes through the same parser as one from
    // the file.
    const wxString text = config.Read(key, wxString(type.def));
    // Reset before parsing, so that the result for an unreadable text does not depend on what the
    // field held before.
    prefs.*type.field = ColourValue();
    ParseColour(text, prefs.*type.field);
}

void Write(wxConfigBase& config, const char* key, const Prefs& prefs, const IntSetting& type)
{
    config.Write(key, static_cast<long>(prefs.*type.field));
}
void Write(wxConfigBase& config, const char* key, const Prefs& prefs, const RendererSetting& type)
{
    // The file holds the bare number of the kind, which Read casts back. Renumbering RendererKind
    // would change what existing files mean.
    config.Write(key, static_cast<long>(prefs.*type.field));
}
void Write(wxConfigBase& config, const char* key, const Prefs& prefs, const BoolSetting& type)
{
    config.Write(key, prefs.*type.field);
}
void Write(wxConfigBase& config, const char* key, const Prefs& prefs, const TextSetting& type)
{
    config.Write(key, prefs.*type.field);
}
void Write(wxConfigBase& config, const char* key, const Prefs& prefs, const ColourSetting& type)
{
    // The text must stay one that ParseColour understands, since Read passes it there on the next
    // start.
    config.Write(key, FormatColour(prefs.*type.field));
}

// Read without a default: a missing entry gives the default and is not recorded.
void ReadIfPresent(const wxConfigBase& config, Prefs& prefs, const Setting& setting)
{
    // std::get throws std::bad_variant_access for any other kind of row, so this mode works for
    // text settings alone.
    const TextSetting& type = std::get<TextSetting>(setting.type);
    wxString value;
    // Read returns true for an entry that is present but empty, so an empty "screen_shape" gives
    // an empty text and not "4:3".
    prefs.*type.field = config.Read(setting.key, &value) ? value : type.def;
}

// Written only while it differs from the default. An entry left from an earlier change is
// removed once the setting is back at its default, or the next start would read the old
// value again.
void WriteIfChanged(wxConfigBase& config, const Prefs& prefs, const Setting& setting)
{
    const TextSetting& type = std::get<TextSetting>(setting.type);
    // With the default "4:3", a screen_shape of "16:9" is written; set back to "4:3", its entry is
    // deleted. A text emptied by the user differs from a non-empty default and is written as an
    // empty entry, which ReadIfPresent accepts. The `false` keeps the group even if this was its
    // last entry.
    if (prefs.*type.field != type.def)
        config.Write(setting.key, prefs.*type.field);
    else if (config.HasEntry(setting.key))
        config.DeleteEntry(setting.key, false);
}
} // namespace

// Limits each component on its own: 1.7 becomes 1, -0.2 becomes 0, and 0.5 stays.
ColourValue ColourSetting::Clamp(const ColourValue& colour)
{
    const auto unit = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    // Starting from a copy carries over whatever the value holds besides the four components.
    ColourValue clamped = colour;
    clamped.r = unit(colour.r);
    clamped.g = unit(colour.g);
    clamped.b = unit(colour.b);
    clamped.a = unit(colour.a);
    return clamped;
}

const std::vector<Setting>& AllSettings()
{
    return Table();
}

// These overloads are the way in from other files, as the template behind them is local to this
// one. The type of the field selects the overload and with it the kind of row that can match.
const Setting& SettingOf(int Prefs::*field)
{
    return FindByField(field);
}
const Setting& SettingOf(bool Prefs::*field)
{
    return FindByField(field);
}
const Setting& SettingOf(wxString Prefs::*field)
{
    return FindByField(field);
}
const Setting& SettingOf(ColourValue Prefs::*field)
{
    return FindByField(field);
}
const Setting& SettingOf(RendererKind Prefs::*field)
{
    return FindByField(field);
}

// Touches no config, so nothing is recorded in a file by this call.
void ApplyDefaults(Prefs& prefs)
{
    for (const Setting& setting : Table())
        std::visit([&prefs](const auto& type) { ApplyDefault(prefs, type); }, setting.type);
}

void ReadSettings(wxConfigBase& config, Prefs& prefs)
{
    for (const Setting& setting : Table())
    {
        // These rows must not go through Read: it passes a default, which a config that records
        // defaults would put in the file although the setting was never changed.
        if (setting.stored == Stored::WhenChanged)
            ReadIfPresent(config, prefs, setting);
        else
            std::visit([&](const auto& type) { Read(config, setting.key, prefs, type); },
                       setting.type);
    }
}

// Changes the config object only; no flush is done here, so getting the result to disk is up to
// the caller.
void WriteSettings(wxConfigBase& config, const Prefs& prefs, bool partial)
{
    // With `partial` set, a row such as window_frame_x is passed over and its entry in the config
    // is neither updated nor removed.
    for (const Setting& setting : Table())
        if (setting.stored == Stored::Always || (setting.stored == Stored::AtExit && !partial))
            std::visit([&](const auto& type) { Write(config, setting.key, prefs, type); },
                       setting.type);
    config.Write("app_version", kVersion);
    // A second pass over the same table, because these entries have to follow the version mark
    // whatever place their rows have in the table.
    for (const Setting& setting : Table())
        if (setting.stored == Stored::WhenChanged)
            WriteIfChanged(config, prefs, setting);
}
} // namespace zorvex
