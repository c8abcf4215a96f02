#include "hud/Paths.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace
{
wxString g_programDataDir;
} // namespace

namespace zorvex
{
wxString ProgramDataDir()
{
    if (g_programDataDir.empty())
        return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    return g_programDataDir;
}

void SetProgramDataDir(const wxString& dir)
{
    g_programDataDir = dir;
}

wxString UserDataDir()
{
    return wxStandardPaths::Get().GetUserDataDir();
}
} // namespace zorvex
