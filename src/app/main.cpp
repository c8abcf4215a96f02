#include "app/CommandLine.h"
#include "app/Zorvex.h"

#include <vector>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(wxString::FromUTF8(argv[i]));
    const CommandLine cmd = ParseCommandLine(args);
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
    Zorvex::SetStartupCommandLine(cmd);
    // The toolkit sees only the program name: our own options are already taken.
    int toolkitArgc = 1;
    return wxEntry(toolkitArgc, argv);
}
