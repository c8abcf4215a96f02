/*
 * Checks the conversion between the 640x480 virtual screen and a view of another size, in both
 * directions. Results are whole numbers and are compared exactly. The directions are not inverses:
 * at 800x600 a virtual 3 becomes 3, but a view 3 becomes 2.
 */
#include "render/ViewMapping.h"

#include <gtest/gtest.h>

namespace
{
struct ToViewCase
{
    HudSize view;
    HudRect in;
    HudRect out;
};

struct ToVirtualCase
{
    HudSize view;
    HudPoint in;
    HudPoint out;
};
} // namespace

TEST(ViewMapping, VirtualToViewScalesEachAxisAndTruncates)
{
    const ToViewCase cases[] = {
        {{640, 480}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {{1280, 960}, {10, 10, 100, 50}, {20, 20, 200, 100}},
        // 3 * 1.25 = 3.75 must become 3, not 4.
        {{800, 600}, {3, 3, 3, 3}, {3, 3, 3, 3}},
        // Axes scale independently.
        {{320, 960}, {100, 100, 64, 32}, {50, 200, 32, 64}},
        // Negative positions truncate toward zero, not downward.
        {{800, 600}, {-3, -3, 3, 3}, {-3, -3, 3, 3}},
    };
    for (const ToViewCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.view.width << "x" << c.view.height);
        EXPECT_EQ(VirtualToView(c.in, c.view), c.out);
    }
}

// 639 / 2 = 319.5 gives 319, and -3 / 1.25 = -2.4 gives -2, toward zero again. An empty view has
// no scale to divide by, so the result is the origin.
TEST(ViewMapping, ViewToVirtualTruncatesAndSurvivesAnEmptyView)
{
    const ToVirtualCase cases[] = {
        {{1280, 960}, {639, 479}, {319, 239}},
        {{800, 600}, {3, 3}, {2, 2}},
        {{640, 480}, {639, 479}, {639, 479}},
        {{800, 600}, {-3, -3}, {-2, -2}},
        {{0, 0}, {10, 10}, {0, 0}},
    };
    for (const ToVirtualCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.view.width << "x" << c.view.height);
        const HudPoint p = ViewToVirtual(c.in, c.view);
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
    }
}
