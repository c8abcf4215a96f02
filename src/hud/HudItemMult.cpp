/*
 * Widens an element's base rectangle to cover all its copies, using the counts from its catalog
 * entry. GetRect computes this on each call, so the stored rectangle stays that of a single copy.
 */
#include "hud/HudItemMult.h"

#include "hud/ElementSpec.h"

#include <wx/wxcrt.h>

namespace
{
// The copies stand 4 virtual pixels apart.
int Multiplied(int size, int count)
{
    // Three copies of 32 take (32 + 4) * 3 - 4 = 104, with no gap after the last; the 64-bit
    // product cannot overflow before the clamp.
    return ClampToInt((int64_t{size} + 4) * count - 4);
}
} // namespace

HudItemMult::HudItemMult(const ElementSpec& spec)
    : HudItem(spec), multwidth(spec.multwidth), multheight(spec.multheight)
{
}

HudRect HudItemMult::GetRect() const
{
    HudRect rect = IHudItem::GetRect();
    if (!HasOption(HIO_MULTDEPENDALIGN))
    {
        rect.width = Multiplied(rect.width, multwidth);
        rect.height = Multiplied(rect.height, multheight);
    }
    else if (wxToupper(textalign) == 'C')
    {
        // Centred on its position, running sideways.
        rect.width = Multiplied(rect.width, multwidth);
        rect.x = ClampToInt(int64_t{rect.x} - rect.width / 2);
        rect.y = ClampToInt(int64_t{rect.y} - rect.height / 2);
    }
    else
        rect.height = Multiplied(rect.height, multheight);
    return rect;
}
