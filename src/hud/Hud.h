#pragma once

#include "hud/HudChange.h"
#include "hud/IHudItem.h"
#include "hud/ItemIndex.h"
#include "hud/Notifier.h"

#include <memory>
#include <vector>
#include <wx/string.h>

// The open HUD document: the ordered element list (file, drawing and inheritance order),
// the unsaved-changes mark and the file path. Owns its elements.
//
// Every change goes through an operation of the document or of one of its elements; each
// sets the modified mark and tells the observers. Observers connect to the public notifiers
// below; there are none by default, so the command line and the tests run the model alone.
class Hud
{
public:
    using ItemPtr = std::unique_ptr<IHudItem>;

    Hud() = default;
    virtual ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // An element joined the list at this index.
    Notifier<IHudItem&, size_t> itemInserted;
    // An element left the list from this index; it is still alive while observers hear it.
    Notifier<IHudItem&, size_t> itemRemoved;
    // An element took another place in the order (it stands at IndexOf now).
    Notifier<IHudItem&> itemMoved;
    // An element changed: what (HudChange bits) and the rectangle it showed before.
    Notifier<IHudItem&, uint32_t, const HudRect&> itemChanged;
    // The set of selected elements changed.
    Notifier<> selectionChanged;
    // The modified mark changed to this value.
    Notifier<bool> modifiedChanged;
    // The whole content was replaced (New, Open, a catalog's new document): observers forget
    // every element they knew.
    Notifier<> replaced;

    // While one lives, the content is being replaced: no notification but `replaced` (and
    // `modifiedChanged` when the mark ends up different) is sent, once, at its end.
    class Replacing
    {
    public:
        explicit Replacing(Hud& document);
        ~Replacing();
        Replacing(const Replacing&) = delete;
        Replacing& operator=(const Replacing&) = delete;

    private:
        Hud& hud;
        bool modifiedBefore;
    };

    // Deletes every element and the end comments; the modified mark stays. Observers hear
    // `replaced`.
    void Clear();
    IHudItem& Append(ItemPtr item);
    // Inserts at `index` (at the end when it is past the end).
    IHudItem& Insert(ItemPtr item, size_t index);
    // The inserted element, or none (and `item` is dropped) when the anchor is not in the list.
    IHudItem* InsertBefore(ItemPtr item, const IHudItem* before);
    IHudItem* InsertAfter(ItemPtr item, const IHudItem* after);
    // Takes the element out and hands it back; none when it is not in the list.
    ItemPtr Remove(const IHudItem* item);
    // Puts the element right after `after`, or first when `after` is null.
    bool MoveAfter(const IHudItem* item, const IHudItem* after);
    // Puts the given elements at the front, in the given order, followed by the others in
    // their current order. Elements not in the document and repeats are skipped.
    void MoveToFront(const std::vector<IHudItem*>& front);
    // Swaps the element with the one `offset` places away.
    bool MoveBy(const IHudItem* item, int offset);
    IHudItem* ItemBefore(const IHudItem* item) const;
    IHudItem* FindByName(const wxString& name) const;
    // Index in the list, or npos.
    size_t IndexOf(const IHudItem* item) const;
    static constexpr size_t npos = static_cast<size_t>(-1);
    // Last inheriter before `item` whose has mask holds `bit`; none for noinherit elements.
    IHudItem* FindInheritSource(const IHudItem* item, uint32_t bit) const;

    // Selection: exactly the given elements, one more or one less, or none. The current
    // element is the one selected last (the one the element list and the properties dialog
    // show); SetSelection makes `current` it, or the last of `selection` when it is none.
    void SetSelection(const std::vector<IHudItem*>& selection, IHudItem* current = nullptr);
    void Select(IHudItem& item, bool selected);
    void DeselectAll();
    // The selected elements in document order.
    std::vector<IHudItem*> Selection() const;
    // The element selected last that is still selected, or none.
    IHudItem* Current() const { return current; }
    // The element chosen first that is still selected (the one others line up with), else the
    // first selected one in document order; none without a selection. SetSelection takes the
    // first of its list when the one chosen first is not in it.
    IHudItem* Anchor() const;

    // The file name after its last slash or back-slash.
    wxString FileTitle() const;

    const std::vector<ItemPtr>& Items() const { return items; }
    std::vector<IHudItem*> ItemsCopy() const;
    size_t Count() const { return items.size(); }
    bool IsModified() const { return modified; }
    // True while a Replacing scope lives.
    bool IsReplacing() const { return replacing > 0; }
    void SetModified(bool value = true);
    // Comment lines after the last block of the file, written at its end. Set by the reader;
    // a change marks the document modified.
    const std::vector<wxString>& GetEndComments() const { return endComments; }
    void SetEndComments(std::vector<wxString> lines);
    const wxString& GetFileName() const { return fileName; }
    void SetFileName(const wxString& path) { fileName = path; }

    // Called by an element of this document after it changed: marks the document modified
    // and tells the observers.
    void ItemChanged(IHudItem& item, uint32_t what, const HudRect& oldRect);
    void ItemSelectionChanged();

private:
    bool Quiet() const { return IsReplacing(); }
    void Moved(IHudItem& item);
    // The index of the current list, built when a question needs it after a change.
    const ItemIndex& Index() const;
    bool Contains(const IHudItem* item) const { return Index().Position(item) != npos; }

    std::vector<ItemPtr> items;
    bool modified = false;
    std::vector<wxString> endComments;
    wxString fileName;
    int replacing = 0;
    IHudItem* current = nullptr;
    IHudItem* anchor = nullptr;
    mutable ItemIndex lookup;
};
