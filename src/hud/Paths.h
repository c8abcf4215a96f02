#pragma once

#include <wx/string.h>

namespace zorvex
{
// The program data directory: the directory of the executable, which holds "images",
// "hudspecs", "presets", "cache" and the README. Tests and tools may point it elsewhere.
wxString ProgramDataDir();
void SetProgramDataDir(const wxString& dir);

// The per-user data directory of the toolkit for the application name (holds the
// configuration file and an optional "hudspecs" directory).
wxString UserDataDir();
} // namespace zorvex
