/*
 * Selects elements by comparing pixel ranges. Between makes a box from two drag corners, and
 * ItemsIn tests each drawable element against it with Touches or Encloses, both of which widen the
 * rectangles through Covered first.
 */
#include "edit/BoxSelect.h"

#include "hud/Hud.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The pixels a rectangle covers, as half-open ranges that cannot overflow.
struct Span
{
    int64_t left, top, right, bottom;
};

// A size below one counts as one pixel: x 10 with width 0 covers 10 up to, not including, 11.
Span Covered(const HudRect& r)
{
    return Span{r.x, r.y, int64_t{r.x} + std::max(r.width, 1),
                int64_t{r.y} + std::max(r.height, 1)};
}
} // namespace

namespace boxselect
{
HudRect Between(const HudPoint& from, const HudPoint& to)
{
    const int left = std::min(from.x, to.x);
    const int top = std::min(from.y, to.y);
    // Adding one counts both corners: a drag from x 7 to 3 gives left 3 and width 5, and a click
    // without movement gives width 1.
    return HudRect{left, top, ClampToInt(int64_t{std::max(from.x, to.x)} - left + 1),
                   ClampToInt(int64_t{std::max(from.y, to.y)} - top + 1)};
}

bool Touches(const HudRect& box, const HudRect& r)
{
    const Span b = Covered(box);
    const Span e = Covered(r);
    // Strict comparisons, because the ends are exclusive: a box covering 0 to 10 does not touch an
    // element starting at 10.
    return e.left < b.right && b.left < e.right && e.top < b.bottom && b.top < e.bottom;
}

bool Encloses(const HudRect& box, const HudRect& r)
{
    const Span b = Covered(box);
    const Span e = Covered(r);
    return e.left >= b.left && e.top >= b.top && e.right <= b.right && e.bottom <= b.bottom;
}

std::vector<IHudItem*> ItemsIn(const Hud& hud, const HudRect& box, bool enclosedOnly)
{
    std::vector<IHudItem*> found;
    for (const Hud::ItemPtr& item : hud.Items())
    {
        if (!item->IsDrawable())
            continue;
        const HudRect r = item->GetRect();
        if (enclosedOnly ? Encloses(box, r) : Touches(box, r))
            found.push_back(item.get());
    }
    return found;
}
} // namespace boxselect
