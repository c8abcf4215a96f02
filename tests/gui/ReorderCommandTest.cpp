/*
 * Runs a reorder command on a small hud and compares the order of names after Do, Undo and a
 * second Do. Both calls must refuse once the element has left the hud.
 */
#include "edit/ReorderCommand.h"

#include "support/ElementBuilder.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
wxString Order(const Hud& hud)
{
    wxString order;
    for (const Hud::ItemPtr& item : hud.Items())
        order += item->GetName();
    return order;
}
} // namespace

TEST(ReorderCommandTest, PutsTheElementAtTheIndexAndUndoPutsItBack)
{
    // The index counts places after the element is taken out: A to 1 leaves BCD and goes in behind
    // B, giving BACD. Index 9 lies past the end and means the last place.
    const struct
    {
        const char* moved;
        size_t index;
        const char* after;
    } cases[] = {
        {"A", 1, "BACD"}, {"B", 0, "BACD"}, {"A", 3, "BCDA"}, {"D", 0, "DABC"},
        {"C", 2, "ABCD"}, {"B", 9, "ACDB"}, {"D", 2, "ABDC"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s to %zu", c.moved, c.index).utf8_string());
        Hud hud;
        for (const char* name : {"A", "B", "C", "D"})
            AddItem(hud, name);
        hud.SetModified(false);
        ReorderCommand command(hud, *hud.FindByName(c.moved), c.index, "move");
        ASSERT_TRUE(command.Do());
        EXPECT_EQ(Order(hud), c.after);
        ASSERT_TRUE(command.Undo());
        EXPECT_EQ(Order(hud), "ABCD");
        ASSERT_TRUE(command.Do());
        EXPECT_EQ(Order(hud), c.after);
    }
}

TEST(ReorderCommandTest, AnElementNoLongerInTheDocumentIsNotMoved)
{
    Hud hud;
    AddItem(hud, "A");
    IHudItem& b = *AddItem(hud, "B");
    ReorderCommand command(hud, b, 0, "move B up");
    ASSERT_TRUE(command.Do());
    // Keeping the returned pointer keeps b alive while the command is tried.
    const Hud::ItemPtr removed = hud.Remove(&b);
    EXPECT_FALSE(command.Undo());
    EXPECT_FALSE(command.Do());
    EXPECT_EQ(Order(hud), "A");
}
