/*
 * Keeps a flat list of element rows in step with the document: Rebuild fills it in one go, and the
 * other methods patch single rows afterwards. Two links tie a row to its element: the `rows` map
 * leads from element to row, and the HudItemsData attached to the row leads back. Neither owns the
 * element, so a row must not be used once its element is gone. Adding, deleting or selecting a row
 * can raise selection events from inside the call, which is why those methods hold an Updating
 * guard.
 */
#include "app/HudItemsTree.h"

#include "hud/ElementOptions.h"
#include "hud/Hud.h"

#include <wx/filefn.h>
#include <wx/imaglist.h>
#include <wx/log.h>

namespace
{
// Image list indices: keep them in the order of the file names in the constructor's loop.
enum Icon
{
    ICON_ENABLED = 0,
    ICON_DISABLED = 1,
};
} // namespace

HudItemsTree::HudItemsTree(wxWindow* parent, const wxString& dir)
    : wxTreeCtrl(parent, ID_TREE, wxDefaultPosition, wxDefaultSize,
                 wxTR_SINGLE | wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT |
                     wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxSUNKEN_BORDER,
                 wxDefaultValidator, "treeCtrl")
{
    auto* images = new wxImageList(16, 16, true);
    for (const char* name : {"item_enabled.png", "item_disabled.png"})
    {
        const wxString path = dir + name;
        if (!wxFileExists(path))
            continue;
        // A picture that does not load leaves the rows without it, quietly.
        wxLogNull quiet;
        const wxBitmap picture(path, wxBITMAP_TYPE_PNG);
        if (picture.IsOk())
            images->Add(picture);
    }
    // AssignImageList passes ownership to the control; SetImageList would leave the deletion to
    // this class.
    AssignImageList(images);
    root = AddRoot("roOt");
}

HudItemsTree::~HudItemsTree() = default;

int HudItemsTree::IconOf(const IHudItem& item)
{
    return item.IsInUse() ? ICON_ENABLED : ICON_DISABLED;
}

void HudItemsTree::Rebuild(const Hud& hud)
{
    const Updating quiet(*this);
    Freeze();
    // The map is emptied before the rows go, so a handler called during the deletion cannot look
    // up a dying row.
    rows.clear();
    dragSource = nullptr;
    DeleteAllItems();
    // DeleteAllItems removed the hidden root as well, so the old id is dead.
    root = AddRoot("roOt");
    rows.reserve(hud.Count());
    const int icons = GetImageList() ? GetImageList()->GetImageCount() : 0;
    for (const Hud::ItemPtr& item : hud.Items())
    {
        // With no picture loaded, 0 < 0 fails and the row gets -1, which means no image.
        const int icon = IconOf(*item) < icons ? IconOf(*item) : -1;
        rows[item.get()] = AppendItem(root, item->GetName(), icon, -1, new HudItemsData(*item));
    }
    Thaw();
}

// Rows have no picture of their own for the selected state: a chosen row shows the icon of
// the element's state like any other.
wxTreeItemId HudItemsTree::InsertRow(IHudItem& item, size_t index)
{
    const int icons = GetImageList() ? GetImageList()->GetImageCount() : 0;
    const int icon = IconOf(item) < icons ? IconOf(item) : -1;
    // `false` counts direct children only. With three rows, index 1 inserts before the second,
    // while 3 or more appends.
    const size_t count = GetChildrenCount(root, false);
    const wxTreeItemId row =
        index >= count ? AppendItem(root, item.GetName(), icon, -1, new HudItemsData(item))
                       : InsertItem(root, index, item.GetName(), icon, -1, new HudItemsData(item));
    rows[&item] = row;
    return row;
}

void HudItemsTree::AddRow(IHudItem& item, size_t index)
{
    const Updating quiet(*this);
    InsertRow(item, index);
}

void HudItemsTree::RemoveRow(const IHudItem& item)
{
    const auto found = rows.find(&item);
    if (found == rows.end())
        return;
    const Updating quiet(*this);
    const wxTreeItemId row = found->second;
    rows.erase(found);
    if (dragSource == &item)
        dragSource = nullptr;
    Delete(row);
}

// The tree control cannot move a row, so it is deleted and made anew; ids kept from before are
// invalid afterwards. `index` counts without the moved row: in A, B, C, moving A to 2 finds two
// rows left, appends, and gives B, C, A.
void HudItemsTree::MoveRow(IHudItem& item, size_t index)
{
    const wxTreeItemId row = RowOf(&item);
    if (!row.IsOk())
        return;
    const Updating quiet(*this);
    const bool selected = IsSelected(row);
    rows.erase(&item);
    Delete(row);
    const wxTreeItemId moved = InsertRow(item, index);
    if (selected)
    {
        SelectItem(moved);
        EnsureVisible(moved);
    }
}

void HudItemsTree::UpdateIcon(const IHudItem& item)
{
    const wxTreeItemId row = RowOf(&item);
    const int icons = GetImageList() ? GetImageList()->GetImageCount() : 0;
    if (row.IsOk() && IconOf(item) < icons)
        SetItemImage(row, IconOf(item));
}

void HudItemsTree::UpdateLabel(const IHudItem& item)
{
    const wxTreeItemId row = RowOf(&item);
    if (row.IsOk() && GetItemText(row) != item.GetName())
        SetItemText(row, item.GetName());
}

// A null element is never a key in the map, so it takes the same path as an element without a row
// and clears the selection.
void HudItemsTree::SelectQuietly(const IHudItem* item)
{
    const Updating quiet(*this);
    const wxTreeItemId row = RowOf(item);
    if (!row.IsOk())
    {
        // A single-selection tree keeps its current row through UnselectAll.
        Unselect();
        UnselectAll();
        return;
    }
    if (!IsSelected(row))
        SelectItem(row);
    EnsureVisible(row);
}

wxTreeItemId HudItemsTree::RowOf(const IHudItem* item) const
{
    const auto found = rows.find(item);
    return found == rows.end() ? wxTreeItemId() : found->second;
}

IHudItem* HudItemsTree::ElementOf(const wxTreeItemId& row) const
{
    if (!row.IsOk() || row == root)
        return nullptr;
    const auto* data = dynamic_cast<HudItemsData*>(GetItemData(row));
    return data ? &data->Item() : nullptr;
}

IHudItem* HudItemsTree::SelectedElement() const
{
    const wxTreeItemId row = GetSelection();
    // GetSelection may still report a current row after the selection was cleared, so IsSelected
    // has to agree.
    return row.IsOk() && IsSelected(row) ? ElementOf(row) : nullptr;
}
