#include "hud/Hud.h"

#include "hud/HudListener.h"

#include <algorithm>
#include <unordered_set>

namespace
{
using Items = std::vector<IHudItem*>;

Items::const_iterator Find(const Items& items, const IHudItem* item)
{
    return std::find(items.begin(), items.end(), item);
}
} // namespace

Hud::~Hud()
{
    Clear();
}

void Hud::Clear()
{
    for (IHudItem* item : items)
        delete item;
    items.clear();
}

void Hud::SetModified(bool value)
{
    if (modified == value)
        return;
    modified = value;
    GetHudListener().ModifiedChanged(*this);
}

void Hud::Append(IHudItem* item)
{
    item->SetHud(this);
    SetModified();
    items.push_back(item);
}

bool Hud::InsertBefore(IHudItem* item, const IHudItem* before)
{
    const auto at = Find(items, before);
    if (at == items.end())
        return false;
    item->SetHud(this);
    items.insert(at, item);
    SetModified();
    return true;
}

bool Hud::InsertAfter(IHudItem* item, const IHudItem* after)
{
    const auto at = Find(items, after);
    if (at == items.end())
        return false;
    item->SetHud(this);
    items.insert(at + 1, item);
    SetModified();
    return true;
}

bool Hud::Remove(IHudItem* item)
{
    const auto at = Find(items, item);
    if (at == items.end())
        return false;
    items.erase(at);
    delete item;
    return true;
}

bool Hud::MoveAfter(IHudItem* item, const IHudItem* after)
{
    const auto at = Find(items, item);
    if (at == items.end() || (after && Find(items, after) == items.end()))
        return false;
    if (item == after)
        return true;
    items.erase(at);
    if (!after)
        items.insert(items.begin(), item);
    else
        items.insert(Find(items, after) + 1, item);
    return true;
}

void Hud::MoveToFront(const std::vector<IHudItem*>& front)
{
    const std::unordered_set<const IHudItem*> present(items.begin(), items.end());
    std::unordered_set<const IHudItem*> moved;
    std::vector<IHudItem*> order;
    order.reserve(items.size());
    for (IHudItem* item : front)
        if (present.count(item) && moved.insert(item).second)
            order.push_back(item);
    for (IHudItem* item : items)
        if (!moved.count(item))
            order.push_back(item);
    items.swap(order);
}

bool Hud::MoveBy(IHudItem* item, int offset)
{
    const auto at = Find(items, item);
    if (at == items.end())
        return false;
    const long index = at - items.cbegin();
    const long target = index + offset;
    if (target < 0 || target >= static_cast<long>(items.size()))
        return false;
    std::swap(items[static_cast<size_t>(index)], items[static_cast<size_t>(target)]);
    SetModified();
    return true;
}

IHudItem* Hud::ItemBefore(const IHudItem* item) const
{
    const auto at = Find(items, item);
    if (at == items.end() || at == items.begin())
        return nullptr;
    return *(at - 1);
}

IHudItem* Hud::FindByName(const wxString& name) const
{
    for (IHudItem* item : items)
        if (item->GetName().IsSameAs(name, false))
            return item;
    return nullptr;
}

IHudItem* Hud::FindInheritSource(const IHudItem* item, uint32_t bit) const
{
    if (item->HasOption(HIO_NOINHERIT))
        return nullptr;
    // Only elements before `item` pass properties on; an element outside the list sees all.
    const auto end = Find(items, item);
    IHudItem* source = nullptr;
    for (auto it = items.begin(); it != end; ++it)
        if ((*it)->HasOption(HIO_INHERITER) && ((*it)->GetHas() & bit))
            source = *it;
    return source;
}

void Hud::DeselectAll()
{
    for (IHudItem* item : items)
        item->SetSelected(false);
}

wxString Hud::FileTitle() const
{
    const size_t slash = fileName.find_last_of("/\\");
    return slash == wxString::npos ? fileName : fileName.substr(slash + 1);
}
