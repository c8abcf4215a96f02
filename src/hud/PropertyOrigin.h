#pragma once

#include <cstdint>
#include <wx/string.h>

class IHudItem;

// Where the value an element shows for a property comes from, when it does not state the
// property itself: the inheriter that gives it, or nothing (the game uses its own default).
struct PropertyOrigin
{
    // The element that states the value the element shows; none when the game's default
    // applies or the element states the value itself.
    const IHudItem* source = nullptr;
    // The source's 1-based block number in its document; 0 without a source.
    size_t block = 0;
    // The element states the property itself.
    bool own = false;
};

// The origin of the value of the has-mask property `bit`. Flags that are on when any source
// has them on (monospace, fill, double bar) come from the nearest source that has them on.
PropertyOrigin FindPropertyOrigin(const IHudItem& item, uint32_t bit);

// The origin as the properties dialog says it: empty for an own value, "from NAME (block N)",
// or "not set: the game's default".
wxString DescribePropertyOrigin(const IHudItem& item, uint32_t bit);
