/*
 * Gives tests a throwaway directory and small file helpers. TempHome also points HOME and
 * XDG_CONFIG_HOME into its directory, and puts both back before deleting it.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
wxString MakeTempDir()
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array. On failure
    // the path stays empty, and the destructors then delete nothing.
    char pattern[] = "/tmp/zorvex-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? wxString::FromUTF8(made) : wxString();
}
} // namespace

TempDir::TempDir() : path(MakeTempDir()) {}

TempDir::~TempDir()
{
    if (!path.empty())
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

TempHome::TempHome() : path(MakeTempDir())
{
    wxGetEnv("HOME", &oldHome);
    // Remembers whether the variable existed, since an unset variable and an empty one must be
    // restored differently.
    hadXdg = wxGetEnv("XDG_CONFIG_HOME", &oldXdg);
    wxSetEnv("HOME", path);
    wxSetEnv("XDG_CONFIG_HOME", path + "/.config");
}

TempHome::~TempHome()
{
    wxSetEnv("HOME", oldHome);
    if (hadXdg)
        wxSetEnv("XDG_CONFIG_HOME", oldXdg);
    else
        wxUnsetEnv("XDG_CONFIG_HOME");
    if (!path.empty())
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

bool WriteTextFile(const wxString& path, const std::string& text)
{
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string ReadFileBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream bytes;
    // For an empty file this sets the stream's fail bit, but str() still returns an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}
