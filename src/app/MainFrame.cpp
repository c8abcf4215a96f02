/*
 * Builds the main window and turns its menu commands into work on the shared services: document,
 * preferences, undo history and renderers. New, Open and closing first pass through
 * SettleUnsavedChanges, and a successful save or a replaced document ends in ClearModified, which
 * moves the history's save point. The title follows the document's signals. Enabling or disabling
 * all elements becomes a step in the history, while view switches are written straight to the
 * preferences. Order matters at both ends: the menus must exist before the parts that extend them,
 * and closing settles unsaved changes before anything is shut down.
 */
#include "app/MainFrame.h"

#include "app/ArrangeMenu.h"
#include "app/Autosave.h"
#include "app/ClipboardCommands.h"
#include "app/FileCommands.h"
#include "app/FrameServices.h"
#include "app/HelpDialog.h"
#include "app/UpdateCheck.h"
#include "app/Workspace.h"
#include "edit/CompositeCommand.h"
#include "edit/ElementStateCommand.h"
#include "edit/UndoHistory.h"
#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <wx/cmdproc.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

namespace
{
const char* const kAuthor = "Zorvex developer";
const char* const kEmail = "zorvex@zorvex.example.org";
} // namespace

// The fixed part of the command wiring; the constructor adds more handlers with Bind, for example
// for ID_RENDERER_NATIVE and wxID_SELECTALL. wxWidgets tries bound handlers before this table, so
// binding an ID listed here would take the command away from its entry unless the handler skips
// the event.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame) EVT_MENU(wxID_NEW, MainFrame::OnNew)
    EVT_MENU(wxID_OPEN, MainFrame::OnOpen) EVT_MENU(wxID_SAVE, MainFrame::OnSave)
        EVT_MENU(wxID_SAVEAS, MainFrame::OnSaveAs) EVT_MENU(wxID_EXIT, MainFrame::OnExit)
            EVT_MENU(wxID_UNDO, MainFrame::OnUndo) EVT_MENU(wxID_REDO, MainFrame::OnRedo) EVT_MENU(
                MainFrame::ID_ENABLE_ALL,
                MainFrame::OnEnableAll) EVT_MENU(MainFrame::ID_DISABLE_ALL, MainFrame::OnDisableAll)
                EVT_MENU(MainFrame::ID_REFRESH_HUD,
                         MainFrame::OnRefreshHud) EVT_MENU(MainFrame::ID_SNAP, MainFrame::OnSnap)
                    EVT_MENU(MainFrame::ID_DRAW_HELPERS, MainFrame::OnDrawHelpers)
                        EVT_MENU(MainFrame::ID_FULLSCREEN, MainFrame::OnFullscreen)
                            EVT_MENU(MainFrame::ID_RENDERER_OPENGL, MainFrame::OnRendererOpenGL)
                                EVT_MENU(MainFrame::ID_RENDERER_TEXT,
                                         MainFrame::OnRendererText) EVT_MENU(wxID_ABOUT,
                                                                             MainFrame::OnAbout)
                                    EVT_MENU(MainFrame::ID_VISIT_WEBSITE, MainFrame::OnVisitWebsite)
                                        EVT_MENU(wxID_HELP, MainFrame::OnHelp)
                                            EVT_CLOSE(MainFrame::OnClose) wxEND_EVENT_TABLE()

                                                MainFrame::MainFrame(const wxPoint& position,
                                                                     FrameServices& frameServices)
    : wxFrame(nullptr, wxID_ANY, zorvex::kTitlePrefix, position, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, "frame"),
      services(frameServices)
{
    // Comes first because the menu pointers set there are used below: the workspace receives the
    // view menu, the clipboard commands the edit menu, and the arrange menu goes into the menu
    // bar.
    BuildMenus();
    // Messages, the chosen element's place, the view, the number of problems.
    statusLine = CreateStatusBar(4, 0, wxID_ANY, "status_line");
    // Negative widths are shares of what the fixed pixel widths leave over. Borders aside, a bar
    // 648 pixels wide keeps 500 after 64 and 84, so the first two fields get 200 and 300.
    const int widths[] = {-2, -3, 64, 84};
    SetStatusWidths(4, widths);

    const wxString iconPath = services.dataDir + "/images/vrel-trans.ico";
    if (wxFileExists(iconPath))
        SetIcon(wxIcon(iconPath, wxBITMAP_TYPE_ICO));

    const Prefs& prefs = services.prefs;
    Move(prefs.window_frame_x, prefs.window_frame_y);
    // Without a usable stored size the window keeps its default one. The numbers are a client
    // size, as OnClose stores them, so they must not go to SetSize.
    if (prefs.window_frame_width > 0 && prefs.window_frame_height > 0)
        SetClientSize(prefs.window_frame_width, prefs.window_frame_height);
    workspace = std::make_unique<Workspace>(*this, *viewMenu);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { workspace->Reset(); }, ID_RESET_LAYOUT);
    AddTimeBar();
    // The title shows the document's mark and file name.
    Hud& hud = services.hud;
    // Both signals are needed: a replaced document can bring another file name while the modified
    // mark stays as it was.
    documentConnections.push_back(hud.modifiedChanged.Connect([this](bool) { UpdateTitle(); }));
    documentConnections.push_back(hud.replaced.Connect([this] { UpdateTitle(); }));
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowPreferences(); }, ID_PREFERENCES);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ExportPicture(); }, ID_EXPORT_PICTURE);
    BuildPresetsMenu();
    UpdateTitle();
    updateCheck = std::make_unique<UpdateCheck>(*this, services.prefs);
    // Saving, opening and SettleUnsavedChanges use this object without a null check, so it has to
    // exist before the user can reach those commands.
    fileCommands = std::make_unique<FileCommands>(
        *this, services.prefs, services.specs, [this] { UpdateTitle(); },
        [this](const wxString& path) { RememberFile(path); });
    SetUpRecentFiles();
    SetUpProblems();
    WatchFileOnDisk();
    StartAutosave();
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SwitchRenderer(RendererKind::Native); },
        ID_RENDERER_NATIVE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SelectAll(); }, wxID_SELECTALL);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { services.hud.DeselectAll(); }, ID_SELECT_NONE);
    clipboardCommands = std::make_unique<ClipboardCommands>(*this, services, *GetEditMenu());
    arrangeMenu = std::make_unique<ArrangeMenu>(*this, services);
    // Position 2 puts the menu behind File (0) and Edit (1). Tools and the menus after it move up
    // by one, which matters to code that addresses a menu by its position.
    menuBar->Insert(2, arrangeMenu->Menu(), "&Arrange");
}

