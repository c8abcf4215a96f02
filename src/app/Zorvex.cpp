#include "app/Zorvex.h"

#include "app/MainFrame.h"
#include "hud/Constants.h"
#include "hud/Hud.h"

#include <wx/display.h>
#include <wx/toplevel.h>

wxIMPLEMENT_APP_NO_MAIN(Zorvex);

namespace
{
CommandLine g_startupCommandLine;
} // namespace

void Zorvex::SetStartupCommandLine(const CommandLine& cmd)
{
    g_startupCommandLine = cmd;
}

Zorvex::Zorvex() : hud(std::make_unique<Hud>()) {}

Zorvex::~Zorvex() = default;

bool Zorvex::OnInit()
{
    SetAppName(zorvex::kAppName);
    mainFrame = new MainFrame(wxPoint(20, 20));
    mainFrame->Show();
    mainFrame->SetFocus();
    EnsureOnScreen(mainFrame);
    mainFrame->UpdateTitle();
    return true;
}

int Zorvex::OnRun()
{
    return wxApp::OnRun();
}

int Zorvex::OnExit()
{
    hud->Clear();
    hud.reset();
    return 0;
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
