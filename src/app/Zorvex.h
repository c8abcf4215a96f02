#pragma once

#include "app/CommandLine.h"
#include "app/FrameServices.h"
#include "app/HudItemsDialog.h"
#include "hud/Notifier.h"

#include <memory>
#include <wx/app.h>
#include <wx/weakref.h>

class Hud;
class HudSpecs;
class MainFrame;
class Pk3Index;
class Prefs;
class PropertiesWindow;
class RendererHolder;
class UndoHistory;
class wxProgressDialog;
class wxTopLevelWindow;

// The application object: builds and owns the settings, the document, the catalog, the history,
// the renderers and the windows, hands each what it uses, and runs start-up and shutdown.
class Zorvex : public wxApp
{
public:
    Zorvex();
    ~Zorvex() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // The command line main() parsed, used by OnInit (file to open, overrides).
    void SetStartupCommandLine(const CommandLine& cmd) { startupCommandLine = cmd; }
    // The program data folder for OnInit, with the archive cache in its "cache" folder;
    // without one, both are found from the executable's place.
    void SetProgramDataDir(const wxString& dir) { givenDataDir = dir; }
    // The program data folder the windows and views were given; valid after OnInit.
    const wxString& GetProgramDataDir() const { return services->dataDir; }

    // What runs between start-up and the event loop: the README on the first start, the
    // silent version check when the settings ask for it.
    void BeforeMainLoop();

    MainFrame* GetMainFrame() const { return mainFrame; }
    // The settings of this run; none outside OnInit .. OnExit.
    Prefs* GetPrefs() const { return settings.get(); }
    Hud* GetHud() const { return hud.get(); }
    HudSpecs* GetSpecs() const { return specs.get(); }
    // The game's archives; none outside OnInit .. OnExit.
    Pk3Index* GetArchives() const { return archives.get(); }
    RendererHolder* GetRendererHolder() const { return rendererHolder.get(); }
    UndoHistory* GetCommandProcessor() const { return commandProcessor.get(); }
    HudItemsDialog* GetItemsDialog() const { return itemsDialog.get(); }
    // The element properties dialog's wiring; none outside OnInit .. OnExit.
    PropertiesWindow* GetPropertiesWindow() const { return propertiesWindow.get(); }
    bool IsFirstStart() const { return firstStart; }

private:
    // The main window's close sequence: the renderers go before the window.
    void MainFrameClosing();
    void LoadStartupDocument(wxProgressDialog& progress);

    CommandLine startupCommandLine;
    wxString givenDataDir;
    // What the main window uses; built by OnInit, gone after OnExit.
    std::unique_ptr<FrameServices> services;
    MainFrame* mainFrame = nullptr;
    // Owned by the toolkit as a child of the main window: none once it is gone.
    wxWeakRef<HudItemsDialog> itemsDialog;
    std::unique_ptr<Prefs> settings;
    std::unique_ptr<Hud> hud;
    std::unique_ptr<HudSpecs> specs;
    std::unique_ptr<UndoHistory> commandProcessor;
    std::unique_ptr<Pk3Index> archives;
    std::unique_ptr<RendererHolder> rendererHolder;
    std::unique_ptr<PropertiesWindow> propertiesWindow;
    Connection historyConnection;
    bool firstStart = false;
};

wxDECLARE_APP(Zorvex);

// Moves a window that is not entirely on the screen to (20, 20), keeping its size.
void EnsureOnScreen(wxTopLevelWindow* window);
