#pragma once

#include "edit/PaneWindow.h"
#include "hud/Notifier.h"

#include <memory>
#include <vector>

class Hud;
class HudItem;
class HudItemsTree;
class HudSpecs;
class IHudItem;
class wxBitmapButton;
class wxCommand;
class wxCommandProcessor;
class wxMenu;
class wxTreeEvent;

// The element list: a pane of the main window's workspace with one row per element of the
// document, in document order, each with an icon for its enabled state. The selected row is
// the document's current element both ways. From here the user switches elements on and off
// (activating a row), reorders them (buttons, drag and drop), copies the properties of one
// onto another, inserts further instances of multi-instance elements and deletes them; every
// such edit is one undo step submitted to the history.
//
// The list follows the document by observing it: insertions, removals, moves, changes,
// selection and replacement patch or rebuild the rows, whoever made them.
class HudItemsDialog : public PaneWindow
{
public:
    enum
    {
        ID_SPECIAL = 7104,
        ID_UP = 7105,
        ID_DOWN = 7106,
        ID_DELETE = 7107,
        ID_COPY = 7108,
        ID_PASTE = 7109,
        ID_PASTE_NO_POSITION = 7110,
        ID_INSERT_FIRST = 7111,
        ID_INSERT_LAST = 7120,
    };

    // The workspace's name of the list's pane.
    static const char* const kPaneName;

    // `parent` is the main window: its status line shows the element chosen here, its
    // commands run the list's keys, and Tools > Refresh elementlist rebuilds the rows. The
    // workspace decides where the list stands. Its button and row pictures come from the
    // program data folder `dataDir`.
    HudItemsDialog(wxWindow* parent, const wxString& title, Hud& document, HudSpecs& catalog,
                   wxCommandProcessor& history, const wxString& dataDir);
    ~HudItemsDialog() override;

    // Refills the rows from the document and selects the first.
    void Rebuild();
    // Selects the element's row, which makes it the document's current element.
    void SelectElement(IHudItem* item);

    // The menu the special button and a right click show, built for the selected row.
    std::unique_ptr<wxMenu> BuildContextMenu();

    HudItemsTree& Tree() const { return *tree; }
    IHudItem* Clipboard() const { return clipboard; }

private:
    // The element of the selected row, made the document's only selected one; none without
    // a selected row.
    IHudItem* SyncSelection();
    void Submit(wxCommand* command);
    void ShowInStatusLine(const IHudItem& item);
    void ShowContextMenu(const wxPoint& position);
    void Reorder(IHudItem& item, size_t index, const wxString& name);
    void Paste(bool withPosition);

    void ConnectDocument();
    // While a row is dragged the tree keeps pointers to its rows: rows must not go then. True
    // (and the rows are rebuilt after the drag) when a change of the rows has to wait.
    bool RowsHeld();
    void BindMainWindow();
    void ForwardShortcuts();

    void OnSelectionChanged(wxTreeEvent& event);
    void OnActivated(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnRightClick(wxTreeEvent& event);
    void OnSpecial(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnPasteNoPosition(wxCommandEvent& event);
    void OnInsert(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnRefreshList(wxCommandEvent& event);

    // The main window, which stays the list's owner while a floating window holds it.
    wxWindow* const mainWindow;
    Hud& hud;
    HudSpecs& specs;
    wxCommandProcessor& history;
    HudItemsTree* tree = nullptr;
    wxBitmapButton* specialButton = nullptr;
    wxBitmapButton* upButton = nullptr;
    wxBitmapButton* downButton = nullptr;
    std::unique_ptr<wxMenu> contextMenu;
    // Set by Copy: what Paste copies from (a reference: later changes to it are pasted).
    IHudItem* clipboard = nullptr;
    bool rowDragged = false;
    bool rowsStale = false;
    std::vector<Connection> connections;

    wxDECLARE_EVENT_TABLE();
};
