#pragma once

#include "app/CommandLine.h"
#include "app/HudItemsDialog.h"
#include "hud/Notifier.h"

#include <memory>
#include <wx/app.h>
#include <wx/weakref.h>

class Hud;
class HudSpecs;
class MainFrame;
class PropertiesWindow;
class RendererHolder;
class UndoHistory;
class wxProgressDialog;
class wxTopLevelWindow;

// The application object: owns the document and the program-wide singletons, runs start-up
// and shutdown.
class Zorvex : public wxApp
{
public:
    Zorvex();
    ~Zorvex() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // The command line main() parsed, used by OnInit (file to open, overrides).
    static void SetStartupCommandLine(const CommandLine& cmd);

    // What runs between start-up and the event loop: the README on the first start, the
    // silent version check when the settings ask for it.
    void BeforeMainLoop();

    MainFrame* GetMainFrame() const { return mainFrame; }
    Hud* GetHud() const { return hud.get(); }
    HudSpecs* GetSpecs() const { return specs.get(); }
    RendererHolder* GetRendererHolder() const { return rendererHolder.get(); }
    UndoHistory* GetCommandProcessor() const { return commandProcessor.get(); }
    HudItemsDialog* GetItemsDialog() const { return itemsDialog.get(); }
    // The element properties dialog's wiring; none outside OnInit .. OnExit.
    PropertiesWindow* GetPropertiesWindow() const { return propertiesWindow.get(); }
    bool IsFirstStart() const { return firstStart; }

    // The main window's close sequence ends the renderers before the window goes.
    void DestroyRendererHolder();
    // The close sequence destroys the element list, which stores its place.
    void DestroyItemsDialog();
    void MainFrameDestroyed() { mainFrame = nullptr; }

private:
    void PlaceToolWindows();
    void LoadStartupDocument(wxProgressDialog& progress);

    MainFrame* mainFrame = nullptr;
    // Owned by the toolkit as a child of the main window: none once it is gone.
    wxWeakRef<HudItemsDialog> itemsDialog;
    std::unique_ptr<Hud> hud;
    std::unique_ptr<HudSpecs> specs;
    std::unique_ptr<UndoHistory> commandProcessor;
    std::unique_ptr<RendererHolder> rendererHolder;
    std::unique_ptr<PropertiesWindow> propertiesWindow;
    Connection historyConnection;
    bool firstStart = false;
};

wxDECLARE_APP(Zorvex);

// Moves a window that is not entirely on the screen to (20, 20), keeping its size.
void EnsureOnScreen(wxTopLevelWindow* window);
