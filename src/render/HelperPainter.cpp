/*
 * Paints an element's helper background and outline directly into a packed RGB buffer, three bytes
 * a pixel. PaintHelperRect picks a solid fill or a blend by the background's alpha and then draws
 * the outline over it. Pixels are written only in Fill and Blend, which both clip to the view
 * first, so callers may pass edges outside it.
 */
#include "render/HelperPainter.h"

#include <algorithm>
#include <array>

namespace
{
struct Rgb
{
    uint8_t r, g, b;
};

// Alpha is dropped. Channels are clamped before narrowing, so 2.0 becomes 255 instead of wrapping
// round.
Rgb Solid(const ColourValue& colour)
{
    const auto byte = [](float channel)
    { return static_cast<uint8_t>(std::clamp(TruncToInt(channel * 255.0), 0, 255)); };
    return Rgb{byte(colour.r), byte(colour.g), byte(colour.b)};
}

int Percent(float alpha)
{
    return TruncToInt(alpha * 100.0);
}

// The pixels [left, right) x [top, bottom) clipped to the view; false when none are left.
bool Clip(const RgbView& view, int& left, int& top, int& right, int& bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, view.width);
    bottom = std::min(bottom, view.height);
    return left < right && top < bottom;
}

void Fill(const RgbView& view, int left, int top, int right, int bottom, Rgb colour)
{
    if (!Clip(view, left, top, right, bottom))
        return;
    for (int y = top; y < bottom; ++y)
    {
        // Clip has made left and y non-negative and within the view, which this offset depends on.
        uint8_t* p = view.pixels + (static_cast<size_t>(y) * view.width + left) * 3;
        for (int x = left; x < right; ++x, p += 3)
        {
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
}

// The blend of one channel for every old value, so that a pixel costs three look-ups.
std::array<uint8_t, 256> BlendTable(float channel, float alpha)
{
    // White at alpha 0.5 adds 127.5 to half the old value: an old 100 gives 177.5, stored as 177.
    const double source = TruncToInt(channel * 255.0) * static_cast<double>(alpha);
    const double keep = 1.0 - static_cast<double>(alpha);
    std::array<uint8_t, 256> table{};
    for (int old = 0; old < 256; ++old)
        table[static_cast<size_t>(old)] =
            static_cast<uint8_t>(std::clamp(TruncToInt(source + old * keep), 0, 255));
    return table;
}

void Blend(const RgbView& view, int left, int top, int right, int bottom, const ColourValue& colour)
{
    if (!Clip(view, left, top, right, bottom))
        return;
    // Colour and alpha are the same over the whole area, so the result depends on the old byte
    // alone and one table per channel is enough.
    const auto red = BlendTable(colour.r, colour.a);
    const auto green = BlendTable(colour.g, colour.a);
    const auto blue = BlendTable(colour.b, colour.a);
    for (int y = top; y < bottom; ++y)
    {
        uint8_t* p = view.pixels + (static_cast<size_t>(y) * view.width + left) * 3;
        for (int x = left; x < right; ++x, p += 3)
        {
            p[0] = red[p[0]];
            p[1] = green[p[1]];
            p[2] = blue[p[2]];
        }
    }
}

// Four bars one pixel thick, inside the rectangle. They share the corners, which is harmless
// because a solid fill can be repeated.
void Outline(const RgbView& view, int left, int top, int right, int bottom, Rgb colour)
{
    Fill(view, left, top, right, top + 1, colour);
    Fill(view, left, bottom - 1, right, bottom, colour);
    Fill(view, left, top, left + 1, bottom, colour);
    Fill(view, right - 1, top, right, bottom, colour);
}
} // namespace

void PaintHelperRect(const RgbView& view, const HudRect& r, const ColourValue& outline,
                     const ColourValue& background)
{
    if (!view.pixels || r.width <= 0 || r.height <= 0)
        return;
    // Far outside the view the sides are clamped; what is inside the view stays exact.
    const int left = std::max(r.x, -1);
    // The limit is -1, not 0, so that an edge off the view stays off: from y -50 the top bar
    // covers row -1 and is clipped away, where 0 would draw a false line.
    const int top = std::max(r.y, -1);
    const int right = ClampToInt(static_cast<int64_t>(r.x) + r.width);
    const int bottom = ClampToInt(static_cast<int64_t>(r.y) + r.height);
    const int backgroundPercent = Percent(background.a);
    // An opaque background fills the whole rectangle, while a blended one leaves out the left
    // column and top row: x 10 with width 5 fills columns 10 to 14 but blends 11 to 14.
    if (backgroundPercent >= 100)
        Fill(view, left, top, right, bottom, Solid(background));
    else if (backgroundPercent > 0)
        Blend(view, left + 1, top + 1, right, bottom, background);
    // The outline's alpha only decides whether it is drawn; at one percent it is already solid.
    if (Percent(outline.a) != 0)
        Outline(view, left, top, right, bottom, Solid(outline));
}
