#include "edit/SnapIndex.h"

#include "edit/Snap.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{
void ExpectSame(const SnapResult& got, const SnapResult& want)
{
    EXPECT_EQ(got.position.x, want.position.x);
    EXPECT_EQ(got.position.y, want.position.y);
    EXPECT_EQ(got.guideX, want.guideX);
    EXPECT_EQ(got.guideY, want.guideY);
}

// Mostly small elements packed into a few clusters, where snaps follow one another, with
// empty, inverted, off-screen and screen-sized ones among them.
HudRect RandomRect(std::mt19937& random)
{
    const auto pick = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    switch (pick(0, 9))
    {
    case 0:
        return HudRect{pick(-2000, 2000), pick(-2000, 2000), pick(-50, 50), pick(-50, 50)};
    case 1:
        return HudRect{pick(-10, 10), pick(-10, 10), pick(300, 700), pick(300, 500)};
    case 2:
        return HudRect{pick(0, 640), pick(0, 480), 0, pick(0, 3)};
    default:
    {
        const int cluster = pick(0, 3);
        return HudRect{100 + 120 * cluster + pick(0, 60), 80 + 90 * cluster + pick(0, 60),
                       pick(1, 30), pick(1, 20)};
    }
    }
}
} // namespace

// Whatever the document, the grid gives what trying every target in order gives: position
// and both guides, with or without the axis lock.
TEST(SnapIndex, AgreesWithSnapOverEveryTarget)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int document = 0; document < 40; ++document)
    {
        std::vector<HudRect> targets(std::uniform_int_distribution<size_t>(0, 400)(random));
        for (HudRect& r : targets)
            r = RandomRect(random);
        const SnapIndex index(targets);
        for (int step = 0; step < 200; ++step)
        {
            const HudRect moving = RandomRect(random);
            SnapOptions options;
            options.threshold = std::uniform_int_distribution<int>(-1, 40)(random);
            options.axisLock = step % 5 == 0;
            options.start = HudPoint{moving.x + 7, moving.y - 3};
            ExpectSame(index.Snap(moving, options), Snap(moving, targets, options));
            if (HasFailure())
                return;
        }
    }
}

// A staircase of targets, each pulling the rectangle 3 pixels farther than the one before,
// takes it much farther than the targets near where it started: the far steps count too.
TEST(SnapIndex, FollowsAChainOfSnapsBeyondItsSearch)
{
    std::vector<HudRect> stairs;
    for (int i = 1; i <= 60; ++i)
        stairs.push_back(HudRect{3 * i, 100, 40, 20});
    const SnapIndex index(stairs);
    SnapOptions options;
    options.threshold = 3;
    const HudRect moving{0, 100, 10, 20};
    const SnapResult want = Snap(moving, stairs, options);
    ASSERT_EQ(want.position.x, 180);
    ExpectSame(index.Snap(moving, options), want);
}

TEST(SnapIndex, SnappingOffOrNothingToSnapToLeavesTheProposal)
{
    const SnapIndex none;
    SnapOptions options;
    ExpectSame(none.Snap(HudRect{5, 6, 7, 8}, options), SnapResult{HudPoint{5, 6}, {}, {}});
    const SnapIndex one({HudRect{10, 6, 7, 8}});
    options.enabled = false;
    ExpectSame(one.Snap(HudRect{9, 6, 7, 8}, options), SnapResult{HudPoint{9, 6}, {}, {}});
}
