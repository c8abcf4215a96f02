#pragma once

#include "hud/ColourValue.h"
#include "hud/Constants.h"
#include "hud/ScreenShape.h"

#include <functional>
#include <memory>
#include <wx/string.h>

class wxConfigBase;
struct Pk3Settings;

// The program's settings: one typed field per setting, named after its configuration key.
// Load reads every setting from "zorvex.conf" in the user data directory and keeps that file
// open in a configuration object of the store's own, which also holds the remembered answers
// of the optional message dialogs; Save writes the settings back. The application owns one
// store and hands it to what uses it; every other part of the program reads the fields
// directly.
class Prefs
{
public:
    // Shows a directory chooser with `message`; returns false when the user cancels,
    // otherwise true with the chosen directory in `chosen`. The GUI installs one; without
    // it, choosing a directory behaves as if the user cancelled at once.
    using DirChooser = std::function<bool(const wxString& message, wxString& chosen)>;

    // Every field starts with its default, so a store that was never loaded is usable; until
    // Load it has no file: it saves nothing and remembers no answer.
    Prefs();
    // Closes the file, which writes pending changes (remembered answers); does not save the
    // fields: call Save first.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetDirChooser(DirChooser chooser);

    // Reads every setting; returns true when the configuration file did not exist before
    // (first start). Settings missing from the file are recorded there with their defaults.
    bool Load();
    // Reads every setting from `source`, which then holds the defaults of missing settings
    // only if it records defaults. Load does this with the user's file; the command line
    // reads a copy held in memory, so that it never writes the file.
    void Read(wxConfigBase& source);
    // Reads the user's configuration file like Load, from a copy held in memory, so that
    // reading never writes or creates the file. Without a file the store keeps its values.
    void ReadCopy();
    // Writes the settings and flushes the file. A partial save leaves window geometry,
    // filedialog_path and debug_keepwindowenabled in the file as they are.
    void Save(bool partial);

    // Uses `dir` as the game directory for this run only: Save keeps the stored value
    // unless the game directory is changed again during the run. Call after Load.
    void OverrideGameDir(const wxString& dir);

    // True when kelmar_data_dir is valid or the user chose a valid directory (then stored).
    bool CheckGameDir();
    // True when `dir` has the subdirectories "basekelmar" and "vrel".
    static bool IsValidGameDir(const wxString& dir);

    // The screen_shape value that stands for screen_shape_custom.
    static constexpr const char* kCustomShape = "custom";
    // The shape screen_shape asks for; 4:3 when the file holds something unreadable.
    ScreenShape Shape() const;

    // What the archive index needs: game directory, archive patterns and caching.
    Pk3Settings ArchiveSettings() const;

    // Remembered answers of the optional message dialogs, stored as "dlgdef_" + name;
    // -1 means that nothing is remembered and the dialog asks.
    int GetDialogDefault(const wxString& name) const;
    void SetDialogDefault(const wxString& name, int value);
    void ResetDialogDefaults();

    // The directory the file dialogs open in; defaults to the game's "vrel/hud/" directory
    // the first time it is asked for and keeps that value.
    wxString GetFileDialogPath();

    // The settings. Their keys, defaults and ranges are declared in the settings table
    // (prefs/Settings.cpp), which the constructor applies.

    // Arrow-key steps in virtual pixels, without and with Shift.
    int move_step_big = 0;
    int move_step_small = 0;
    bool drag_snap_enable = false;
    int drag_snap_threshold = 0;  // virtual pixels
    int drag_start_tolerance = 0; // mouse travel before a drag begins
    // Size of the preview in screen pixels unless fullscreen.
    int window_width = 0;
    int window_height = 0;
    // The player's screen as "W:H", or kCustomShape for screen_shape_custom (which only the
    // settings file sets): the preview keeps the configured height and widens to it (the
    // configured size is the 4:3 one).
    wxString screen_shape;
    wxString screen_shape_custom;
    wxString background_filepath;
    wxString kelmar_data_dir;
    wxString kelmar_pk3_files; // ";"-separated archive patterns below the game directory
    bool cache_enable = false;
    bool reload_last_opened = false;
    bool hud_backup_on_save = false;
    // How often unsaved changes go to the recovery file; 0: never.
    int autosave_seconds = 0;
    int image_loading_delay = 0; // seconds
    bool proxy_enable = false;
    wxString proxy_port;
    wxString proxy_host;
    bool startup_checkforupdates = false;
    // Where the version check asks; only the settings file changes it.
    wxString update_check_url;
    // The Arrange menu lines elements up with the selection's bounding box instead of the
    // element chosen first.
    bool arrange_to_bounds = false;
    // A number the file holds that names no view stays as it is: the view reports it.
    RendererKind renderer = RendererKind::Text;
    bool helper_enable = false;
    bool helper_bg_enable = false;
    ColourValue helper_bg_color;
    bool helper_ol_enable = false;
    ColourValue helper_ol_color;
    bool helper_selbg_enable = false;
    ColourValue helper_selbg_color;
    bool helper_selol_enable = false;
    ColourValue helper_selol_color;
    bool preset_overwrite_without_asking = false;
    bool preset_dryrun = false;
    int window_props_tabs = 0; // 1 left, 2 right, 3 bottom, anything else top
    int window_frame_x = 0;
    int window_frame_y = 0;
    // The main window's client size; 0: none stored, the first start's layout decides.
    int window_frame_width = 0;
    int window_frame_height = 0;
    // The docking manager's text for the main window's panes; empty: the first start's layout.
    wxString workspace_layout;
    // The element list's and the properties' sizes as floating windows (their places were
    // those of separate windows before they became panes).
    int window_props_x = 0;
    int window_props_y = 0;
    int window_props_width = 0;
    int window_props_height = 0;
    int window_elements_x = 0;
    int window_elements_y = 0;
    int window_elements_width = 0;
    int window_elements_height = 0;
    wxString filedialog_path;
    wxString picture_export_dir;   // where File > Export Picture last wrote
    wxString texture_ignore_files; // ";"-separated patterns never offered as images
    wxString hudspecs_filename;    // the catalog file to use instead of the newest one
    wxString checks_disabled;      // codes of the document's checks switched off
    bool fullscreen = false;       // toggled by the view, never stored
    wxString last_file_open;
    // The File menu's recently used files, newest first, one a line.
    wxString recent_files;
    // 0 normal; 1 keeps controls enabled whatever the element type; 2 enables every control.
    int debug_keepwindowenabled = 0;

private:
    // The open settings file (or a copy in memory when it cannot be used); none before Load.
    std::unique_ptr<wxConfigBase> config;
    DirChooser dirChooser;
    bool overridingGameDir = false;
    wxString gameDirOverride; // the directory given for this run
    wxString storedGameDir;   // what the file held before the override
};
