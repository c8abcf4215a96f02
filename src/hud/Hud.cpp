/*
 * Keeps the ordered element list and, alongside it, the modified mark, the selection and a lazily
 * built index that answers position and inheritance questions. List edits follow one path: the
 * list changes, the index is dropped, the mark is set, and then observers are told unless a
 * replacement is running. Current and anchor are raw pointers into the list, so removal and
 * clearing must reset them. Selection changes take a separate route that leaves the modified mark
 * alone.
 */
#include "hud/Hud.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace
{
using Items = std::vector<Hud::ItemPtr>;

Items::const_iterator Find(const Items& items, const IHudItem* item)
{
    return std::find_if(items.begin(), items.end(),
                        [item](const Hud::ItemPtr& own) { return own.get() == item; });
}

// The element's place from the index when it is built, else by a search: an operation that
// changes the list would otherwise rebuild the whole index for one answer, and a loop of
// such operations (the reader dropping unused elements) would grow with the square.
size_t PlaceOf(const Items& items, const ItemIndex& index, const IHudItem* item)
{
    if (index.IsBuilt())
        return index.Position(item);
    const auto at = Find(items, item);
    return at == items.end() ? Hud::npos : static_cast<size_t>(at - items.begin());
}
} // namespace

Hud::Replacing::Replacing(Hud& document) : hud(document), modifiedBefore(document.modified)
{
    ++hud.replacing;
}

Hud::Replacing::~Replacing()
{
    // The count drops before the notifiers run, so observers are called with the document no
    // longer quiet. With two nested scopes the inner end takes it from 2 to 1 and returns; the
    // outer end reaches 0 and reports.
    if (--hud.replacing > 0)
        return;
    hud.replaced();
    if (hud.modified != modifiedBefore)
        hud.modifiedChanged(hud.modified);
}

Hud::~Hud()
{
    // Elements may ask the document questions while they go; they go before it.
    items.clear();
}

void Hud::Clear()
{
    // Observers must forget every element they knew: emptying is a replacement, told once
    // when the outermost replacement ends.
    Replacing emptying(*this);
    // Both may point at elements about to be deleted, so they are reset before the list is
    // emptied.
    current = nullptr;
    anchor = nullptr;
    items.clear();
    lookup.Invalidate();
    endComments.clear();
}

void Hud::SetEndComments(std::vector<wxString> lines)
{
    if (lines == endComments)
        return;
    endComments = std::move(lines);
    SetModified();
}

void Hud::SetModified(bool value)
{
    if (modified == value)
        return;
    modified = value;
    // While quiet the change goes untold here; the outermost Replacing compares the mark at its
    // end, so a switch there and back sends nothing.
    if (!Quiet())
        modifiedChanged(modified);
}

IHudItem& Hud::Append(ItemPtr item)
{
    return Insert(std::move(item), items.size());
}

IHudItem& Hud::Insert(ItemPtr item, size_t index)
{
    index = std::min(index, items.size());
    IHudItem& inserted = *item;
    inserted.SetHud(this);
    items.insert(items.begin() + static_cast<long>(index), std::move(item));
    lookup.Invalidate();
    SetModified();
    if (!Quiet())
        itemInserted(inserted, index);
    return inserted;
}

IHudItem* Hud::InsertBefore(ItemPtr item, const IHudItem* before)
{
    const size_t at = PlaceOf(items, lookup, before);
    if (at == npos)
        return nullptr;
    return &Insert(std::move(item), at);
}

IHudItem* Hud::InsertAfter(ItemPtr item, const IHudItem* after)
{
    const size_t at = PlaceOf(items, lookup, after);
    if (at == npos)
        return nullptr;
    return &Insert(std::move(item), at + 1);
}

