#include "prefs/Prefs.h"

#include "gamedata/Pk3Index.h"
#include "hud/Constants.h"
#include "hud/Paths.h"
#include "prefs/SettingsFile.h"

#include <climits>
#include <memory>
#include <variant>
#include <vector>
#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

namespace
{
struct IntField
{
    int Prefs::*member;
    int def;
};
struct BoolField
{
    bool Prefs::*member;
    bool def;
};
struct TextField
{
    wxString Prefs::*member;
    wxString def;
};
// Colours are stored as text; the default is the text recorded in the file.
struct ColourField
{
    ColourValue Prefs::*member;
    const char* def;
};
// Stored as its number.
struct RendererField
{
    RendererKind Prefs::*member;
    RendererKind def;
};
using Field = std::variant<IntField, BoolField, TextField, ColourField, RendererField>;

enum class Stored
{
    Always,      // read with its default (recorded when missing), written by every save
    AtExit,      // as Always, but a partial save leaves the file's value alone
    WhenChanged, // read without default; in the file only while it differs from the default
};

struct Setting
{
    const char* key;
    Field field;
    Stored stored;
};

// Every stored setting, declared once. Reading and writing go through this table in the
// orders of kReadOrder and kWriteOrder below.
const Setting kSettings[] = {
    {"move_step_big", IntField{&Prefs::move_step_big, 10}, Stored::Always},
    {"move_step_small", IntField{&Prefs::move_step_small, 1}, Stored::Always},
    {"drag_snap_enable", BoolField{&Prefs::drag_snap_enable, true}, Stored::Always},
    {"drag_snap_threshold", IntField{&Prefs::drag_snap_threshold, 3}, Stored::Always},
    {"drag_start_tolerance", IntField{&Prefs::drag_start_tolerance, 1}, Stored::Always},
    {"window_width", IntField{&Prefs::window_width, 640}, Stored::Always},
    {"window_height", IntField{&Prefs::window_height, 480}, Stored::Always},
    {"background_filepath", TextField{&Prefs::background_filepath, ""}, Stored::Always},
    {"kelmar_data_dir", TextField{&Prefs::kelmar_data_dir, ""}, Stored::Always},
    {"kelmar_pk3_files", TextField{&Prefs::kelmar_pk3_files, zorvex::kDefaultPk3Patterns},
     Stored::WhenChanged},
    {"cache_enable", BoolField{&Prefs::cache_enable, false}, Stored::Always},
    {"reload_last_opened", BoolField{&Prefs::reload_last_opened, true}, Stored::Always},
    {"hud_backup_on_save", BoolField{&Prefs::hud_backup_on_save, true}, Stored::Always},
    {"image_loading_delay", IntField{&Prefs::image_loading_delay, 4}, Stored::Always},
    {"proxy_enable", BoolField{&Prefs::proxy_enable, false}, Stored::Always},
    {"proxy_port", TextField{&Prefs::proxy_port, ""}, Stored::Always},
    {"proxy_host", TextField{&Prefs::proxy_host, ""}, Stored::Always},
    {"startup_checkforupdates", BoolField{&Prefs::startup_checkforupdates, false}, Stored::Always},
    {"renderer", RendererField{&Prefs::renderer, RendererKind::OpenGL}, Stored::Always},
    {"helper_enable", BoolField{&Prefs::helper_enable, true}, Stored::Always},
    {"helper_bg_enable", BoolField{&Prefs::helper_bg_enable, false}, Stored::Always},
    {"helper_bg_color", ColourField{&Prefs::helper_bg_color, "1 1 1 0.5"}, Stored::Always},
    {"helper_ol_enable", BoolField{&Prefs::helper_ol_enable, true}, Stored::Always},
    {"helper_ol_color", ColourField{&Prefs::helper_ol_color, "1 1 1 1"}, Stored::Always},
    {"helper_selbg_enable", BoolField{&Prefs::helper_selbg_enable, false}, Stored::Always},
    {"helper_selbg_color", ColourField{&Prefs::helper_selbg_color, "1 0 0 0.5"}, Stored::Always},
    {"helper_selol_enable", BoolField{&Prefs::helper_selol_enable, true}, Stored::Always},
    {"helper_selol_color", ColourField{&Prefs::helper_selol_color, "1 0 0 1"}, Stored::Always},
    {"preset_overwrite_without_asking", BoolField{&Prefs::preset_overwrite_without_asking, false},
     Stored::Always},
    {"preset_dryrun", BoolField{&Prefs::preset_dryrun, true}, Stored::Always},
    {"window_props_tabs", IntField{&Prefs::window_props_tabs, 1}, Stored::Always},
    {"window_frame_x", IntField{&Prefs::window_frame_x, 20}, Stored::AtExit},
    {"window_frame_y", IntField{&Prefs::window_frame_y, 20}, Stored::AtExit},
    {"window_props_x", IntField{&Prefs::window_props_x, 670}, Stored::AtExit},
    {"window_props_y", IntField{&Prefs::window_props_y, 20}, Stored::AtExit},
    {"window_props_width", IntField{&Prefs::window_props_width, 352}, Stored::AtExit},
    {"window_props_height", IntField{&Prefs::window_props_height, 650}, Stored::AtExit},
    {"window_elements_x", IntField{&Prefs::window_elements_x, 300}, Stored::AtExit},
    {"window_elements_y", IntField{&Prefs::window_elements_y, 300}, Stored::AtExit},
    {"window_elements_width", IntField{&Prefs::window_elements_width, 238}, Stored::AtExit},
    {"window_elements_height", IntField{&Prefs::window_elements_height, 432}, Stored::AtExit},
    {"filedialog_path", TextField{&Prefs::filedialog_path, ""}, Stored::AtExit},
    {"texture_ignore_files", TextField{&Prefs::texture_ignore_files, zorvex::kDefaultTextureIgnore},
     Stored::WhenChanged},
    {"last_file_open", TextField{&Prefs::last_file_open, ""}, Stored::Always},
    {"hudspecs_filename", TextField{&Prefs::hudspecs_filename, ""}, Stored::WhenChanged},
    {"update_check_url", TextField{&Prefs::update_check_url, zorvex::kVersionCheckUrl},
     Stored::WhenChanged},
    {"debug_keepwindowenabled", IntField{&Prefs::debug_keepwindowenabled, 0}, Stored::AtExit},
};

// Settings read with a default, in reading order. The WhenChanged settings follow them in
// table order.
const char* const kReadOrder[] = {
    "move_step_big",
    "move_step_small",
    "drag_snap_enable",
    "drag_snap_threshold",
    "drag_start_tolerance",
    "window_width",
    "window_height",
    "background_filepath",
    "kelmar_data_dir",
    "hud_backup_on_save",
    "reload_last_opened",
    "image_loading_delay",
    "renderer",
    "helper_enable",
    "helper_bg_enable",
    "helper_ol_enable",
    "helper_selbg_enable",
    "helper_selol_enable",
    "helper_bg_color",
    "helper_ol_color",
    "helper_selbg_color",
    "helper_selol_color",
    "cache_enable",
    "preset_overwrite_without_asking",
    "preset_dryrun",
    "proxy_enable",
    "proxy_host",
    "proxy_port",
    "startup_checkforupdates",
    "window_props_tabs",
    "last_file_open",
    "filedialog_path",
    "window_frame_x",
    "window_frame_y",
    "window_props_x",
    "window_props_y",
    "window_props_width",
    "window_props_height",
    "window_elements_x",
    "window_elements_y",
    "window_elements_width",
    "window_elements_height",
    "debug_keepwindowenabled",
};

// Stored settings in writing order. A save writes the Always settings, "app_version", the
// WhenChanged settings, and then, unless it is partial, the AtExit settings.
const char* const kWriteOrder[] = {
    "move_step_big",
    "move_step_small",
    "drag_snap_enable",
    "drag_snap_threshold",
    "drag_start_tolerance",
    "window_width",
    "window_height",
    "background_filepath",
    "kelmar_data_dir",
    "reload_last_opened",
    "hud_backup_on_save",
    "last_file_open",
    "cache_enable",
    "image_loading_delay",
    "renderer",
    "helper_enable",
    "helper_bg_color",
    "helper_ol_color",
    "helper_selbg_color",
    "helper_selol_color",
    "helper_bg_enable",
    "helper_ol_enable",
    "helper_selbg_enable",
    "helper_selol_enable",
    "preset_overwrite_without_asking",
    "preset_dryrun",
    "proxy_enable",
    "proxy_port",
    "proxy_host",
    "startup_checkforupdates",
    "window_props_tabs",
    "filedialog_path",
    "window_frame_x",
    "window_frame_y",
    "window_props_x",
    "window_props_y",
    "window_props_width",
    "window_props_height",
    "window_elements_x",
    "window_elements_y",
    "window_elements_width",
    "window_elements_height",
    "debug_keepwindowenabled",
};

const wxString kDialogDefaultPrefix = "dlgdef_";
const wxString kChooseGameDir = "Choose your Kelmar directory.";
const wxString kInvalidGameDir =
    "Not a valid Kelmar path, could not find subdirectory basekelmar and vrel.\n\n";
const wxString kNoGameDir = "If you are using the OpenGL renderer you need to\nspecify a valid "
                            "kelmar directory, otherwise you will get several warnings and "
                            "nothing looks like it should.";

std::unique_ptr<Prefs> g_prefs;
Prefs::DirChooser g_dirChooser;

const Setting& FindSetting(const char* key)
{
    for (const Setting& setting : kSettings)
        if (wxStrcmp(setting.key, key) == 0)
            return setting;
    wxFAIL_MSG(wxString("no setting ") + key);
    return kSettings[0];
}

// The global configuration object, if Load installed one; never creates a default one.
wxConfigBase* Config()
{
    return wxConfigBase::Get(false);
}

// A value outside the 32-bit range of the field counts as unreadable.
bool ReadInt(const wxConfigBase& config, const wxString& key, int& value)
{
    long read = 0;
    if (!config.Read(key, &read) || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    return true;
}

void ApplyDefault(Prefs& prefs, const IntField& field)
{
    prefs.*field.member = field.def;
}
void ApplyDefault(Prefs& prefs, const BoolField& field)
{
    prefs.*field.member = field.def;
}
void ApplyDefault(Prefs& prefs, const TextField& field)
{
    prefs.*field.member = field.def;
}
void ApplyDefault(Prefs& prefs, const RendererField& field)
{
    prefs.*field.member = field.def;
}
void ApplyDefault(Prefs& prefs, const ColourField& field)
{
    ParseColour(field.def, prefs.*field.member);
}

// Reads one setting with its default. A setting that is missing or cannot be read takes its
// default; a missing one is recorded in the file when the configuration records defaults.
void ReadWithDefault(wxConfigBase& config, const wxString& key, Prefs& prefs, const IntField& field)
{
    long read = 0;
    config.Read(key, &read, static_cast<long>(field.def));
    prefs.*field.member = read < INT_MIN || read > INT_MAX ? field.def : static_cast<int>(read);
}
void ReadWithDefault(wxConfigBase& config, const wxString& key, Prefs& prefs,
                     const RendererField& field)
{
    long read = 0;
    config.Read(key, &read, static_cast<long>(field.def));
    prefs.*field.member =
        read < INT_MIN || read > INT_MAX ? field.def : static_cast<RendererKind>(read);
}
void ReadWithDefault(wxConfigBase& config, const wxString& key, Prefs& prefs,
                     const BoolField& field)
{
    config.Read(key, &(prefs.*field.member), field.def);
}
void ReadWithDefault(wxConfigBase& config, const wxString& key, Prefs& prefs,
                     const TextField& field)
{
    config.Read(key, &(prefs.*field.member), field.def);
}
// A colour text that does not parse leaves the colour white and opaque.
void ReadWithDefault(wxConfigBase& config, const wxString& key, Prefs& prefs,
                     const ColourField& field)
{
    const wxString text = config.Read(key, wxString(field.def));
    prefs.*field.member = ColourValue();
    ParseColour(text, prefs.*field.member);
}

void Write(wxConfigBase& config, const wxString& key, const Prefs& prefs, const IntField& field)
{
    config.Write(key, static_cast<long>(prefs.*field.member));
}
void Write(wxConfigBase& config, const wxString& key, const Prefs& prefs,
           const RendererField& field)
{
    config.Write(key, static_cast<long>(prefs.*field.member));
}
void Write(wxConfigBase& config, const wxString& key, const Prefs& prefs, const BoolField& field)
{
    config.Write(key, prefs.*field.member);
}
void Write(wxConfigBase& config, const wxString& key, const Prefs& prefs, const TextField& field)
{
    config.Write(key, prefs.*field.member);
}
void Write(wxConfigBase& config, const wxString& key, const Prefs& prefs, const ColourField& field)
{
    config.Write(key, FormatColour(prefs.*field.member));
}

void ReadSetting(wxConfigBase& config, Prefs& prefs, const Setting& setting)
{
    std::visit([&](const auto& field) { ReadWithDefault(config, setting.key, prefs, field); },
               setting.field);
}

void WriteSetting(wxConfigBase& config, const Prefs& prefs, const Setting& setting)
{
    std::visit([&](const auto& field) { Write(config, setting.key, prefs, field); }, setting.field);
}

// Read without a default: a missing entry gives the built-in default and is not recorded.
void ReadIfPresent(const wxConfigBase& config, Prefs& prefs, const Setting& setting)
{
    const TextField& field = std::get<TextField>(setting.field);
    wxString value;
    prefs.*field.member = config.Read(setting.key, &value) ? value : field.def;
}

// Written only while it differs from the default. An entry left from an earlier change is
// removed once the setting is back at its default, or the next start would read the old
// value again.
void WriteIfChanged(wxConfigBase& config, const Prefs& prefs, const Setting& setting)
{
    const TextField& field = std::get<TextField>(setting.field);
    if (prefs.*field.member != field.def)
        config.Write(setting.key, prefs.*field.member);
    else if (config.HasEntry(setting.key))
        config.DeleteEntry(setting.key, false);
}
} // namespace

Prefs::Prefs()
{
    for (const Setting& setting : kSettings)
        std::visit([this](const auto& field) { ApplyDefault(*this, field); }, setting.field);
}

Prefs& Prefs::Get()
{
    if (!g_prefs)
        g_prefs.reset(new Prefs());
    return *g_prefs;
}

void Prefs::Destroy()
{
    delete wxConfigBase::Set(nullptr);
    g_prefs.reset();
}

void Prefs::SetDirChooser(DirChooser chooser)
{
    g_dirChooser = std::move(chooser);
}

bool Prefs::Load()
{
    const wxString dir = zorvex::UserDataDir();
    if (!wxDirExists(dir))
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = dir + "/" + zorvex::kConfigFileName;
    if (!zorvex::IsUsableConfigPath(path))
    {
        wxStringInputStream nothing(wxString{});
        auto* memory = new wxFileConfig(nothing);
        memory->SetRecordDefaults(true);
        delete wxConfigBase::Set(memory);
        Read(*memory);
        return false;
    }
    const bool firstStart = !wxFileExists(path);
    const wxString file = firstStart ? path : zorvex::ResolveLink(path);
    if (!firstStart)
        zorvex::ConvertWideTextToUtf8(file);

    auto* config = zorvex::OpenConfig(file);
    // Values are taken literally: a path holding "$NAME" must come back as it was written.
    config->SetExpandEnvVars(false);
    config->SetRecordDefaults(true);
    delete wxConfigBase::Set(config);

    Read(*config);
    return firstStart;
}

void Prefs::ReadCopy()
{
    const wxString path = zorvex::UserDataDir() + "/" + zorvex::kConfigFileName;
    if (!zorvex::IsUsableConfigPath(path) || !wxFileExists(path))
        return;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return;
    const std::unique_ptr<wxFileConfig> config = zorvex::OpenConfigCopy(in, path);
    // Values are taken literally, as Load takes them.
    config->SetExpandEnvVars(false);
    Read(*config);
}

void Prefs::Read(wxConfigBase& config)
{
    for (const char* key : kReadOrder)
        ReadSetting(config, *this, FindSetting(key));
    fullscreen = false;
    for (const Setting& setting : kSettings)
        if (setting.stored == Stored::WhenChanged)
            ReadIfPresent(config, *this, setting);
    overridingGameDir = false;
}

void Prefs::Save(bool partial)
{
    wxConfigBase* config = Config();
    if (!config)
        return;
    // The file keeps the stored game directory while a run-only override is in force.
    Prefs stored(*this);
    if (overridingGameDir && kelmar_data_dir == gameDirOverride)
        stored.kelmar_data_dir = storedGameDir;

    const auto writeAll = [&](Stored which)
    {
        for (const char* key : kWriteOrder)
            if (const Setting& setting = FindSetting(key); setting.stored == which)
                WriteSetting(*config, stored, setting);
    };
    writeAll(Stored::Always);
    config->Write("app_version", zorvex::kVersion);
    for (const Setting& setting : kSettings)
        if (setting.stored == Stored::WhenChanged)
            WriteIfChanged(*config, stored, setting);
    if (!partial)
        writeAll(Stored::AtExit);
    config->Flush();
}

void Prefs::OverrideGameDir(const wxString& dir)
{
    wxFileName absolute = wxFileName::DirName(dir);
    absolute.MakeAbsolute();
    if (!overridingGameDir)
        storedGameDir = kelmar_data_dir;
    overridingGameDir = true;
    gameDirOverride = absolute.GetPath();
    kelmar_data_dir = gameDirOverride;
}

bool Prefs::CheckGameDir()
{
    if (IsValidGameDir(kelmar_data_dir))
        return true;
    wxString message = kChooseGameDir;
    wxString chosen;
    while (g_dirChooser && g_dirChooser(message, chosen))
    {
        if (IsValidGameDir(chosen))
        {
            kelmar_data_dir = chosen;
            return true;
        }
        message = kInvalidGameDir + kChooseGameDir;
    }
    wxLogMessage("%s", kNoGameDir);
    return false;
}

bool Prefs::IsValidGameDir(const wxString& dir)
{
    // An empty setting would otherwise test the root directory.
    return !dir.empty() && wxDirExists(dir + "/basekelmar") && wxDirExists(dir + "/vrel");
}

Pk3Settings Prefs::ArchiveSettings() const
{
    return Pk3Settings{kelmar_data_dir, kelmar_pk3_files, cache_enable};
}

int Prefs::GetDialogDefault(const wxString& name) const
{
    const wxConfigBase* config = Config();
    int value = -1;
    if (!config || !ReadInt(*config, kDialogDefaultPrefix + name, value))
        return -1;
    return value;
}

void Prefs::SetDialogDefault(const wxString& name, int value)
{
    if (wxConfigBase* config = Config())
        config->Write(kDialogDefaultPrefix + name, static_cast<long>(value));
}

void Prefs::ResetDialogDefaults()
{
    wxConfigBase* config = Config();
    if (!config)
        return;
    std::vector<wxString> names;
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more;
         more = config->GetNextEntry(name, cookie))
        if (name.StartsWith(kDialogDefaultPrefix))
            names.push_back(name);
    for (const wxString& entry : names)
        config->Write(entry, -1L);
}

wxString Prefs::GetFileDialogPath()
{
    if (filedialog_path.empty() && !kelmar_data_dir.empty())
        filedialog_path = kelmar_data_dir + "/vrel/hud/";
    return filedialog_path;
}
