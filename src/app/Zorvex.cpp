#include "app/Zorvex.h"

#include "app/FileCommands.h"
#include "app/HudItemsDialog.h"
#include "app/MainFrame.h"
#include "app/Pk3ProgressDialog.h"
#include "app/PropertiesWindow.h"
#include "app/UpdateCheck.h"
#include "app/ViewInputSetup.h"
#include "app/Workspace.h"
#include "edit/HudItemDlg.h"
#include "edit/UndoHistory.h"
#include "gamedata/Pk3Index.h"
#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/Paths.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <algorithm>
#include <wx/cmdproc.h>
#include <wx/confbase.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>

wxIMPLEMENT_APP_NO_MAIN(Zorvex);

namespace
{
// "..." and the last 20 characters of a path, for the narrow progress dialog.
wxString PathTail(const wxString& path)
{
    return "..." + path.Right(20);
}

} // namespace

Zorvex::Zorvex() : hud(std::make_unique<Hud>()) {}

Zorvex::~Zorvex() = default;

bool Zorvex::OnInit()
{
    SetAppName(zorvex::kAppName);
    // OnExit lets the document go; a later start in the same process needs a new one.
    if (!hud)
        hud = std::make_unique<Hud>();
    // The settings store keeps its file in a configuration object of its own. Nothing may
    // make the toolkit's default one: its file would be the user data folder itself.
    wxConfigBase::DontCreateOnDemand();
    // Each start reads the settings anew; OnExit saves them and lets the store go.
    settings = std::make_unique<Prefs>();
    Prefs& prefs = *settings;
    firstStart = prefs.Load();
    if (!startupCommandLine.gameDir.empty())
        prefs.OverrideGameDir(startupCommandLine.gameDir);

    const wxString dataDir = givenDataDir.empty() ? zorvex::ProgramDataDir() : givenDataDir;
    specs = std::make_unique<HudSpecs>(*hud);
    if (startupCommandLine.catalog.empty())
        specs->Load(dataDir, prefs.hudspecs_filename);
    else
        specs->LoadFile(startupCommandLine.catalog);

    // Handlers stay installed for the process; a later start in it adds none twice.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    if (!wxFileSystem::HasHandlerForPath("file:///x.pk3#zip:x"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);

    services = std::make_unique<FrameServices>(
        FrameServices{prefs, *hud, *specs, dataDir, nullptr, nullptr, nullptr,
                      [this] { MainFrameClosing(); }, [this] { mainFrame = nullptr; }});
    mainFrame = new MainFrame(wxPoint(20, 20), *services);
    SetTopWindow(mainFrame);
    mainFrame->Show();
    mainFrame->SetFocus();

    wxProgressDialog progress("Starting", wxString(), 7, mainFrame,
                              wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    Yield(true);

    progress.Update(1, "Checking for kelmar dir...");
    prefs.SetDirChooser(
        [this](const wxString& message, wxString& chosen)
        {
            wxDirDialog dialog(mainFrame, message, wxString());
            if (dialog.ShowModal() != wxID_OK)
                return false;
            chosen = dialog.GetPath();
            return true;
        });
    prefs.CheckGameDir();

    progress.Update(2, "Initializing cache...");
    Pk3ProgressDialog archiveProgress(mainFrame);
    archives = std::make_unique<Pk3Index>(givenDataDir.empty() ? zorvex::CacheDir()
                                                               : givenDataDir + "/cache");
    archives->Init(prefs.ArchiveSettings(), &archiveProgress);

    progress.Update(3, "Initializing view...");
    rendererHolder = std::make_unique<RendererHolder>(*mainFrame, *hud, prefs, *archives, dataDir);
    Workspace& workspace = mainFrame->GetWorkspace();
    rendererHolder->SetPreviewHost(workspace.Preview(),
                                   [&workspace] { workspace.PreviewChanged(); });
    services->renderers = rendererHolder.get();
    rendererHolder->SetRenderer(prefs.renderer);
    mainFrame->CheckActiveRenderer();
    commandProcessor = std::make_unique<UndoHistory>(*hud);
    commandProcessor->SetEditMenu(mainFrame->GetEditMenu());
    commandProcessor->Initialize();
    services->history = commandProcessor.get();
    SetUpViewInput(*mainFrame, *rendererHolder, *commandProcessor, *services);
    // Commands point at elements: a replaced document leaves nothing to undo or redo.
    historyConnection = hud->replaced.Connect(
        [this]
        {
            commandProcessor->ClearCommands();
            commandProcessor->SetMenuStrings();
        });
    propertiesWindow = std::make_unique<PropertiesWindow>(*mainFrame, *hud, prefs, *services);
    services->properties = propertiesWindow.get();

    progress.Update(4, "Creating hud elements dialog...");
    itemsDialog =
        new HudItemsDialog(mainFrame, "Hud items", *hud, *specs, *commandProcessor, dataDir);
    PaneSpec list;
    list.name = HudItemsDialog::kPaneName;
    list.viewCommand = MainFrame::ID_VIEW_ELEMENTS;
    // Right of the preview where the screen is wide enough, otherwise below it.
    list.dock = PaneDock{wxAUI_DOCK_RIGHT, 0, 0, 0};
    list.narrowDock = PaneDock{wxAUI_DOCK_BOTTOM, 0, 0, 0};
    list.bestSize = wxSize(260, 160);
    list.minSize = itemsDialog->GetMinSize();
    list.floatingSize = wxSize(std::max(list.bestSize.x, prefs.window_elements_width),
                               std::max(list.bestSize.y, prefs.window_elements_height));
    workspace.AddPane(*itemsDialog, list);
    mainFrame->AddProblemsPane();
    propertiesWindow->Create();
    // Without a stored layout (or with one that cannot be read) the panes stand around the
    // preview as the screen allows.
    if (!workspace.Restore(prefs.workspace_layout))
        workspace.Arrange(DisplayArea(*mainFrame));
    EnsureOnScreen(mainFrame);

    // Changes a crash or a kill kept come before the file the editor would open.
    progress.Update(5, "Looking for unsaved changes...");
    if (!mainFrame->OfferRecovery())
        LoadStartupDocument(progress);

    progress.Update(6, wxString());
    mainFrame->SetFocus();
    return true;
}

void Zorvex::LoadStartupDocument(wxProgressDialog& progress)
{
    const Prefs& prefs = services->prefs;
    wxString path;
    if (!startupCommandLine.files.empty())
    {
        // The document, the recent files and a recovery file keep the name for later
        // starts, which may run in another folder.
        path = wxFileName(startupCommandLine.files.front()).GetAbsolutePath();
        progress.Update(5, "Loading file:\n" + PathTail(path));
    }
    else if (prefs.reload_last_opened && !prefs.last_file_open.empty())
    {
        path = prefs.last_file_open;
        progress.Update(5, "Loading last opened file:\n" + PathTail(path));
    }
    if (path.empty())
    {
        progress.Update(5, "Creating new hudfile...");
        wxCommandEvent newCommand(wxEVT_MENU, wxID_NEW);
        mainFrame->GetEventHandler()->ProcessEvent(newCommand);
        return;
    }
    mainFrame->GetFileCommands().Open(*hud, path);
    commandProcessor->SetSavePoint();
}

void Zorvex::BeforeMainLoop()
{
    if (firstStart)
        mainFrame->ShowHelp();
    if (services->prefs.startup_checkforupdates)
        mainFrame->GetUpdateCheck().Start(true);
}

int Zorvex::OnRun()
{
    BeforeMainLoop();
    return wxApp::OnRun();
}

int Zorvex::OnExit()
{
    if (commandProcessor)
        commandProcessor->SetEditMenu(nullptr);
    if (services)
    {
        services->renderers = nullptr;
        services->properties = nullptr;
        services->history = nullptr;
    }
    rendererHolder.reset();
    propertiesWindow.reset();
    historyConnection.Disconnect();
    specs.reset();
    commandProcessor.reset();
    hud->Clear();
    hud.reset();
    if (settings)
        settings->Save(false);
    settings.reset();
    archives.reset();
    // The main window is gone with everything it used.
    if (!mainFrame)
        services.reset();
    return 0;
}

void Zorvex::MainFrameClosing()
{
    services->renderers = nullptr;
    rendererHolder.reset();
}

void EnsureOnScreen(wxTopLevelWindow* window)
{
    int screenWidth = 0;
    int screenHeight = 0;
    wxDisplaySize(&screenWidth, &screenHeight);
    const wxRect screen(0, 0, screenWidth, screenHeight);
    if (!screen.Contains(window->GetRect()))
        window->Move(20, 20);
}
