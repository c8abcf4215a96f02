#include "hud/PropertyOrigin.h"

#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"

namespace
{
// The element's own flag for the bits whose value passes on while any source has it on.
bool OwnFlag(const IHudItem& item, uint32_t bit, bool& flag)
{
    const auto* hudItem = dynamic_cast<const HudItem*>(&item);
    if (!hudItem)
        return false;
    switch (bit)
    {
    case HIH_MONOSPACE:
        flag = hudItem->GetMonospace();
        return true;
    case HIH_FILL:
        flag = hudItem->GetFill();
        return true;
    case HIH_DOUBLEBAR:
        flag = hudItem->GetDoublebar();
        return true;
    default:
        return false;
    }
}
} // namespace

PropertyOrigin FindPropertyOrigin(const IHudItem& item, uint32_t bit)
{
    PropertyOrigin origin;
    bool flag = false;
    const bool isFlag = OwnFlag(item, bit, flag);
    if (isFlag ? flag : (item.GetHas() & bit) != 0)
    {
        origin.own = true;
        return origin;
    }
    const Hud* hud = item.GetHud();
    if (!hud)
        return origin;
    const IHudItem* source = hud->FindInheritSource(&item, bit);
    // A flag is on when the element or any of its sources has it on: the first one that has.
    while (isFlag && source && OwnFlag(*source, bit, flag) && !flag)
        source = hud->FindInheritSource(source, bit);
    if (!source)
        return origin;
    origin.source = source;
    origin.block = hud->IndexOf(source) + 1;
    return origin;
}

wxString DescribePropertyOrigin(const IHudItem& item, uint32_t bit)
{
    const PropertyOrigin origin = FindPropertyOrigin(item, bit);
    if (origin.own)
        return wxString();
    if (!origin.source)
        return "not set: the game's default";
    return wxString::Format("from %s (block %zu)", origin.source->GetName(), origin.block);
}
