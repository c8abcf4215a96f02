#pragma once

#include <string>
#include <wx/string.h>

// Reads numbers from HUD text the way the C conversions "%i" and "%f" do, whatever the
// process locale says (a decimal comma locale must not change how a file reads). Each read
// skips leading white space and takes the longest number that starts there.
class NumberScanner
{
public:
    explicit NumberScanner(const wxString& text);

    // "%i": optional sign, then decimal, 0x hexadecimal or leading-0 octal digits. Values
    // beyond the int range are clamped. False when no number starts here (nothing consumed).
    bool Int(int& value);
    // The integers of HUD files and presets: optional sign and decimal digits, leading zeros
    // allowed ("08" is 8, as the game reads it). A number beyond the int range, or one that
    // goes on as a float beyond any range ("1e309"), reads as no number.
    bool Decimal(int& value);
    // "%f": a decimal or hexadecimal floating-point number. Infinities, NaN and values beyond
    // the float range read as no number, so they never reach the element's fields.
    bool Float(float& value);
    // True when nothing is left, not even white space.
    bool AtEnd() const;

private:
    // An own copy: the toolkit's conversion buffer lives only as long as the string.
    std::string utf8;
    const char* pos;
};

// The whole token is one number: nothing before or after it.
bool ReadIntToken(const wxString& token, int& value);
bool ReadFloatToken(const wxString& token, float& value);
