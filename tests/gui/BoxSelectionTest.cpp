// Selection boxes dragged over the preview with the real mouse, in both views.

#include "ViewInteractionTest.h"
#include "render/NativeRenderer.h"
#include "render/ViewMapping.h"

#include <cstdlib>
#include <wx/image.h>

namespace
{
// The box's outline colour, with room for the views' rounding.
bool IsBoxColour(const wxImage& picture, int x, int y)
{
    return picture.GetRed(x, y) < 40 && picture.GetGreen(x, y) > 200 && picture.GetBlue(x, y) > 220;
}
} // namespace

class BoxSelectionTest : public ViewInteractionTest
{
protected:
    // What the view shows now.
    virtual wxImage Picture()
    {
        return static_cast<OpenGLRenderer*>(Holder().GetActive())->Capture();
    }

    std::vector<IHudItem*> Items(std::initializer_list<const char*> names)
    {
        std::vector<IHudItem*> items;
        for (const char* name : names)
            items.push_back(&Item(name));
        return items;
    }

    // A box from (x, y) to (toX, toY), held with `keys` down at the release.
    void Box(int x, int y, int toX, int toY, int keys = WXK_NONE)
    {
        Drag(x, y, toX - x, toY - y, false);
        if (keys != WXK_NONE)
            mouse.KeyDown(keys);
        Release();
        if (keys != WXK_NONE)
        {
            mouse.KeyUp(keys);
            WaitUntil(InputHandled(), "the key to be handled");
        }
    }

    // Whether the box's left edge shows at column x between the rows y0 and y1 and nowhere
    // right after it.
    void ExpectOutlineAt(int x, int y0, int y1)
    {
        const wxImage picture = Picture();
        ASSERT_TRUE(picture.IsOk());
        for (int y = y0 + 2; y < y1 - 1; y += 7)
        {
            SCOPED_TRACE(testing::Message() << "row " << y);
            EXPECT_TRUE(IsBoxColour(picture, x, y));
            EXPECT_FALSE(IsBoxColour(picture, x + 2, y));
        }
    }
    // At 16:9 the view stretches the virtual screen 4/3 across: the box spans virtual pixels
    // and is drawn where the pointer went.
    void ExpectTheBoxFollowsTheStretchedView()
    {
        ASSERT_TRUE(RunMenu(MainFrame::ID_SHAPE_16_9));
        WaitUntil([this] { return Panel().GetSize() == wxSize(853, 480); }, "the 16:9 view");
        WaitUntil(InputHandled(), "the layout to be handled");
        // From virtual (90, 90) to (206, 145): the health count at (100, 100)-(199, 139) lies
        // inside only when the pointer's view pixels are mapped.
        Drag(120, 90, 155, 55, false);
        ASSERT_EQ(Holder().GetDragState().phase, DragState::Boxing);
        EXPECT_EQ(Holder().GetDragState().box, (HudRect{90, 90, 117, 56}));
        const int column = VirtualToView(Holder().GetDragState().box, Holder().ViewSize()).x;
        EXPECT_LE(std::abs(column - 120), 1);
        const wxImage picture = Picture();
        ASSERT_EQ(picture.GetSize(), wxSize(853, 480));
        EXPECT_TRUE(IsBoxColour(picture, column, 120));
        mouse.KeyDown(WXK_SHIFT);
        Release();
        mouse.KeyUp(WXK_SHIFT);
        WaitUntil(InputHandled(), "the key to be handled");
        EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount"}));
    }
};

TEST_F(BoxSelectionTest, ABoxSelectsWhatItTouchesCtrlAddsShiftTakesTheEnclosed)
{
    // Over the three elements stacked at (400, 40)-(459, 99), from empty space.
    Click(150, 120);
    Drag(380, 20, 90, 90, false);
    EXPECT_EQ(Holder().GetDragState().phase, DragState::Boxing);
    ExpectOutlineAt(380, 20, 110);
    // Nothing changes before the release.
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount"}));
    Release();
    EXPECT_EQ(Doc().Selection(), Items({"AmmoMessage", "AttackerIcon", "AttackerName"}));
    EXPECT_EQ(Status(1), "3 elements selected");
    // The outline is gone with the box.
    const wxImage after = Picture();
    EXPECT_FALSE(IsBoxColour(after, 380, 60));

    // With Ctrl one corner of the health count joins them.
    Box(210, 150, 190, 130, WXK_CONTROL);
    EXPECT_EQ(Doc().Selection(),
              Items({"StatusBar_HealthCount", "AmmoMessage", "AttackerIcon", "AttackerName"}));

    // With Shift only what lies wholly inside: the armour count reaches past the box.
    Box(90, 90, 350, 330, WXK_SHIFT);
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount"}));
    // Presses far apart, so that two do not make a double-click.
    Box(70, 70, 365, 325, WXK_SHIFT);
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount", "StatusBar_ArmorCount"}));

    // A box over nothing selects nothing; selecting is no edit.
    Box(500, 200, 600, 280);
    EXPECT_TRUE(Doc().Selection().empty());
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(BoxSelectionTest, EscapeAndTheRightButtonEndTheBoxAndKeepTheSelection)
{
    Click(320, 310);
    int spot = 0;
    for (const bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "Escape" : "right button");
        Drag(380 - 10 * spot++, 20, 100, 100, false);
        ASSERT_EQ(Holder().GetDragState().phase, DragState::Boxing);
        if (escape)
            Key(WXK_ESCAPE);
        else
        {
            mouse.MouseClick(wxMOUSE_BTN_RIGHT);
            WaitUntil(InputHandled(), "the click to be handled");
        }
        EXPECT_NE(Holder().GetDragState().phase, DragState::Boxing);
        EXPECT_FALSE(IsBoxColour(Picture(), 380, 60));
        Release();
        EXPECT_EQ(Doc().Selection(), Items({"StatusBar_ArmorCount"}));
    }
}

TEST_F(BoxSelectionTest, APressOnAnElementStillDragsItAndAWobbleOnEmptySpaceIsAClick)
{
    Click(320, 310);
    // Within the start tolerance nothing is boxed: the selection stays.
    MoveTo(500, 200);
    Press();
    MoveTo(501, 201);
    Release();
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_ArmorCount"}));
    // A drag from an element moves it, boxing nothing.
    Drag(150, 120, 300, 200);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{400, 300, 100, 40}));
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount"}));
}

TEST_F(BoxSelectionTest, TheBoxFollowsTheStretchedViewAtAnotherScreenShape)
{
    ExpectTheBoxFollowsTheStretchedView();
}

class NativeBoxSelectionTest : public BoxSelectionTest
{
protected:
    RendererKind View() const override { return RendererKind::Native; }
    wxImage Picture() override
    {
        return static_cast<NativeRenderer*>(Holder().GetActive())->ComposeFrame();
    }
};

TEST_F(NativeBoxSelectionTest, TheSameBoxSelectsTheSameAndShowsItsOutline)
{
    Drag(380, 20, 90, 90, false);
    ExpectOutlineAt(380, 20, 110);
    Release();
    EXPECT_EQ(Doc().Selection(), Items({"AmmoMessage", "AttackerIcon", "AttackerName"}));
    Box(90, 90, 365, 325, WXK_SHIFT);
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount", "StatusBar_ArmorCount"}));
    Drag(380, 20, 90, 90, false);
    Key(WXK_ESCAPE);
    Release();
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount", "StatusBar_ArmorCount"}));
}

TEST_F(NativeBoxSelectionTest, TheBoxFollowsTheStretchedViewAtAnotherScreenShape)
{
    ExpectTheBoxFollowsTheStretchedView();
}
