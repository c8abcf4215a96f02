#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

// The disk cache of archive listings: one text file per archive in the cache directory.
// Line 1 is the archive's path relative to the game directory, its size in bytes and its
// modification time (seconds, a dot, nanoseconds), separated by tabs; a file whose line 1 does
// not match the archive as it is now is not used. Every further line is the path of one
// member. Written as UTF-8 with native line ends; read with encoding detection and
// either line end.

// A cache file larger than this is not read (a real listing of 100,000 members takes a few
// megabytes); the archive is then listed again.
inline constexpr uint64_t kMaxCacheFileSize = 64u * 1024 * 1024;

// The file name (without ".dat") under which the archive at `relativePath` is cached: keeps
// "0"-"9", "a"-"z" and "_", turns "/" and "\\" into "-", drops every other character.
// Different archives can share a name; the index then adds a hash of the path.
wxString CacheFileName(const wxString& relativePath);

// The lines of `text`; a line ends at "\r\n", "\n" or "\r", and a last line without an end
// counts too.
std::vector<wxString> SplitLines(const wxString& text);

// The whole cache file as lines. False when it cannot be read or exceeds kMaxCacheFileSize.
bool ReadCacheFile(const wxString& path, std::vector<wxString>& lines);

// The first line of a cache file (empty for an empty file), under the same conditions.
bool ReadCacheFirstLine(const wxString& path, wxString& line);
