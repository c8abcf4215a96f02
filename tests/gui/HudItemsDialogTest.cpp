#include "app/HudItemsDialog.h"

#include "AppTest.h"
#include "RealDialog.h"
#include "app/HudItemsTree.h"
#include "app/PropertiesWindow.h"
#include "edit/HudItemDlg.h"
#include "edit/RectCommand.h"
#include "edit/RemoveCommand.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/cmdproc.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

namespace
{
const char* const kCatalog = "Alpha=type=text:enable\n"
                             "Beta=type=text\n"
                             "Gamma=type=text:enable\n"
                             "Deco=type=usericon:notuniqa\n"
                             "Always=type=text:enablealways\n";
} // namespace

// The real application with a small catalog, the text view and the element list beside the
// main window.
class ElementList : public AppTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteTextFile(files.File("list.dat"), kCatalog));
        WriteConfig(QuietConfig());
        CommandLine cmd;
        cmd.catalog = files.File("list.dat");
        wxGetApp().SetStartupCommandLine(cmd);
        Start();
        // The properties dialog opens on the first choice and could take clicks meant for the
        // list: these tests are about the list alone.
        if (Frame().GetViewMenu()->IsChecked(MainFrame::ID_VIEW_PROPERTIES))
            RunMenu(MainFrame::ID_VIEW_PROPERTIES);
        WaitUntil([this] { return List().IsShownOnScreen(); }, "the element list to show");
        WaitUntil(InputHandled(), "the element list's first events to be handled");
    }

    HudItemsDialog& List() { return *wxGetApp().GetItemsDialog(); }
    HudItemsTree& Tree() { return List().Tree(); }
    wxCommandProcessor& History() { return *wxGetApp().GetCommandProcessor(); }
    IHudItem& Item(const wxString& name) { return *Doc().FindByName(name); }

    std::vector<wxString> Names()
    {
        std::vector<wxString> names;
        for (const Hud::ItemPtr& item : Doc().Items())
            names.push_back(item->GetName());
        return names;
    }
    // The rows' labels, checked against the elements they stand for.
    std::vector<wxString> Rows()
    {
        std::vector<wxString> labels;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId row = Tree().GetFirstChild(Tree().GetRootItem(), cookie); row.IsOk();
             row = Tree().GetNextChild(Tree().GetRootItem(), cookie))
        {
            labels.push_back(Tree().GetItemText(row));
            const IHudItem* element = Tree().ElementOf(row);
            EXPECT_TRUE(element && element->GetName() == labels.back());
            EXPECT_EQ(Tree().RowOf(element), row);
        }
        return labels;
    }
    // 0 the enabled icon, 1 the disabled one.
    // The icon the row shows, chosen or not.
    int IconOf(const wxString& name)
    {
        const wxTreeItemId row = Tree().RowOf(&Item(name));
        const int shown = Tree().GetItemImage(row);
        const int chosen = Tree().GetItemImage(row, wxTreeItemIcon_Selected);
        EXPECT_TRUE(chosen == -1 || chosen == shown) << name << " shows another icon when chosen";
        return shown;
    }
    wxString SelectedRow()
    {
        const IHudItem* element = Tree().SelectedElement();
        return element ? element->GetName() : wxString("(none)");
    }

    wxPoint RowCentre(const wxString& name)
    {
        wxRect row;
        EXPECT_TRUE(Tree().GetBoundingRect(Tree().RowOf(&Item(name)), row, true));
        return Tree().ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    }
    void ClickRow(const wxString& name, bool twice = false)
    {
        // Clicks closer together than twice the double-click time would make one of more
        // clicks (a double click after a double click is a triple click).
        const long apart = 2 * std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500) + 100;
        WaitUntil([this, apart] { return sinceClick.Time() > apart; },
                  "the double-click time to pass");
        wxUIActionSimulator input;
        MovePointerTo(RowCentre(name));
        if (twice)
            input.MouseDblClick();
        else
            input.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
        sinceClick.Start();
    }
    // Presses on the row, moves the pointer in steps to `to` and releases there.
    void DragRow(const wxString& name, const wxPoint& to)
    {
        const wxPoint from = RowCentre(name);
        MovePointerTo(from);
        Press();
        for (int step = 1; step <= 8; ++step)
            MovePointerTo(from + (to - from) * step / 8);
        Release();
    }
    static void Press()
    {
        wxUIActionSimulator().MouseDown();
        WaitUntil([] { return wxGetMouseState().LeftIsDown(); }, "the button to go down");
        WaitUntil(InputHandled(), "the press to be handled");
    }
    static void Release()
    {
        wxUIActionSimulator().MouseUp();
        WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button to go up");
        WaitUntil(InputHandled(), "the release to be handled");
    }
    void Click(wxWindow& button)
    {
        ClickOn(button);
        WaitUntil(InputHandled(), "the click to be handled");
    }
    wxWindow& Button(int id) { return *List().FindWindow(id); }
    void Menu(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        List().ProcessWindowEvent(command);
    }
    wxString LastStep()
    {
        const wxCommand* step = History().GetCurrentCommand();
        return step ? step->GetName() : wxString("(none)");
    }
    // File > Save; the saved file without its first line, which holds the time of writing.
    std::string Saved()
    {
        Doc().SetFileName(files.File("saved.cfg"));
        RunMenu(wxID_SAVE);
        EXPECT_FALSE(Doc().IsModified());
        const std::string text = ReadFileBytes(files.File("saved.cfg"));
        return text.substr(text.find('\n') + 1);
    }

    TempDir files;
    wxStopWatch sinceClick;
};

