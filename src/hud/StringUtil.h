#pragma once

#include <cstddef>
#include <vector>
#include <wx/string.h>

namespace zorvex
{
// Removes every character of `set` from both ends of `text`.
wxString Trim(const wxString& text, const wxString& set);
// Removes every character of `set` from the start of `text`.
wxString TrimLeft(const wxString& text, const wxString& set);
// The words of `text` between runs of blanks, tabs and line ends; no empty words.
std::vector<wxString> SplitWords(const wxString& text);
// `size` ASCII characters as a wxString, without the work of a character conversion: the
// writer makes one of these for every number it writes.
wxString AsciiText(const char* text, size_t size);
} // namespace zorvex