MainFrame::~MainFrame()
{
    // The manager lets the panes go while they still exist.
    workspace.reset();
    // The workspace is already gone when this optional callback runs, but the frame's other
    // members still exist.
    if (services.destroyed)
        services.destroyed();
}

// A menu belongs to the menu or menu bar it is appended to. The pointers kept in recentMenu,
// editMenu, toolsMenu and viewMenu are only for later access and must not be deleted.
void MainFrame::BuildMenus()
{
    const Prefs& prefs = services.prefs;

    auto* fileMenu = new wxMenu;
    fileMenu->Append(wxID_NEW, "&New\tCtrl+N");
    fileMenu->Append(wxID_OPEN, "&Open...\tCtrl+O");
    recentMenu = new wxMenu;
    fileMenu->AppendSubMenu(recentMenu, "Open &Recent");
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_SAVE, "&Save\tCtrl+S");
    fileMenu->Append(wxID_SAVEAS, "Save &As...\tCtrl+Shift+S");
    fileMenu->Append(ID_EXPORT_PICTURE, "&Export Picture...\tCtrl+Shift+E");
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, "E&xit\tCtrl+Q");

    editMenu = new wxMenu;
    editMenu->Append(wxID_UNDO, "&Undo\tCtrl+Z");
    editMenu->Append(wxID_REDO, "&Redo\tCtrl+Y");
    editMenu->AppendSeparator();
    ClipboardCommands::AppendEntries(*editMenu);
    editMenu->AppendSeparator();
    editMenu->Append(ID_ENABLE_ALL, "&Enable All\tCtrl+E");
    editMenu->Append(ID_DISABLE_ALL, "&Disable All\tCtrl+Shift+D");
    editMenu->AppendSeparator();
    editMenu->Append(wxID_SELECTALL, "Select &All\tCtrl+A");
    editMenu->Append(ID_SELECT_NONE, "Select &None\tCtrl+Shift+A");

    toolsMenu = new wxMenu;
    toolsMenu->Append(ID_CHECK_UPDATES, "Check for updates");
    toolsMenu->Append(ID_REFRESH_ELEMENTLIST, "Refresh &elementlist\tCtrl+L");
    toolsMenu->Append(ID_REFRESH_HUD, "Refresh &hud\tCtrl+R");
    toolsMenu->AppendSeparator();
    toolsMenu->AppendCheckItem(ID_SNAP, "&Snap to neighbour items\tAlt+S");
    toolsMenu->AppendCheckItem(ID_DRAW_HELPERS, "Draw &helpers\tCtrl+H");
    toolsMenu->AppendSeparator();
    toolsMenu->Append(ID_PREFERENCES, "&Preferences...\tCtrl+P");

    auto* rendererMenu = new wxMenu;
    rendererMenu->AppendRadioItem(ID_RENDERER_OPENGL, "OpenGL\tCtrl+8");
    rendererMenu->AppendRadioItem(ID_RENDERER_NATIVE, "Native\tCtrl+7");
    rendererMenu->AppendRadioItem(ID_RENDERER_TEXT, "Text\tCtrl+9");
    auto* tabMenu = new wxMenu;
    tabMenu->Append(ID_TAB_POSITION, "Position\tCtrl+1");
    tabMenu->Append(ID_TAB_FONT, "Font\tCtrl+2");
    tabMenu->Append(ID_TAB_COLOR, "Color\tCtrl+3");
    tabMenu->Append(ID_TAB_MODEL, "Model/Image\tCtrl+4");
    tabMenu->Append(ID_TAB_MISC, "Misc\tCtrl+5");

    viewMenu = new wxMenu;
    viewMenu->AppendCheckItem(ID_FULLSCREEN, "&Fullscreen\tF");
    viewMenu->AppendSubMenu(rendererMenu, "&Renderer");
    viewMenu->AppendSubMenu(BuildShapeMenu(), "Screen &shape");
    viewMenu->AppendSeparator();
    viewMenu->AppendCheckItem(ID_VIEW_ELEMENTS, "&Hud elements\tF7");
    viewMenu->AppendCheckItem(ID_VIEW_PROPERTIES, "&Element properties\tF8");
    viewMenu->AppendSubMenu(tabMenu, "Element properties tab");
    viewMenu->Append(ID_RESET_LAYOUT, "Reset &Layout");

    auto* helpMenu = new wxMenu;
    helpMenu->Append(wxID_ABOUT, "&About");
    helpMenu->Append(ID_VISIT_WEBSITE, "&Visit website...");
    helpMenu->Append(wxID_HELP, "Display &README\tF1");

    menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(editMenu, "&Edit");
    menuBar->Append(toolsMenu, "&Tools");
    menuBar->Append(viewMenu, "&View");
    menuBar->Append(new wxMenu, "&Presets");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);

    // Setting a check mark from code sends no menu event, so the handlers do not run and nothing
    // is written back to the preferences.
    toolsMenu->Check(ID_SNAP, prefs.drag_snap_enable);
    toolsMenu->Check(ID_DRAW_HELPERS, prefs.helper_enable);
    viewMenu->Check(ID_FULLSCREEN, prefs.fullscreen);
    // The radio group always has a chosen item: OpenGL unless another view is configured.
    viewMenu->Check(RendererMenuId(prefs.renderer), true);
}

