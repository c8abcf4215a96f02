/*
 * Shows the document's elements as rows of a tree and turns what the user does with a row into
 * undoable commands. A handler submits a command to the history, the command changes the document,
 * and the document's signals, connected in ConnectDocument, bring the rows and the status line up
 * to date. Handlers that act on the chosen row call SyncSelection first, so that tree and document
 * agree on it. While a row is dragged no row is added, removed or moved; a rebuild after the drop
 * makes up for what was missed.
 */
#include "app/HudItemsDialog.h"

#include "app/ArrangeMenu.h"
#include "app/ClipboardCommands.h"
#include "app/HudItemsTree.h"
#include "app/MainFrame.h"
#include "edit/ElementStateCommand.h"
#include "edit/InsertCommand.h"
#include "edit/RemoveCommand.h"
#include "edit/ReorderCommand.h"
#include "hud/Constants.h"
#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"

#include <algorithm>
#include <iterator>
#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/cmdproc.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

namespace
{
// The buttons and a few rows: a pane below the preview on a small screen is not high.
const wxSize kMinimumSize(160, 120);

// Gives an empty bitmap when the file is missing, so that the button is still created and works
// without its picture.
wxBitmap ButtonPicture(const wxString& iconDir, const char* name)
{
    const wxString path = iconDir + name;
    if (!wxFileExists(path))
        return wxBitmap();
    // A picture that does not load leaves the button without it.
    wxLogNull quiet;
    return wxBitmap(path, wxBITMAP_TYPE_PNG);
}

wxBitmapButton* PictureButton(wxWindow* parent, int id, const wxString& iconDir,
                              const char* picture)
{
    return new wxBitmapButton(parent, id, ButtonPicture(iconDir, picture), wxDefaultPosition,
                              wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
}
} // namespace

const char* const HudItemsDialog::kPaneName = "elements";

HudItemsDialog::HudItemsDialog(wxWindow* parent, const wxString& title, Hud& document,
                               HudSpecs& catalog, wxCommandProcessor& commands,
                               const wxString& dataDir)
    : PaneWindow(parent, title, "dialog"), mainWindow(parent), hud(document), specs(catalog),
      history(commands)
{
    // The slash at the end is needed: ButtonPicture appends the file name directly.
    const wxString iconDir = dataDir + "/images/icons/";
    tree = new HudItemsTree(this, iconDir);
    specialButton = PictureButton(this, ID_SPECIAL, iconDir, "button_special.png");
    upButton = PictureButton(this, ID_UP, iconDir, "button_up.png");
    downButton = PictureButton(this, ID_DOWN, iconDir, "button_down.png");

    SetTitle("Hud elements");
    specialButton->SetToolTip("Delete, copy, paste and insert elements");
    upButton->SetToolTip("Move the element one place up");
    downButton->SetToolTip("Move the element one place down");
    // At least 75 pixels wide, or more when the picture needs it; -1 sets no minimum height of its
    // own.
    specialButton->SetMinSize(wxSize(std::max(75, specialButton->GetBestSize().x), -1));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(tree, 1, wxEXPAND);
    auto* buttons = new wxFlexGridSizer(1, 3, 0, 0);
    // The middle column takes the spare width, which pushes the down button to the right edge.
    buttons->AddGrowableCol(1);
    buttons->Add(specialButton, 0);
    buttons->Add(upButton, 0);
    buttons->Add(downButton, 0, wxALIGN_RIGHT);
    column->Add(buttons, 0, wxEXPAND);
    SetSizer(column);
    SetMinSize(kMinimumSize);

    ConnectDocument();
    BindMainWindow();
    ForwardShortcuts();
    // Comes after the signals are connected: choosing the first row changes the document's
    // selection, and the selectionChanged handler then shows the element in the status line.
    Rebuild();
}

HudItemsDialog::~HudItemsDialog()
{
    // Takes back the Bind of BindMainWindow; Unbind finds it only when event, handler, object and
    // id are the same as there.
    if (mainWindow)
        mainWindow->Unbind(wxEVT_MENU, &HudItemsDialog::OnRefreshList, this,
                           MainFrame::ID_REFRESH_ELEMENTLIST);
    contextMenu.reset();
}

// The rows follow the document whoever changed it: a command of this pane, undo and redo, or
// another window. Handlers that would change the set or the order of rows ask RowsHeld first.
void HudItemsDialog::ConnectDocument()
{
    connections.push_back(hud.itemInserted.Connect(
        [this](IHudItem& item, size_t index)
        {
            if (!RowsHeld())
                tree->AddRow(item, index);
        }));
    // Both pointers are cleared even during a drag; only the row itself is left to the later
    // rebuild.
    connections.push_back(hud.itemRemoved.Connect(
        [this](IHudItem& item, size_t)
        {
            // A removed element may be deleted with the command that holds it.
            if (clipboard == &item)
                clipboard = nullptr;
            if (tree->dragSource == &item)
                tree->dragSource = nullptr;
            if (!RowsHeld())
                tree->RemoveRow(item);
        }));
    connections.push_back(hud.itemMoved.Connect(
        [this](IHudItem& item)
        {
            if (!RowsHeld())
                tree->MoveRow(item, hud.IndexOf(&item));
        }));
    connections.push_back(hud.itemChanged.Connect(
        [this](IHudItem& item, uint32_t what, const HudRect&)
        {
            // `what` is a set of bits, so one change can update the icon, the label and the status
            // line together. This goes on during a drag too, as the order of the rows is not
            // touched.
            if (what & HC_VISIBILITY)
                tree->UpdateIcon(item);
            if (what & HC_PROPERTY)
                tree->UpdateLabel(item);
            // The status line tells where the chosen element is, whatever moved it: a drag,
            // the keys, the properties dialog, undo or redo.
            if (&item == hud.Current() && (what & (HC_RECT | HC_HAS | HC_PROPERTY)))
                ShowInStatusLine(item);
        }));
    connections.push_back(hud.selectionChanged.Connect(
        [this]
        {
            // A plain SelectItem would come back through OnSelectionChanged, which chooses this
            // element alone and would drop the others chosen in the preview. Without a current
            // element the status line keeps its last text.
            tree->SelectQuietly(hud.Current());
            if (const IHudItem* current = hud.Current())
                ShowInStatusLine(*current);
        }));
    connections.push_back(hud.replaced.Connect(
        [this]
        {
            if (!RowsHeld())
                Rebuild();
        }));
}

// Asking has an effect: during a drag it marks the rows as stale, which makes OnEndDrag rebuild
// them. Call it only where a row change is about to be made, and skip that change when it returns
// true.
bool HudItemsDialog::RowsHeld()
{
    if (!rowDragged)
        return false;
    rowsStale = true;
    return true;
}

void HudItemsDialog::BindMainWindow()
{
    if (mainWindow)
        mainWindow->Bind(wxEVT_MENU, &HudItemsDialog::OnRefreshList, this,
                         MainFrame::ID_REFRESH_ELEMENTLIST);
}

void HudItemsDialog::ForwardShortcuts()
{
    // The main window's menu keys work while the list has the focus too: undo, redo and save
    // a change made here without going back to the main window, cut, copy, paste and
    // duplicate through the system clipboard, select all or none, and line elements up with
    // the Arrange menu's keys (its entries are in the context menu).
    const int shift = wxACCEL_CTRL | wxACCEL_SHIFT;
    // `shift` means Ctrl and Shift together: Ctrl+C copies, while Ctrl+Shift+C aligns centres.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'Z', wxID_UNDO},
        {wxACCEL_CTRL, 'Y', wxID_REDO},
        {wxACCEL_CTRL, 'S', wxID_SAVE},
        {wxACCEL_CTRL, 'X', ClipboardCommands::ID_CUT},
        {wxACCEL_CTRL, 'C', ClipboardCommands::ID_COPY},
        {wxACCEL_CTRL, 'V', ClipboardCommands::ID_PASTE},
        {wxACCEL_CTRL, 'D', ClipboardCommands::ID_DUPLICATE},
        {wxACCEL_CTRL, 'A', wxID_SELECTALL},
        {shift, 'A', MainFrame::ID_SELECT_NONE},
        {shift, 'L', ArrangeMenu::ID_ALIGN_LEFT},
        {shift, 'C', ArrangeMenu::ID_ALIGN_CENTRE},
        {shift, 'R', ArrangeMenu::ID_ALIGN_RIGHT},
        {shift, 'T', ArrangeMenu::ID_ALIGN_TOP},
        {shift, 'M', ArrangeMenu::ID_ALIGN_MIDDLE},
        {shift, 'B', ArrangeMenu::ID_ALIGN_BOTTOM},
        {shift, 'H', ArrangeMenu::ID_DISTRIBUTE_HORIZONTALLY},
        {shift, 'V', ArrangeMenu::ID_DISTRIBUTE_VERTICALLY},
        {shift, 'W', ArrangeMenu::ID_SAME_WIDTH},
        {shift, 'G', ArrangeMenu::ID_SAME_HEIGHT},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
    const auto forward = [this](wxCommandEvent& event)
    {
        if (mainWindow)
            mainWindow->GetEventHandler()->ProcessEvent(event);
    };
    // The Arrange ids are left out here and bound as one range below, which also serves the
    // entries of the Arrange submenu in the context menu.
    for (const wxAcceleratorEntry& key : keys)
        if (key.GetCommand() < ArrangeMenu::ID_ALIGN_LEFT ||
            key.GetCommand() > ArrangeMenu::ID_LAST_ACTION)
            Bind(wxEVT_MENU, forward, key.GetCommand());
    Bind(wxEVT_MENU, forward, ArrangeMenu::ID_ALIGN_LEFT, ArrangeMenu::ID_LAST_ACTION);
}

// Starts the rows over from the document and moves the selection to the first element, whatever
// was chosen before.
void HudItemsDialog::Rebuild()
{
    // The copied element may be gone when the document was replaced. A refresh from the menu
    // forgets it as well.
    clipboard = nullptr;
    tree->Rebuild(hud);
    // An empty document has no first element to choose, and front() below needs one.
    if (hud.Count() == 0)
        return;
    // Selecting the first row is a choice like the user's: the document follows.
    tree->SelectItem(tree->RowOf(hud.Items().front().get()));
}

// Uses SelectItem and not SelectQuietly, so that the tree's event makes the document choose the
// element too. An element without a row is ignored.
void HudItemsDialog::SelectElement(IHudItem* item)
{
    const wxTreeItemId row = tree->RowOf(item);
    if (row.IsOk())
        tree->SelectItem(row);
}

// Makes sure the row's element is among the document's chosen ones and returns it, or null when no
// row is chosen. With A, B and C chosen and the row on B nothing changes; with the row on D, D
// alone becomes chosen.
IHudItem* HudItemsDialog::SyncSelection()
{
    IHudItem* item = tree->SelectedElement();
    // The row's element chosen among others (in the preview) keeps the others chosen, so
    // that the context menu can line them up.
    if (item && !item->IsSelected())
        hud.SetSelection({item}, item);
    return item;
}

// The history takes ownership of the command and runs it, so the caller must not use the pointer
// afterwards.
void HudItemsDialog::Submit(wxCommand* command)
{
    history.Submit(command);
}

// Writes to the second field, index 1, hence the test for at least two. A main window that is no
// frame, or has no status bar, is passed over silently.
void HudItemsDialog::ShowInStatusLine(const IHudItem& item)
{
    auto* frame = wxDynamicCast(mainWindow, wxFrame);
    if (!frame || !frame->GetStatusBar() || frame->GetStatusBar()->GetFieldsCount() < 2)
        return;
    frame->SetStatusText(item.PlaceText(), 1);
}

void HudItemsDialog::OnSelectionChanged(wxTreeEvent& event)
{
    // The tree reports changes made by code as well; those made while it updates itself must not
    // reach the document.
    if (tree->IsUpdating())
        return;
    IHudItem* item = tree->ElementOf(event.GetItem());
    if (!item)
        return;
    hud.SetSelection({item}, item);
}

void HudItemsDialog::OnActivated(wxTreeEvent&)
{
    auto* item = dynamic_cast<HudItem*>(SyncSelection());
    if (!item)
        return;
    // The opposite of what the row shows: an element that is always on gets its flag cleared,
    // which changes nothing that is drawn or written.
    const bool enable = !item->IsInUse();
    // An element in use whose flag is already clear gives false on both sides, so no step without
    // effect enters the history.
    if (item->IsEnabled() == enable)
        return;
    // The lambda sets the value decided above instead of toggling, so running it again gives the
    // same result.
    Submit(new ElementStateCommand(*item, (enable ? "enable " : "disable ") + item->GetName(),
                                   [enable](HudItem& element) { element.SetEnabled(enable); }));
}

// `index` is the place the element has in the finished order. Its present place makes no undo
// step.
void HudItemsDialog::Reorder(IHudItem& item, size_t index, const wxString& name)
{
    if (index == hud.IndexOf(&item))
        return;
    Submit(new ReorderCommand(hud, item, index, name));
}

void HudItemsDialog::OnUp(wxCommandEvent&)
{
    IHudItem* item = SyncSelection();
    if (!item)
        return;
    const size_t index = hud.IndexOf(item);
    if (index == 0 || index == Hud::npos)
        return;
    Reorder(*item, index - 1, "move " + item->GetName() + " up");
}

void HudItemsDialog::OnDown(wxCommandEvent&)
{
    IHudItem* item = SyncSelection();
    if (!item)
        return;
    const size_t index = hud.IndexOf(item);
    // With five elements the last has index 4, and 4 + 1 >= 5 ends the move here.
    if (index == Hud::npos || index + 1 >= hud.Count())
        return;
    Reorder(*item, index + 1, "move " + item->GetName() + " down");
}

void HudItemsDialog::OnBeginDrag(wxTreeEvent& event)
{
    IHudItem* item = tree->ElementOf(event.GetItem());
    if (!item)
        return;
    tree->dragSource = item;
    // From here until OnEndDrag, RowsHeld answers true and the rows stay as they are.
    rowDragged = true;
    tree->SelectItem(event.GetItem());
    // The tree refuses a drag unless the handler allows it.
    event.Allow();
}

void HudItemsDialog::OnEndDrag(wxTreeEvent& event)
{
    // The drag state is cleared before any return below, so that a drop without effect does not
    // leave the rows held.
    IHudItem* source = std::exchange(tree->dragSource, nullptr);
    rowDragged = false;
    // The document changed under the drag: its rows are rebuilt once the tree has finished
    // with them, and the drop, aimed at rows that no longer tell the order, does nothing.
    if (std::exchange(rowsStale, false))
    {
        CallAfter([this] { Rebuild(); });
        return;
    }
    IHudItem* target = tree->ElementOf(event.GetItem());
    // A drop outside any row, on the row itself, or of a row whose element went meanwhile.
    if (!source || !target || source == target || hud.IndexOf(source) == Hud::npos)
        return;
    // The element goes right after the target.
    const size_t from = hud.IndexOf(source);
    const size_t after = hud.IndexOf(target);
    // Taking the element out shifts the rows behind it up by one. In A B C D, A dropped on C has
    // from 0 and after 2, and index 2 gives B C A D. D dropped on A has from 3 and after 0, and
    // index 1 gives A D B C. B dropped on A yields its own index 1, so Reorder does nothing.
    Reorder(*source, from < after ? after : after + 1,
            "move " + source->GetName() + " after " + target->GetName());
}

std::unique_ptr<wxMenu> HudItemsDialog::BuildContextMenu()
{
    // Done before the entries are made: Delete is enabled by this element, and the Arrange entries
    // are built from the document, whose selection must already be in step.
    const IHudItem* item = SyncSelection();
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_DELETE, "Delete");
    const std::vector<wxString>& multi = specs.MultiInstanceNames();
    // Only an element whose name is in the multi-instance list can be deleted; OnDelete applies
    // the same test before it submits anything.
    menu->Enable(ID_DELETE,
                 item && std::find(multi.begin(), multi.end(), item->GetName()) != multi.end());
    menu->Append(ID_COPY, "Copy");
    menu->Append(ID_PASTE, "Paste");
    menu->Append(ID_PASTE_NO_POSITION, "Paste w/o position");
    menu->Enable(ID_PASTE, clipboard != nullptr);
    menu->Enable(ID_PASTE_NO_POSITION, clipboard != nullptr);
    menu->AppendSeparator();
    // Entry i gets the id ID_INSERT_FIRST + i, from which OnInsert finds the name again. Names
    // that would pass ID_INSERT_LAST get no entry.
    for (size_t i = 0; i < multi.size() && ID_INSERT_FIRST + static_cast<int>(i) <= ID_INSERT_LAST;
         ++i)
        menu->Append(ID_INSERT_FIRST + static_cast<int>(i), "Insert " + multi[i]);
    menu->AppendSeparator();
    auto* arrange = new wxMenu;
    ArrangeMenu::AppendEntries(*arrange, hud);
    // `menu` owns the submenu from here on.
    menu->AppendSubMenu(arrange, "Arrange");
    return menu;
}

