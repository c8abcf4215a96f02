#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class IHudItem;

// Where each element of a document stands and which inheriters state which property, built
// from the element list in one pass and kept until the list or a has mask changes. Turns the
// position and inheritance questions every effective value asks into look-ups, so drawing a
// frame stays linear in the element count.
class ItemIndex
{
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    template <typename Items> void Build(const Items& items)
    {
        Reset();
        positions.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            Add(*items[i], i);
        built = true;
    }
    void Invalidate() { built = false; }
    bool IsBuilt() const { return built; }

    // The element's place in the list, or npos.
    size_t Position(const IHudItem* item) const;
    // The inheriter that stands last before `position` and states any of `bits` (npos:
    // before the end of the list), as its place, or npos when there is none.
    size_t LastInheriterBefore(size_t position, uint32_t bits) const;

private:
    void Reset();
    void Add(const IHudItem& item, size_t position);

    bool built = false;
    std::unordered_map<const IHudItem*, size_t> positions;
    // Per has-mask bit, the places of the inheriters that state it, ascending.
    std::vector<size_t> inheriters[32];
};
