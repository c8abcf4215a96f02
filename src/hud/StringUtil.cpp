/*
 * Trims, splits and widens strings. Trimming and splitting search by character set, and input made
 * only of such characters gives an empty result.
 */
#include "hud/StringUtil.h"

namespace zorvex
{
wxString Trim(const wxString& text, const wxString& set)
{
    const size_t first = text.find_first_not_of(set);
    if (first == wxString::npos)
        return wxString();
    // Cannot fail here: the search above found a character outside the set.
    const size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

wxString TrimLeft(const wxString& text, const wxString& set)
{
    const size_t first = text.find_first_not_of(set);
    return first == wxString::npos ? wxString() : text.substr(first);
}

std::vector<wxString> SplitWords(const wxString& text)
{
    static const wxString separators = " \t\r\n";
    std::vector<wxString> words;
    size_t start = text.find_first_not_of(separators);
    while (start != wxString::npos)
    {
        const size_t end = text.find_first_of(separators, start);
        // For "ab cd" the first word is start 0, end 2; the last finds no separator and takes the
        // rest.
        words.push_back(text.substr(start, end == wxString::npos ? wxString::npos : end - start));
        start = end == wxString::npos ? end : text.find_first_not_of(separators, end);
    }
    return words;
}
wxString AsciiText(const char* text, size_t size)
{
    wxString result;
    result.reserve(size);
    // Going through unsigned char keeps a byte above 127 from turning negative.
    for (size_t i = 0; i < size; ++i)
        result += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return result;
}
} // namespace zorvex
