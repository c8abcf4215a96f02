#pragma once

#include <memory>
#include <optional>
#include <vector>
#include <wx/string.h>

class HudSpecs;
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
    wxString output;             // format, render: -o OUT
    wxString gameDir;            // --game-dir DIR
    wxString catalog;            // --catalog FILE
    wxString error;              // Mode::Error: what was wrong
    int width = 640;             // render: --size WxH, the picture in pixels
    int height = 480;
    bool helpers = true;        // render: false with --no-helpers
    bool native = false;        // render: true with --renderer native
    bool stripComments = false; // format: --strip-comments
};

CommandLine ParseCommandLine(const std::vector<wxString>& args);

// The text printed by --help.
wxString UsageText();

// Runs a display-free mode (everything but Gui and Render) and returns the process exit code.
int RunConsoleMode(const CommandLine& cmd);

// What the subcommands share.

// Prints every message on standard error while it lives, as "error: TEXT", "warning: TEXT"
// or "info: TEXT", with the text exactly as the editor would show it.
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
};

// Reads the user's settings into the settings store from a copy of the configuration file
// held in memory, so that reading never writes (or creates) the file. Without a file the
// store keeps its defaults.
void ReadUserSettings();

// `catalog` when given, otherwise the catalog the editor would choose with the settings.
bool LoadCatalog(HudSpecs& specs, const wxString& catalog);

// "WxH" with two numbers from kMinPictureSide to kMaxPictureSide each.
bool ParsePictureSize(const wxString& text, int& width, int& height);
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 8192;
