#pragma once

#include <wx/string.h>

// A fresh temporary directory set as HOME (and XDG_CONFIG_HOME) while it lives, so nothing a
// test runs touches a real user's files. Removed with its contents afterwards.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const wxString& Path() const { return path; }

private:
    wxString path;
    wxString oldHome;
    wxString oldXdg;
    bool hadXdg = false;
};

// A fresh temporary directory, removed with its contents afterwards.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return path; }
    // Path + "/" + name.
    wxString File(const wxString& name) const { return path + "/" + name; }

private:
    wxString path;
};

// Writes `text` (UTF-8) to `path`; returns false on failure.
bool WriteTextFile(const wxString& path, const std::string& text);
// The whole file as bytes (empty when it cannot be read).
std::string ReadFileBytes(const wxString& path);