Hud::ItemPtr Hud::Remove(const IHudItem* item)
{
    const size_t index = PlaceOf(items, lookup, item);
    if (index == npos)
        return nullptr;
    // Taken out of its slot before the erase, which would otherwise destroy the element that
    // observers and the caller still need.
    ItemPtr removed = std::move(items[index]);
    items.erase(items.begin() + static_cast<long>(index));
    lookup.Invalidate();
    const bool wasSelected = removed->IsSelected();
    // A removed element is selected no more; it comes back unselected.
    removed->selected = false;
    if (current == removed.get())
        current = nullptr;
    if (anchor == removed.get())
        anchor = nullptr;
    SetModified();
    if (!Quiet())
    {
        itemRemoved(*removed, index);
        if (wasSelected)
            selectionChanged();
    }
    // Outside the document the element answers no inheritance questions and tells no one.
    removed->SetHud(nullptr);
    return removed;
}

void Hud::Moved(IHudItem& item)
{
    // Dropped before observers hear of the move, so that a position they ask for comes from the
    // new order.
    lookup.Invalidate();
    SetModified();
    if (!Quiet())
        itemMoved(item);
}

bool Hud::MoveAfter(const IHudItem* item, const IHudItem* after)
{
    const auto at = Find(items, item);
    if (at == items.end() || (after && Find(items, after) == items.end()))
        return false;
    // Past this point the element is erased and `after` searched for again, so an element placed
    // after itself has to stop here; it counts as success without a change.
    if (item == after)
        return true;
    ItemPtr moving = std::move(items[static_cast<size_t>(at - items.begin())]);
    items.erase(at);
    // The erase shifts places, so `after` is looked up anew. Moving A after C in A B C leaves B C,
    // finds C at 1 and inserts at 2, giving B C A.
    const auto place = after ? Find(items, after) + 1 : items.cbegin();
    IHudItem& moved = **items.insert(place, std::move(moving));
    Moved(moved);
    return true;
}

void Hud::MoveToFront(const std::vector<IHudItem*>& front)
{
    std::unordered_set<const IHudItem*> present;
    for (const ItemPtr& item : items)
        present.insert(item.get());
    std::unordered_set<const IHudItem*> moved;
    std::vector<IHudItem*> chosen;
    for (IHudItem* item : front)
        if (present.count(item) && moved.insert(item).second)
            chosen.push_back(item);
    if (chosen.empty())
        return;

    std::vector<ItemPtr> order;
    order.reserve(items.size());
    // Reserves one empty slot at the front per chosen element, to be filled by rank below. For A B
    // C D with front C, A, two slots take C and A, then B and D are appended: C A B D.
    for (ItemPtr& item : items)
        if (moved.count(item.get()))
            order.push_back(nullptr);
    // The chosen elements keep their given order; the rest follow in their current order.
    std::unordered_map<const IHudItem*, size_t> frontIndex;
    for (size_t i = 0; i < chosen.size(); ++i)
        frontIndex[chosen[i]] = i;
    for (ItemPtr& item : items)
    {
        const auto found = frontIndex.find(item.get());
        if (found != frontIndex.end())
            order[found->second] = std::move(item);
        else
            order.push_back(std::move(item));
    }
    items.swap(order);
    // Runs after the swap, so IndexOf is right for observers; each chosen element is reported,
    // including one that kept its place.
    for (IHudItem* item : chosen)
        Moved(*item);
}

bool Hud::MoveBy(const IHudItem* item, int offset)
{
    const auto at = Find(items, item);
    if (at == items.end())
        return false;
    const long index = at - items.cbegin();
    const long target = index + offset;
    if (target < 0 || target >= static_cast<long>(items.size()))
        return false;
    std::swap(items[static_cast<size_t>(index)], items[static_cast<size_t>(target)]);
    Moved(*items[static_cast<size_t>(target)]);
    // Swapping neighbours reads as one element moving, so one report is enough; at a larger
    // distance both elements changed place relative to those between them.
    if (offset != 1 && offset != -1)
        Moved(*items[static_cast<size_t>(index)]);
    return true;
}

IHudItem* Hud::ItemBefore(const IHudItem* item) const
{
    const auto at = Find(items, item);
    if (at == items.end() || at == items.begin())
        return nullptr;
    return (at - 1)->get();
}

IHudItem* Hud::FindByName(const wxString& name) const
{
    for (const ItemPtr& item : items)
        if (item->GetName().IsSameAs(name, false))
            return item.get();
    return nullptr;
}

