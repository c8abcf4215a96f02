#pragma once

#include "hud/HudRect.h"

#include <cstdint>
#include <vector>

// The bookkeeping of a view that keeps its last frame and draws again only where something
// changed: which view pixels an element may have touched, and the damaged part of the view.
// All rectangles here are in view pixels, top-left origin.

// A rectangle of the view holding every pixel that drawing over `area` (virtual pixels) may
// touch, whichever way its edges are rounded, clipped to the view; empty when none of it is
// on the view. An area without width or height still covers the pixels around its corner,
// where an outline of it shows as a line or a dot.
HudRect DrawnAreaInView(const HudRect& area, const HudSize& view);

// Whether the two rectangles share a pixel.
bool Overlaps(const HudRect& a, const HudRect& b);

// The damaged part of the view as a few rectangles: overlapping ones are merged, and past a
// handful everything becomes one rectangle, so that redrawing the damage costs a few passes
// over the elements at most.
class DamageRegion
{
public:
    static constexpr size_t kMaxRects = 8;

    // Adds a rectangle; an empty one adds nothing.
    void Add(const HudRect& rect);
    void Clear() { rects.clear(); }
    bool Empty() const { return rects.empty(); }
    const std::vector<HudRect>& Rects() const { return rects; }
    // The pixels covered (the rectangles do not overlap).
    int64_t Area() const;

private:
    std::vector<HudRect> rects;
};
