#include "hud/ColourValue.h"

#include <cstdio>

wxString FormatNumber(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    wxString text = wxString::FromAscii(buffer);
    while (text.EndsWith("0"))
        text.RemoveLast();
    if (text.EndsWith("."))
        text.RemoveLast();
    return text;
}

bool ParseColour(const wxString& text, ColourValue& colour)
{
    float r, g, b, a;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (std::sscanf(utf8.data(), "%f %f %f %f", &r, &g, &b, &a) == 4)
    {
        colour = ColourValue(r, g, b, a, ColourValue::Explicit);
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
