#include "hud/ColourValue.h"

#include "hud/NumberScanner.h"
#include "hud/StringUtil.h"

#include <algorithm>
#include <charconv>

namespace
{
// Room for the longest number "%.3f" prints of a float, and a blank.
constexpr size_t kNumberRoom = 64;

// Writes FormatNumber's text at `out`, which has kNumberRoom chars; returns its end.
char* PutNumber(float value, char* out)
{
    // Like "%.3f", but never with the locale's decimal separator.
    const auto result = std::to_chars(out, out + kNumberRoom, static_cast<double>(value),
                                      std::chars_format::fixed, 3);
    char* end = result.ptr;
    // Only a fixed-point text has decimals to drop.
    if (std::find(out, end, '.') != end)
    {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    return end;
}
} // namespace

wxString FormatNumber(float value)
{
    char buffer[kNumberRoom];
    const char* end = PutNumber(value, buffer);
    return zorvex::AsciiText(buffer, static_cast<size_t>(end - buffer));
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
    {
        // Made as bytes and turned into text once: every colour of a save or an autosave
        // comes through here.
        char buffer[4 * kNumberRoom];
        char* end = buffer;
        for (const float value : {colour.r, colour.g, colour.b, colour.a})
        {
            end = PutNumber(value, end);
            *end++ = ' ';
        }
        return zorvex::AsciiText(buffer, static_cast<size_t>(end - buffer));
    }
    case ColourValue::Team:
        return "T";
    case ColourValue::Enemy:
        return "E";
    default:
        return "<error>";
    }
}
