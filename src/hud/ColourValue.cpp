#include "hud/ColourValue.h"

#include "hud/NumberScanner.h"

#include <charconv>

wxString FormatNumber(float value)
{
    // Like "%.3f", but never with the locale's decimal separator.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 3);
    wxString text = wxString::FromAscii(buffer, static_cast<size_t>(result.ptr - buffer));
    // Only a fixed-point text has decimals to drop.
    if (text.find('.') == wxString::npos)
        return text;
    while (text.EndsWith("0"))
        text.RemoveLast();
    if (text.EndsWith("."))
        text.RemoveLast();
    return text;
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
        return FormatNumber(colour.r) + " " + FormatNumber(colour.g) + " " +
               FormatNumber(colour.b) + " " + FormatNumber(colour.a) + " ";
    case ColourValue::Team:
        return "T";
    case ColourValue::Enemy:
        return "E";
    default:
        return "<error>";
    }
}
