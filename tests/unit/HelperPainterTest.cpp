/*
 * Checks the pixels that PaintHelperRect writes for an outline and a background in a small RGB
 * image. Each case paints a fresh grey canvas and then reads single pixels back as text. The
 * probes sit on the edges, just inside and just outside the rectangle, because that is where the
 * fill, the blend and the outline differ.
 */
#include "render/HelperPainter.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// A 12 x 10 view filled with one grey, painted with one helper rectangle.
struct Canvas
{
    static constexpr int kWidth = 12;
    static constexpr int kHeight = 10;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kWidth * kHeight * 3, 100);

    // Points into the vector without copying, so the view is valid only while the canvas lives and
    // its pixels are not resized.
    RgbView View() { return RgbView{pixels.data(), kWidth, kHeight}; }
    // "r,g,b" of one pixel.
    std::string At(int x, int y) const
    {
        // Three bytes for each pixel, row after row without padding. The position is not checked,
        // so probes must stay within 12 x 10.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 3];
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }
};

// Alpha 0 turns off the part it is given for, be it outline or background.
const ColourValue kNone(0, 0, 0, 0);
const ColourValue kWhite(1, 1, 1, 1);
const ColourValue kRed(1, 0, 0, 1);
const HudRect kRect{2, 2, 6, 5}; // columns 2..7, rows 2..6
} // namespace

TEST(HelperPainterTest, OutlinesFillsAndBlendsFollowTheAlphaInWholePercent)
{
    struct Probe
    {
        int x, y;
        const char* rgb;
    };
    struct Case
    {
        const char* name;
        // Cut to whole percent, the alpha picks the way to paint: 100 fills the whole rectangle,
        // less than that blends and leaves out the left column and top row. The blend itself
        // weighs with the exact alpha: at 0.999, white over grey is 255 * 0.999 + 100 * 0.001 =
        // 254.845, cut to 254.
        ColourValue outline, background;
        std::vector<Probe> probes;
    };
    // 50 % red over grey 100: trunc(255 * 0.5 + 100 * 0.5) = 177 and trunc(100 * 0.5) = 50.
    const Case cases[] = {
        {"outline only",
         kWhite,
         kNone,
         {{2, 2, "255,255,255"},
          {7, 6, "255,255,255"},
          {7, 4, "255,255,255"},
          {4, 4, "100,100,100"},
          {8, 4, "100,100,100"},
          {1, 1, "100,100,100"}}},
        {"opaque fill without outline",
         kNone,
         kRed,
         {{2, 2, "255,0,0"}, {7, 6, "255,0,0"}, {4, 4, "255,0,0"}, {8, 7, "100,100,100"}}},
        {"opaque fill under an outline",
         kWhite,
         kRed,
         {{2, 4, "255,255,255"}, {3, 3, "255,0,0"}, {6, 5, "255,0,0"}}},
        {"half blend spares the left column and the top row",
         kNone,
         ColourValue(1, 0, 0, 0.5f),
         {{2, 4, "100,100,100"},
          {4, 2, "100,100,100"},
          {3, 3, "177,50,50"},
          {7, 6, "177,50,50"},
          {8, 4, "100,100,100"}}},
        {"half blend under an outline keeps the outline whole",
         kRed,
         ColourValue(0, 0, 1, 0.5f),
         {{7, 4, "255,0,0"}, {4, 6, "255,0,0"}, {4, 4, "50,50,177"}}},
        {"alpha 0 fills nothing", kNone, ColourValue(1, 0, 0, 0), {{4, 4, "100,100,100"}}},
        {"alpha 0.999 is 99 percent: blended",
         kNone,
         ColourValue(1, 1, 1, 0.999f),
         {{2, 2, "100,100,100"}, {4, 4, "254,254,254"}}},
        {"a transparent outline is not drawn",
         ColourValue(1, 1, 1, 0),
         kNone,
         {{2, 2, "100,100,100"}}},
        {"a half transparent outline is drawn solid",
         ColourValue(0, 1, 0, 0.5f),
         kNone,
         {{2, 2, "0,255,0"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        PaintHelperRect(canvas.View(), kRect, c.outline, c.background);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(canvas.At(probe.x, probe.y), probe.rgb) << probe.x << "," << probe.y;
    }
}

TEST(HelperPainterTest, RectanglesPartlyOrFarOutsideTheViewAreClippedAndEmptyOnesDrawNothing)
{
    Canvas canvas;
    // Covers -5 to 2 both ways, so the left and top edges are off the view and the corner pixel
    // shows the fill.
    PaintHelperRect(canvas.View(), HudRect{-5, -5, 8, 8}, kWhite, kRed);
    EXPECT_EQ(canvas.At(0, 0), "255,0,0");
    EXPECT_EQ(canvas.At(2, 0), "255,255,255"); // the right column at x = 2
    EXPECT_EQ(canvas.At(3, 3), "100,100,100");

    Canvas huge;
    // The bottom edge, 3 + INT_MAX, does not fit an int. Clipping has to cope with that and still
    // keep the top row at y = 3.
    PaintHelperRect(huge.View(), HudRect{-1000000, 3, INT_MAX, INT_MAX}, kWhite,
                    ColourValue(0, 0, 0, 0.5f));
    EXPECT_EQ(huge.At(5, 3), "255,255,255"); // the top row: the outline
    EXPECT_EQ(huge.At(0, 5), "50,50,50");    // the left column is far outside
    EXPECT_EQ(huge.At(11, 9), "50,50,50");

    Canvas empty;
    for (const HudRect& r : {HudRect{2, 2, 0, 5}, HudRect{2, 2, 5, -1}})
        PaintHelperRect(empty.View(), r, kWhite, kRed);
    // Compares every byte with an untouched canvas, so a stray pixel anywhere would show.
    EXPECT_EQ(empty.pixels, Canvas().pixels);
}
