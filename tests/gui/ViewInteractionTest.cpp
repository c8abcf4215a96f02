// Drags, clicks and keys on the preview.

#include "ViewInteractionTest.h"

#include "app/Autosave.h"
#include "render/DragState.h"

#include <wx/filefn.h>

// Sends simulated mouse and key input to the preview and reads the outcome back from the document,
// the undo history, the status line, the menus and, for guides, the drawn pixels. Fixture helpers
// such as Drag, Click and Key return once their input is handled; a test that uses the simulator
// directly adds that wait before it checks anything. Expected numbers rest on the rectangles in
// the fixture's Elements(), so a change there shifts them. Steps inside a test build on each
// other, and a Drag told not to release leaves the button down until Release.
TEST_F(ViewInteractionTest, ADragMovesSnapsShowsItsRectangleAndIsOneUndoStep)
{
    // Left edge proposed at x = 2: the screen's edge, 3 away at most, takes it to 0.
    Drag(150, 120, -98, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
    EXPECT_EQ(Status(1), "StatusBar_HealthCount @ (0,100)-(99,139)");
    // The first field follows the pointer, not the element: 150 - 98 = 52, although snapping moved
    // the rectangle 100 to the left.
    EXPECT_EQ(Status(0), "(52,120)");
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_HealthCount")});
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move StatusBar_HealthCount");

    // At x = 4 it stays where it is put.
    Drag(50, 120, 4, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 4);

    // 100 wide with its left edge at 538: its right edge goes onto the screen's (2 away).
    Drag(80, 130, 534, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{540, 100, 100, 40}));

    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 4);
    // Three drags were made, so three undos in all lead from 540 over 4 and 0 back to 100. An
    // extra step recorded for a drag's halfway move would leave CanUndo true below.
    Key('Z', wxMOD_CONTROL);
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_FALSE(History().CanUndo());
    Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
}

TEST_F(ViewInteractionTest, AWobbleWithinTheToleranceIsAClickNotADrag)
{
    MoveTo(150, 120);
    Press();
    // One pixel each way is still a click: the element must not move, but the release has to
    // select it.
    MoveTo(151, 121);
    Release();
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_TRUE(Item("StatusBar_HealthCount").IsSelected());
}

TEST_F(ViewInteractionTest, ClicksWalkThroughStackedElementsAndEmptySpaceKeepsTheSelection)
{
    // The three lie on each other at (400, 40); clicks land on different spots of them, far
    // enough apart not to make a double-click.
    const char* const expected[] = {"AmmoMessage", "AttackerIcon", "AttackerName", "AmmoMessage"};
    int spot = 0;
    for (const char* name : expected)
    {
        SCOPED_TRACE(name);
        // The offsets are 0, 15, 30 and 0 again, so the clicks land at (405,45), (420,60),
        // (435,75) and (405,45), all inside the shared 60 x 60 square. The fourth click wraps
        // round to the first element.
        Click(405 + 15 * (spot % 3), 45 + 15 * (spot % 3));
        ++spot;
        EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item(name)});
        EXPECT_EQ(Doc().Current(), &Item(name));
    }
    // No element covers this point; the selection left by the fourth click has to survive it.
    Click(600, 400);
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("AmmoMessage")});
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ViewInteractionTest, TheRightButtonAndEscapeCancelADragAndRecordNothing)
{
    const wxString before = SavedText();
    int spot = 0;
    for (const bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "Escape" : "right button");
        // The passes press at x = 120 and x = 150, both inside the element's 100 to 199. The
        // button stays down, so the cancel arrives in the middle of the drag.
        Drag(120 + 30 * spot++, 120, 40, 30, false);
        EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 140);
        if (escape)
            Key(WXK_ESCAPE);
        else
        {
            mouse.MouseClick(wxMOUSE_BTN_RIGHT);
            WaitUntil(InputHandled(), "the click to be handled");
        }
        EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
        EXPECT_EQ(Status(1), "StatusBar_HealthCount @ (100,100)-(199,139)");
        // The left button is still held after the cancel. Neither this move nor the release may
        // pick the drag up again or record a step.
        MoveTo(250, 200);
        Release();
        EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
        EXPECT_FALSE(History().CanUndo());
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(SavedText(), before);
    }
}