// Takes only drawable elements into the selection. The current element is passed along unchanged,
// whether or not it is drawable itself.
void MainFrame::SelectAll()
{
    Hud& hud = services.hud;
    std::vector<IHudItem*> drawn;
    for (const Hud::ItemPtr& item : hud.Items())
        if (item->IsDrawable())
            drawn.push_back(item.get());
    hud.SetSelection(drawn, hud.Current());
}

// For a changed, unnamed document that was recovered, the prefix is followed by " - *[no file]
// (recovered)".
void MainFrame::UpdateTitle()
{
    const Hud& hud = services.hud;
    wxString title = zorvex::kTitlePrefix + " - ";
    if (hud.IsModified())
        title += "*";
    const wxString file = hud.FileTitle();
    title += file.empty() ? wxString("[no file]") : file;
    // The recovered flag ends as soon as the document counts as unmodified, so a later edit brings
    // back the star but not the suffix.
    if (!hud.IsModified())
        recovered = false;
    if (recovered)
        title += " (recovered)";
    SetTitle(title);
}

// Returns true when the caller may go on and drop the document. An unmodified document passes
// without a question. "Yes" passes only if the save succeeds, "No" passes and leaves the modified
// mark set, and "Cancel" returns false.
bool MainFrame::SettleUnsavedChanges()
{
    Hud& hud = services.hud;
    if (!hud.IsModified())
        return true;
    const int answer = AskSaveChanges();
    if (answer != wxID_YES)
        return answer == wxID_NO;
    if (!fileCommands->Save(hud))
        return false;
    ClearModified();
    return true;
}

int MainFrame::AskSaveChanges()
{
    wxMessageDialog question(this, "Do you want to save the changes?", "Save changes?",
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);
    return question.ShowModal();
}