TEST_F(ElementList, StandsBesideTheMainWindowFollowsTheViewMenuAndKeepsItsPlace)
{
    EXPECT_TRUE(List().IsShown());
    EXPECT_EQ(List().GetTitle(), "Hud elements");
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Rows().size(), 5u);
    // The first row is chosen: the document and the status line follow.
    EXPECT_EQ(SelectedRow(), "Alpha");
    EXPECT_EQ(Doc().Current(), &Item("Alpha"));
    const HudRect rect = Item("Alpha").GetRect();
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(1),
              wxString::Format("Alpha @ (%i,%i)-(%i,%i)", rect.x, rect.y, rect.x + rect.width - 1,
                               rect.y + rect.height - 1));
    EXPECT_EQ(IconOf("Alpha"), 0);
    EXPECT_EQ(IconOf("Beta"), 1);
    EXPECT_EQ(IconOf("Always"), 0);

    wxMenuItem* viewItem = Frame().GetMenuBar()->FindItem(MainFrame::ID_VIEW_ELEMENTS);
    EXPECT_TRUE(viewItem->IsChecked());
    RunMenu(MainFrame::ID_VIEW_ELEMENTS);
    EXPECT_FALSE(List().IsShown());
    RunMenu(MainFrame::ID_VIEW_ELEMENTS);
    EXPECT_TRUE(List().IsShown());
    EXPECT_TRUE(viewItem->IsChecked());
    // Closing the window hides it and unchecks the menu item.
    List().Close();
    EXPECT_FALSE(List().IsShown());
    EXPECT_FALSE(viewItem->IsChecked());
    RunMenu(MainFrame::ID_VIEW_ELEMENTS);
    EXPECT_TRUE(List().IsShown());

    List().Move(400, 120);
    WaitUntil([this] { return List().GetPosition() == wxPoint(400, 120); }, "the list to move");
    const wxRect place = List().GetRect();
    Shutdown();
    const std::string config = ReadFileBytes(ConfigPath());
    EXPECT_NE(config.find("window_elements_x=" + std::to_string(place.x)), std::string::npos);
    EXPECT_NE(config.find("window_elements_height=" + std::to_string(place.height)),
              std::string::npos);
}

// The status line says where the chosen element is after every change of it, undo included,
// and follows the element chosen in the preview.
TEST_F(ElementList, TheStatusLineFollowsTheChosenElement)
{
    const auto status = [this] { return Frame().GetStatusBar()->GetStatusText(1); };
    ClickRow("Gamma");
    IHudItem& gamma = Item("Gamma");
    const wxString before = status();
    History().Submit(RectCommand::MoveTo(gamma, {7, 9}).release());
    EXPECT_EQ(status(), gamma.PlaceText());
    EXPECT_TRUE(status().StartsWith("Gamma @ (7,9)-")) << status();
    History().Undo();
    EXPECT_EQ(status(), before);
    // Another element changing leaves the line alone.
    Item("Beta").MoveTo(1, 1);
    EXPECT_EQ(status(), before);
    Doc().SetSelection({&Item("Deco")});
    EXPECT_TRUE(status().StartsWith("Deco @ (")) << status();
}

