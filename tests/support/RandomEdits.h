#pragma once

#include "hud/HudItem.h"
#include "hud/IHudItem.h"

#include <functional>

// The edits of one element that seeded random tests of the document's followers mix with
// their own (removals, insertions, renames). Applies edit `kind`, 0 to 3, to `item`: a move
// anywhere near the screen, a resize (to nothing or less too), switching it on or off, or a new
// text size. `pick(low, high)` gives a random number from low to high.
inline void EditElement(IHudItem& item, int kind, const std::function<int(int, int)>& pick)
{
    switch (kind)
    {
    case 0:
        item.MoveTo(pick(-100, 700), pick(-100, 560));
        break;
    case 1:
        item.Resize(pick(-2, 80), pick(-2, 60));
        break;
    case 2:
        item.SetEnabled(!item.IsEnabled());
        break;
    default:
        if (auto* full = dynamic_cast<HudItem*>(&item))
            full->SetPointsize(pick(1, 40));
        break;
    }
}
