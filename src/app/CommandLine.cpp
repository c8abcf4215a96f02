#include "app/CommandLine.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/Paths.h"

#include <cstdio>
#include <memory>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

namespace
{
void Print(FILE* stream, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::fwrite(utf8.data(), 1, utf8.length(), stream);
}

// Prints every message as "error: TEXT", "warning: TEXT" or "info: TEXT" on standard error,
// one per message, with the text exactly as the editor would show it.
class ConsoleLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        switch (level)
        {
        case wxLOG_FatalError:
        case wxLOG_Error:
            Print(stderr, "error: " + msg + "\n");
            break;
        case wxLOG_Warning:
            Print(stderr, "warning: " + msg + "\n");
            break;
        case wxLOG_Message:
        case wxLOG_Status:
        case wxLOG_Info:
            Print(stderr, "info: " + msg + "\n");
            break;
        default:
            // Debug and trace output of the toolkit.
            break;
        }
    }
};

// The console log as the active target while it lives.
class ScopedConsoleLog
{
public:
    ScopedConsoleLog() : previous(wxLog::SetActiveTarget(&log)) {}
    ~ScopedConsoleLog() { wxLog::SetActiveTarget(previous); }
    ScopedConsoleLog(const ScopedConsoleLog&) = delete;
    ScopedConsoleLog& operator=(const ScopedConsoleLog&) = delete;

private:
    ConsoleLog log;
    wxLog* previous;
};

// `--catalog FILE`, or the catalog the editor would choose. The user's configuration file
// is read from memory, so that nothing is ever written to it (or created) from here.
bool LoadCatalog(HudSpecs& specs, const wxString& catalog)
{
    if (!catalog.empty())
        return specs.LoadFile(catalog);
    std::unique_ptr<wxFileConfig> config;
    const wxString path = zorvex::UserDataDir() + "/" + zorvex::kConfigFileName;
    if (wxFileExists(path))
    {
        wxFileInputStream in(path);
        if (in.IsOk())
            config = std::make_unique<wxFileConfig>(in);
    }
    wxConfigBase* previous = wxConfigBase::Set(config.get());
    const bool loaded = specs.Load();
    wxConfigBase::Set(previous);
    return loaded;
}

// Exit code 0 when every file was read, 1 when the catalog or any file could not be read.
int RunCheck(const CommandLine& cmd)
{
    Hud hud;
    HudSpecs specs(hud);
    if (!LoadCatalog(specs, cmd.catalog))
        return 1;
    bool allRead = true;
    for (const wxString& file : cmd.files)
        if (!specs.ReadHudFile(file))
            allRead = false;
    return allRead ? 0 : 1;
}

bool WriteToStandardOutput(const Hud& hud)
{
    wxFFileOutputStream out(stdout);
    wxTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    WriteHud(hud, text);
    text.Flush();
    return out.GetLastError() == wxSTREAM_NO_ERROR && std::fflush(stdout) == 0;
}

// Writes nothing when the file could not be read.
int RunFormat(const CommandLine& cmd)
{
    Hud hud;
    HudSpecs specs(hud);
    if (!LoadCatalog(specs, cmd.catalog) || !specs.ReadHudFile(cmd.files.front()))
        return 1;
    if (cmd.output.empty())
    {
        if (WriteToStandardOutput(hud))
            return 0;
        wxLogError("Failed writing Hud file to standard output");
        return 1;
    }
    if (HudFileWriter(hud).Write(cmd.output))
        return 0;
    wxLogError("%s", "Failed writing Hud file to `" + cmd.output + "'");
    return 1;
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
    case CommandLine::Mode::Check:
    case CommandLine::Mode::Format:
        break;
    case CommandLine::Mode::Gui:
        Print(stderr, "zorvex: the editor does not run in console mode\n");
        return 2;
    }
    // The user data directory follows the application name.
    if (wxTheApp)
        wxTheApp->SetAppName(zorvex::kAppName);
    ScopedConsoleLog log;
    return cmd.mode == CommandLine::Mode::Check ? RunCheck(cmd) : RunFormat(cmd);
}