TEST_F(ViewInteractionTest, ADragWithCtrlKeepsToOneAxisAndLeavesTheSelectionAlone)
{
    Click(150, 120);
    mouse.KeyDown(WXK_CONTROL);
    // The pointer goes 40 across and 10 down; the larger distance wins, so x becomes 140 and y
    // stays 100. Ctrl is held until after the release, which must not count as a Ctrl+click and
    // deselect the element.
    Drag(160, 125, 40, 10);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{140, 100, 100, 40}));
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_HealthCount")});
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
}

TEST_F(ViewInteractionTest, ADoubleClickSwitchesFullScreenOnAndOff)
{
    for (const bool expected : {true, false})
    {
        // The bool counts as 1 or 0: the first double-click lands at x = 500, the second at x =
        // 600, both on empty space.
        MoveTo(600 - 100 * expected, 400);
        mouse.MouseDblClick();
        WaitUntil([this, expected] { return Store().fullscreen == expected; },
                  "full screen to switch");
        EXPECT_EQ(Store().fullscreen, expected);
        EXPECT_EQ(Frame().GetViewMenu()->IsChecked(MainFrame::ID_FULLSCREEN), expected);
        EXPECT_EQ(Frame().IsFullScreen(), expected);
    }
}

TEST_F(ViewInteractionTest, TheKeyFSwitchesFullScreenOnAndOff)
{
    MoveTo(600, 400);
    // Simulated keys go to the window with the focus, so the view is clicked first, at a spot that
    // selects nothing.
    mouse.MouseClick();
    WaitUntil(InputHandled(), "the click to be handled");
    for (const bool expected : {true, false})
    {
        Key('F');
        WaitUntil([this, expected] { return Store().fullscreen == expected; },
                  "full screen to switch");
        EXPECT_EQ(Frame().GetViewMenu()->IsChecked(MainFrame::ID_FULLSCREEN), expected);
        EXPECT_EQ(Frame().IsFullScreen(), expected);
    }
    // With a modifier it is no view key.
    Key('F', wxMOD_SHIFT);
    // The loop ended with full screen off, so a Shift+F taken for the plain key would turn it on
    // here.
    EXPECT_FALSE(Store().fullscreen);
}

// Autosave waits while the pointer holds something in the view; a click must not leave it
// waiting for good.
TEST_F(ViewInteractionTest, AfterClicksTheEditsAreKeptForRecovery)
{
    Click(600, 400);
    Click(330, 310);
    ASSERT_EQ(Doc().Current(), &Item("StatusBar_ArmorCount"));
    // A press that the release did not close would show here as another phase.
    EXPECT_EQ(Holder().GetDragState().phase, DragState::Idle);
    Key(WXK_RIGHT);
    ASSERT_TRUE(Doc().IsModified());
    const wxString kept = Frame().GetAutosave().RecoveryPath();
    WaitUntil([&] { return wxFileExists(kept); }, "the edit to be kept for recovery");
}

TEST_F(ViewInteractionTest, KeysThatReachTheMainWindowGoToTheView)
{
    // The main window's key hook sees every key pressed in it before the child with the
    // focus does.
    Doc().SetSelection({&Item("StatusBar_ArmorCount")});
    // The event is handed straight to the frame's handler, without the simulator, so the result
    // does not depend on where the focus is.
    wxKeyEvent right(wxEVT_CHAR_HOOK);
    right.m_keyCode = WXK_RIGHT;
    Frame().GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 310);
    EXPECT_EQ(Status(1), "StatusBar_ArmorCount @ (310,300)-(369,319)");

    // Other keys are left to the menus and the focused child.
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'Q';
    Frame().GetEventHandler()->ProcessEvent(other);
    // A new event starts out unskipped, so a true value means a handler passed it on.
    EXPECT_TRUE(other.GetSkipped());
}

