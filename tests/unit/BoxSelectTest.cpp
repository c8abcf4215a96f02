/*
 * Checks selection with a dragged box, from the two drag corners to the list of elements taken.
 * Between turns the corners into a rectangle, Touches and Encloses compare it with one element's
 * rectangle, and ItemsIn applies such a test to the elements of a HUD. Sizes count pixels, so a
 * box from 10 with width 20 ends at pixel 29.
 */
#include "edit/BoxSelect.h"

#include "support/ElementBuilder.h"

#include <climits>
#include <gtest/gtest.h>

// Both corners belong to the box, so a side is the distance plus one: 29 - 10 + 1 = 20, and a
// click without a drag gives 1 by 1. From INT_MIN to INT_MAX the width would not fit in an int and
// stops at INT_MAX.
TEST(BoxSelectTest, TheBoxHoldsBothCornerPixelsWhicheverWayTheDragWent)
{
    const struct
    {
        HudPoint from, to;
        HudRect box;
    } cases[] = {
        {{10, 20}, {29, 39}, {10, 20, 20, 20}},
        {{29, 39}, {10, 20}, {10, 20, 20, 20}},
        {{29, 20}, {10, 39}, {10, 20, 20, 20}},
        {{5, 5}, {5, 5}, {5, 5, 1, 1}},
        {{-10, -5}, {0, 0}, {-10, -5, 11, 6}},
        {{INT_MIN, 0}, {INT_MAX, 0}, {INT_MIN, 0, INT_MAX, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        EXPECT_EQ(boxselect::Between(c.from, c.to), c.box);
    }
}

TEST(BoxSelectTest, TouchingSharesAPixelAndEnclosingHoldsEveryPixel)
{
    // The box covers the pixels 10..29 both ways.
    const HudRect box{10, 10, 20, 20};
    // A size of zero or less counts as one pixel in that direction, so that dots and lines can be
    // selected. The line at x 29 with width 0 therefore touches the box, but its height of 100
    // keeps it from being enclosed.
    const struct
    {
        const char* what;
        HudRect element;
        bool touches, encloses;
    } cases[] = {
        {"inside", {12, 12, 5, 5}, true, true},
        {"the box itself", {10, 10, 20, 20}, true, true},
        {"over the right edge", {25, 12, 10, 5}, true, false},
        {"one corner pixel in", {29, 29, 5, 5}, true, false},
        {"around the box", {0, 0, 100, 100}, true, false},
        {"right after the right edge", {30, 10, 5, 5}, false, false},
        {"right before the left edge", {5, 10, 5, 5}, false, false},
        {"right below", {10, 30, 5, 5}, false, false},
        {"a dot inside", {15, 15, 0, 0}, true, true},
        {"a line on the last column", {29, 0, 0, 100}, true, false},
        {"a line after the last column", {30, 15, 0, 5}, false, false},
        {"negative size counts as a dot", {12, 12, -5, -5}, true, true},
        {"far beyond the int range's end", {INT_MAX - 1, 10, INT_MAX, 5}, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(boxselect::Touches(box, c.element), c.touches);
        EXPECT_EQ(boxselect::Encloses(box, c.element), c.encloses);
    }
    // Near the end of the int range nothing wraps around.
    const HudRect edge{INT_MAX - 5, 0, 6, 1};
    EXPECT_TRUE(boxselect::Touches(edge, HudRect{INT_MAX - 2, 0, INT_MAX, 1}));
    EXPECT_FALSE(boxselect::Encloses(edge, HudRect{INT_MAX - 2, 0, INT_MAX, 1}));
    EXPECT_TRUE(boxselect::Encloses(edge, HudRect{INT_MAX - 2, 0, 2, 1}));
}

TEST(BoxSelectTest, OnlyDrawableElementsAreTakenInDocumentOrder)
{
    Hud hud;
    HudItem* late = AddItem(hud, "Late");
    late->ParseCommand("rect", "20 20 5 5");
    HudItem* hidden = AddItem(hud, "Hidden");
    hidden->ParseCommand("rect", "12 12 5 5");
    // The rectangle lies inside the box, so being switched off is what keeps this element out.
    hidden->SetEnabled(false);
    HudItem* always = AddItem(hud, "Always", HIO_DRAWALWAYS);
    always->ParseCommand("rect", "12 12 5 5");
    // HIO_DRAWALWAYS outweighs the switch: the element is drawn, and so taken, although it is
    // disabled.
    always->SetEnabled(false);
    HudItem* never = AddItem(hud, "Never", HIO_DRAWNEVER);
    never->ParseCommand("rect", "12 12 5 5");
    HudItem* across = AddItem(hud, "Across");
    across->ParseCommand("rect", "0 0 15 15");
    HudItem* outside = AddItem(hud, "Outside");
    outside->ParseCommand("rect", "200 200 5 5");

    const HudRect box{10, 10, 20, 20};
    // The last argument asks for enclosed elements when true and for touched ones when false.
    // Across covers the pixels 0 to 14, so it shares some with the box but is dropped from the
    // second list.
    EXPECT_EQ(boxselect::ItemsIn(hud, box, false), (std::vector<IHudItem*>{late, always, across}));
    EXPECT_EQ(boxselect::ItemsIn(hud, box, true), (std::vector<IHudItem*>{late, always}));
    EXPECT_TRUE(boxselect::ItemsIn(hud, HudRect{300, 300, 10, 10}, false).empty());
}
