#pragma once

#include <unordered_map>
#include <wx/treectrl.h>

class Hud;
class IHudItem;

// What a row of the element list stands for: an element of the document (not owned).
class HudItemsData : public wxTreeItemData
{
public:
    explicit HudItemsData(IHudItem& element) : item(element) {}

    IHudItem& Item() const { return item; }

private:
    IHudItem& item;
};

// The element list's rows: one per element in document order under a hidden root, with an
// icon for the element's enabled state. It keeps a map from element to row, so finding the
// row of an element never scans the rows. Changes made here are quiet: while the updating flag
// is raised, the dialog takes no selection notification for a user's choice.
class HudItemsTree : public wxTreeCtrl
{
public:
    enum
    {
        ID_TREE = 6999
    };

    // The row icons come from `iconDir` (ending in "/").
    HudItemsTree(wxWindow* parent, const wxString& iconDir);
    ~HudItemsTree() override;

    // Replaces every row by one per element of `hud`.
    void Rebuild(const Hud& hud);
    // A row for `item` at `index` among the rows.
    void AddRow(IHudItem& item, size_t index);
    void RemoveRow(const IHudItem& item);
    // Puts the row of `item` at `index`, keeping it selected when it was.
    void MoveRow(IHudItem& item, size_t index);
    // Sets the row's icon from the element's effective enabled state.
    void UpdateIcon(const IHudItem& item);
    void UpdateLabel(const IHudItem& item);
    // Selects the row of `item` (none: no row) without taking it for a user's choice.
    void SelectQuietly(const IHudItem* item);

    // The row of `item`; not ok when it has none.
    wxTreeItemId RowOf(const IHudItem* item) const;
    // The element of a row; none for the root and for ids that are not rows.
    IHudItem* ElementOf(const wxTreeItemId& row) const;
    // The element of the selected row, or none.
    IHudItem* SelectedElement() const;

    bool IsUpdating() const { return updating > 0; }

    // The element whose row is being dragged, or none.
    IHudItem* dragSource = nullptr;

private:
    // Raises the updating flag for its life; nests.
    class Updating
    {
    public:
        explicit Updating(HudItemsTree& tree) : owner(tree) { ++owner.updating; }
        ~Updating() { --owner.updating; }
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

    private:
        HudItemsTree& owner;
    };

    static int IconOf(const IHudItem& item);
    wxTreeItemId InsertRow(IHudItem& item, size_t index);

    wxTreeItemId root;
    int updating = 0;
    std::unordered_map<const IHudItem*, wxTreeItemId> rows;
};