void MainFrame::ShowHelp()
{
    HelpDialog help(this, "Help", services.dataDir);
    help.ShowModal();
}

// Does nothing when there is no renderer holder or no active renderer; both are looked up on each
// call because the active one can be switched.
void MainFrame::RefreshView()
{
    const RendererHolder* holder = services.renderers;
    if (holder && holder->GetActive())
        holder->GetActive()->Refresh();
}

// Declares the history's present position to be the saved state. Call it only after the save has
// succeeded or the document has been replaced, or unsaved work would count as saved.
void MainFrame::ClearModified()
{
    services.history->SetSavePoint();
}

void MainFrame::OnNew(wxCommandEvent&)
{
    Hud& hud = services.hud;
    // Unsaved changes are dropped only when the user says so: a save that fails or is
    // cancelled keeps the document.
    if (!SettleUnsavedChanges())
        return;
    // The name is cleared before the new document is set up, so whatever reacts to the change,
    // such as the title, no longer finds the old file.
    hud.SetFileName(wxString());
    services.specs.NewDocument(false);
    ClearModified();
}

void MainFrame::OnOpen(wxCommandEvent&)
{
    Hud& hud = services.hud;
    // "No" keeps the mark until another file replaces the document: cancelling the file
    // dialog must not leave unsaved changes looking saved.
    if (!SettleUnsavedChanges())
        return;
    wxString path;
    // Cancelling here leaves the document in place, though a save made a moment ago for the "Yes"
    // answer stands.
    if (!fileCommands->ChooseFile(FileCommands::Dialog::Open, path))
        return;
    // Opening replaces the elements even when reading fails, so the mark is cleared in both
    // cases; the view and the undo history follow the replaced document by themselves.
    fileCommands->Open(hud, path);
    ClearModified();
}

// A save that does not succeed leaves the modified mark alone, so the next New, Open or close asks
// again.
void MainFrame::OnSave(wxCommandEvent&)
{
    if (fileCommands->Save(services.hud))
        ClearModified();
}

void MainFrame::OnSaveAs(wxCommandEvent&)
{
    if (fileCommands->SaveAs(services.hud))
        ClearModified();
}

void MainFrame::OnExit(wxCommandEvent&)
{
    // Close sends the close event, so this command takes the same path through OnClose as the
    // window's own button. Calling Destroy here would skip the question about unsaved changes.
    Close();
}

void MainFrame::OnUndo(wxCommandEvent&)
{
    services.history->Undo();
}

void MainFrame::OnRedo(wxCommandEvent&)
{
    services.history->Redo();
}

void MainFrame::SetAllEnabled(bool enabled)
{
    // One undo step for all; elements already in that state are left out, so a step that
    // would change nothing is not stored.
    auto step = std::make_unique<CompositeCommand>(enabled ? "enable all" : "disable all");
    // Elements that are not a HudItem are passed over, since the command works on that class. If
    // two of five such elements are already enabled, "enable all" gets three parts. The lambda
    // copies `enabled` because the history can run it again long after this method has returned.
    for (const Hud::ItemPtr& item : services.hud.Items())
        if (auto* element = dynamic_cast<HudItem*>(item.get());
            element && element->IsEnabled() != enabled)
            step->Add(std::make_unique<ElementStateCommand>(
                *element, wxString(), [enabled](HudItem& e) { e.SetEnabled(enabled); }));
    // release() gives the step to the history, which owns it from here on.
    if (!step->IsEmpty())
        services.history->Submit(step.release());
}

void MainFrame::OnEnableAll(wxCommandEvent&)
{
    SetAllEnabled(true);
}

void MainFrame::OnDisableAll(wxCommandEvent&)
{
    SetAllEnabled(false);
}

void MainFrame::OnRefreshHud(wxCommandEvent&)
{
    RefreshView();
}

void MainFrame::OnSnap(wxCommandEvent& event)
{
    // The menu item has already flipped when the event arrives, so IsChecked is the new state. No
    // redraw is requested here, unlike in OnDrawHelpers.
    services.prefs.drag_snap_enable = event.IsChecked();
}

void MainFrame::OnDrawHelpers(wxCommandEvent& event)
{
    // Stored before the refresh, so that the redraw can already go by the new value.
    services.prefs.helper_enable = event.IsChecked();
    RefreshView();
}

void MainFrame::OnFullscreen(wxCommandEvent& event)
{
    // The preference has to be set before UpdateLayout, because that call carries no argument
    // telling which state is wanted. Without an active renderer only the preference changes.
    services.prefs.fullscreen = event.IsChecked();
    const RendererHolder* holder = services.renderers;
    if (holder && holder->GetActive())
        holder->GetActive()->UpdateLayout();
}

