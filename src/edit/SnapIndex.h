#pragma once

#include "edit/Snap.h"
#include "hud/HudRect.h"

#include <cstdint>
#include <vector>

// The targets of a drag, laid on a grid over the virtual screen, so that a step of the drag
// tries only the ones near the dragged rectangle instead of every element of the document.
// Gives exactly what Snap over all of them gives: a target farther than the threshold from
// every place the rectangle passes cannot move it, and when the rectangle wanders farther
// than the grid search reaches, every target is tried.
class SnapIndex
{
public:
    SnapIndex() : SnapIndex(std::vector<HudRect>{}) {}
    // The targets in their order, as Snap takes them.
    explicit SnapIndex(std::vector<HudRect> targets);

    SnapResult Snap(const HudRect& moving, const SnapOptions& options) const;

private:
    struct Span
    {
        int64_t x0, y0, x1, y1; // both edges included, whatever the signs of the sizes
    };
    static Span SpanOf(const HudRect& r);

    std::vector<HudRect> targets;
    std::vector<Span> spans;
    // Per grid cell, row by row, the targets reaching it, ascending; targets spanning many
    // cells are in `wide` instead.
    std::vector<std::vector<uint32_t>> cells;
    std::vector<uint32_t> wide;
    // Kept to spare allocations at every step.
    mutable std::vector<uint32_t> found;
    mutable std::vector<HudRect> near;
};
