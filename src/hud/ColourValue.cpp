#include "hud/ColourValue.h"

#include "hud/NumberScanner.h"

#include <algorithm>
#include <charconv>

wxString FormatNumber(float value)
{
    // Like "%.3f", but never with the locale's decimal separator.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 3);
    // Trimmed as bytes, before the one conversion: this runs for every number a save or an
    // autosave writes.
    const char* end = result.ptr;
    // Only a fixed-point text has decimals to drop.
    if (std::find(static_cast<const char*>(buffer), end, '.') != end)
    {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    return wxString::FromAscii(buffer, static_cast<size_t>(end - buffer));
}

bool ParseColour(const wxString& text, ColourValue& colour)
{
    NumberScanner scanner(text);
    float v[4];
    if (scanner.Float(v[0]) && scanner.Float(v[1]) && scanner.Float(v[2]) && scanner.Float(v[3]))
    {
        colour = ColourValue(v[0], v[1], v[2], v[3], ColourValue::Explicit);
        return true;
    }
    if (text.empty())
        return false;
    const wxUniChar first = wxString(text[0]).Upper()[0];
    if (first == 'T')
        colour.kind = ColourValue::Team;
    else if (first == 'E')
        colour.kind = ColourValue::Enemy;
    else
        return false;
    return true;
}

wxString FormatColour(const ColourValue& colour)
{
    switch (colour.kind)
    {
    case ColourValue::Explicit:
        return FormatNumber(colour.r) + wxS(" ") + FormatNumber(colour.g) + wxS(" ") +
               FormatNumber(colour.b) + wxS(" ") + FormatNumber(colour.a) + wxS(" ");
    case ColourValue::Team:
        return "T";
    case ColourValue::Enemy:
        return "E";
    default:
        return "<error>";
    }
}
