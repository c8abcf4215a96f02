#pragma once

#include "hud/ColourValue.h"
#include "hud/HudRect.h"

#include <cstdint>

// Rows of red, green and blue bytes from top to bottom, owned by someone else: the frame the
// native preview composes before it shows it.
struct RgbView
{
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// Paints the helper rectangle of an element over the pixels `r` covers (clipped to the view):
// - a background whose alpha is 1 fills the whole rectangle;
// - one whose alpha lies strictly between 0 and 1 is blended into the rectangle except its
//   left column and top row, each channel trunc(trunc(c * 255) * a + old * (1 - a));
// - an outline whose alpha is not 0 is drawn last, solid, one pixel wide along the
//   rectangle's outermost pixels.
// Alpha counts in whole percent, truncated: 0.995 is not opaque. Team and enemy colours use
// their stored red, green and blue.
void PaintHelperRect(const RgbView& view, const HudRect& r, const ColourValue& outline,
                     const ColourValue& background);