void HudItemsDialog::ShowContextMenu(const wxPoint& position)
{
    // Held by the member, so the menu outlives PopupMenu and is freed when the next one replaces
    // it or the pane is destroyed.
    contextMenu = BuildContextMenu();
    PopupMenu(contextMenu.get(), position);
}

void HudItemsDialog::OnRightClick(wxTreeEvent& event)
{
    wxRect row;
    if (!tree->GetBoundingRect(event.GetItem(), row))
        return;
    // The row's rectangle is relative to the tree but PopupMenu wants a place in this window,
    // hence the way through screen coordinates.
    ShowContextMenu(ScreenToClient(tree->ClientToScreen(row.GetTopLeft())));
}

void HudItemsDialog::OnSpecial(wxCommandEvent&)
{
    // The button is a child of this window, so its position needs no conversion; adding its height
    // opens the menu just below it.
    ShowContextMenu(specialButton->GetPosition() + wxPoint(0, specialButton->GetSize().y));
}

void HudItemsDialog::OnDelete(wxCommandEvent&)
{
    IHudItem* item = SyncSelection();
    if (!item)
    {
        wxLogMessage("Cannot find the special element to delete.");
        return;
    }
    const std::vector<wxString>& multi = specs.MultiInstanceNames();
    if (std::find(multi.begin(), multi.end(), item->GetName()) == multi.end())
        return;
    Submit(new RemoveCommand(hud, *item, "delete " + item->GetName()));
}

