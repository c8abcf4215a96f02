#pragma once

#include <cstddef>
#include <vector>
#include <wx/string.h>

namespace zorvex
{
// The largest text file the program reads (HUD files, catalogs, presets). Real HUD files
// are a few kilobytes; the limit keeps a wrong file from eating memory and time.
inline constexpr size_t kMaxTextFileBytes = 1024 * 1024;

// Turns file bytes into text: a byte-order mark decides the encoding; without one the bytes
// are taken as UTF-8, or as ISO-8859-1 when they are not valid UTF-8. False when the bytes
// are not text: they cannot be converted, or hold NUL characters or code points that UTF-8
// cannot hold.
bool DecodeText(const char* data, size_t size, wxString& text);

// Reads a whole text file with DecodeText. Logs an error and returns false when the path is
// a directory, cannot be opened or read (the toolkit's own message), is larger than
// kMaxTextFileBytes or is not text.
bool ReadTextFile(const wxString& path, wxString& text);

// The lines of a text, split at LF, CR LF and CR, without their line ends.
std::vector<wxString> SplitLines(const wxString& text);
} // namespace zorvex
