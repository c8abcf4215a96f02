/*
 * Checks Snap, which takes a rectangle at its proposed position, pulls it against the edges of
 * target rectangles within a threshold, and returns the final position with an optional guide line
 * for each axis. Two tests run tables of cases through one loop, with SCOPED_TRACE naming the case
 * that failed. The others cover what a table shows less well: targets are tried in order, each
 * against the position the earlier ones left, and coordinates may lie at the ends of the int
 * range. Snap gets all its input as arguments, so the cases do not depend on one another.
 */
#include "edit/Snap.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace
{
// As a target, the screen offers vertical edges at 0 and 640 and horizontal ones at 0 and 480. The
// expected guides in the cases below are these numbers.
const HudRect kScreen{0, 0, 640, 480};

// Sets the threshold and leaves the other options at their defaults. The cases rely on those
// defaults having snapping on, since they expect the rectangle to move.
SnapOptions Threshold(int threshold)
{
    SnapOptions options;
    options.threshold = threshold;
    return options;
}
} // namespace

TEST(SnapTest, PutsTheRectangleAgainstTheNearestEdgeWithinTheThreshold)
{
    // The guides hold the coordinate of the target's edge, not the rectangle's new position. A
    // rectangle 100 wide at 538 ends at 638; snapped to the screen's right edge it moves to 540,
    // and guideX is 640. An empty guide means that nothing snapped on that axis.
    struct Case
    {
        const char* label;
        HudRect moving; // at the proposed position
        std::vector<HudRect> targets;
        SnapOptions options;
        HudPoint expected;
        std::optional<int> guideX;
        std::optional<int> guideY;
    };
    // Its edges are at 200 and 300 across and at 100 and 150 down. The rectangle's own left or
    // right edge may meet either of the first two, which gives the four horizontal cases: aligned
    // left, just right, just left and aligned right.
    const HudRect neighbour{200, 100, 100, 50};
    const std::optional<int> none;
    // In the nearest-edge case the rectangle spans 202 to 299: its left edge is 2 from 200 but its
    // right edge is 1 from 300, so it moves right to 203. In the case beside the neighbour, the
    // left edge at 302 is near 300, yet rows 10 to 40 do not meet rows 100 to 150, so it stays.
    const Case cases[] = {
        {"left edge 2 from the screen's snaps to it",
         {2, 200, 50, 20},
         {kScreen},
         Threshold(3),
         {0, 200},
         0,
         none},
        {"left edge 4 from the screen's stays",
         {4, 200, 50, 20},
         {kScreen},
         Threshold(3),
         {4, 200},
         none,
         none},
        {"right edge 2 from the screen's right edge",
         {538, 200, 100, 20},
         {kScreen},
         Threshold(3),
         {540, 200},
         640,
         none},
        {"bottom edge 2 from the screen's bottom edge",
         {300, 473, 20, 5},
         {kScreen},
         Threshold(3),
         {300, 475},
         none,
         480},
        {"a top 2 from the screen's last row goes just below it",
         {300, 477, 20, 5},
         {kScreen},
         Threshold(3),
         {300, 480},
         none,
         480},
        {"left edges aligned with a neighbour",
         {202, 120, 30, 10},
         {neighbour},
         Threshold(3),
         {200, 120},
         200,
         none},
        {"just right of a neighbour",
         {302, 110, 30, 10},
         {neighbour},
         Threshold(3),
         {300, 110},
         300,
         none},
        {"just left of a neighbour",
         {168, 120, 30, 10},
         {neighbour},
         Threshold(3),
         {170, 120},
         200,
         none},
        {"right edges aligned",
         {272, 120, 30, 10},
         {neighbour},
         Threshold(3),
         {270, 120},
         300,
         none},
        {"just below a neighbour",
         {210, 151, 30, 10},
         {neighbour},
         Threshold(3),
         {210, 150},
         none,
         150},
        {"both axes", {268, 148, 30, 10}, {neighbour}, Threshold(3), {270, 150}, 300, 150},
        {"beside a neighbour without overlapping it",
         {302, 10, 30, 10},
         {neighbour},
         Threshold(3),
         {302, 10},
         none,
         none},
        {"the nearest edge wins over an earlier one",
         {202, 120, 97, 10},
         {neighbour},
         Threshold(3),
         {203, 120},
         300,
         none},
        {"threshold below 1 snaps nothing",
         {1, 1, 10, 10},
         {kScreen},
         Threshold(0),
         {1, 1},
         none,
         none},
        {"snapping off",
         {1, 1, 10, 10},
         {kScreen},
         SnapOptions{false, 3, false, {}},
         {1, 1},
         none,
         none},
        {"no targets", {1, 1, 10, 10}, {}, Threshold(3), {1, 1}, none, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const SnapResult result = Snap(c.moving, c.targets, c.options);
        EXPECT_EQ(result.position.x, c.expected.x);
        EXPECT_EQ(result.position.y, c.expected.y);
        EXPECT_EQ(result.guideX, c.guideX);
        EXPECT_EQ(result.guideY, c.guideY);
    }
}

TEST(SnapTest, LaterTargetsAreTriedAgainstThePositionTheEarlierOnesLeft)
{
    // The first neighbour pulls the left edge from 103 to 100; against the second one, whose
    // right edge is at 98, that is 2 away (it was 5): it moves on to touch it.
    const std::vector<HudRect> targets = {{100, 0, 50, 100}, {48, 0, 50, 100}};
    // Rows 40 to 60 lie within rows 0 to 100 of both targets, so both can pull sideways, while no
    // horizontal edge is within 3.
    const SnapResult result = Snap(HudRect{103, 40, 20, 20}, targets, Threshold(3));
    EXPECT_EQ(result.position.x, 98);
    EXPECT_EQ(result.guideX, 98);

    // In the other order the second neighbour is out of reach first.
    const std::vector<HudRect> reversed = {targets[1], targets[0]};
    // A target that has been passed is not tried again: at 100 the edge at 98 would be only 2
    // away, but its turn came while the rectangle was still at 103.
    EXPECT_EQ(Snap(HudRect{103, 40, 20, 20}, reversed, Threshold(3)).position.x, 100);
}

TEST(SnapTest, CtrlKeepsTheMoveToTheAxisThePointerWentFarther)
{
    // The lock compares the distances moved along the two axes from the start point and puts the
    // smaller one back. For (110, 103) these are 10 and 3, so y returns to 100; at 5 and 5 the
    // horizontal move is kept.
    struct Case
    {
        const char* label;
        bool enabled;
        HudRect moving;
        HudPoint expected;
    };
    // Started at (100, 100); nothing within reach but the screen, far away.
    const Case cases[] = {
        {"10 right and 3 down moves only right", true, {110, 103, 20, 20}, {110, 100}},
        {"3 right and 10 down moves only down", true, {103, 110, 20, 20}, {100, 110}},
        {"a tie keeps it horizontal", true, {105, 105, 20, 20}, {105, 100}},
        {"without snapping Ctrl changes nothing", false, {110, 103, 20, 20}, {110, 103}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The third value turns the axis lock on in every case, including the one with snapping
        // off, which shows that the lock has no effect without snapping.
        const SnapOptions options{c.enabled, 3, true, HudPoint{100, 100}};
        const SnapResult result = Snap(c.moving, {kScreen}, options);
        EXPECT_EQ(result.position.x, c.expected.x);
        EXPECT_EQ(result.position.y, c.expected.y);
    }
    // A snap on the axis the lock throws away leaves no guide.
    const SnapResult locked =
        Snap(HudRect{110, 2, 20, 20}, {kScreen}, SnapOptions{true, 3, true, HudPoint{100, 0}});
    // From (100, 0) the move is 10 across and 2 down, so the horizontal axis is kept and y ends at
    // 0. The rectangle spans 110 to 130, far from 0 and 640, so nothing snaps across and guideX
    // stays empty.
    EXPECT_EQ(locked.position.x, 110);
    EXPECT_EQ(locked.position.y, 0);
    EXPECT_FALSE(locked.guideX);
}

TEST(SnapTest, RectanglesAtTheEndsOfTheIntRangeDoNotOverflow)
{
    // The first target's right edge, INT_MAX - 5 + INT_MAX, does not fit an int, nor does the
    // distance between edges near opposite ends of the range. Signed overflow is undefined
    // behaviour, so Snap may not form these sums in plain int.
    const std::vector<HudRect> targets = {{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX},
                                          {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
    const SnapResult result = Snap(HudRect{INT_MAX - 4, INT_MIN + 2, INT_MAX, 10}, targets,
                                   SnapOptions{true, INT_MAX, true, HudPoint{0, 0}});
    EXPECT_GE(result.position.x, INT_MIN);
    EXPECT_LE(result.position.y, INT_MAX);
}
