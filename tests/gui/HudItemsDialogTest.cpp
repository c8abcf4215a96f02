// Where the element list stands, what its rows show and how they choose elements.

#include "HudItemsDialogTest.h"
#include "app/ProblemsPanel.h"

#include "app/TimeBar.h"

TEST_F(ElementList, IsAPaneThatFollowsTheViewMenuAndItsClose)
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
    // Closing the list hides its pane and unchecks the menu item.
    Workspace& workspace = Frame().GetWorkspace();
    List().Close();
    EXPECT_FALSE(List().IsShown());
    EXPECT_FALSE(workspace.IsShown(HudItemsDialog::kPaneName));
    EXPECT_FALSE(viewItem->IsChecked());
    RunMenu(MainFrame::ID_VIEW_ELEMENTS);
    EXPECT_TRUE(List().IsShown());
    EXPECT_TRUE(workspace.IsShown(HudItemsDialog::kPaneName));

    // Floated out it is a window of its own with the list's title, and keeps working.
    workspace.Float(HudItemsDialog::kPaneName, wxRect(400, 120, 300, 450));
    WaitUntil([this] { return List().IsShownOnScreen(); }, "the floating list to show");
    auto* floating = wxDynamicCast(wxGetTopLevelParent(&List()), wxTopLevelWindow);
    ASSERT_NE(floating, nullptr);
    EXPECT_NE(floating, &Frame());
    EXPECT_EQ(floating->GetTitle(), "Hud elements");
    ClickRow("Gamma");
    EXPECT_EQ(Doc().Current(), &Item("Gamma"));
    workspace.Dock(HudItemsDialog::kPaneName);
    EXPECT_EQ(wxGetTopLevelParent(&List()), &Frame());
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
