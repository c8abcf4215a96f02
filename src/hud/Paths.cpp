#include "hud/Paths.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace
{
wxString ExecutableDir()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

// The installed data directory of an executable in `exeDir`, or "" when the executable runs
// from its build folder (which holds "hudspecs" itself) or has no installed data beside it.
// ZORVEX_DATA_FROM_BIN is the data directory relative to the install's bin directory.
wxString InstalledDataDir(const wxString& exeDir)
{
    if (wxDirExists(exeDir + "/hudspecs"))
        return wxString();
    wxFileName data(exeDir + "/" + ZORVEX_DATA_FROM_BIN + "/");
    data.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    const wxString dir = data.GetPath();
    return wxDirExists(dir + "/hudspecs") ? dir : wxString();
}
} // namespace

namespace zorvex
{
wxString ProgramDataDir()
{
    const wxString exeDir = ExecutableDir();
    const wxString installed = InstalledDataDir(exeDir);
    return installed.empty() ? exeDir : installed;
}

wxString UserDataDir()
{
    return wxStandardPaths::Get().GetUserDataDir();
}

wxString CacheDir()
{
    const wxString exeDir = ExecutableDir();
    return InstalledDataDir(exeDir).empty() ? exeDir + "/cache" : UserDataDir() + "/cache";
}
} // namespace zorvex
