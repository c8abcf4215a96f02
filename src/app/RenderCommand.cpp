/*
 * Draws a HUD file to a PNG picture without user interaction. RunRenderCommand reads the settings,
 * indexes the archives, loads the catalog and the HUD, and draws through RenderNativePicture or
 * RenderHudPicture. The resulting image goes to WritePngPicture, and an image that is not Ok means
 * that drawing failed. The OpenGL way needs a window that is really shown, which OffscreenView
 * provides; the native way composes its frame in a window that stays hidden.
 */
#include "app/RenderCommand.h"

#include "app/CommandLine.h"
#include "gamedata/Pk3Index.h"
#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/Paths.h"
#include "hud/SafeFile.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"
#include "render/NativeRenderer.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"

#include <cstdio>
#include <vector>
#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace
{

// The panel can draw once the window system has put it on the (virtual) screen.
bool WaitUntilShown(wxWindow& window)
{
    wxStopWatch watch;
    // Showing is completed by events, so they are handled here about every 5 ms. After 5000 ms the
    // wait ends, and the result tells whether the window made it.
    while (!window.IsShownOnScreen() && watch.Time() < 5000)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    // Handles what arrived together with the showing before anything is drawn.
    wxTheApp->Yield(true);
    return window.IsShownOnScreen();
}

// The files the command reads that a picture must never replace: the HUD, the catalog, the
// settings file, the background picture and every archive of the game directory.
std::vector<wxString> InputFiles(const wxString& hudFile, const HudSpecs& specs, const Prefs& prefs,
                                 const Pk3Index& index)
{
    std::vector<wxString> inputs{hudFile, specs.File(),
                                 zorvex::UserDataDir() + "/" + zorvex::kConfigFileName,
                                 prefs.background_filepath};
    const std::vector<wxString>& archives = index.Archives();
    inputs.insert(inputs.end(), archives.begin(), archives.end());
    return inputs;
}

// Whether `output` is one of `inputs`, then with the error logged.
bool IsInput(const wxString& output, const std::vector<wxString>& inputs)
{
    // Entries may be empty, such as a background picture that is not set, and are passed over.
    for (const wxString& input : inputs)
        if (!input.empty() && IsSameFile(output, input))
        {
            // The text goes in as an argument, so that a percent sign in a path is not taken for a
            // format.
            wxLogError("%s", "Refusing to write the picture over an input file: `" + output + "'");
            return true;
        }
    return false;
}
} // namespace

OffscreenView::OffscreenView(Hud& hud, const HudSize& size, Prefs& prefs, Pk3Index& archives,
                             const wxString& dataDir)
{
    // Off the screen, so that nothing flashes up on a desktop; the back buffer that is read
    // does not depend on what of the window is visible.
    frame = new wxFrame(nullptr, wxID_ANY, zorvex::kAppName,
                        wxPoint(-size.width - 200, -size.height - 200), wxDefaultSize,
                        wxFRAME_NO_TASKBAR | wxBORDER_NONE, "frame");
    frame->CreateStatusBar(3, 0, wxID_ANY, "status_line");
    frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    holder = std::make_unique<RendererHolder>(*frame, hud, prefs, archives, dataDir, size);
    holder->SetRenderer(RendererKind::OpenGL);
    renderer = dynamic_cast<OpenGLRenderer*>(holder->GetActive());
    frame->Show();
    // Without an OpenGL renderer there is no panel to wait for, and ready becomes false.
    ready = renderer && WaitUntilShown(*renderer->GetPanel());
}

OffscreenView::~OffscreenView()
{
    // The holder was built on the frame and must go before it. The frame is then destroyed the
    // wxWidgets way, which deletes a top-level window once its pending events are done.
    holder.reset();
    frame->Destroy();
}

bool WritePngPicture(const wxImage& picture, const wxString& path)
{
    // Encoding to memory first means that a failure there leaves the file at the path untouched.
    wxMemoryOutputStream png;
    if (!picture.SaveFile(png, wxBITMAP_TYPE_PNG))
        return false;
    const wxStreamBuffer& buffer = *png.GetOutputStreamBuffer();
    // The position is the number of bytes written; the buffer itself may be larger.
    const size_t size = buffer.GetIntPosition();
    // The flush counts too, because fwrite may only have filled the stream's buffer and a full
    // disk would show later.
    if (path == kStandardOutput)
        return std::fwrite(buffer.GetBufferStart(), 1, size, stdout) == size &&
               std::fflush(stdout) == 0;
    // Declared outside the callback so that it lasts until ReplaceFileSafely has returned, not
    // just until the temporary file is written.
    RemoveOnSignal cleanup;
    return zorvex::ReplaceFileSafely(path,
                                     [&](const wxString& temp)
                                     {
                                         cleanup.Watch(temp, path);
                                         wxFile file(temp, wxFile::write);
                                         // Closing is part of the test, since it can still report
                                         // a failed write.
                                         return file.IsOpened() &&
                                                file.Write(buffer.GetBufferStart(), size) == size &&
                                                file.Close();
                                     });
}

