#pragma once

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

class Pk3Index;
class TempDir;

// Writes a small picture of one colour, as a TGA named `name` in `scratch`; returns its path.
wxString WritePlainPicture(const TempDir& scratch, const wxString& name, const wxColour& colour);

// The settings the pictures of the render tests are drawn with: the demo game data that the
// build generates, and a plain background (40, 44, 56) written into `scratch`, so that every
// outline and fill stands out. Returns the background's path.
wxString UseDemoGame(const TempDir& scratch);
// The same, and `archives` reads the demo game's archives.
wxString UseDemoGame(const TempDir& scratch, Pk3Index& archives);

// What the settings of UseDemoGame look like in a configuration file.
std::string DemoGameConfig(const wxString& background);

// The number of pixels where a colour channel of the two pictures differs by more than
// `tolerance`; -1 when their sizes differ or one is missing.
long CountDifferentPixels(const wxImage& actual, const wxImage& expected, int tolerance);
