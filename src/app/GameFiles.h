#pragma once

#include "hud/LiveChecks.h"

#include <wx/string.h>

class Pk3Index;

namespace zorvex
{
// Whether the game directory `gameDir` or its archives hold a file an element names, looked
// for as the preview looks for it: a picture with or without ".tga", a font as its atlas
// under "fonts/", a model or skin by its name. A name that is a path of its own counts too.
bool GameFileFound(Pk3Index& archives, const wxString& gameDir, GameFileKind kind,
                   const wxString& name);
} // namespace zorvex
