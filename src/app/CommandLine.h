#pragma once

#include <optional>
#include <vector>
#include <wx/string.h>

// What the command line asks for. Subcommands run without any display; everything else opens
// the editor.
struct CommandLine
{
    enum class Mode
    {
        Gui,
        Version,
        Help,
        Check,
        Format,
        Error,
    };

    Mode mode = Mode::Gui;
    std::vector<wxString> files; // HUD files: the one to open, or those to check / format
    wxString output;             // format: -o OUT
    wxString gameDir;            // --game-dir DIR
    wxString catalog;            // --catalog FILE
    wxString error;              // Mode::Error: what was wrong
};

CommandLine ParseCommandLine(const std::vector<wxString>& args);

// The text printed by --help.
wxString UsageText();

// Runs a display-free mode (everything but Gui) and returns the process exit code.
int RunConsoleMode(const CommandLine& cmd);
