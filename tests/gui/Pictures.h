#pragma once

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

class Pk3Index;
class Prefs;
class TempDir;

// Writes a small picture of one colour, as a TGA named `name` in `scratch`; returns its path.
wxString WritePlainPicture(const TempDir& scratch, const wxString& name, const wxColour& colour);

// The settings the pictures of the render tests are drawn with: the demo game data that the
// build generates, and a plain background (40, 44, 56) written into `scratch`, so that every
// outline and fill stands out. Sets `prefs` to them and lets `archives` read the demo game's
// archives; returns the background's path.
wxString UseDemoGame(const TempDir& scratch, Prefs& prefs, Pk3Index& archives);
// Only the background, for a test that writes the settings into a file (DemoGameConfig).
wxString UseDemoGame(const TempDir& scratch);

// What the settings of UseDemoGame look like in a configuration file.
std::string DemoGameConfig(const wxString& background);

// The number of pixels where a colour channel of the two pictures differs by more than
// `tolerance`; -1 when their sizes differ or one is missing.
long CountDifferentPixels(const wxImage& actual, const wxImage& expected, int tolerance);
