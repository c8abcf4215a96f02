/*
 * Checks which view pixels an element can touch and how such areas are gathered. DrawnAreaInView
 * turns a rectangle in virtual coordinates into a clipped one in view pixels, and DamageRegion
 * collects those into a few that do not overlap. Random rectangles are held against simple models
 * written here, while a table pins exact numbers. The random tests draw a new seed on each run and
 * put it in the trace, so a failing run can be repeated with that seed.
 */
#include "render/FrameRegion.h"

#include "render/ViewMapping.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace
{
// Shared edges count as inside. The sums are made in 64 bits because x + width may exceed the int
// range.
bool Contains(const HudRect& outer, const HudRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           int64_t{inner.x} + inner.width <= int64_t{outer.x} + outer.width &&
           int64_t{inner.y} + inner.height <= int64_t{outer.y} + outer.height;
}

// The view pixels a quad over `r` and the outline along its outermost pixels touch, clipped
// to the view.
HudRect PixelsOf(const HudRect& r, const HudSize& view)
{
    const HudRect p = VirtualToView(r, view);
    const int left = std::max(p.x, 0);
    const int top = std::max(p.y, 0);
    // A side of zero pixels still counts as one, since the outline marks it. Off the view, right -
    // left can be zero or negative, so callers must check the size before using the result.
    const int right = std::min(p.x + std::max(p.width, 1), view.width);
    const int bottom = std::min(p.y + std::max(p.height, 1), view.height);
    return HudRect{left, top, right - left, bottom - top};
}
} // namespace

TEST(FrameRegion, DrawnAreaHoldsEveryPixelTheElementTouches)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    // Stops at the first failing rectangle, so one fault does not fill the log with thousands of
    // messages.
    for (int i = 0; i < 5000 && !HasFailure(); ++i)
    {
        const HudSize view{pick(1, 2000), pick(1, 1500)};
        const HudRect r{pick(-100, 700), pick(-100, 560), pick(0, 300), pick(0, 300)};
        const HudRect drawn = DrawnAreaInView(r, view);
        const HudRect pixels = PixelsOf(r, view);
        if (pixels.width > 0 && pixels.height > 0)
        {
            EXPECT_TRUE(Contains(drawn, pixels))
                << r.x << "," << r.y << " " << r.width << "x" << r.height << " in " << view.width
                << "x" << view.height;
        }
        // Holds for rectangles wholly off the view too, where there are no pixels to compare.
        EXPECT_TRUE(Contains(HudRect{0, 0, view.width, view.height}, drawn));
    }
}

TEST(FrameRegion, DrawnAreaCases)
{
    const HudSize view{1280, 960};
    // This view doubles virtual coordinates: {10, 20, 30, 40} becomes {20, 40, 60, 80}, and two
    // pixels on each side make {18, 38, 64, 84}. The cut one spans -12 to 32 and 938 to 1022
    // before clipping, which leaves {0, 938, 32, 22}.
    const struct
    {
        const char* what;
        HudRect in;
        HudRect out;
    } cases[] = {
        {"inside, two pixels around", {10, 20, 30, 40}, {18, 38, 64, 84}},
        {"no size: the corner still", {10, 20, 0, 0}, {18, 38, 4, 4}},
        {"inverted as its normal twin", {40, 60, -30, -40}, {18, 38, 64, 84}},
        {"cut at the view's edges", {-5, 470, 20, 40}, {0, 938, 32, 22}},
        {"off the view", {700, 10, 10, 10}, {0, 0, 0, 0}},
        {"at the end of the int range", {2147483000, 0, 2147483, 10}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawnAreaInView(c.in, view), c.out);
    }
    EXPECT_EQ(DrawnAreaInView(HudRect{1, 1, 5, 5}, HudSize{0, 0}), HudRect{});
}

// However rectangles are added, the region covers each of them with at most kMaxRects
// rectangles that do not overlap, within the view.
TEST(FrameRegion, DamageCoversWhatWasAddedWithFewDisjointRects)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    const HudSize view{1280, 960};
    for (int round = 0; round < 300 && !HasFailure(); ++round)
    {
        DamageRegion damage;
        std::vector<HudRect> added;
        for (int i = pick(0, 20); i > 0; --i)
        {
            const HudRect r = DrawnAreaInView(
                HudRect{pick(-20, 640), pick(-20, 480), pick(0, 80), pick(0, 60)}, view);
            damage.Add(r);
            // Rectangles without area go to Add as well but are not expected back, so a round made
            // only of them must leave the region empty.
            if (r.width > 0 && r.height > 0)
                added.push_back(r);
        }
        const auto& rects = damage.Rects();
        EXPECT_EQ(damage.Empty(), added.empty());
        EXPECT_LE(rects.size(), DamageRegion::kMaxRects);
        // Stricter than covering the union: each added rectangle must lie whole within a single
        // rectangle of the region.
        for (const HudRect& r : added)
            EXPECT_TRUE(std::any_of(rects.begin(), rects.end(),
                                    [&](const HudRect& d) { return Contains(d, r); }));
        int64_t area = 0;
        for (size_t a = 0; a < rects.size(); ++a)
        {
            area += int64_t{rects[a].width} * rects[a].height;
            for (size_t b = a + 1; b < rects.size(); ++b)
                EXPECT_FALSE(Overlaps(rects[a], rects[b]));
        }
        // As no two rectangles overlap, the plain sum of their areas is the number of pixels
        // covered, which cannot exceed the view.
        EXPECT_EQ(damage.Area(), area);
        EXPECT_LE(area, int64_t{view.width} * view.height);
    }
}
