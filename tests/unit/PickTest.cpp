/*
 * Tests which element Pick returns for a point where several overlap. Stack lays out three
 * elements on the same rectangle and one apart, the tests set the selection or the enabled state,
 * and Pick then answers from the Hud, the point, the cycling flag and an optional filter. Without
 * cycling a selected element under the point is kept; with cycling the choice moves on through the
 * stack. Pick leaves the selection alone, so one setup serves several calls.
 */
#include "edit/Pick.h"

#include "support/ElementBuilder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// A, B and C cover (10, 10)-(59, 59) in this order; D lies apart at (100, 100).
struct Stack
{
    Stack()
    {
        for (HudItem** item : {&a, &b, &c})
        {
            *item = AddItem(hud, wxString(char('A' + (item - &a))));
            (*item)->ParseCommand("rect", "10 10 50 50");
        }
        d = AddItem(hud, "D");
        d->ParseCommand("rect", "100 100 20 20");
    }

    // The names of the selected elements among A, B, C: "" or e.g. "AC".
    void Select(const std::string& names)
    {
        hud.DeselectAll();
        // The flag adds to the selection instead of replacing it, so "AC" ends with both selected.
        for (char name : names)
            hud.Select(*hud.FindByName(wxString(name)), true);
    }

    // Pick returns null when nothing is hit; "none" lets the tables state that as a name.
    wxString NameOf(const IHudItem* item) const { return item ? item->GetName() : "none"; }

    Hud hud;
    HudItem* a = nullptr;
    HudItem* b = nullptr;
    HudItem* c = nullptr;
    HudItem* d = nullptr;
};
} // namespace

TEST(PickTest, APressKeepsTheSelectionAndAClickWalksThroughTheStack)
{
    struct Case
    {
        const char* selected;
        const char* press; // Pick without cycling
        const char* click; // Pick with cycling
    };
    // After C the walk wraps round to A. With several selected, a click goes to one that is not: C
    // for "AB", B for "AC"; with all three selected it gives A. D is selected elsewhere, so at
    // this point it counts like no selection.
    const Case cases[] = {
        {"", "A", "A"},   {"A", "A", "B"},   {"B", "B", "C"},  {"C", "C", "A"},
        {"AB", "A", "C"}, {"ABC", "A", "A"}, {"AC", "A", "B"}, {"D", "A", "A"},
    };
    Stack stack;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("selected: ") + c.selected);
        stack.Select(c.selected);
        EXPECT_EQ(stack.NameOf(Pick(stack.hud, HudPoint{30, 30}, false)), c.press);
        EXPECT_EQ(stack.NameOf(Pick(stack.hud, HudPoint{30, 30}, true)), c.click);
    }
}

TEST(PickTest, OnlyDrawableElementsWhoseRectangleHoldsThePointAreFound)
{
    struct Case
    {
        const char* label;
        HudPoint point;
        const char* expected;
    };
    Stack stack;
    stack.a->SetEnabled(false);
    // A rectangle from 10 with size 50 covers 10 to 59, so 60 is outside on both axes; D covers
    // 100 to 119 across. B answers where A would, since A is disabled.
    const Case cases[] = {
        {"a disabled element is passed over", {10, 10}, "B"},
        {"last pixel inside", {59, 59}, "B"},
        {"right edge is outside", {60, 30}, "none"},
        {"bottom edge is outside", {30, 60}, "none"},
        {"a lone element", {119, 100}, "D"},
        {"empty space", {300, 300}, "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(stack.NameOf(Pick(stack.hud, c.point, true)), c.expected);
    }

    // Drawn always although disabled: found; never drawn although enabled: not.
    HudItem* always = AddItem(stack.hud, "Always", HIO_DRAWALWAYS);
    always->ParseCommand("rect", "300 300 10 10");
    always->SetEnabled(false);
    HudItem* never = AddItem(stack.hud, "Never", HIO_DRAWNEVER);
    never->ParseCommand("rect", "400 400 10 10");
    EXPECT_EQ(stack.NameOf(Pick(stack.hud, HudPoint{305, 305}, false)), "Always");
    EXPECT_EQ(stack.NameOf(Pick(stack.hud, HudPoint{405, 405}, false)), "none");
}

TEST(PickTest, AnElementInheritingItsRectangleIsFoundWhereItShows)
{
    Hud hud;
    // Source itself is not drawn and cannot be the answer. Heir has no rectangle of its own and
    // takes over 200 200 40 40, which holds the point.
    HudItem* source = AddItem(hud, "Source", HIO_INHERITER | HIO_DRAWNEVER);
    source->ParseCommand("rect", "200 200 40 40");
    HudItem* heir = AddItem(hud, "Heir");
    EXPECT_EQ(Pick(hud, HudPoint{210, 210}, false), heir);
}

// What the view does not draw (an element whose time has passed) is passed over, selected or
// not, and the stack walks on without it.
TEST(PickTest, ElementsTheViewDoesNotShowAreNeverPicked)
{
    Stack stack;
    const auto withoutB = [](const IHudItem& item) { return item.GetName() != "B"; };
    // With B filtered out, a click on A goes straight to C. A selected B counts like no selection,
    // so press and click both give A.
    const struct
    {
        const char* selected;
        const char* press;
        const char* click;
    } cases[] = {
        {"", "A", "A"},
        {"A", "A", "C"},
        {"B", "A", "A"},
        {"C", "C", "A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("selected: ") + c.selected);
        stack.Select(c.selected);
        EXPECT_EQ(stack.NameOf(Pick(stack.hud, HudPoint{30, 30}, false, withoutB)), c.press);
        EXPECT_EQ(stack.NameOf(Pick(stack.hud, HudPoint{30, 30}, true, withoutB)), c.click);
    }
    // A filter that refuses everything leaves no candidate, even though three elements cover the
    // point.
    const auto nothing = [](const IHudItem&) { return false; };
    EXPECT_EQ(stack.NameOf(Pick(stack.hud, HudPoint{30, 30}, false, nothing)), "none");
}
