#include "hud/StringUtil.h"

namespace zorvex
{
wxString Trim(const wxString& text, const wxString& set)
{
    const size_t first = text.find_first_not_of(set);
    if (first == wxString::npos)
        return wxString();
    const size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

wxString TrimLeft(const wxString& text, const wxString& set)
{
    const size_t first = text.find_first_not_of(set);
    return first == wxString::npos ? wxString() : text.substr(first);
}
} // namespace zorvex
