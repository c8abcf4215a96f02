#pragma once

#include <memory>
#include <optional>
#include <vector>
#include <wx/string.h>

class HudSpecs;
class wxConfigBase;
class wxFileConfig;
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

private:
    std::unique_ptr<wxLog> log;
    wxLog* previous;
};

// A copy in memory of the user's configuration file, so that reading settings never writes
// (or creates) the file; none when there is no file.
std::unique_ptr<wxFileConfig> ReadUserConfig();

// `catalog` when given, otherwise the catalog the editor would choose with `userConfig`
// (which may be none) as its settings.
bool LoadCatalog(HudSpecs& specs, const wxString& catalog, wxConfigBase* userConfig);

// "WxH" with two positive numbers of at most kMaxPictureSide each.
bool ParsePictureSize(const wxString& text, int& width, int& height);
inline constexpr int kMaxPictureSide = 8192;
