#pragma once

#include <cstddef>
#include <vector>
#include <wx/string.h>

namespace zorvex
{
// The largest text file the program reads (HUD files, catalogs, presets). Real HUD files
// are a few kilobytes; the limit keeps a wrong file from eating memory and time. It lies far
// above what the largest HUD the reader takes (kMaxHudBlocks blocks) writes back, and the
// writer refuses a HUD larger than this, so every saved HUD can be read again.
inline constexpr size_t kMaxTextFileBytes = 16 * 1024 * 1024;

// Turns file bytes into text: a byte-order mark decides the encoding; without one the bytes
// are taken as UTF-8, and each byte that is not part of valid UTF-8 becomes a character of
// its own that TextEncoding() writes back as that same byte, so that a save keeps every byte
// the user wrote. False when the bytes are not text: they cannot be converted, or hold NUL
// characters or code points that UTF-8 cannot hold, or characters that stand for such bytes.
bool DecodeText(const char* data, size_t size, wxString& text);

// The encoding of the files the program writes: UTF-8, with the characters that DecodeText
// made of stray bytes written as those bytes.
const wxMBConv& TextEncoding();

// True when `path` names a regular file or nothing at all. Otherwise logs an error naming
// the path (a directory, a pipe, a device: opening or reading such a thing can block for
// ever) and returns false, without opening it.
bool CheckRegularFile(const wxString& path);

// Reads a whole text file with DecodeText. Logs an error and returns false when the path is
// not a regular file (CheckRegularFile), cannot be opened or read (the toolkit's own message), is
// larger than kMaxTextFileBytes or is not text.
bool ReadTextFile(const wxString& path, wxString& text);

// The lines of a text, split at LF, CR LF and CR, without their line ends.
std::vector<wxString> SplitLines(const wxString& text);
} // namespace zorvex
