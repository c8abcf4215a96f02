// The Problems panel on its own in a frame, driven with the real mouse and keyboard.

#include "app/ProblemsPanel.h"

#include "RealDialog.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/IHudItem.h"
#include "hud/Problem.h"
#include "prefs/Prefs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

namespace
{
const char* const kCatalog = "Label=type=text:overwrites=1\n"
                             "Picture=type=icon\n"
                             "Deco=type=usericon:notuniqa\n";

class ProblemsPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        specs.LoadText(kCatalog, "test.dat");
        frame = new wxFrame(nullptr, wxID_ANY, "problems", wxPoint(20, 20), wxSize(900, 300));
        panel = new ProblemsPanel(frame, hud, prefs, {});
        frame->Show();
        frame->Raise();
        WaitUntil([this] { return panel->IsShownOnScreen(); }, "the panel to show");
        WaitUntil(InputHandled(), "the frame's first events to be handled");
    }
    void TearDown() override
    {
        frame->Destroy();
        WaitUntil(InputHandled(), "the frame to go");
    }

    // Reads `text` as the editor opens a file and hands the reader's messages to the panel.
    void Open(const wxString& text)
    {
        zorvex::ProblemCollector collector;
        specs.SetProblemCollector(&collector);
        ASSERT_TRUE(specs.ReadHudText(text, "hud.cfg"));
        specs.SetProblemCollector(nullptr);
        panel->SetReadMessages("hud.cfg", collector.Problems());
    }

    wxListCtrl& List() { return panel->List(); }

    // "ELEMENT CODE LINE" of each row as the list shows it.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> rows;
        for (long row = 0; row < List().GetItemCount(); ++row)
            rows.push_back((List().GetItemText(row, 2) + " " + List().GetItemText(row, 1) + " " +
                            List().GetItemText(row, 3))
                               .utf8_string());
        return rows;
    }

    // The middle of a row, or of a column's header, on the screen.
    wxPoint RowPoint(long row)
    {
        wxRect rect;
        List().GetItemRect(row, rect);
        return List().ClientToScreen(rect.GetPosition() + wxPoint(40, rect.height / 2));
    }
    // Another `offset` for a second click, which would be a double-click at the same point.
    wxPoint HeaderPoint(int column, int offset = 20)
    {
        int x = 0;
        for (int c = 0; c < column; ++c)
            x += List().GetColumnWidth(c);
        wxRect first;
        List().GetItemRect(0, first);
        return List().ClientToScreen(wxPoint(x + offset, first.y / 2));
    }
    void ClickAt(const wxPoint& at)
    {
        MovePointerTo(at);
        input.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
    }

    Prefs prefs;
    Hud hud;
    HudSpecs specs{hud};
    wxFrame* frame = nullptr;
    ProblemsPanel* panel = nullptr;
    wxUIActionSimulator input;
};
} // namespace

// Rows show what is wrong where; a click on a header sorts by it, a second the other way; a
// double-click and Enter on a row select its element.
TEST_F(ProblemsPanelTest, ClickedHeadersSortAndARowSelectsItsElement)
{
    Open("Picture { rect 0 0 9 9\n sparkle 2 }\n"
         "Label { rect 600 0 50 20 }\n"
         "Ghost { rect 0 0 5 5 }\n");
    const std::vector<std::string> byLine{"Picture unknown-command 2", "Label offscreen 3",
                                          "Ghost unknown-element 4"};
    ASSERT_EQ(Shown(), byLine);
    EXPECT_EQ(List().GetItemText(0, 0), "warning");
    EXPECT_TRUE(List().GetItemText(1, 4).StartsWith("`Label' "));
    EXPECT_TRUE(List().GetItemText(1, 4).EndsWith(" is partly off the 640 x 480 screen."));

    ClickAt(HeaderPoint(2));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ghost unknown-element 4", "Label offscreen 3",
                                                 "Picture unknown-command 2"}));
    ClickAt(HeaderPoint(2, 40));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Picture unknown-command 2", "Label offscreen 3",
                                                 "Ghost unknown-element 4"}));
    ClickAt(HeaderPoint(3));
    EXPECT_EQ(Shown(), byLine);

    MovePointerTo(RowPoint(1));
    input.MouseDblClick();
    WaitUntil([this] { return hud.Current() != nullptr; }, "the double-click to select");
    EXPECT_EQ(hud.Current(), hud.FindByName("Label"));
    EXPECT_EQ(hud.Selection(), std::vector<IHudItem*>{hud.FindByName("Label")});

    // Down to the next row, and Enter.
    input.Char(WXK_DOWN);
    WaitUntil(InputHandled(), "the arrow to be handled");
    input.Char(WXK_RETURN);
    WaitUntil([this] { return hud.Current() == hud.FindByName("Ghost"); },
              "Enter to select the next row's element");
}

// Edits change the rows once the events of the moment are handled; the selected row stays
// selected when the rows around it or its own text change.
TEST_F(ProblemsPanelTest, RowsFollowTheDocument)
{
    Open("Label { rect 10 0 50 20 }\nPicture { rect 630 0 20 20 }\n");
    ASSERT_EQ(Shown(), std::vector<std::string>{"Picture offscreen 2"});
    List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    hud.FindByName("Label")->MoveTo(-20, 0);
    EXPECT_EQ(List().GetItemCount(), 1);
    WaitUntil([this] { return List().GetItemCount() == 2; }, "the moved element's row");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Label offscreen 1", "Picture offscreen 2"}));
    EXPECT_EQ(List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    // Dragged on, the element's row says where it is now and stays selected.
    const wxString before = List().GetItemText(1, 4);
    hud.FindByName("Picture")->MoveTo(625, 0);
    WaitUntil([&] { return List().GetItemText(1, 4) != before; }, "the row's new text");
    EXPECT_EQ(List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    hud.FindByName("Picture")->MoveTo(0, 100);
    WaitUntil([this] { return List().GetItemCount() == 1; }, "the row of the element moved in");
    EXPECT_EQ(List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), -1);

    prefs.checks_disabled = "offscreen";
    hud.FindByName("Label")->MoveTo(-30, 0);
    WaitUntil([this] { return List().GetItemCount() == 0; }, "the switched-off code to go");
}
