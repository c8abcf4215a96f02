#include "edit/Snap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
// One axis: the moving span [pos, pos + size) against the target's [start, start + length).
// Returns whether it snapped, and then the new position and the target's edge it went to.
bool SnapAxis(int64_t& pos, int64_t size, int64_t start, int64_t length, int threshold,
              int64_t& edge)
{
    const int64_t end = start + length;
    const int64_t distances[] = {
        std::llabs(pos - start),              // left edges aligned
        std::llabs(pos - (end - 1)),          // just after the target
        std::llabs((pos + size) - end),       // right edges aligned
        std::llabs((pos + size - 1) - start), // just before the target
    };
    int64_t best = int64_t{threshold} + 1;
    int choice = -1;
    for (int i = 0; i < 4; ++i)
        if (distances[i] < best)
        {
            best = distances[i];
            choice = i;
        }
    switch (choice)
    {
    case 0:
        pos = start;
        edge = start;
        return true;
    case 1:
        pos = end;
        edge = end;
        return true;
    case 2:
        pos = end - size;
        edge = end;
        return true;
    case 3:
        pos = start - size;
        edge = start;
        return true;
    default:
        return false;
    }
}
} // namespace

SnapResult Snap(const HudRect& moving, const std::vector<HudRect>& targets,
                const SnapOptions& options)
{
    int64_t drift = 0;
    return Snap(moving, targets, options, drift);
}

SnapResult Snap(const HudRect& moving, const std::vector<HudRect>& targets,
                const SnapOptions& options, int64_t& drift)
{
    drift = 0;
    SnapResult result{HudPoint{moving.x, moving.y}, std::nullopt, std::nullopt};
    if (!options.enabled || options.threshold < 1)
        return result;

    int64_t x = moving.x;
    int64_t y = moving.y;
    const int64_t w = moving.width;
    const int64_t h = moving.height;
    for (const HudRect& c : targets)
    {
        // Both overlaps are decided before this target moves anything.
        const bool vertical = y + h - 1 > c.y && y < int64_t{c.y} + c.height - 1;
        const bool horizontal = x + w - 1 > c.x && x < int64_t{c.x} + c.width - 1;
        int64_t edge = 0;
        if (vertical && SnapAxis(x, w, c.x, c.width, options.threshold, edge))
            result.guideX = ClampToInt(edge);
        if (horizontal && SnapAxis(y, h, c.y, c.height, options.threshold, edge))
            result.guideY = ClampToInt(edge);
        drift = std::max<int64_t>({drift, std::llabs(x - moving.x), std::llabs(y - moving.y)});
    }

    if (options.axisLock)
    {
        if (std::llabs(x - options.start.x) < std::llabs(y - options.start.y))
        {
            x = options.start.x;
            result.guideX.reset();
        }
        else
        {
            y = options.start.y;
            result.guideY.reset();
        }
    }
    result.position = HudPoint{ClampToInt(x), ClampToInt(y)};
    return result;
}
