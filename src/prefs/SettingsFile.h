#pragma once

#include <memory>
#include <wx/fileconf.h>
#include <wx/stream.h>
#include <wx/string.h>

// Opening the settings file safely: a damaged file is one warning naming it, a file that is
// not a regular one is left alone, a link is followed, and a UTF-16 or UTF-32 file is made
// readable again before the toolkit writes it back.
namespace zorvex
{
// Opens the settings file at `path` (created on the first save) and says once, by name, when
// it is damaged; what could be read is used.
wxFileConfig* OpenConfig(const wxString& path);

// The same for a copy of the file read from a stream; `path` names it in the warning.
std::unique_ptr<wxFileConfig> OpenConfigCopy(wxInputStream& in, const wxString& path);

// False, with one warning, when `path` exists and is not a regular file (a pipe, a device, a
// folder): such a file is neither read nor replaced.
bool IsUsableConfigPath(const wxString& path);

// The file a symbolic link names, so that a save replaces that file and keeps the link;
// `path` itself when it is no link or cannot be resolved.
wxString ResolveLink(const wxString& path);

// Rewrites a file with a UTF-16 or UTF-32 byte-order mark as UTF-8; other files are left as
// they are.
void ConvertWideTextToUtf8(const wxString& path);
} // namespace zorvex