// The default branch serves OpenGL and any unexpected value alike, so callers get the ID of an
// existing radio item in each case.
int MainFrame::RendererMenuId(RendererKind kind)
{
    switch (kind)
    {
    case RendererKind::Text:
        return ID_RENDERER_TEXT;
    case RendererKind::Native:
        return ID_RENDERER_NATIVE;
    default:
        return ID_RENDERER_OPENGL;
    }
}

// Stores the wish first, then switches only if another renderer, or none, is active; choosing the
// active one again does not set it up anew. The menu finally follows what is really active: if
// Text is chosen but OpenGL remains active, the preference says Text and the radio mark returns to
// OpenGL.
void MainFrame::SwitchRenderer(RendererKind type)
{
    services.prefs.renderer = type;
    RendererHolder* holder = services.renderers;
    if (holder && (!holder->GetActive() || holder->GetActive()->GetType() != type))
        holder->SetRenderer(type);
    CheckActiveRenderer();
}

// Clicking a radio item moves the mark before the handler runs, so it may point at a renderer that
// did not become active. With no active renderer the mark stays where the click put it.
void MainFrame::CheckActiveRenderer()
{
    const RendererHolder* holder = services.renderers;
    if (holder && holder->GetActive())
        GetMenuBar()->Check(RendererMenuId(holder->GetActive()->GetType()), true);
}

void MainFrame::OnRendererOpenGL(wxCommandEvent&)
{
    SwitchRenderer(RendererKind::OpenGL);
}

void MainFrame::OnRendererText(wxCommandEvent&)
{
    SwitchRenderer(RendererKind::Text);
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    const wxString text = zorvex::kTitlePrefix + "\n\nAuthor: " + kAuthor + "\nE-Mail: " + kEmail +
                          "\n" + zorvex::kWebsite + "\n\nBuildtime: " + zorvex::kBuildStamp + "\n" +
                          wxVERSION_STRING + "\nwith OpenGL";
    wxMessageBox(text, "About " + zorvex::kTitlePrefix, wxOK | wxCENTRE, nullptr);
}

void MainFrame::OnVisitWebsite(wxCommandEvent&)
{
    // Any answer but "Yes", including closing the box, leaves the browser alone.
    if (wxMessageBox("Visiting " + zorvex::kWebsite, "Visit website", wxYES_NO, this) == wxYES)
        wxLaunchDefaultBrowser(zorvex::kWebsite);
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    ShowHelp();
}

// Runs in stages: window place and layout go to the preferences, then the user is asked, and only
// after that are the edit menu, autosave and window given up. Keep steps that cannot be taken back
// below the veto. When the user cancels, the preferences already hold this attempt's values, and a
// later close writes them again.
void MainFrame::OnClose(wxCloseEvent& event)
{
    Hud& hud = services.hud;
    Prefs& prefs = services.prefs;
    // In full screen the window covers the screen; keep the place it had before, and the
    // layout (which the workspace keeps aside meanwhile).
    if (!IsFullScreen() && !IsMaximized() && !IsIconized())
    {
        // The client size: the window system may add other decorations next time.
        const wxPoint place = GetPosition();
        // Position and client size pair with Move and SetClientSize in the constructor. Storing
        // the outer size instead would make the window grow by its decorations at each start.
        const wxSize size = GetClientSize();
        prefs.window_frame_x = place.x;
        prefs.window_frame_y = place.y;
        prefs.window_frame_width = size.x;
        prefs.window_frame_height = size.y;
    }
    prefs.workspace_layout = workspace->Save();
    prefs.last_file_open = hud.GetFileName();

    // The question comes first in the condition, so it is asked even when the close cannot be
    // refused. In that case "Cancel" or a failed save no longer stops the window from closing.
    if (!SettleUnsavedChanges() && event.CanVeto())
    {
        // Returning here leaves autosave running and the edit menu attached, so work goes on as
        // before.
        event.Veto();
        return;
    }
    // A document saved just now under a new name is the one to reopen next time.
    prefs.last_file_open = hud.GetFileName();
    // The edit menu goes with the window, while a field losing the focus may still store a
    // step in the history.
    if (UndoHistory* history = services.history)
        history->SetEditMenu(nullptr);
    // A clean end: nothing is left to recover, whatever the answer was.
    autosave->Stop();
    // Called while the window and its members still exist, unlike `destroyed`, which the
    // destructor calls.
    if (services.closing)
        services.closing();
    // For a frame, Destroy delays the deletion until pending events are handled, so the destructor
    // normally runs after this handler has returned.
    Destroy();
}