TEST_F(ElementList, ARowClickedChoosesTheElementAndAnElementChosenElsewhereChoosesItsRow)
{
    ClickRow("Gamma");
    EXPECT_EQ(Doc().Current(), &Item("Gamma"));
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("Gamma")});
    EXPECT_TRUE(Frame().GetStatusBar()->GetStatusText(1).StartsWith("Gamma @ ("));

    // The preview selects through the document: the list shows the element clicked last.
    Doc().SetSelection({&Item("Alpha"), &Item("Deco")}, &Item("Deco"));
    EXPECT_EQ(SelectedRow(), "Deco");
    Doc().DeselectAll();
    EXPECT_EQ(SelectedRow(), "(none)");
    List().SelectElement(&Item("Beta"));
    EXPECT_EQ(Doc().Current(), &Item("Beta"));

    // Tools > Refresh elementlist rebuilds and chooses the first row again.
    RunMenu(MainFrame::ID_REFRESH_ELEMENTLIST);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Doc().Current(), &Item("Alpha"));
}

TEST_F(ElementList, ActivatingARowSwitchesTheElementAsOneUndoStepBackToTheSavedMark)
{
    ClickRow("Beta", true);
    EXPECT_TRUE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 0);
    EXPECT_EQ(LastStep(), "enable Beta");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_NE(Saved().find("Beta"), std::string::npos);

    ClickRow("Beta", true);
    EXPECT_FALSE(Item("Beta").IsEnabled());
    EXPECT_EQ(LastStep(), "disable Beta");
    EXPECT_TRUE(Doc().IsModified());
    // Undo back to the saved state clears the mark; redo sets it again.
    RunMenu(wxID_UNDO);
    EXPECT_TRUE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle().Find('*'), wxNOT_FOUND);
    RunMenu(wxID_REDO);
    EXPECT_FALSE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 1);
    EXPECT_TRUE(Doc().IsModified());

    // Return activates the chosen row as a double click does.
    PressKeyIn(Tree(), WXK_RETURN);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_TRUE(Item("Beta").IsEnabled());
    EXPECT_EQ(LastStep(), "enable Beta");
    RunMenu(wxID_UNDO);

    // An element that is always on keeps its icon.
    ClickRow("Always", true);
    EXPECT_EQ(IconOf("Always"), 0);

    // Enable All and Disable All: one step each, every icon follows, undo restores each.
    RunMenu(MainFrame::ID_DISABLE_ALL);
    EXPECT_EQ(LastStep(), "disable all");
    EXPECT_EQ(IconOf("Alpha"), 1);
    EXPECT_EQ(IconOf("Gamma"), 1);
    RunMenu(MainFrame::ID_ENABLE_ALL);
    EXPECT_EQ(LastStep(), "enable all");
    for (const wxString& name : Names())
        EXPECT_EQ(IconOf(name), 0) << name;
    RunMenu(wxID_UNDO);
    RunMenu(wxID_UNDO);
    EXPECT_TRUE(Item("Alpha").IsEnabled());
    EXPECT_FALSE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 1);
    EXPECT_EQ(Frame().GetEditMenu()->GetLabel(wxID_UNDO), "&Undo disable Beta\tCtrl+Z");

    // Ctrl+Z and Ctrl+Y work while the list has the focus.
    ClickRow("Gamma");
    PressKeyIn(Tree(), 'Z', wxMOD_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_TRUE(Item("Beta").IsEnabled());
    PressKeyIn(Tree(), 'Y', wxMOD_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_FALSE(Item("Beta").IsEnabled());
}

TEST_F(ElementList, UpDownAndADroppedRowReorderAsUndoableSteps)
{
    const std::vector<wxString> start = Names();
    const std::string saved = Saved();
    ClickRow("Alpha");
    Click(Button(HudItemsDialog::ID_DOWN));
    EXPECT_EQ(Names(), (std::vector<wxString>{"Beta", "Alpha", "Gamma", "Deco", "Always"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(SelectedRow(), "Alpha");
    EXPECT_EQ(LastStep(), "move Alpha down");
    Click(Button(HudItemsDialog::ID_UP));
    Click(Button(HudItemsDialog::ID_UP));
    EXPECT_EQ(Names(), start);
    EXPECT_EQ(LastStep(), "move Alpha up");
    EXPECT_FALSE(History().CanRedo());

    // The last row cannot go down; choosing another row still works afterwards.
    ClickRow("Always");
    const size_t steps = History().GetCommands().GetCount();
    Click(Button(HudItemsDialog::ID_DOWN));
    EXPECT_EQ(History().GetCommands().GetCount(), steps);
    ClickRow("Beta");
    EXPECT_EQ(Doc().Current(), &Item("Beta"));

    // A row dropped on another goes right after it.
    DragRow("Always", RowCentre("Alpha"));
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Always", "Beta", "Gamma", "Deco"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(LastStep(), "move Always after Alpha");
    const std::string reordered = Saved();
    EXPECT_LT(reordered.find("Always"), reordered.find("Beta"));

    // Dropped below every row or on the row before it: nothing changes.
    const size_t before = History().GetCommands().GetCount();
    const wxRect treeRect = Tree().GetScreenRect();
    DragRow("Beta", wxPoint(treeRect.x + treeRect.width / 2, treeRect.GetBottom() - 10));
    DragRow("Beta", RowCentre("Always"));
    EXPECT_EQ(History().GetCommands().GetCount(), before);
    EXPECT_EQ(Rows(), Names());

    RunMenu(wxID_UNDO);
    EXPECT_EQ(Names(), start);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Saved(), saved);
}

TEST_F(ElementList, ContextMenuCopiesPastesInsertsAndDeletesAsUndoableSteps)
{
    auto& alpha = dynamic_cast<HudItem&>(Item("Alpha"));
    auto& gamma = dynamic_cast<HudItem&>(Item("Gamma"));
    alpha.MoveTo(100, 50);
    alpha.Resize(40, 20);
    gamma.MoveTo(300, 200);
    Doc().SetModified(false);
    const std::string saved = Saved();

    ClickRow("Alpha");
    std::unique_ptr<wxMenu> menu = List().BuildContextMenu();
    EXPECT_FALSE(menu->IsEnabled(HudItemsDialog::ID_DELETE));
    EXPECT_FALSE(menu->IsEnabled(HudItemsDialog::ID_PASTE));
    EXPECT_EQ(menu->GetLabel(HudItemsDialog::ID_INSERT_FIRST), "Insert Deco");
    Menu(HudItemsDialog::ID_COPY);

    ClickRow("Gamma");
    Menu(HudItemsDialog::ID_PASTE_NO_POSITION);
    EXPECT_EQ(gamma.GetName(), "Gamma");
    EXPECT_EQ(gamma.GetRect().x, 300);
    EXPECT_EQ(LastStep(), "paste onto Gamma w/o position");
    RunMenu(wxID_UNDO);
    Menu(HudItemsDialog::ID_PASTE);
    EXPECT_EQ(gamma.GetName(), "Gamma");
    EXPECT_EQ(gamma.GetRect(), alpha.GetRect());
    EXPECT_EQ(LastStep(), "paste onto Gamma");
    RunMenu(wxID_UNDO);
    EXPECT_EQ(gamma.GetRect().x, 300);
    EXPECT_EQ(Saved(), saved);

    // Insert puts a new instance after the chosen row; the choice stays.
    Menu(HudItemsDialog::ID_INSERT_FIRST);
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Beta", "Gamma", "Deco", "Deco", "Always"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(SelectedRow(), "Gamma");
    EXPECT_EQ(LastStep(), "insert Deco");
    IHudItem& inserted = *Doc().Items()[3];
    inserted.MoveTo(7, 9);
    inserted.SetEnabled(true);
    const std::string withInsert = Saved();

    // Delete only for multi-instance elements; undo puts it back with every property.
    List().SelectElement(&inserted);
    Menu(HudItemsDialog::ID_COPY);
    EXPECT_TRUE(List().BuildContextMenu()->IsEnabled(HudItemsDialog::ID_DELETE));
    Menu(HudItemsDialog::ID_DELETE);
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Beta", "Gamma", "Deco", "Always"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(LastStep(), "delete Deco");
    // The clipboard held the deleted element: nothing to paste.
    EXPECT_FALSE(List().BuildContextMenu()->IsEnabled(HudItemsDialog::ID_PASTE));
    RunMenu(wxID_UNDO);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Saved(), withInsert);
    RunMenu(wxID_REDO);
    RunMenu(wxID_UNDO);
    RunMenu(wxID_UNDO);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Names().size(), 5u);
}

// Paste takes what the user set on the copied element, never what the catalog says the target
// is: an element the game always draws stays always drawn, and in the saved file, even after
// a double click on its row.
TEST_F(ElementList, PasteKeepsWhatTheCatalogSaysTheTargetIs)
{
    auto& beta = dynamic_cast<HudItem&>(Item("Beta"));
    beta.MoveTo(10, 20);
    auto& always = dynamic_cast<HudItem&>(Item("Always"));
    const wxString desc = always.GetDesc();
    ClickRow("Beta");
    Menu(HudItemsDialog::ID_COPY);
    for (const int paste : {HudItemsDialog::ID_PASTE, HudItemsDialog::ID_PASTE_NO_POSITION})
    {
        SCOPED_TRACE(paste == HudItemsDialog::ID_PASTE ? "Paste" : "Paste w/o position");
        ClickRow("Always");
        Menu(paste);
        ClickRow("Always", true);
        EXPECT_TRUE(always.HasOption(HIO_ENABLEALWAYS));
        EXPECT_EQ(always.GetDesc(), desc);
        const std::string saved = Saved();
        const size_t block = saved.find("\nAlways\n{");
        ASSERT_NE(block, std::string::npos) << saved;
        const std::string own = saved.substr(block, saved.find('}', block) - block);
        EXPECT_EQ(own.find("rect 10 20") != std::string::npos, paste == HudItemsDialog::ID_PASTE)
            << saved;
        while (History().CanUndo())
            RunMenu(wxID_UNDO);
    }
}

TEST_F(ElementList, TheSpecialButtonShowsTheMenuBelowItself)
{
    ClickRow("Deco");
    // The menu runs its own loop: a timer answers it with real keys, choosing "Delete".
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [](wxTimerEvent&)
                {
                    wxUIActionSimulator input;
                    input.Char(WXK_DOWN);
                    WaitUntil(InputHandled(), "the menu to take the key");
                    input.Char(WXK_RETURN);
                });
    answer.StartOnce(500);
    Click(Button(HudItemsDialog::ID_SPECIAL));
    WaitUntil([this] { return Doc().FindByName("Deco") == nullptr; }, "Deco to be deleted");
    EXPECT_EQ(Doc().FindByName("Deco"), nullptr);
    EXPECT_EQ(LastStep(), "delete Deco");
}

