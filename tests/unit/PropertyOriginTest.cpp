#include "hud/PropertyOrigin.h"

#include "support/ElementBuilder.h"

#include <gtest/gtest.h>

// A document with two inheriters: the first states font and colour, the second (block 3)
// states the colour again and turns monospace on; the element under test is last.
class PropertyOriginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        first = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FONT | HIH_COLOR);
        AddItem(hud, "Between", 0, HIH_FONTSIZE);
        second = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_COLOR);
        second->ParseCommand("monospace", "");
        item = AddItem(hud, "Item");
    }

    Hud hud;
    HudItem* first = nullptr;
    HudItem* second = nullptr;
    HudItem* item = nullptr;
};

TEST_F(PropertyOriginTest, NamesTheLastInheriterThatStatesTheProperty)
{
    struct Case
    {
        const char* label;
        uint32_t bit;
        const char* text;
    };
    const Case cases[] = {
        {"stated by the first inheriter only", HIH_FONT, "from !DEFAULT (block 1)"},
        {"a later inheriter wins", HIH_COLOR, "from !DEFAULT (block 3)"},
        {"a plain element passes nothing on", HIH_FONTSIZE, "not set: the game's default"},
        {"nobody states it", HIH_TEXTALIGN, "not set: the game's default"},
        {"a flag comes from the inheriter that has it on", HIH_MONOSPACE,
         "from !DEFAULT (block 3)"},
        {"a flag nobody has on", HIH_DOUBLEBAR, "not set: the game's default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DescribePropertyOrigin(*item, c.bit), c.text);
    }
    const PropertyOrigin origin = FindPropertyOrigin(*item, HIH_COLOR);
    EXPECT_EQ(origin.source, second);
    EXPECT_EQ(origin.block, 3u);
    EXPECT_FALSE(origin.own);
}

TEST_F(PropertyOriginTest, AnOwnValueHasNoOrigin)
{
    item->AddHas(HIH_FONT);
    item->ParseCommand("fill", "");
    EXPECT_TRUE(FindPropertyOrigin(*item, HIH_FONT).own);
    EXPECT_EQ(DescribePropertyOrigin(*item, HIH_FONT), wxString());
    EXPECT_EQ(DescribePropertyOrigin(*item, HIH_FILL), wxString());
}

TEST_F(PropertyOriginTest, AFlagSkipsAnInheriterThatHasItOff)
{
    // The later inheriter states monospace in its mask but with the flag off: the value
    // the element shows comes from the earlier one that has it on.
    first->ParseCommand("monospace", "");
    second->SetMonospace(false);
    second->AddHas(HIH_MONOSPACE);
    EXPECT_EQ(DescribePropertyOrigin(*item, HIH_MONOSPACE), "from !DEFAULT (block 1)");
}

TEST_F(PropertyOriginTest, NoinheritAndLooseElementsShowTheGameDefault)
{
    HudItem* lonely = AddItem(hud, "Lonely", HIO_NOINHERIT);
    EXPECT_EQ(DescribePropertyOrigin(*lonely, HIH_COLOR), "not set: the game's default");

    HudItem loose(MakeSpec("Loose"));
    EXPECT_EQ(DescribePropertyOrigin(loose, HIH_COLOR), "not set: the game's default");
    // Moving an element behind the inheriters changes where its value comes from.
    hud.MoveAfter(item, nullptr);
    EXPECT_EQ(DescribePropertyOrigin(*item, HIH_COLOR), "not set: the game's default");
}
