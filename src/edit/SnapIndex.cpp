#include "edit/SnapIndex.h"

#include "hud/Constants.h"

#include <algorithm>

namespace
{
constexpr int kCell = 16;
constexpr int kColumns = (zorvex::kVirtualWidth + kCell - 1) / kCell;
constexpr int kRows = (zorvex::kVirtualHeight + kCell - 1) / kCell;
// Targets reaching more cells than this are tried at every step.
constexpr int64_t kWideCells = 64;
// How far the rectangle may go from where the pointer put it, through snaps to one target
// after another, before the targets near that place no longer stand for all of them.
constexpr int64_t kReach = 64;

// The cell holding `value` on an axis of `count` cells; places off the screen go to the
// nearest edge cell, which keeps every overlap an overlap of cells.
int64_t CellOf(int64_t value, int count)
{
    const int64_t cell = value >= 0 ? value / kCell : -1;
    return std::clamp<int64_t>(cell, 0, count - 1);
}
} // namespace

SnapIndex::Span SnapIndex::SpanOf(const HudRect& r)
{
    const int64_t x1 = int64_t{r.x} + r.width;
    const int64_t y1 = int64_t{r.y} + r.height;
    return Span{std::min<int64_t>(r.x, x1), std::min<int64_t>(r.y, y1), std::max<int64_t>(r.x, x1),
                std::max<int64_t>(r.y, y1)};
}

SnapIndex::SnapIndex(std::vector<HudRect> rects)
    : targets(std::move(rects)), cells(static_cast<size_t>(kColumns) * kRows)
{
    spans.reserve(targets.size());
    for (uint32_t i = 0; i < targets.size(); ++i)
    {
        const Span s = SpanOf(targets[i]);
        spans.push_back(s);
        const int64_t left = CellOf(s.x0, kColumns), right = CellOf(s.x1, kColumns);
        const int64_t top = CellOf(s.y0, kRows), bottom = CellOf(s.y1, kRows);
        if ((right - left + 1) * (bottom - top + 1) > kWideCells)
        {
            wide.push_back(i);
            continue;
        }
        for (int64_t row = top; row <= bottom; ++row)
            for (int64_t column = left; column <= right; ++column)
                cells[static_cast<size_t>(row * kColumns + column)].push_back(i);
    }
}

SnapResult SnapIndex::Snap(const HudRect& moving, const SnapOptions& options) const
{
    if (!options.enabled || options.threshold < 1)
        return ::Snap(moving, {}, options);
    // A target moves the rectangle only when one of its edges is within the threshold of the
    // rectangle's on one axis while they overlap on the other; the rectangle stays within
    // kReach of `moving` or the search starts again over every target.
    const int64_t margin = int64_t{options.threshold} + 2 + kReach;
    const Span m = SpanOf(moving);
    const Span area{m.x0 - margin, m.y0 - margin, m.x1 + margin, m.y1 + margin};
    found.clear();
    const auto consider = [&](uint32_t i)
    {
        const Span& s = spans[i];
        if (s.x0 <= area.x1 && s.x1 >= area.x0 && s.y0 <= area.y1 && s.y1 >= area.y0)
            found.push_back(i);
    };
    for (int64_t row = CellOf(area.y0, kRows); row <= CellOf(area.y1, kRows); ++row)
        for (int64_t column = CellOf(area.x0, kColumns); column <= CellOf(area.x1, kColumns);
             ++column)
            for (uint32_t i : cells[static_cast<size_t>(row * kColumns + column)])
                consider(i);
    for (uint32_t i : wide)
        consider(i);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    near.clear();
    for (uint32_t i : found)
        near.push_back(targets[i]);
    int64_t drift = 0;
    const SnapResult result = ::Snap(moving, near, options, drift);
    if (drift <= kReach)
        return result;
    return ::Snap(moving, targets, options);
}
