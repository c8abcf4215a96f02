/*
 * Finds the element under a point in one pass over the document's items, remembering the first hit
 * and whether a selected one has gone by.
 */
#include "edit/Pick.h"

#include "hud/Hud.h"

#include <cstdint>

namespace
{
bool Contains(const HudRect& r, const HudPoint& p)
{
    // Right and bottom edges are exclusive: x 10 with width 5 holds 10 to 14. The 64-bit sums
    // cannot overflow.
    return p.x >= r.x && p.y >= r.y && int64_t{p.x} < int64_t{r.x} + r.width &&
           int64_t{p.y} < int64_t{r.y} + r.height;
}
} // namespace

IHudItem* Pick(const Hud& hud, const HudPoint& point, bool cycle,
               const std::function<bool(const IHudItem&)>& shown)
{
    IHudItem* first = nullptr;
    bool selectedMet = false;
    for (const Hud::ItemPtr& item : hud.Items())
    {
        if (!item->IsDrawable() || !Contains(item->GetRect(), point) || (shown && !shown(*item)))
            continue;
        if (!first)
            first = item.get();
        if (item->IsSelected())
        {
            if (!cycle)
                return item.get();
            selectedMet = true;
        }
        else if (selectedMet)
            return item.get();
    }
    return first;
}
