#pragma once

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>
#include <wx/debug.h>
#include <wx/string.h>

class HudSpecs;
class Prefs;
class ScopedConsoleLog;
class wxLog;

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
        Render,
        Error,
    };

    Mode mode = Mode::Gui;
    std::vector<wxString> files; // HUD files: the one to open, or those to check / format
    wxString output;             // format, render: -o OUT; "-" for standard output
    wxString gameDir;            // --game-dir DIR
    wxString catalog;            // --catalog FILE
    wxString error;              // Mode::Error: what was wrong
    int width = 640;             // render: --size WxH, the picture in pixels
    int height = 480;
    bool helpers = true;        // render: false with --no-helpers
    bool native = false;        // render: true with --renderer native
    std::optional<int> moment;  // render: --time MS, the moment of the messages timeline
    bool stripComments = false; // format: --strip-comments
    bool json = false;          // check: --json
};

// The name `-o` takes for standard output.
inline constexpr const char* kStandardOutput = "-";

CommandLine ParseCommandLine(const std::vector<wxString>& args);

// The text printed by --help.
wxString UsageText();

// Runs a display-free mode (everything but Gui and Render) and returns the process exit code.
int RunConsoleMode(const CommandLine& cmd);

// What the subcommands share.

// Writes the text as UTF-8.
void Print(FILE* stream, const wxString& text);

// The check subcommand; `prefs` holds the user's settings and the game directory of the run.
int RunCheck(const CommandLine& cmd, const Prefs& prefs, const ScopedConsoleLog& log);

// Prints every message on standard error while it lives, as "error: TEXT", "warning: TEXT"
// or "info: TEXT", with the text exactly as the editor would show it. A failed assertion of
// the toolkit is printed as an error too: a subcommand never waits at a dialog.
class ScopedConsoleLog
{
public:
    ScopedConsoleLog();
    ~ScopedConsoleLog();
    ScopedConsoleLog(const ScopedConsoleLog&) = delete;
    ScopedConsoleLog& operator=(const ScopedConsoleLog&) = delete;

    // Whether an error was printed.
    bool ErrorsReported() const { return errorsReported; }

private:
    bool errorsReported = false;
    std::unique_ptr<wxLog> log;
    wxLog* previous;
    wxAssertHandler_t previousAssertHandler;
};

// The same file by device and inode, so that another path to it counts too. False when
// either does not exist.
bool IsSameFile(const wxString& a, const wxString& b);

// While it lives, a signal that ends the process (SIGTERM, SIGINT, SIGHUP) first removes the
// temporary file given to Watch: an output replaced through a temporary file leaves nothing
// behind when the command is stopped. Such signals wait from construction until Watch.
class RemoveOnSignal
{
public:
    RemoveOnSignal();
    ~RemoveOnSignal();
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

    // `path` is about to be written in place of `target`; it is removed on a signal unless
    // it is `target` itself (a device, or a file written in place).
    void Watch(const wxString& path, const wxString& target);

private:
    sigset_t previousMask;
};

// Reads the user's settings into the settings store from a copy of the configuration file
// held in memory, so that reading never writes (or creates) the file. Without a file the
// store keeps its defaults.
void ReadUserSettings(Prefs& prefs);

// `catalog` when given, otherwise the catalog the editor would choose with the settings'
// catalog file name `setting`.
bool LoadCatalog(HudSpecs& specs, const wxString& catalog, const wxString& setting);

// "WxH" with two numbers from kMinPictureSide to kMaxPictureSide each.
bool ParsePictureSize(const wxString& text, int& width, int& height);
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 8192;
