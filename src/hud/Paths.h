#pragma once

#include <wx/string.h>

namespace zorvex
{
// The program data directory, which holds "images", "hudspecs", "presets" and the README.
// Run from its build folder, the program keeps them beside the executable; installed, in the
// data directory of its install prefix (<prefix>/share/zorvex beside <prefix>/bin). Found from
// the executable's place; the program asks once at start and hands the folder to what reads
// from it.
wxString ProgramDataDir();

// The per-user data directory of the toolkit for the application name (holds the
// configuration file and an optional "hudspecs" directory).
wxString UserDataDir();

// The directory of the pk3 cache files: "cache" in the program data directory, or in the user
// data directory when the program is installed (its prefix is not the user's to write).
wxString CacheDir();
} // namespace zorvex