wxImage RenderHudPicture(Hud& hud, const HudSize& size, Prefs& prefs, Pk3Index& archives,
                         const wxString& dataDir, Moment moment)
{
    const OffscreenView view(hud, size, prefs, archives, dataDir);
    view.Holder().SetMoment(moment);
    OpenGLRenderer* renderer = view.Renderer();
    if (!renderer)
    {
        wxLogError("No OpenGL view could be opened to draw the HUD.");
        return wxImage();
    }
    const wxImage picture = renderer->Capture();
    if (!picture.IsOk())
        wxLogError("The display has no room for a view of %d x %d pixels.", size.width,
                   size.height);
    return picture;
}

wxImage RenderNativePicture(Hud& hud, const HudSize& size, Prefs& prefs, Pk3Index& archives,
                            const wxString& dataDir, Moment moment)
{
    // The panel is never shown: the picture is the frame it would paint.
    auto* frame = new wxFrame(nullptr, wxID_ANY, zorvex::kAppName);
    frame->CreateStatusBar(3, 0, wxID_ANY, "status_line");
    frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    // Declared outside the block so that it outlives the holder, which has to be gone before the
    // frame is destroyed. If the renderer is missing or its Init fails, the picture stays invalid.
    wxImage picture;
    {
        RendererHolder holder(*frame, hud, prefs, archives, dataDir, size);
        holder.SetMoment(moment);
        auto* renderer = dynamic_cast<NativeRenderer*>(holder.GetRenderer(RendererKind::Native));
        if (renderer && renderer->Init(holder))
            picture = renderer->ComposeFrame();
    }
    frame->Destroy();
    return picture;
}

int RunRenderCommand(const CommandLine& cmd)
{
    wxTheApp->SetAppName(zorvex::kAppName);
    ScopedConsoleLog log;
    // Nothing here may create or write a configuration file.
    wxConfigBase::DontCreateOnDemand();
    // Without the handlers wxImage could not save a PNG.
    wxInitAllImageHandlers();

    Prefs prefs;
    ReadUserSettings(prefs);
    // The command line's directory has to come after the settings are read, to win over them, and
    // before the archive settings are taken from the preferences.
    if (!cmd.gameDir.empty())
        prefs.OverrideGameDir(cmd.gameDir);
    // The command can only switch helpers off; otherwise the user's setting stands.
    if (!cmd.helpers)
        prefs.helper_enable = false;
    Pk3Index archives(zorvex::CacheDir());
    archives.Init(prefs.ArchiveSettings());

    // Failure is assumed, and only a written picture turns it into 0. The inner block ends the HUD
    // and its specs before the archives and the log.
    int result = 1;
    {
        Hud hud;
        HudSpecs specs(hud);
        // At least one file must be given, as front() of an empty list is undefined. The
        // conditions below stop at the first failure, and their order matters: the catalog is
        // loaded before specs.File() is asked for the input list, and the output is checked before
        // the HUD is read.
        const wxString& file = cmd.files.front();
        // Without the game's fonts and pictures the picture would show little; say why once
        // rather than once per missing file.
        if (!Prefs::IsValidGameDir(prefs.kelmar_data_dir))
            wxLogError("%s", "The game directory `" + prefs.kelmar_data_dir +
                                 "' is not valid: it needs the folders `basekelmar' and `vrel'.");
        else if (LoadCatalog(specs, cmd.catalog, prefs.hudspecs_filename) &&
                 !IsInput(cmd.output, InputFiles(file, specs, prefs, archives)) &&
                 specs.ReadHudFile(file))
        {
            const HudSize size{cmd.width, cmd.height};
            const wxString dataDir = zorvex::ProgramDataDir();
            const wxImage picture =
                cmd.native ? RenderNativePicture(hud, size, prefs, archives, dataDir, cmd.moment)
                           : RenderHudPicture(hud, size, prefs, archives, dataDir, cmd.moment);
            if (picture.IsOk() && WritePngPicture(picture, cmd.output))
                result = 0;
            else if (picture.IsOk())
                wxLogError("%s", "Failed writing picture to `" + cmd.output + "'");
        }
    }
    return result;
}
