#pragma once

#include "hud/HudRect.h"

#include <wx/image.h>

class Hud;
struct CommandLine;

// Draws `hud` with the OpenGL renderer, through the same code as the editor's preview, into
// a picture of `size` pixels, with helpers as the settings say. Needs the GUI toolkit and a
// display: a frame with the renderer's panel is shown off the screen while it draws. An
// invalid image (with an error logged) when no OpenGL view could be made.
wxImage RenderHudPicture(Hud& hud, const HudSize& size);

// `zorvex render FILE -o OUT.png`: reads the settings without changing them, the catalog and
// FILE, and saves the picture as PNG. Exit code 0 when the picture was written, 1 otherwise.
int RunRenderCommand(const CommandLine& cmd);