// Remembers the element itself, not a copy: a later paste takes the values it has by then. This is
// apart from the system clipboard that Ctrl+C uses.
void HudItemsDialog::OnCopy(wxCommandEvent&)
{
    if (IHudItem* item = SyncSelection())
        clipboard = item;
}

void HudItemsDialog::Paste(bool withPosition)
{
    auto* item = dynamic_cast<HudItem*>(SyncSelection());
    const auto* source = dynamic_cast<const HudItem*>(clipboard);
    // An empty clipboard ends here too, as the cast of a null pointer gives null.
    if (!item || !source || item == source)
        return;
    // The step keeps its own copy: what is pasted is the source as it is now.
    auto copied = std::make_shared<HudItem>(*source);
    // The copy is not part of the document, so it is detached from it.
    copied->SetHud(nullptr);
    const wxString name = "paste onto " + item->GetName() + (withPosition ? "" : " w/o position");
    Submit(new ElementStateCommand(*item, name,
                                   [copied, withPosition](HudItem& element)
                                   {
                                       // Both are read before PasteFrom, which may overwrite them.
                                       const HudRect own = element.GetRawRect();
                                       const uint32_t ownRect = element.GetHas() & HIH_RECT;
                                       element.PasteFrom(*copied);
                                       // Without position the other flags come from the source,
                                       // but HIH_RECT is put back as it was: an element that had
                                       // no rectangle of its own does not gain one from a source
                                       // that has it.
                                       if (!withPosition)
                                           element.RestoreRect(own, (element.GetHas() & ~HIH_RECT) |
                                                                        ownRect);
                                   }));
}

