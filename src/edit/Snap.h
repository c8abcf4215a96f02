#pragma once

#include "hud/HudRect.h"

#include <cstdint>
#include <optional>
#include <vector>

struct SnapOptions
{
    bool enabled = true;
    // Virtual pixels; below 1 nothing snaps.
    int threshold = 3;
    // Ctrl held: the move keeps to the axis along which the pointer went farther from `start`.
    bool axisLock = false;
    HudPoint start;
};

struct SnapResult
{
    HudPoint position;
    // The edges the rectangle was put against, as lines between virtual pixels: a vertical
    // line at x = guideX, a horizontal one at y = guideY; none on an axis that did not snap.
    std::optional<int> guideX;
    std::optional<int> guideY;
};

// Where a dragged rectangle goes: `moving` is its rectangle at the position the pointer
// proposes. It is tried against each of `targets` in order (the neighbours, with the screen
// in the dragged element's own place), each against the position the ones before left:
// against a target that it overlaps vertically, its left or right edge snaps to the target's
// left or right edge (aligned or touching) when that is within the threshold, the nearest
// wins and a tie goes to the first of left-aligned, touching on the right, right-aligned,
// touching on the left; the same vertically for a target it overlaps horizontally. With
// snapping off nothing changes, the axis lock included.
SnapResult Snap(const HudRect& moving, const std::vector<HudRect>& targets,
                const SnapOptions& options);
// The same, also telling how far the rectangle went from `moving` on either axis, at most,
// while it was tried against the targets (before the axis lock).
SnapResult Snap(const HudRect& moving, const std::vector<HudRect>& targets,
                const SnapOptions& options, int64_t& drift);
