#pragma once

#include "hud/IHudItem.h"

#include <vector>
#include <wx/string.h>

// The open HUD document: the ordered element list (file, drawing and inheritance order),
// the unsaved-changes mark and the file path. Owns its elements.
class Hud
{
public:
    Hud() = default;
    virtual ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Deletes every element; the modified mark stays.
    void Clear();
    void Append(IHudItem* item);
    bool InsertBefore(IHudItem* item, const IHudItem* before);
    bool InsertAfter(IHudItem* item, const IHudItem* after);
    // Deletes the element and removes it; the modified mark stays.
    bool Remove(IHudItem* item);
    // Puts the element right after `after`, or first when `after` is null; mark untouched.
    bool MoveAfter(IHudItem* item, const IHudItem* after);
    // Puts the given elements at the front, in the given order, followed by the others in
    // their current order. Elements not in the document and repeats are skipped; the modified
    // mark is untouched.
    void MoveToFront(const std::vector<IHudItem*>& front);
    // Swaps the element with the one `offset` places away.
    bool MoveBy(IHudItem* item, int offset);
    IHudItem* ItemBefore(const IHudItem* item) const;
    IHudItem* FindByName(const wxString& name) const;
    // Last inheriter before `item` whose has mask holds `bit`; none for noinherit elements.
    IHudItem* FindInheritSource(const IHudItem* item, uint32_t bit) const;
    void DeselectAll();
    // The file name after its last slash or back-slash.
    wxString FileTitle() const;

    const std::vector<IHudItem*>& Items() const { return items; }
    std::vector<IHudItem*> ItemsCopy() const { return items; }
    bool IsModified() const { return modified; }
    // Setting the mark (true) also tells the listener, which updates the window title.
    void SetModified(bool value = true);
    const wxString& GetFileName() const { return fileName; }
    void SetFileName(const wxString& path) { fileName = path; }

private:
    std::vector<IHudItem*> items;
    bool modified = false;
    wxString fileName;
};
