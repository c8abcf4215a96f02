#include "ViewInteractionTest.h"

// The same editing in the native view, which draws with the toolkit.
class NativeViewInteractionTest : public ViewInteractionTest
{
protected:
    RendererKind View() const override { return RendererKind::Native; }
};

TEST_F(NativeViewInteractionTest, DragsSnapAndCancelAsInTheOpenGLView)
{
    // Left edge proposed at x = 2: the screen's edge takes it to 0.
    Drag(150, 120, -98, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
    EXPECT_EQ(Status(1), "StatusBar_HealthCount @ (0,100)-(99,139)");
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move StatusBar_HealthCount");

    // Escape in the middle of a drag puts it back and records nothing.
    Drag(50, 120, 40, 30, false);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 40);
    Key(WXK_ESCAPE);
    Release();
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(NativeViewInteractionTest, ClicksSelectAndArrowsMoveAndResize)
{
    Click(320, 310);
    mouse.KeyDown(WXK_CONTROL);
    Click(150, 120);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_EQ(Doc().Selection(), (std::vector<IHudItem*>{&Item("StatusBar_HealthCount"),
                                                         &Item("StatusBar_ArmorCount")}));
    Key(WXK_RIGHT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 110);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 310);
    Key(WXK_UP, wxMOD_SHIFT);
    Key(WXK_LEFT, wxMOD_ALT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{110, 99, 90, 40}));
    EXPECT_EQ(RectOf("StatusBar_ArmorCount"), (HudRect{310, 299, 50, 20}));

    // A double-click switches full screen.
    MoveTo(600, 400);
    mouse.MouseDblClick();
    WaitUntil([this] { return Frame().IsFullScreen(); }, "full screen");
    EXPECT_TRUE(Frame().IsFullScreen());
}
