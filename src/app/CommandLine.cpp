#include "app/CommandLine.h"

#include "hud/Constants.h"

#include <cstdio>

namespace
{
void Print(FILE* stream, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::fwrite(utf8.data(), 1, utf8.length(), stream);
}

// Options that take a value; returns false (and sets the error) when the value is missing.
bool TakeValue(const std::vector<wxString>& args, size_t& i, wxString& target, CommandLine& cmd)
{
    if (i + 1 >= args.size())
    {
        cmd.mode = CommandLine::Mode::Error;
        cmd.error = "option " + args[i] + " needs a value";
        return false;
    }
    target = args[++i];
    return true;
}
} // namespace

CommandLine ParseCommandLine(const std::vector<wxString>& args)
{
    CommandLine cmd;
    size_t i = 0;
    if (!args.empty() && (args[0] == "check" || args[0] == "format"))
    {
        cmd.mode = args[0] == "check" ? CommandLine::Mode::Check : CommandLine::Mode::Format;
        i = 1;
    }
    for (; i < args.size(); ++i)
    {
        const wxString& arg = args[i];
        if (arg == "--version")
            cmd.mode = CommandLine::Mode::Version;
        else if (arg == "--help" || arg == "-h")
            cmd.mode = CommandLine::Mode::Help;
        else if (arg == "--game-dir")
        {
            if (!TakeValue(args, i, cmd.gameDir, cmd))
                return cmd;
        }
        else if (arg == "--catalog")
        {
            if (!TakeValue(args, i, cmd.catalog, cmd))
                return cmd;
        }
        else if (arg == "-o" && cmd.mode == CommandLine::Mode::Format)
        {
            if (!TakeValue(args, i, cmd.output, cmd))
                return cmd;
        }
        else if (arg.StartsWith("-") && arg != "-")
        {
            cmd.mode = CommandLine::Mode::Error;
            cmd.error = "unknown option " + arg;
            return cmd;
        }
        else
            cmd.files.push_back(arg);
    }
    if (cmd.mode == CommandLine::Mode::Version || cmd.mode == CommandLine::Mode::Help)
        return cmd;
    if ((cmd.mode == CommandLine::Mode::Check && cmd.files.empty()) ||
        (cmd.mode == CommandLine::Mode::Format && cmd.files.size() != 1))
    {
        cmd.error = cmd.mode == CommandLine::Mode::Check ? "check needs at least one FILE"
                                                         : "format needs exactly one FILE";
        cmd.mode = CommandLine::Mode::Error;
    }
    else if (cmd.mode == CommandLine::Mode::Gui && cmd.files.size() > 1)
    {
        cmd.mode = CommandLine::Mode::Error;
        cmd.error = "the editor opens one FILE at a time";
    }
    return cmd;
}

wxString UsageText()
{
    return "Usage:\n"
           "  zorvex [OPTIONS] [FILE.cfg]        open the editor, optionally on FILE.cfg\n"
           "  zorvex check [OPTIONS] FILE...     read HUD files and print every message\n"
           "  zorvex format [OPTIONS] FILE [-o OUT]\n"
           "                                     read FILE and write it back in the editor's "
           "layout\n"
           "\n"
           "Options:\n"
           "  --game-dir DIR    use DIR as the game directory for this run\n"
           "  --catalog FILE    use FILE as the element catalog for this run\n"
           "  --version         print the version and exit\n"
           "  -h, --help        print this help and exit\n";
}

int RunConsoleMode(const CommandLine& cmd)
{
    switch (cmd.mode)
    {
    case CommandLine::Mode::Version:
        Print(stdout, zorvex::kAppName + " " + zorvex::kVersion + "\n");
        return 0;
    case CommandLine::Mode::Help:
        Print(stdout, UsageText());
        return 0;
    case CommandLine::Mode::Error:
        Print(stderr, "zorvex: " + cmd.error + "\n\n" + UsageText());
        return 2;
    default:
        Print(stderr, "zorvex: this mode is not available yet\n");
        return 2;
    }
}