TEST_F(ViewInteractionTest, CtrlClickAddsAndRemovesAndEveryKeyPressIsOneStepForAll)
{
    Click(150, 120);
    MoveTo(320, 310);
    mouse.MouseClick(wxMOUSE_BTN_LEFT);
    WaitUntil(InputHandled(), "the click to be handled");
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_ArmorCount")});

    // Ctrl+click adds the other one and keeps the first.
    mouse.KeyDown(WXK_CONTROL);
    Click(150, 120);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    // HealthCount is expected first although it was added second: the order is not that of the
    // clicks.
    EXPECT_EQ(Doc().Selection(), (std::vector<IHudItem*>{&Item("StatusBar_HealthCount"),
                                                         &Item("StatusBar_ArmorCount")}));

    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 120);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 320);
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move 2 elements");
    // Only the second key press is taken back, 120 to 110 and 320 to 310, so repeated presses are
    // not merged.
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 110);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 310);

    // Alt resizes, Shift takes the small step.
    Key(WXK_LEFT, wxMOD_ALT);
    // The left arrow with Alt takes 10 off the width, 100 to 90 and 60 to 50.
    EXPECT_EQ(RectOf("StatusBar_HealthCount").width, 90);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").width, 50);
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo resize 2 elements");
    Key(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").y, 101);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").y, 301);

    // Ctrl+click on a selected one takes it out.
    mouse.KeyDown(WXK_CONTROL);
    // ArmorCount now covers x 310 to 359 and y 301 to 320, so this point still hits it.
    Click(330, 310);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_HealthCount")});
}

TEST_F(ViewInteractionTest, ADragMovesEverySelectedElementAsOneStep)
{
    Doc().SetSelection({&Item("StatusBar_HealthCount"), &Item("StatusBar_ArmorCount")});
    // The press lands on an element that is already selected and must keep the other one selected,
    // or only HealthCount would move.
    Drag(150, 120, 20, 10);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{120, 110, 100, 40}));
    EXPECT_EQ(RectOf("StatusBar_ArmorCount"), (HudRect{320, 310, 60, 20}));
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move 2 elements");
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_EQ(RectOf("StatusBar_ArmorCount"), (HudRect{300, 300, 60, 20}));
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ViewInteractionTest, ASnappedDragShowsItsGuideUntilItEnds)
{
    OpenGLRenderer& renderer = dynamic_cast<OpenGLRenderer&>(*Holder().GetActive());
    // Counts the pixels of one column that are close to cyan: little red, much green and blue.
    const auto guidePixels = [&](int column)
    {
        const wxImage picture = renderer.Capture();
        int count = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            if (picture.GetRed(column, y) < 40 && picture.GetGreen(column, y) > 200 &&
                picture.GetBlue(column, y) > 220)
                ++count;
        return count;
    };
    // Proposed at (298, 280), 2 from ArmorCount's left edge at 300, and with its bottom edge
    // on ArmorCount's: both edges show.
    Drag(150, 120, 198, 180, false);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 300);
    // Stops the test here when there is no guide, because the next line dereferences it.
    ASSERT_TRUE(Holder().GetDragState().guideX);
    EXPECT_EQ(*Holder().GetDragState().guideX, 300);
    EXPECT_EQ(Holder().GetDragState().guideY, 320);
    // The picture is 480 rows high, and the two elements together span only y 280 to 320. More
    // than 400 matching rows therefore means a line across nearly the whole view.
    EXPECT_GT(guidePixels(300), 400);
    Release();
    EXPECT_FALSE(Holder().GetDragState().guideX);
    EXPECT_EQ(guidePixels(300), 0);
}
