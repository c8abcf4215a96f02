#pragma once

#include "hud/HudRect.h"
#include "render/Timeline.h"

#include <memory>
#include <wx/image.h>
#include <wx/string.h>

class Hud;
class OpenGLRenderer;
class Pk3Index;
class Prefs;
class RendererHolder;
class wxFrame;
struct CommandLine;

// The OpenGL renderer's panel at `size` in a frame of its own off the screen, drawing `hud`
// while it lives: the view that pictures are drawn with. The configured window size and
// full-screen mode do not apply to it; the helpers and the background follow `prefs`, pictures
// and fonts come from disk and `archives`, the view's own pictures from the program data folder
// `dataDir`. Needs the GUI toolkit and a display.
class OffscreenView
{
public:
    OffscreenView(Hud& hud, const HudSize& size, Prefs& prefs, Pk3Index& archives,
                  const wxString& dataDir);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // None when the window system gave the panel no place to draw.
    OpenGLRenderer* Renderer() const { return ready ? renderer : nullptr; }
    RendererHolder& Holder() const { return *holder; }

private:
    std::unique_ptr<RendererHolder> holder;
    wxFrame* frame = nullptr;
    OpenGLRenderer* renderer = nullptr;
    bool ready = false;
};

// Draws `hud` with the OpenGL renderer, through the same code as the editor's preview, into
// a picture of `size` pixels, with helpers as the settings say, at `moment` of the messages
// timeline (none: every element as it stands). An invalid image (with an error logged) when
// no OpenGL view could be made or the display cannot hold one that large.
wxImage RenderHudPicture(Hud& hud, const HudSize& size, Prefs& prefs, Pk3Index& archives,
                         const wxString& dataDir, Moment moment = std::nullopt);

// Draws `hud` with the native renderer, as its panel shows it, into a picture of `size`
// pixels, with helpers as the settings say, at `moment` of the messages timeline.
wxImage RenderNativePicture(Hud& hud, const HudSize& size, Prefs& prefs, Pk3Index& archives,
                            const wxString& dataDir, Moment moment = std::nullopt);

// Writes the picture as PNG the way the editor saves a HUD: `path` is replaced only by the
// whole new file. "-" writes it to standard output. False when it could not be written.
bool WritePngPicture(const wxImage& picture, const wxString& path);

// `zorvex render FILE -o OUT.png`: reads the settings without changing them, the catalog and
// FILE, and saves the picture as PNG. Exit code 0 when the picture was written, 1 otherwise.
int RunRenderCommand(const CommandLine& cmd);
