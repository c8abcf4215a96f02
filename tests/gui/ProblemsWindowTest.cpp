// The Problems panel in the real main window: filled when a file opens, following the
// preview's edits, leading to the element a row names.

#include "ViewInteractionTest.h"
#include "app/ProblemsPanel.h"
#include "app/Workspace.h"

#include <wx/listctrl.h>

namespace
{
class ProblemsWindowTest : public ViewInteractionTest
{
protected:
    ProblemsPanel& Problems() { return Frame().GetProblemsPanel(); }
    wxListCtrl& Rows() { return Problems().List(); }

    // "ELEMENT CODE" of each row as the panel shows it.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> rows;
        for (long row = 0; row < Rows().GetItemCount(); ++row)
            rows.push_back(
                (Rows().GetItemText(row, 2) + " " + Rows().GetItemText(row, 1)).utf8_string());
        return rows;
    }

    // Opens the file with an unknown element and an unknown command as File > Open does
    // once the file is chosen.
    void OpenWarnings()
    {
        const wxString file = game.File("vrel/warnings.cfg");
        ASSERT_TRUE(wxCopyFile(ZORVEX_FIXTURES "/problems/warnings.cfg", file));
        log.Clear();
        ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), file));
        wxGetApp().GetCommandProcessor()->SetSavePoint();
        WaitUntil(InputHandled(), "the opened file to be shown");
    }

    void DoubleClickRow(long row)
    {
        wxRect rect;
        Rows().GetItemRect(row, rect);
        MovePointerTo(Rows().ClientToScreen(rect.GetPosition() + wxPoint(40, rect.height / 2)));
        mouse.MouseDblClick();
        WaitUntil(InputHandled(), "the double-click to be handled");
    }

    const std::vector<std::string> kWarnings{"FutureRadar unknown-element",
                                             "StatusBar_HealthCount unknown-command"};
};
} // namespace

// The file's warnings go to the panel, not to a message box; a double-click on a row selects
// its element, which the element list and the properties dialog follow.
TEST_F(ProblemsWindowTest, OpeningAFileFillsThePanelAndARowLeadsToItsElement)
{
    OpenWarnings();
    EXPECT_TRUE(log.Warnings().empty()) << Messages();
    EXPECT_TRUE(log.Errors().empty()) << Messages();
    EXPECT_TRUE(Problems().IsShownOnScreen());
    EXPECT_EQ(Shown(), kWarnings);
    EXPECT_EQ(Status(3), "2 problems");

    DoubleClickRow(1);
    IHudItem& count = Item("StatusBar_HealthCount");
    WaitUntil([&] { return Doc().Current() == &count; }, "the row's element to be selected");
    HudItemsDialog* list = wxGetApp().GetItemsDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Tree().SelectedElement(), &count);
    HudItemDlg* properties = wxGetApp().GetPropertiesWindow()->Dialog();
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->GetTitle(), "Properties: StatusBar_HealthCount");

    // The arrows move in the list, not the selected element in the preview; Enter selects the
    // row's element.
    const HudRect before = count.GetRect();
    Key(WXK_UP);
    EXPECT_EQ(count.GetRect(), before);
    EXPECT_EQ(Rows().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    Key(WXK_RETURN);
    WaitUntil([this] { return Doc().Current() == &Item("FutureRadar"); },
              "Enter to select the row's element");
    EXPECT_EQ(list->Tree().SelectedElement(), &Item("FutureRadar"));

    // A file that cannot be read says why in a message box, as before.
    log.Clear();
    EXPECT_FALSE(Frame().GetFileCommands().Open(Doc(), game.File("vrel/none.cfg")));
    EXPECT_FALSE(log.Errors().empty());
    WaitUntil([this] { return Problems().Count() == 0; }, "the rows of the file before to go");
}

// A drag that moves an element partly off the screen adds its row, Undo takes it away; a
// code switched off in the settings shows no row.
TEST_F(ProblemsWindowTest, EditsInThePreviewAddAndRemoveRows)
{
    OpenWarnings();
    ASSERT_EQ(Shown(), kWarnings);
    const HudRect clock = RectOf("GameTime");
    Drag(clock.x + clock.width / 2, clock.y + clock.height / 2, 30, 0);
    ASSERT_GT(RectOf("GameTime").x + clock.width, 640) << "the drag moved it too little";
    WaitUntil([this] { return Problems().Count() == 3; }, "the moved element's row");
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"GameTime offscreen", kWarnings[0], kWarnings[1]}));
    EXPECT_EQ(Status(3), "3 problems");

    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("GameTime"), clock);
    WaitUntil([this] { return Problems().Count() == 2; }, "Undo to take the row away");
    EXPECT_EQ(Shown(), kWarnings);

    Store().checks_disabled = "unknown-command";
    OpenWarnings();
    EXPECT_EQ(Shown(), std::vector<std::string>{kWarnings[0]});
    EXPECT_EQ(Status(3), "1 problem");
}

// F9 hides the pane and shows it again without taking room from the preview; the layout
// remembers it for the next start.
TEST_F(ProblemsWindowTest, ViewProblemsShowsAndHidesThePanel)
{
    Workspace& panes = Frame().GetWorkspace();
    Key(WXK_F9);
    WaitUntil([&] { return !panes.IsShown("problems"); }, "F9 to hide the pane");
    EXPECT_FALSE(Problems().IsShownOnScreen());
    EXPECT_FALSE(Frame().GetViewMenu()->IsChecked(MainFrame::ID_VIEW_PROBLEMS));
    EXPECT_EQ(Panel().GetSize(), wxSize(640, 480));
    Key(WXK_F9);
    WaitUntil([&] { return panes.IsShown("problems"); }, "F9 to show the pane again");
    EXPECT_TRUE(Frame().GetViewMenu()->IsChecked(MainFrame::ID_VIEW_PROBLEMS));
    EXPECT_EQ(Panel().GetSize(), wxSize(640, 480));

    // Hidden, it stays hidden at the next start.
    Key(WXK_F9);
    WaitUntil([&] { return !panes.IsShown("problems"); }, "F9 to hide the pane");
    Shutdown();
    Start();
    WaitUntil(InputHandled(), "the new start's events to be handled");
    EXPECT_FALSE(Frame().GetWorkspace().IsShown("problems"));
    EXPECT_FALSE(Frame().GetViewMenu()->IsChecked(MainFrame::ID_VIEW_PROBLEMS));
}