void HudItemsDialog::OnPaste(wxCommandEvent&)
{
    Paste(true);
}

void HudItemsDialog::OnPasteNoPosition(wxCommandEvent&)
{
    Paste(false);
}

void HudItemsDialog::OnInsert(wxCommandEvent& event)
{
    const std::vector<wxString>& multi = specs.MultiInstanceNames();
    // The reverse of the numbering in BuildContextMenu: ID_INSERT_FIRST + 2 is entry 2. The event
    // table passes no id below the first, so the difference is not negative.
    const size_t entry = static_cast<size_t>(event.GetId() - ID_INSERT_FIRST);
    if (entry >= multi.size())
        return;
    const wxString& name = multi[entry];
    IHudItem* item = SyncSelection();
    if (!item)
    {
        wxLogMessage("Please select an item to specify the position where to insert.");
        return;
    }
    const ElementSpec* spec = specs.FindSpec(name);
    if (!spec)
    {
        wxLogError("%s",
                   zorvex::kBugPrefix + ": couldn't find the element with name `" + name + "'.");
        return;
    }
    // The new element goes right after the chosen one: with that at index 3 it is inserted at 4.
    Submit(
        new InsertCommand(hud, specs.CreateItem(*spec), hud.IndexOf(item) + 1, "insert " + name));
}

