#pragma once

#include "hud/Constants.h"
#include "hud/Notifier.h"

#include <map>
#include <memory>
#include <vector>
#include <wx/frame.h>
#include <wx/timer.h>

class ArrangeMenu;
class Autosave;
class ClipboardCommands;
class FileCommands;
class ProblemsPanel;
class TimeBar;
class UpdateCheck;
class Workspace;
struct FrameServices;
class wxFileHistory;
class wxMenu;
namespace zorvex
{
struct RecoveredDocument;
}

// The editor's one top-level window: menus, title, status line, and the workspace: the
// preview, where the active renderer puts its panel, with the time bar under it and the
// element list, the properties and the Problems panel docked around it. Its handlers only
// call the operations that do the work and bring title and preview up to date.
class MainFrame : public wxFrame
{
public:
    // The program's own menu command ids.
    enum
    {
        ID_REFRESH_ELEMENTLIST = 7018,
        ID_REFRESH_HUD = 7019,
        ID_ENABLE_ALL = 7020,
        ID_DISABLE_ALL = 7021,
        ID_PREFERENCES = 7022,
        ID_SNAP = 7023,
        ID_DRAW_HELPERS = 7024,
        ID_VISIT_WEBSITE = 7025,
        ID_RENDERER_OPENGL = 7026,
        ID_RENDERER_NATIVE = 7027,
        ID_RENDERER_TEXT = 7028,
        ID_FULLSCREEN = 7029,
        ID_VIEW_ELEMENTS = 7030,
        ID_VIEW_PROPERTIES = 7031,
        ID_TAB_POSITION = 7032,
        ID_TAB_FONT = 7033,
        ID_TAB_COLOR = 7034,
        ID_TAB_MODEL = 7035,
        ID_TAB_MISC = 7036,
        ID_CHECK_UPDATES = 7037,
        ID_SELECT_NONE = 7038,
        ID_SHAPE_4_3 = 7040,
        ID_SHAPE_16_10 = 7041,
        ID_SHAPE_16_9 = 7042,
        ID_SHAPE_21_9 = 7043,
        ID_SHAPE_CUSTOM = 7044,
        ID_EXPORT_PICTURE = 7045,
        // View menu: the messages timeline.
        ID_PLAY_MESSAGES = 7480,
        ID_RESTART_MESSAGES = 7481,
        ID_RESET_LAYOUT = 7410,
        // File > Open Recent, newest first.
        ID_RECENT_FIRST = 7400,
        ID_RECENT_LAST = 7409,
        ID_VIEW_PROBLEMS = 7420,
    };

    // Builds the window at `position`, then moves it to the stored place and size; not shown
    // yet.
    MainFrame(const wxPoint& position, FrameServices& services);
    ~MainFrame() override;

    // kTitlePrefix + " - " + "*" when modified + the file title, or "[no file]", and
    // " (recovered)" while a restored document has not been saved or replaced.
    void UpdateTitle();
    // Checks the View menu's item of the view actually shown, which differs from the settings
    // after a fallback.
    void CheckActiveRenderer();
    // The question before unsaved changes are dropped: wxID_YES, wxID_NO or wxID_CANCEL.
    int AskSaveChanges();
    // Shows the README dialog modally.
    void ShowHelp();

    wxMenu* GetEditMenu() const { return editMenu; }
    wxMenu* GetToolsMenu() const { return toolsMenu; }
    wxMenu* GetViewMenu() const { return viewMenu; }
    Workspace& GetWorkspace() const { return *workspace; }
    UpdateCheck& GetUpdateCheck() const { return *updateCheck; }
    FileCommands& GetFileCommands() const { return *fileCommands; }
    ArrangeMenu& GetArrangeMenu() const { return *arrangeMenu; }
    ClipboardCommands& GetClipboardCommands() const { return *clipboardCommands; }
    TimeBar& GetTimeBar() const { return *timeBar; }

    // Fills the Presets menu from the preset files below the data directory and binds its
    // entries; runs once, presets added later show after a restart (MainFramePresets.cpp).
    void BuildPresetsMenu();
    // Applies the preset behind a Presets menu entry as one undo step.
    void RunPreset(int id);
    // The View menu's "Screen shape" submenu, its items bound, the stored shape checked
    // (MainFrameView.cpp).
    wxMenu* BuildShapeMenu();
    // Makes `shape` (a screen_shape value) the preview's shape and lays the view out again.
    void SetScreenShape(const wxString& shape);
    // The time bar under the preview and the View menu's "Play messages" (F5) and "Restart
    // messages" (Shift+F5) that drive it; hidden in full screen (MainFrameTimeline.cpp).
    void AddTimeBar();
    // File > Export Picture: asks for the size, the helpers and the file, then writes the
    // preview as PNG (MainFrameExport.cpp).
    void ExportPicture();
    // The files of File > Open Recent.
    wxFileHistory& GetRecentFiles() const { return *recentFiles; }
    // Opens the recent file behind that menu id after asking about unsaved changes; a file
    // that no longer exists is said so and leaves the list (MainFrameRecent.cpp).
    void OpenRecent(int id);

