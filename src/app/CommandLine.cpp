/*
 * Turns the arguments into a CommandLine and runs the modes that need no window. ParseCommandLine
 * reports a mistake by switching to the Error mode with a text, so its callers look at the mode
 * before anything else. RunConsoleMode answers version, help and errors at once; for check and
 * format it first routes log messages to standard error, then reads the settings and hands over to
 * RunCheck or RunFormat. Format writes either to standard output or through a temporary file,
 * which RemoveOnSignal deletes if a signal ends the program midway.
 */
#include "app/CommandLine.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/Paths.h"
#include "hud/PresetApplier.h"
#include "hud/SafeFile.h"
#include "hud/ScreenShape.h"
#include "hud/TextFile.h"
#include "prefs/Prefs.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/log.h>

// Writes the UTF-8 bytes by their length and adds no line break; callers append their own.
void Print(FILE* stream, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::fwrite(utf8.data(), 1, utf8.length(), stream);
}

namespace
{
// Prints every message as "error: TEXT", "warning: TEXT" or "info: TEXT" on standard error,
// one per message, with the text exactly as the editor would show it.
class ConsoleLog : public wxLog
{
public:
    // `errors` becomes true at the first error.
    explicit ConsoleLog(bool& errors) : errorsReported(errors) {}

protected:
    // Overriding DoLogRecord rather than the text methods below it skips wxLog's own formatting,
    // so no time stamp gets in front of the text.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        switch (level)
        {
        case wxLOG_FatalError:
        case wxLOG_Error:
            Print(stderr, "error: " + msg + "\n");
            // Nothing here sets it back, so one error is remembered for the whole run, and
            // RunCheck turns it into exit code 1.
            errorsReported = true;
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

private:
    // Refers to the flag of the owner, which must outlive this log target.
    bool& errorsReported;
};

bool WriteToStandardOutput(const Hud& hud, CommentMode comments)
{
    // The whole output is built and its size checked before the first byte goes out, so a document
    // that is refused for its size prints nothing.
    const std::string bytes = zorvex::HudFileBytes(hud, comments);
    wxString problem = zorvex::HudSizeProblem(bytes.size());
    // The flush belongs to the test: fwrite may only fill the buffer, and a full disk or closed
    // pipe then shows up in fflush.
    if (problem.empty() && (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
                            std::fflush(stdout) != 0))
        problem = strerror(errno);
    if (problem.empty())
        return true;
    // The text is passed as an argument of "%s", because a percent sign in it would otherwise be
    // read as a format.
    wxLogError("%s", "Failed writing Hud file to standard output: " + problem);
    return false;
}

void LogAssertion(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message)
{
    // Going through wxLogError puts a failed assertion on standard error instead of in a dialog,
    // and makes it count as a reported error.
    wxLogError("%s", wxString::Format("Internal check failed in %s (%s:%d): %s", function, file,
                                      line, condition) +
                         (message.empty() ? wxString() : " (" + message + ")"));
}

// Writes nothing when the file could not be read.
int RunFormat(const CommandLine& cmd, const wxString& catalogSetting)
{
    Hud hud;
    HudSpecs specs(hud);
    // The catalog has to be loaded before the file is read against it. front() is valid because
    // ParseCommandLine accepts format only with exactly one file.
    if (!LoadCatalog(specs, cmd.catalog, catalogSetting) || !specs.ReadHudFile(cmd.files.front()))
        return 1;
    const CommentMode comments = cmd.stripComments ? CommentMode::Strip : CommentMode::Keep;
    if (cmd.output.empty() || cmd.output == kStandardOutput)
        return WriteToStandardOutput(hud, comments) ? 0 : 1;
    // OUT is replaced only by a complete new file, as the editor saves.
    RemoveOnSignal cleanup;
    HudFileWriter writer(hud, comments);
    if (zorvex::ReplaceFileSafely(cmd.output,
                                  [&](const wxString& temp)
                                  {
                                      // Called once the temporary path is known and before its
                                      // content is written. `cleanup` has to exist before
                                      // ReplaceFileSafely starts, since it holds signals back
                                      // until this call.
                                      cleanup.Watch(temp, cmd.output);
                                      return writer.Write(temp);
                                  }))
        return 0;
    // The writer's reason is added only if it has one; the replacing can also fail outside the
    // writer.
    wxLogError("%s", "Failed writing Hud file to `" + cmd.output + "'" +
                         (writer.Problem().empty() ? wxString() : ": " + writer.Problem()));
    return 1;
}

// Options that take a value; returns false (and sets the error) when the value is missing.
bool TakeValue(const std::vector<wxString>& args, size_t& i, wxString& target, CommandLine& cmd)
{
    // On success `i` is left on the value, and the caller's loop steps past it. In `check
    // --catalog c.txt a.cfg`, `i` goes from 1 to 2 here and the loop continues at 3. The value is
    // taken as it is, even with a leading dash, which is what lets `-o -` work.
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

bool IsSameFile(const wxString& a, const wxString& b)
{
    // Compares device and inode, not the spelling, so links to one file count as the same. If
    // either path cannot be examined the answer is false, even for two equal paths.
    struct stat first;
    struct stat second;
    return stat(a.utf8_string().c_str(), &first) == 0 &&
           stat(b.utf8_string().c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

namespace
{
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The file to remove, as the signal handler can use it: no allocation, no locks.
char g_signalTemp[4096];
// A volatile sig_atomic_t is what a handler may share with the code it interrupts. It is 1 only
// while g_signalTemp holds a complete path.
volatile sig_atomic_t g_signalTempSet = 0;

// Uses only calls that are allowed in a signal handler. After the removal it restores the default
// action and raises the signal again, so the process still ends by that signal and its parent can
// see this.
extern "C" void RemoveTempAndEnd(int signal)
{
    if (g_signalTempSet)
        unlink(g_signalTemp);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

RemoveOnSignal::RemoveOnSignal()
{
    // Cleared before the handlers go in, so that a signal arriving now ends the program without
    // removing anything.
    g_signalTempSet = 0;
    for (const int signal : kEndingSignals)
        std::signal(signal, RemoveTempAndEnd);
    // Held back until Watch: a signal between the making of the temporary file and Watch
    // would leave it behind.
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals)
        sigaddset(&ending, signal);
    // The mask belongs to the calling thread, so Watch and the destructor have to run on the
    // thread that made this object.
    pthread_sigmask(SIG_BLOCK, &ending, &previousMask);
}

RemoveOnSignal::~RemoveOnSignal()
{
    // The order matters: the flag goes first, because unblocking may deliver a signal that was
    // held back, and the handler must then end the program without unlinking. The handlers are
    // reset last, to the default action and not to whatever was installed before.
    g_signalTempSet = 0;
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    for (const int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
}

void RemoveOnSignal::Watch(const wxString& path, const wxString& target)
{
    const wxScopedCharBuffer bytes = path.utf8_str();
    // A path that is the target itself is not watched, since removing it would delete the user's
    // own file. The length must leave room for the terminating zero: 4095 bytes still fit into the
    // 4096, 4096 do not.
    if (!IsSameFile(path, target) && bytes.length() < sizeof g_signalTemp)
    {
        // Off while the path is copied and on again afterwards, so the handler cannot use a
        // half-written name.
        g_signalTempSet = 0;
        std::memcpy(g_signalTemp, bytes.data(), bytes.length() + 1);
        g_signalTempSet = 1;
    }
    // Done even when the path is not watched, or the signals would stay blocked during the write.
    // One that came in meanwhile is delivered here, when the handler already knows what to remove.
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
}

ScopedConsoleLog::ScopedConsoleLog()
    : log(std::make_unique<ConsoleLog>(errorsReported)),
      previous(wxLog::SetActiveTarget(log.get())),
      previousAssertHandler(wxSetAssertHandler(LogAssertion))
{
}

ScopedConsoleLog::~ScopedConsoleLog()
{
    // Both are put back in the body because the members are destroyed after it: wxLog must no
    // longer point to `log` when that is deleted.
    wxSetAssertHandler(previousAssertHandler);
    wxLog::SetActiveTarget(previous);
}

void ReadUserSettings(Prefs& prefs)
{
    prefs.ReadCopy();
}

bool LoadCatalog(HudSpecs& specs, const wxString& catalog, const wxString& setting)
{
    // A catalog given on the command line wins; otherwise the one from the settings is loaded,
    // with the program's data directory.
    if (!(catalog.empty() ? specs.Load(zorvex::ProgramDataDir(), setting)
                          : specs.LoadFile(catalog)))
        return false;
    // Every element of every file would be unknown.
    if (specs.Specs().empty())
    {
        wxLogError("%s", "The element catalog `" + (catalog.empty() ? setting : catalog) +
                             "' defines no elements.");
        return false;
    }
    return true;
}

bool ParsePictureSize(const wxString& text, int& width, int& height)
{
    // Splits at the first x: "640x480" gives "640" and "480". A second x ends up in the height, so
    // "640x480x2" fails as not being a number.
    const int x = text.Find('x');
    if (x == wxNOT_FOUND)
        return false;
    const auto side = [](const wxString& digits, int& value)
    {
        unsigned long number = 0;
        // ToULong also fails on a number too large for its type, and the range test then keeps the
        // cast to int within bounds.
        if (digits.empty() || !digits.IsNumber() || !digits.ToULong(&number) ||
            number < static_cast<unsigned long>(kMinPictureSide) ||
            number > static_cast<unsigned long>(kMaxPictureSide))
            return false;
        value = static_cast<int>(number);
        return true;
    };
    // Both sides go into locals first, so the caller's width and height stay untouched unless both
    // are valid.
    int w = 0;
    int h = 0;
    if (!side(text.Left(static_cast<size_t>(x)), w) ||
        !side(text.Mid(static_cast<size_t>(x) + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

CommandLine ParseCommandLine(const std::vector<wxString>& args)
{
    CommandLine cmd;
    size_t i = 0;
    // The mode word counts only as the first argument; anywhere else "check" is taken as a file
    // name. Without one, the mode stays as CommandLine sets it up.
    if (!args.empty() && (args[0] == "check" || args[0] == "format" || args[0] == "render"))
    {
        if (args[0] == "check")
            cmd.mode = CommandLine::Mode::Check;
        else
            cmd.mode = args[0] == "format" ? CommandLine::Mode::Format : CommandLine::Mode::Render;
        i = 1;
    }
    // Fixed before the loop, so a --help or --version among render's options does not make the
    // options after it unknown.
    const bool rendering = cmd.mode == CommandLine::Mode::Render;
    bool sized = false;
    std::optional<ScreenShape> shape;
    for (; i < args.size(); ++i)
    {
        const wxString& arg = args[i];
        // Parsing goes on after --version and --help: the later of the two wins, and a mistake
        // further on still turns the result into an error.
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
        else if (arg == "-o" && (cmd.mode == CommandLine::Mode::Format || rendering))
        {
            if (!TakeValue(args, i, cmd.output, cmd))
                return cmd;
            // An explicit empty name is refused here because RunFormat takes an empty output to
            // mean that no -o was given and would write to standard output.
            if (cmd.output.empty())
            {
                cmd.mode = CommandLine::Mode::Error;
                cmd.error = "-o needs a file name, or - for standard output";
                return cmd;
            }
        }
        else if (arg == "--size" && rendering)
        {
            wxString size;
            if (!TakeValue(args, i, size, cmd))
                return cmd;
            sized = true;
            if (!ParsePictureSize(size, cmd.width, cmd.height))
            {
                cmd.mode = CommandLine::Mode::Error;
                cmd.error = "--size needs WIDTHxHEIGHT, each from " +
                            wxString::Format("%d to %d", kMinPictureSide, kMaxPictureSide) +
                            ", not " + size;
                return cmd;
            }
        }
        else if (arg == "--shape" && rendering)
        {
            wxString text;
            if (!TakeValue(args, i, text, cmd))
                return cmd;
            // Only remembered; the width is worked out after the loop, so --shape and --size may
            // come in either order.
            shape = ParseScreenShape(text);
            if (!shape)
            {
                cmd.mode = CommandLine::Mode::Error;
                cmd.error = "--shape needs WIDTH:HEIGHT, each from 1 to 100, not " + text;
                return cmd;
            }
        }
        else if (arg == "--time" && rendering)
        {
            wxString text;
            if (!TakeValue(args, i, text, cmd))
                return cmd;
            // ToLong accepts only text that is a number as a whole, so "1500" passes while "1.5"
            // and "15ms" fail. The upper limit keeps the cast to int below exact.
            long ms = -1;
            if (!text.ToLong(&ms) || ms < 0 || ms > std::numeric_limits<int>::max())
            {
                cmd.mode = CommandLine::Mode::Error;
                cmd.error = "--time needs a whole number of milliseconds from 0 on, not " + text;
                return cmd;
            }
            cmd.moment = static_cast<int>(ms);
        }
        else if (arg == "--no-helpers" && rendering)
            cmd.helpers = false;
        else if (arg == "--strip-comments" && cmd.mode == CommandLine::Mode::Format)
            cmd.stripComments = true;
        else if (arg == "--json" && cmd.mode == CommandLine::Mode::Check)
            cmd.json = true;
        else if (arg == "--renderer" && rendering)
        {
            wxString renderer;
            if (!TakeValue(args, i, renderer, cmd))
                return cmd;
            if (renderer != "opengl" && renderer != "native")
            {
                cmd.mode = CommandLine::Mode::Error;
                cmd.error = "--renderer needs opengl or native, not " + renderer;
                return cmd;
            }
            cmd.native = renderer == "native";
        }
        else if (arg.StartsWith("-") && arg != "-")
        {
            // Options of another mode end up here as well, since their branches test the mode:
            // `check --size 640x480` reports --size as unknown. A lone "-" is no option and goes
            // to the files.
            cmd.mode = CommandLine::Mode::Error;
            cmd.error = "unknown option " + arg;
            return cmd;
        }
        else
            cmd.files.push_back(arg);
    }
    // Leaves before the files are counted, so help and version work with any number of them.
    if (cmd.mode == CommandLine::Mode::Version || cmd.mode == CommandLine::Mode::Help)
        return cmd;
    // Without --size a shape widens the 640 x 480 picture as it widens the preview.
    if (shape && !sized)
    {
        cmd.width = WidenToShape(HudSize{cmd.width, cmd.height}, *shape).width;
        // A width made from a shape has not been through ParsePictureSize, so it needs its own
        // limit: 100:1 at 480 pixels high asks for 48000.
        if (cmd.width > kMaxPictureSide)
        {
            cmd.mode = CommandLine::Mode::Error;
            cmd.error = "--shape " + FormatScreenShape(*shape) + " makes the picture wider than " +
                        wxString::Format("%d pixels; give --size", kMaxPictureSide);
            return cmd;
        }
    }
    if ((cmd.mode == CommandLine::Mode::Check && cmd.files.empty()) ||
        (cmd.mode == CommandLine::Mode::Format && cmd.files.size() != 1))
    {
        // The text depends on the mode, so it has to be chosen before the mode becomes Error.
        cmd.error = cmd.mode == CommandLine::Mode::Check ? "check needs at least one FILE"
                                                         : "format needs exactly one FILE";
        cmd.mode = CommandLine::Mode::Error;
    }
    else if (rendering && (cmd.files.size() != 1 || cmd.output.empty()))
    {
        cmd.mode = CommandLine::Mode::Error;
        cmd.error = "render needs exactly one FILE and -o OUT.png";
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
    // Neighbouring literals are joined into one, so a printed line ends only at \n and not where
    // the source line does.
    return "Usage:\n"
           "  zorvex [OPTIONS] [FILE.cfg]        open the editor, optionally on FILE.cfg\n"
           "  zorvex check [OPTIONS] FILE... [--json]\n"
           "                                     read HUD files and presets (.preset), check\n"
           "                                     them as the editor does and print every\n"
           "                                     message as FILE:LINE:COLUMN: LEVEL: TEXT\n"
           "  zorvex format [OPTIONS] FILE [-o OUT] [--strip-comments]\n"
           "                                     read FILE and write it back in the editor's "
           "layout,\n"
           "                                     with its comments unless told otherwise\n"
           "  zorvex render [OPTIONS] FILE -o OUT.png [--size WxH] [--no-helpers]\n"
           "                [--renderer opengl|native] [--shape W:H] [--time MS]\n"
           "                                     draw FILE as the OpenGL (or native) view shows "
           "it and save the\n"
           "                                     picture as PNG (default size 640x480; needs a "
           "display)\n"
           "\n"
           "Options:\n"
           "  -o OUT            format, render: the file to write; - for standard output\n"
           "  --game-dir DIR    use DIR as the game directory for this run\n"
           "  --catalog FILE    use FILE as the element catalog for this run\n"
           "  --size WxH        render: the picture's width and height in pixels\n"
           "  --shape W:H       render: the player's screen shape (4:3, 16:9, ...): without "
           "--size the picture is 480 pixels high and as wide as the shape\n"
           "  --time MS         render: the moment MS ms after the messages appeared: elements "
           "with "
           "a time fade, then vanish (default: all shown)\n"
           "  --no-helpers      render: leave out the outlines and backgrounds that mark "
           "elements\n"
           "  --strip-comments  format: leave out the comments of FILE\n"
           "  --json            check: print the messages as one JSON array on standard "
           "output\n"
           "  --renderer NAME   render: draw with the opengl view (default) or the native one\n"
           "  --version         print the version and exit\n"
           "  -h, --help        print this help and exit\n";
}

// Returns the exit code: 2 for a wrong command line or a mode that cannot run here, otherwise 0 or
// 1 as the mode reports it.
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
        // Goes to standard error, so that a program reading standard output does not take the
        // usage text for a result.
        Print(stderr, "zorvex: " + cmd.error + "\n\n" + UsageText());
        return 2;
    case CommandLine::Mode::Check:
    case CommandLine::Mode::Format:
        break;
    case CommandLine::Mode::Gui:
    case CommandLine::Mode::Render:
        Print(stderr, "zorvex: the editor and render need the GUI toolkit\n");
        return 2;
    }
    // The user data directory follows the application name.
    if (wxTheApp)
        wxTheApp->SetAppName(zorvex::kAppName);
    // Set up before the settings are read, so that messages about them also reach standard error,
    // and declared before `prefs`, so that it is destroyed after it.
    ScopedConsoleLog log;
    Prefs prefs;
    ReadUserSettings(prefs);
    // Applied after the settings are read, so that the option has the last word.
    if (!cmd.gameDir.empty())
        prefs.OverrideGameDir(cmd.gameDir);
    return cmd.mode == CommandLine::Mode::Check ? RunCheck(cmd, prefs, log)
                                                : RunFormat(cmd, prefs.hudspecs_filename);
}
