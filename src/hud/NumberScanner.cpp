/*
 * Reads numbers off an own UTF-8 copy of the text with the C-locale strtol and strtod. A read
 * moves the position and writes the value only when it succeeds, so another kind of number can be
 * tried at the same place.
 */
#include "hud/NumberScanner.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <wx/xlocale.h>

// `pos` points into `utf8`, so `utf8` must stay declared before it.
NumberScanner::NumberScanner(const wxString& text) : utf8(text.utf8_string()), pos(utf8.c_str()) {}

bool NumberScanner::Int(int& value)
{
    char* end = nullptr;
    const long read = wxStrtol_lA(pos, &end, 0, wxCLocale);
    if (end == pos)
        return false;
    pos = end;
    if (read > INT_MAX)
        value = INT_MAX;
    else if (read < INT_MIN)
        value = INT_MIN;
    else
        value = static_cast<int>(read);
    return true;
}

bool NumberScanner::Decimal(int& value)
{
    char* end = nullptr;
    const long read = wxStrtol_lA(pos, &end, 10, wxCLocale);
    if (end == pos || read > INT_MAX || read < INT_MIN)
        return false;
    // The integer scan stops after the "1" of "1e309"; this second scan sees the whole number
    // overflow and refuses it. "1.5" passes and gives 1, with ".5" left.
    char* floatEnd = nullptr;
    if (!std::isfinite(wxStrtod_lA(pos, &floatEnd, wxCLocale)))
        return false;
    pos = end;
    value = static_cast<int>(read);
    return true;
}

bool NumberScanner::Float(float& value)
{
    char* end = nullptr;
    const double read = wxStrtod_lA(pos, &end, wxCLocale);
    if (end == pos || !std::isfinite(read) || std::fabs(read) > FLT_MAX)
        return false;
    pos = end;
    value = static_cast<float>(read);
    return true;
}

bool NumberScanner::AtEnd() const
{
    return *pos == '\0';
}

bool ReadIntToken(const wxString& token, int& value)
{
    NumberScanner scanner(token);
    int read = 0;
    // strtol skips leading blanks, so " 5" would pass without the test of the first character.
    if (token.empty() || wxIsspace(token[0]) || !scanner.Int(read) || !scanner.AtEnd())
        return false;
    value = read;
    return true;
}

bool ReadFloatToken(const wxString& token, float& value)
{
    NumberScanner scanner(token);
    float read = 0;
    if (token.empty() || wxIsspace(token[0]) || !scanner.Float(read) || !scanner.AtEnd())
        return false;
    value = read;
    return true;
}