    // Looks whether another program changed, deleted or moved the open file since it was
    // read or saved, and tells each such change once: an unmodified document is read again,
    // a modified one asks whether to read it again or keep the changes, a file that went
    // away is said to have gone. Runs every second and when the window gets the focus,
    // never while a modal dialog is open (MainFrameOutsideChange.cpp).
    void CheckFileOnDisk();

    // At start, before any document is opened: asks about each recovery file that an editor
    // which ended without saving left, the one written last first, until one is restored.
    // True when the document now is a restored one (MainFrameRecovery.cpp).
    bool OfferRecovery();
    // What keeps the unsaved changes for recovery.
    Autosave& GetAutosave() const { return *autosave; }
    // The Problems panel, a pane of the workspace (MainFrameProblems.cpp).
    ProblemsPanel& GetProblemsPanel() const { return *problemsPanel; }
    // Docks the Problems panel below the preview, with its View menu item; the application
    // adds it with the other panes, before the stored layout is applied.
    void AddProblemsPane();

    // Shows the preferences dialog; after "Ok" brings renderer, view size and background up
    // to date and redraws (MainFramePreferences.cpp).
    void ShowPreferences();

private:
    void BuildMenus();
    // Builds the Problems panel, fed by the file commands, its View menu item and its count
    // in the status line.
    void SetUpProblems();
    // Fills File > Open Recent from the settings and binds its entries.
    void SetUpRecentFiles();
    // Puts `path` at the top of the recent files and the list into the settings.
    void RememberFile(const wxString& path);
    void StoreRecentFiles();
    void WatchFileOnDisk();
    // Starts keeping the unsaved changes in this editor's recovery file.
    void StartAutosave();
    // Makes the recovered document the open one, marked modified; as a document of no file
    // when `asNew`.
    void RestoreRecovered(const zorvex::RecoveredDocument& document, bool asNew);
    // Reads the document's file again, keeping the selected element (by name and by place
    // among the elements of that name) and the element list's scroll place.
    void ReloadFromDisk();
    void RefreshView();
    // Asks about unsaved changes and saves on "Yes". False when the command must stop: the
    // user cancelled, or the save failed or was cancelled, so nothing may be dropped.
    bool SettleUnsavedChanges();
    // Clears the modified mark after the document was replaced or stored.
    void ClearModified();
    void SetAllEnabled(bool enabled);
    // Selects every element the preview draws; Select None selects nothing.
    void SelectAll();
    void SwitchRenderer(RendererKind type);
    // The View menu's item of that view (OpenGL for a kind the settings file made up).
    static int RendererMenuId(RendererKind kind);

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnEnableAll(wxCommandEvent& event);
    void OnDisableAll(wxCommandEvent& event);
    void OnRefreshHud(wxCommandEvent& event);
    void OnSnap(wxCommandEvent& event);
    void OnDrawHelpers(wxCommandEvent& event);
    void OnFullscreen(wxCommandEvent& event);
    void OnRendererOpenGL(wxCommandEvent& event);
    void OnRendererText(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnVisitWebsite(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    FrameServices& services;
    wxMenuBar* menuBar = nullptr;
    wxStatusBar* statusLine = nullptr;
    wxMenu* editMenu = nullptr;
    wxMenu* toolsMenu = nullptr;
    wxMenu* viewMenu = nullptr;
    wxMenu* recentMenu = nullptr;
    std::unique_ptr<wxFileHistory> recentFiles;
    wxTimer diskCheck;
    std::vector<Connection> documentConnections;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<UpdateCheck> updateCheck;
    std::unique_ptr<FileCommands> fileCommands;
    std::unique_ptr<ArrangeMenu> arrangeMenu;
    std::unique_ptr<ClipboardCommands> clipboardCommands;
    std::unique_ptr<Autosave> autosave;
    // The open document was restored from a recovery file and not saved since.
    bool recovered = false;
    TimeBar* timeBar = nullptr;
    ProblemsPanel* problemsPanel = nullptr;
    // Presets menu id -> preset file.
    std::map<int, wxString> presetTable;

    wxDECLARE_EVENT_TABLE();
};
