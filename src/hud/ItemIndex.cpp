/*
 * Finds an element's place by its address, and the nearest earlier inheriter of a property by
 * binary search in per-bit lists of places.
 */
#include "hud/ItemIndex.h"

#include "hud/ElementOptions.h"
#include "hud/IHudItem.h"

#include <algorithm>

void ItemIndex::Reset()
{
    positions.clear();
    for (std::vector<size_t>& places : inheriters)
        places.clear();
}

void ItemIndex::Add(const IHudItem& item, size_t position)
{
    positions.emplace(&item, position);
    if (!item.HasOption(HIO_INHERITER))
        return;
    const uint32_t has = item.GetHas();
    // Build adds elements in list order, which keeps these lists ascending as the binary search
    // needs.
    for (unsigned bit = 0; bit < 32; ++bit)
        if (has & (uint32_t{1} << bit))
            inheriters[bit].push_back(position);
}

size_t ItemIndex::Position(const IHudItem* item) const
{
    const auto found = positions.find(item);
    return found == positions.end() ? npos : found->second;
}

size_t ItemIndex::LastInheriterBefore(size_t position, uint32_t bits) const
{
    size_t last = npos;
    for (unsigned bit = 0; bit < 32; ++bit)
    {
        if (!(bits & (uint32_t{1} << bit)))
            continue;
        const std::vector<size_t>& places = inheriters[bit];
        // With places 2, 5, 9 and position 5 this points at 5, so the one before it, 2, is taken;
        // npos, the largest value, gives 9.
        const auto after = std::lower_bound(places.begin(), places.end(), position);
        if (after == places.begin())
            continue;
        const size_t found = *(after - 1);
        if (last == npos || found > last)
            last = found;
    }
    return last;
}
