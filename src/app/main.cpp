#include "app/CommandLine.h"
#include "app/RenderCommand.h"
#include "app/Zorvex.h"

#include <cstdio>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(wxString::FromUTF8(argv[i]));
    const CommandLine cmd = ParseCommandLine(args);
    // The toolkit sees only the program name: our own options are already taken.
    int toolkitArgc = 1;
    if (cmd.mode == CommandLine::Mode::Render)
    {
        // Drawing needs the GUI toolkit and a display, but not the editor's start-up.
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(toolkitArgc, argv))
        {
            std::fputs("zorvex: render needs a display (an X server such as Xvfb will do)\n",
                       stderr);
            return 2;
        }
        const int result = RunRenderCommand(cmd);
        wxEntryCleanup();
        return result;
    }
    if (cmd.mode != CommandLine::Mode::Gui)
    {
        // Subcommands need wxBase only, never a display: a console application object keeps
        // the toolkit from opening one.
        wxApp::SetInstance(new wxAppConsole);
        wxInitializer base;
        if (!base.IsOk())
            return 2;
        return RunConsoleMode(cmd);
    }
    // The toolkit starts the application object it finds in place.
    auto* app = new Zorvex;
    app->SetStartupCommandLine(cmd);
    wxApp::SetInstance(app);
    return wxEntry(toolkitArgc, argv);
}