TEST_F(ElementList, StaysInStepWhenTheDocumentChangesUnderIt)
{
    // An element removed while its row is dragged, undo and redo with the list open: the
    // rows follow and nothing dangles.
    IHudItem& gamma = Item("Gamma");
    Tree().dragSource = &gamma;
    ClickRow("Gamma");
    History().Submit(new RemoveCommand(Doc(), gamma, "delete Gamma"));
    EXPECT_EQ(Tree().dragSource, nullptr);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(SelectedRow(), "(none)");
    for (int i = 0; i < 3; ++i)
    {
        RunMenu(wxID_UNDO);
        EXPECT_EQ(Rows(), Names());
        RunMenu(wxID_REDO);
        EXPECT_EQ(Rows(), Names());
    }
    RunMenu(wxID_UNDO);
    ClickRow("Gamma");
    EXPECT_EQ(Doc().Current(), &gamma);
    WaitUntil(InputHandled(), "the last events to be handled");
    EXPECT_TRUE(log.Errors().empty()) << Messages();
}

using ElementListFirstStart = AppTest;

// With nothing stored, the tool windows stand beside the main window, each whole on the
// screen: on this 1280 pixels wide screen the properties dialog beside it and the list below.
TEST_F(ElementListFirstStart, ToolWindowsStandBesideTheMainWindowWhenNoPlaceIsStored)
{
    wxTEST_DIALOG(Start(), wxExpectModal<wxDirDialog>(game.Path()));
    const wxRect main = Frame().GetRect();
    const wxRect list = wxGetApp().GetItemsDialog()->GetRect();
    ASSERT_NE(wxGetApp().GetPropertiesWindow()->Dialog(), nullptr);
    EXPECT_TRUE(wxGetApp().GetPropertiesWindow()->Dialog()->IsShown());
    const wxRect properties = wxGetApp().GetPropertiesWindow()->Dialog()->GetRect();
    const wxRect screen = wxGetClientDisplayRect();
    for (const wxRect& window : {main, list, properties})
        EXPECT_TRUE(screen.Contains(window));
    EXPECT_FALSE(list.Intersects(main));
    EXPECT_FALSE(properties.Intersects(main));
    EXPECT_FALSE(properties.Intersects(list));
    EXPECT_EQ(properties.GetTopLeft(), main.GetTopRight() + wxPoint(10, 0));
    EXPECT_EQ(list.GetTopLeft(), main.GetBottomLeft() + wxPoint(0, 10));
}

