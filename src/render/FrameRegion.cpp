/*
 * Works out which view pixels a drawing on the virtual screen may touch, and gathers such areas
 * into a short list of damage. DrawnAreaInView sends both axes through ViewSpan, which rounds
 * outwards and clips, so the result may be too large but stays within the view. DamageRegion::Add
 * merges until the stored rectangles are apart, and Area relies on that to count no pixel twice.
 */
#include "render/FrameRegion.h"

#include "hud/Constants.h"

#include <algorithm>
#include <cmath>

namespace
{
// Outlines sit on the centres of the outermost pixels and quads may round either way: a
// margin of two pixels around the exact mapping holds whatever a rasteriser touches.
constexpr int64_t kMargin = 2;

// [low, high) of view pixels around the virtual span [from, to), clipped to [0, extent).
void ViewSpan(int64_t from, int64_t to, int virtualExtent, int extent, int64_t& low, int64_t& high)
{
    // With a factor of 1.5 the span [3, 5) maps to 4.5 and 7.5, is rounded out to 4 and 8, and
    // becomes [2, 10) with the margin.
    const double factor = extent / static_cast<double>(virtualExtent);
    const double first = std::floor(static_cast<double>(from) * factor) - kMargin;
    const double last = std::ceil(static_cast<double>(to) * factor) + kMargin;
    // Clamped while still a double, so the casts fit; a span wholly off the view ends with low
    // equal to high.
    low = static_cast<int64_t>(std::clamp<double>(first, 0, extent));
    high = static_cast<int64_t>(std::clamp<double>(last, 0, extent));
}

HudRect Bounds(const HudRect& a, const HudRect& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return HudRect{left, top, right - left, bottom - top};
}
} // namespace

HudRect DrawnAreaInView(const HudRect& area, const HudSize& view)
{
    if (view.width <= 0 || view.height <= 0)
        return HudRect{};
    // A negative width swaps the edges: x 10 with width -4 spans 6 to 10. The sums are 64-bit so
    // that they cannot overflow.
    const int64_t x0 = std::min<int64_t>(area.x, int64_t{area.x} + area.width);
    const int64_t x1 = std::max<int64_t>(area.x, int64_t{area.x} + area.width);
    const int64_t y0 = std::min<int64_t>(area.y, int64_t{area.y} + area.height);
    const int64_t y1 = std::max<int64_t>(area.y, int64_t{area.y} + area.height);
    int64_t left = 0, right = 0, top = 0, bottom = 0;
    ViewSpan(x0, x1, zorvex::kVirtualWidth, view.width, left, right);
    ViewSpan(y0, y1, zorvex::kVirtualHeight, view.height, top, bottom);
    if (right <= left || bottom <= top)
        return HudRect{};
    return HudRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)};
}

bool Overlaps(const HudRect& a, const HudRect& b)
{
    // Edges that only touch do not count: [0, 4) and [4, 8) share no pixel.
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 &&
           int64_t{a.x} < int64_t{b.x} + b.width && int64_t{b.x} < int64_t{a.x} + a.width &&
           int64_t{a.y} < int64_t{b.y} + b.height && int64_t{b.y} < int64_t{a.y} + a.height;
}

void DamageRegion::Add(const HudRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Swallows every rectangle the growing one overlaps, until it overlaps none.
    HudRect merged = rect;
    // One pass is not enough, as growing can reach a rectangle already passed over.
    for (bool grew = true; grew;)
    {
        grew = false;
        for (auto it = rects.begin(); it != rects.end();)
            if (Overlaps(*it, merged))
            {
                merged = Bounds(merged, *it);
                it = rects.erase(it);
                grew = true;
            }
            else
                ++it;
    }
    rects.push_back(merged);
    // The ninth rectangle collapses the list into one around them all, undamaged gaps included.
    if (rects.size() > kMaxRects)
    {
        HudRect all = rects.front();
        for (const HudRect& r : rects)
            all = Bounds(all, r);
        rects.assign(1, all);
    }
}

int64_t DamageRegion::Area() const
{
    int64_t area = 0;
    for (const HudRect& r : rects)
        area += int64_t{r.width} * r.height;
    return area;
}
