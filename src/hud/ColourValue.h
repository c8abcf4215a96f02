#pragma once

#include <wx/string.h>

// A HUD colour: four components in 0..1, or the player's team or enemy colour, whose
// numbers are kept but not written.
struct ColourValue
{
    enum Kind
    {
        Explicit = 1,
        Team = 2,
        Enemy = 3,
    };

    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    int kind = Explicit;

    ColourValue() = default;
    ColourValue(float red, float green, float blue, float alpha, int k = Explicit)
        : r(red), g(green), b(blue), a(alpha), kind(k)
    {
    }

    bool operator==(const ColourValue& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a && kind == o.kind;
    }
    bool operator!=(const ColourValue& o) const { return !(*this == o); }
};

// Prints with three decimals, then drops trailing zeros and a trailing point: 1.0 -> "1".
wxString FormatNumber(float value);

// Four numbers become an explicit colour; otherwise the first character decides: 'T' team,
// 'E' enemy (numbers untouched). Anything else fails and leaves `colour` as it was.
bool ParseColour(const wxString& text, ColourValue& colour);

// Explicit colours as four numbers each followed by a blank; "T", "E", or "<error>".
wxString FormatColour(const ColourValue& colour);