TEST_F(ElementList, ARightClickShowsTheMenuForTheChosenRow)
{
    ClickRow("Deco");
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [](wxTimerEvent&)
                {
                    // The menu opens under the pointer: it moves away, so that the keys
                    // start from the menu's first item.
                    wxUIActionSimulator input;
                    MovePointerTo(wxPoint(1200, 1000));
                    input.Char(WXK_DOWN);
                    WaitUntil(InputHandled(), "the menu to take the key");
                    input.Char(WXK_RETURN);
                });
    answer.StartOnce(500);
    MovePointerTo(RowCentre("Deco"));
    wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
    WaitUntil([this] { return Doc().FindByName("Deco") == nullptr; }, "Deco to be deleted");
    EXPECT_EQ(Doc().FindByName("Deco"), nullptr);
    EXPECT_EQ(Rows(), Names());
}

using ElementListEmpty = AppTest;

TEST_F(ElementListEmpty, WithoutElementsTheButtonsAndCommandsDoNothing)
{
    WriteConfig(QuietConfig());
    CommandLine cmd;
    cmd.catalog = "/nonexistent/catalog.dat";
    wxGetApp().SetStartupCommandLine(cmd);
    Start();
    HudItemsDialog& list = *wxGetApp().GetItemsDialog();
    WaitUntil([&list] { return list.IsShownOnScreen(); }, "the element list to show");
    WaitUntil(InputHandled(), "the element list's first events to be handled");
    log.Clear();
    EXPECT_EQ(list.Tree().GetChildrenCount(list.Tree().GetRootItem()), 0u);
    for (const int id : {HudItemsDialog::ID_UP, HudItemsDialog::ID_DOWN})
    {
        ClickOn(*list.FindWindow(id));
        WaitUntil(InputHandled(), "the click to be handled");
    }
    wxCommandEvent remove(wxEVT_MENU, HudItemsDialog::ID_DELETE);
    list.ProcessWindowEvent(remove);
    EXPECT_EQ(log.Infos(), std::vector<wxString>{"Cannot find the special element to delete."});
    EXPECT_FALSE(wxGetApp().GetCommandProcessor()->CanUndo());
    EXPECT_FALSE(Doc().IsModified());
}

