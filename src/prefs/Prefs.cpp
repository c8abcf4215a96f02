/*
 * Moves the program's settings between the fields of Prefs and a configuration object, and answers
 * the questions derived from them. Load picks the user's file or an empty configuration in memory,
 * and Read fills the fields from it; Save goes the other way. Remembered dialog answers bypass the
 * fields and are read from and written to the configuration directly, so they need a Load first. A
 * game directory given for one run sits in the normal field, with the stored value kept aside for
 * Save.
 */
#include "prefs/Prefs.h"

#include "gamedata/Pk3Index.h"
#include "hud/Constants.h"
#include "hud/Paths.h"
#include "prefs/Settings.h"
#include "prefs/SettingsFile.h"

#include <climits>
#include <memory>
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
const wxString kDialogDefaultPrefix = "dlgdef_";
const wxString kChooseGameDir = "Choose your Kelmar directory.";
const wxString kInvalidGameDir =
    "Not a valid Kelmar path, could not find subdirectory basekelmar and vrel.\n\n";
const wxString kNoGameDir = "If you are using the OpenGL renderer you need to\nspecify a valid "
                            "kelmar directory, otherwise you will get several warnings and "
                            "nothing looks like it should.";

// A value outside the 32-bit range of the field counts as unreadable.
bool ReadInt(const wxConfigBase& config, const wxString& key, int& value)
{
    // Read as long, which is wider than int on some platforms; the range test keeps the cast below
    // from changing the number. `value` is untouched on failure.
    long read = 0;
    if (!config.Read(key, &read) || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    return true;
}
} // namespace

Prefs::Prefs()
{
    zorvex::ApplyDefaults(*this);
}

// Defined here because destroying the unique_ptr needs the full wxConfigBase type, which the
// header only declares.
Prefs::~Prefs() = default;

void Prefs::SetDirChooser(DirChooser chooser)
{
    dirChooser = std::move(chooser);
}

bool Prefs::Load()
{
    const wxString dir = zorvex::UserDataDir();
    if (!wxDirExists(dir))
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = dir + "/" + zorvex::kConfigFileName;
    if (!zorvex::IsUsableConfigPath(path))
    {
        // An unusable path gets an empty configuration in memory: the fields take their defaults,
        // and dialog answers last for this run. It does not count as a first start.
        wxStringInputStream nothing(wxString{});
        config = std::make_unique<wxFileConfig>(nothing);
        config->SetRecordDefaults(true);
        Read(*config);
        return false;
    }
    // Asked before the file is opened, because recording the defaults can create it. Only an
    // existing file needs its link resolved and its text converted, and the conversion has to
    // precede parsing.
    const bool firstStart = !wxFileExists(path);
    const wxString file = firstStart ? path : zorvex::ResolveLink(path);
    if (!firstStart)
        zorvex::ConvertWideTextToUtf8(file);

    config.reset(zorvex::OpenConfig(file));
    // Values are taken literally: a path holding "$NAME" must come back as it was written.
    config->SetExpandEnvVars(false);
    // Has to be set before Read, or settings missing from the file would not be recorded.
    config->SetRecordDefaults(true);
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
    // The copy dies with this call and `config` is left alone, so a store filled this way alone
    // still has nothing to save to.
    const std::unique_ptr<wxFileConfig> copy = zorvex::OpenConfigCopy(in, path);
    // Values are taken literally, as Load takes them.
    copy->SetExpandEnvVars(false);
    Read(*copy);
}

void Prefs::Read(wxConfigBase& source)
{
    zorvex::ReadSettings(source, *this);
    // Neither value comes from the source. Dropping the override here is why OverrideGameDir has
    // to follow Load.
    fullscreen = false;
    overridingGameDir = false;
}

void Prefs::Save(bool partial)
{
    if (!config)
        return;
    // The file keeps the stored game directory while a run-only override is in force.
    const wxString current = kelmar_data_dir;
    // With "/a" stored and "/b" given for this run, the file gets "/a". If the user has since
    // picked "/c", the comparison fails and "/c" is written.
    if (overridingGameDir && kelmar_data_dir == gameDirOverride)
        kelmar_data_dir = storedGameDir;
    zorvex::WriteSettings(*config, *this, partial);
    // The field held the stored directory just for the write; the run goes on with its own.
    kelmar_data_dir = current;
    config->Flush();
}

void Prefs::OverrideGameDir(const wxString& dir)
{
    // DirName takes the whole text as a directory, so the last part is not mistaken for a file
    // name. A relative path is resolved against the current working directory.
    wxFileName absolute = wxFileName::DirName(dir);
    absolute.MakeAbsolute();
    // A second override must not record the first one as the stored directory.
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
    // Asks again until the choice is valid or the user cancels; after a bad choice the message
    // says why. With no chooser installed the loop ends at once.
    while (dirChooser && dirChooser(message, chosen))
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

ScreenShape Prefs::Shape() const
{
    // The custom text is consulted only when screen_shape holds the marker; a text that cannot be
    // parsed gives the virtual screen's shape.
    const wxString& text = screen_shape == kCustomShape ? screen_shape_custom : screen_shape;
    return ParseScreenShape(text).value_or(kVirtualShape);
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
    int value = -1;
    if (!config || !ReadInt(*config, kDialogDefaultPrefix + name, value))
        return -1;
    return value;
}

void Prefs::SetDialogDefault(const wxString& name, int value)
{
    if (config)
        config->Write(kDialogDefaultPrefix + name, static_cast<long>(value));
}

void Prefs::ResetDialogDefaults()
{
    if (!config)
        return;
    // Names are gathered first because changing a configuration while enumerating it can upset the
    // enumeration.
    std::vector<wxString> names;
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more;
         more = config->GetNextEntry(name, cookie))
        if (name.StartsWith(kDialogDefaultPrefix))
            names.push_back(name);
    // The entries stay, holding -1, which GetDialogDefault returns just as it does for a missing
    // one.
    for (const wxString& entry : names)
        config->Write(entry, -1L);
}

wxString Prefs::GetFileDialogPath()
{
    // The result is kept in the field, so a later change of game directory does not move it. While
    // both are empty the answer is empty and the next call tries again.
    if (filedialog_path.empty() && !kelmar_data_dir.empty())
        filedialog_path = kelmar_data_dir + "/vrel/hud/";
    return filedialog_path;
}
