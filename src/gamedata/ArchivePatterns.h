#pragma once

#include <vector>
#include <wx/string.h>

// The pieces of a ";"-separated pattern list: empty pieces at the start and in the middle
// count, the separator at the end adds nothing; each piece is trimmed of blanks, line feeds,
// carriage returns and tabs.
std::vector<wxString> SplitPatterns(const wxString& patterns);

// The archives that `patterns` name below `gameDir`, in precedence order (later archives win
// over earlier ones): every piece is a file pattern ("*" and "?") optionally preceded by a
// directory relative to the game directory, taken literally and not searched recursively;
// an empty file pattern matches every file. The hits of all pieces are sorted by character
// code and use "/" as separator. An empty game directory names no archives.
std::vector<wxString> ExpandArchivePatterns(const wxString& gameDir, const wxString& patterns);

// `path` with back-slashes turned into slashes and, when it lies below `gameDir`, relative to
// it (beginning with "/" unless the directory ends in one).
wxString StripGameDir(const wxString& gameDir, const wxString& path);
