/*
 * Compares the rectangles that aligning, distributing and resizing give with lists worked out by
 * hand. The functions return a new list in the order of the input, so ExpectRects can pair results
 * and expectations by index. Align and SameSize measure against a reference that the caller
 * passes, here one of the group's own rectangles or the bounds of the group, while Distribute
 * finds its two fixed ends itself.
 */
#include "edit/Arrange.h"

#include <climits>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

using arrange::Axis;
using arrange::Edge;

namespace
{
// Gives nested braces a definite type, so that a list of rectangles can be written straight into a
// call such as Bounds.
std::vector<HudRect> Rects(std::initializer_list<HudRect> rects)
{
    return rects;
}

void ExpectRects(const std::vector<HudRect>& actual, const std::vector<HudRect>& expected)
{
    // Different sizes end this helper before the loop can index past the shorter list. The
    // assertion returns from the helper alone, so the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE("rectangle " + std::to_string(i));
        EXPECT_EQ(actual[i].x, expected[i].x);
        EXPECT_EQ(actual[i].y, expected[i].y);
        EXPECT_EQ(actual[i].width, expected[i].width);
        EXPECT_EQ(actual[i].height, expected[i].height);
    }
}
} // namespace

TEST(ArrangeTest, AlignPutsEachEdgeOrCentreWhereTheReferenceHasIt)
{
    // A wide bar, a small icon and a tall column; the reference is the bar.
    const std::vector<HudRect> group =
        Rects({{100, 50, 200, 20}, {10, 300, 31, 31}, {400, 0, 40, 101}});
    const HudRect bar = group[0];
    const struct
    {
        Edge edge;
        std::vector<HudRect> expected;
    } cases[] = {
        {Edge::Left, {{100, 50, 200, 20}, {100, 300, 31, 31}, {100, 0, 40, 101}}},
        // 200 - 31 = 169: the centre between two pixels goes left.
        {Edge::Centre, {{100, 50, 200, 20}, {184, 300, 31, 31}, {180, 0, 40, 101}}},
        {Edge::Right, {{100, 50, 200, 20}, {269, 300, 31, 31}, {260, 0, 40, 101}}},
        {Edge::Top, {{100, 50, 200, 20}, {10, 50, 31, 31}, {400, 50, 40, 101}}},
        // 20 - 101 = -81: half of it, rounded up the screen, is -41.
        {Edge::Middle, {{100, 50, 200, 20}, {10, 44, 31, 31}, {400, 9, 40, 101}}},
        {Edge::Bottom, {{100, 50, 200, 20}, {10, 39, 31, 31}, {400, -31, 40, 101}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.edge));
        ExpectRects(arrange::Align(group, c.edge, bar), c.expected);
    }
}

TEST(ArrangeTest, AlignToTheBoundsOfTheGroup)
{
    const std::vector<HudRect> group =
        Rects({{100, 50, 200, 20}, {10, 300, 30, 30}, {400, 0, 40, 100}});
    // The right edges are 300, 40 and 440 and the lower ones 70, 330 and 100, so the bounds run
    // from 10 to 440 across and from 0 to 330 down.
    const HudRect bounds = arrange::Bounds(group);
    ExpectRects({bounds}, {{10, 0, 430, 330}});
    // The common right edge is 10 + 430 = 440: the bar moves to 440 - 200 = 240 and the icon to
    // 410, while the column is there already.
    ExpectRects(arrange::Align(group, Edge::Right, bounds),
                {{240, 50, 200, 20}, {410, 300, 30, 30}, {400, 0, 40, 100}});
    // Empty rectangles have a place too.
    ExpectRects({arrange::Bounds(Rects({{5, 5, 0, 0}, {20, 30, 10, 10}}))}, {{5, 5, 25, 35}});
    // A group without rectangles has the zero rectangle as its bounds.
    ExpectRects({arrange::Bounds({})}, {{0, 0, 0, 0}});
}

// Rectangles are ordered by their near edge for the calculation, but the result keeps the order of
// the input. In the overlapping row the space is 60 - 50 - 50 = -40 over two gaps, so the middle
// one starts at 50 - 20 = 30. In the widest row the first ends at -1 and the space is INT_MAX - 1;
// half of it, 1073741823, puts the middle one at 1073741822.
TEST(ArrangeTest, DistributeMakesTheGapsEqualBetweenTheOutermost)
{
    const struct
    {
        const char* label;
        Axis axis;
        std::vector<HudRect> input;
        std::vector<HudRect> expected;
    } cases[] = {
        {"a row in any order: the first and last by left edge stay",
         Axis::Horizontal,
         {{200, 5, 10, 10}, {0, 0, 20, 10}, {50, 7, 30, 10}, {290, 9, 10, 10}},
         // Space 290 - 20 - 40 = 230 over 3 gaps: 77, 77, 76.
         {{204, 5, 10, 10}, {0, 0, 20, 10}, {97, 7, 30, 10}, {290, 9, 10, 10}}},
        {"a column",
         Axis::Vertical,
         {{0, 0, 10, 10}, {0, 11, 10, 10}, {0, 100, 10, 10}},
         {{0, 0, 10, 10}, {0, 50, 10, 10}, {0, 100, 10, 10}}},
        {"overlapping elements get equal negative gaps",
         Axis::Horizontal,
         {{0, 0, 50, 10}, {10, 0, 50, 10}, {60, 0, 50, 10}},
         {{0, 0, 50, 10}, {30, 0, 50, 10}, {60, 0, 50, 10}}},
        {"the same left edge: the upper one comes first",
         Axis::Horizontal,
         {{100, 50, 10, 10}, {100, 0, 10, 10}, {0, 0, 10, 10}},
         {{100, 50, 10, 10}, {50, 0, 10, 10}, {0, 0, 10, 10}}},
        {"two are left as they are",
         Axis::Horizontal,
         {{0, 0, 10, 10}, {100, 0, 10, 10}},
         {{0, 0, 10, 10}, {100, 0, 10, 10}}},
        {"far outside the int range nothing overflows",
         Axis::Horizontal,
         {{INT_MIN, 0, INT_MAX, 1}, {0, 0, 1, 1}, {INT_MAX - 1, 0, 1, 1}},
         {{INT_MIN, 0, INT_MAX, 1}, {1073741822, 0, 1, 1}, {INT_MAX - 1, 0, 1, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        ExpectRects(arrange::Distribute(c.input, c.axis), c.expected);
    }
}

TEST(ArrangeTest, SameSizeTakesTheReferencesWidthOrHeightAndKeepsTheCorner)
{
    const std::vector<HudRect> group = Rects({{10, 20, 30, 40}, {100, 200, 5, 6}});
    // The axis picks the one dimension that is copied; the other keeps its own value, here the
    // height 6.
    ExpectRects(arrange::SameSize(group, Axis::Horizontal, group[0]),
                {{10, 20, 30, 40}, {100, 200, 30, 6}});
    ExpectRects(arrange::SameSize(group, Axis::Vertical, group[0]),
                {{10, 20, 30, 40}, {100, 200, 5, 40}});
}