// The event is not skipped, so the default handling that would destroy the window does not run;
// the pane is hidden and its rows go on following the document.
void HudItemsDialog::OnClose(wxCloseEvent&)
{
    HidePane();
}

// Reached through the Bind on the main window, where the menu event arrives, and therefore not
// listed in the table below.
void HudItemsDialog::OnRefreshList(wxCommandEvent&)
{
    Rebuild();
}

// The table stays one entry a line; it ends the file, so nothing follows it unformatted.
// clang-format off
wxBEGIN_EVENT_TABLE(HudItemsDialog, PaneWindow)
    EVT_TREE_SEL_CHANGED(HudItemsTree::ID_TREE, HudItemsDialog::OnSelectionChanged)
    EVT_TREE_ITEM_ACTIVATED(HudItemsTree::ID_TREE, HudItemsDialog::OnActivated)
    EVT_TREE_BEGIN_DRAG(HudItemsTree::ID_TREE, HudItemsDialog::OnBeginDrag)
    EVT_TREE_END_DRAG(HudItemsTree::ID_TREE, HudItemsDialog::OnEndDrag)
    EVT_TREE_ITEM_RIGHT_CLICK(HudItemsTree::ID_TREE, HudItemsDialog::OnRightClick)
    EVT_BUTTON(HudItemsDialog::ID_SPECIAL, HudItemsDialog::OnSpecial)
    EVT_BUTTON(HudItemsDialog::ID_UP, HudItemsDialog::OnUp)
    EVT_BUTTON(HudItemsDialog::ID_DOWN, HudItemsDialog::OnDown)
    EVT_MENU(HudItemsDialog::ID_DELETE, HudItemsDialog::OnDelete)
    EVT_MENU(HudItemsDialog::ID_COPY, HudItemsDialog::OnCopy)
    EVT_MENU(HudItemsDialog::ID_PASTE, HudItemsDialog::OnPaste)
    EVT_MENU(HudItemsDialog::ID_PASTE_NO_POSITION, HudItemsDialog::OnPasteNoPosition)
    EVT_MENU_RANGE(HudItemsDialog::ID_INSERT_FIRST, HudItemsDialog::ID_INSERT_LAST,
                   HudItemsDialog::OnInsert)
    EVT_CLOSE(HudItemsDialog::OnClose)
wxEND_EVENT_TABLE()