// Undo and a removal while a row is dragged: a row whose element went is not dropped, one whose
// element is still there is; the rows stay in step and undo leads back to the saved file.
TEST_F(ElementList, UndoAndARemovalWhileARowIsDraggedKeepTheRowsInStep)
{
    const std::string saved = Saved();
    ClickRow("Alpha");
    Click(Button(HudItemsDialog::ID_DOWN));
    struct Case
    {
        const char* label;
        std::function<void()> meanwhile;
    };
    IHudItem& gamma = Item("Gamma");
    const Case cases[] = {
        {"undo", [this] { RunMenu(wxID_UNDO); }},
        {"delete", [&] { History().Submit(new RemoveCommand(Doc(), gamma, "delete Gamma")); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxPoint from = RowCentre("Gamma");
        const wxPoint to = RowCentre("Always");
        MovePointerTo(from);
        Press();
        for (int step = 1; step <= 4; ++step)
            MovePointerTo(from + (to - from) * step / 8);
        c.meanwhile();
        for (int step = 5; step <= 8; ++step)
            MovePointerTo(from + (to - from) * step / 8);
        Release();
        // The rows are rebuilt after the drop.
        WaitUntil([this] { return Rows() == Names(); }, "the rows to be rebuilt");
        EXPECT_EQ(Rows(), Names());
    }
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Beta", "Deco", "Always"}));
    while (History().CanUndo())
        RunMenu(wxID_UNDO);
    EXPECT_EQ(Rows(), Names());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Saved(), saved);
}
