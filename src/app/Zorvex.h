#pragma once

#include "app/CommandLine.h"

#include <memory>
#include <wx/app.h>

class Hud;
class MainFrame;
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

    MainFrame* GetMainFrame() const { return mainFrame; }
    Hud* GetHud() const { return hud.get(); }
    bool IsFirstStart() const { return firstStart; }

private:
    MainFrame* mainFrame = nullptr;
    std::unique_ptr<Hud> hud;
    bool firstStart = false;
};

wxDECLARE_APP(Zorvex);

// Moves a window that is not entirely on the screen to (20, 20), keeping its size.
void EnsureOnScreen(wxTopLevelWindow* window);