const ItemIndex& Hud::Index() const
{
    // Built on the first question after a change, so several changes in a row cost one build.
    if (!lookup.IsBuilt())
        lookup.Build(items);
    return lookup;
}

size_t Hud::IndexOf(const IHudItem* item) const
{
    return Index().Position(item);
}

IHudItem* Hud::FindInheritSource(const IHudItem* item, uint32_t bit) const
{
    if (item->HasOption(HIO_NOINHERIT))
        return nullptr;
    // Only elements before `item` pass properties on; an element outside the list sees all.
    const size_t source = Index().LastInheriterBefore(IndexOf(item), bit);
    return source == npos ? nullptr : items[source].get();
}

void Hud::SetSelection(const std::vector<IHudItem*>& selection, IHudItem* chosen)
{
    std::unordered_set<const IHudItem*> wanted;
    IHudItem* last = nullptr;
    for (IHudItem* item : selection)
        if (Contains(item))
        {
            wanted.insert(item);
            last = item;
        }
    bool changed = false;
    for (const ItemPtr& item : items)
    {
        const bool selected = wanted.count(item.get()) != 0;
        if (item->IsSelected() != selected)
        {
            item->selected = selected;
            changed = true;
        }
    }
    // An anchor that is still wanted survives, so extending a selection keeps its reference
    // element.
    if (!anchor || !wanted.count(anchor))
    {
        const auto first = std::find_if(selection.begin(), selection.end(),
                                        [&wanted](IHudItem* item) { return wanted.count(item); });
        anchor = first == selection.end() ? nullptr : *first;
    }
    // A `chosen` outside the wanted set is ignored in favour of the last listed element of the
    // document; an empty selection leaves none.
    IHudItem* newCurrent = chosen && wanted.count(chosen) ? chosen : last;
    // A different current element is announced even when the selected set is the same.
    changed = changed || newCurrent != current;
    current = newCurrent;
    if (changed && !Quiet())
        selectionChanged();
}

void Hud::Select(IHudItem& item, bool selected)
{
    if (!Contains(&item))
        return;
    // Deselecting the current element leaves none current, while deselecting another keeps it.
    IHudItem* newCurrent = selected ? &item : (current == &item ? nullptr : current);
    if (item.IsSelected() == selected && newCurrent == current)
        return;
    if (selected && (!anchor || !anchor->IsSelected()))
        anchor = &item;
    item.selected = selected;
    current = newCurrent;
    ItemSelectionChanged();
}

void Hud::DeselectAll()
{
    SetSelection({});
}

IHudItem* Hud::Anchor() const
{
    // Select does not reset the pointer when it deselects, so it may name an unselected element;
    // the scan then supplies a replacement without storing it.
    if (anchor && anchor->IsSelected())
        return anchor;
    for (const ItemPtr& item : items)
        if (item->IsSelected())
            return item.get();
    return nullptr;
}

std::vector<IHudItem*> Hud::Selection() const
{
    std::vector<IHudItem*> selection;
    for (const ItemPtr& item : items)
        if (item->IsSelected())
            selection.push_back(item.get());
    return selection;
}

std::vector<IHudItem*> Hud::ItemsCopy() const
{
    std::vector<IHudItem*> copy;
    copy.reserve(items.size());
    for (const ItemPtr& item : items)
        copy.push_back(item.get());
    return copy;
}

void Hud::ItemChanged(IHudItem& item, uint32_t what, const HudRect& oldRect)
{
    // What an element states decides what it passes on.
    if (what & HC_HAS)
        lookup.Invalidate();
    SetModified();
    if (!Quiet())
        itemChanged(item, what, oldRect);
}

void Hud::ItemSelectionChanged()
{
    if (!Quiet())
        selectionChanged();
}

wxString Hud::FileTitle() const
{
    // Without a separator the name is returned whole; `dir/sub\main.hud` gives `main.hud`.
    const size_t slash = fileName.find_last_of("/\\");
    return slash == wxString::npos ? fileName : fileName.substr(slash + 1);
}
