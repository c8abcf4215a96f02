#include "hud/Hud.h"

#include "support/ElementBuilder.h"
#include "support/RecordingHudListener.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// A document holding A, B, C, not marked modified; `outside` belongs to no document.
struct AbcDocument
{
    AbcDocument()
    {
        a = AddItem(hud, "A");
        b = AddItem(hud, "B");
        c = AddItem(hud, "C");
        hud.SetModified(false);
    }

    wxString Names() const
    {
        wxString names;
        for (const IHudItem* item : hud.Items())
            names += item->GetName();
        return names;
    }

    Hud hud;
    HudItem* a = nullptr;
    HudItem* b = nullptr;
    HudItem* c = nullptr;
    HudItem outside{MakeSpec("X")};
};

class HudTest : public testing::Test, protected AbcDocument
{
};
} // namespace

TEST(HudListTest, OperationsAtTheirBoundaries)
{
    struct Case
    {
        const char* name;
        std::function<bool(AbcDocument&)> operation;
        bool result;
        const char* names;
        bool modified;
    };
    const Case cases[] = {
        {"MoveBy -1 on the first", [](AbcDocument& t) { return t.hud.MoveBy(t.a, -1); }, false,
         "ABC", false},
        {"MoveBy +1 on the last", [](AbcDocument& t) { return t.hud.MoveBy(t.c, 1); }, false, "ABC",
         false},
        {"MoveBy +1 swaps", [](AbcDocument& t) { return t.hud.MoveBy(t.a, 1); }, true, "BAC", true},
        {"MoveBy +2 swaps, not shifts", [](AbcDocument& t) { return t.hud.MoveBy(t.a, 2); }, true,
         "CBA", true},
        {"MoveBy of a stranger", [](AbcDocument& t) { return t.hud.MoveBy(&t.outside, 0); }, false,
         "ABC", false},
        {"MoveAfter to the front", [](AbcDocument& t) { return t.hud.MoveAfter(t.c, nullptr); },
         true, "CAB", false},
        {"MoveAfter a later element", [](AbcDocument& t) { return t.hud.MoveAfter(t.a, t.b); },
         true, "BAC", false},
        {"MoveAfter itself", [](AbcDocument& t) { return t.hud.MoveAfter(t.b, t.b); }, true, "ABC",
         false},
        {"MoveAfter a stranger", [](AbcDocument& t) { return t.hud.MoveAfter(t.a, &t.outside); },
         false, "ABC", false},
        {"Remove", [](AbcDocument& t) { return t.hud.Remove(t.b); }, true, "AC", false},
        {"Remove a stranger", [](AbcDocument& t) { return t.hud.Remove(&t.outside); }, false, "ABC",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AbcDocument doc;
        EXPECT_EQ(c.operation(doc), c.result);
        EXPECT_EQ(doc.Names(), c.names);
        EXPECT_EQ(doc.hud.IsModified(), c.modified);
    }
}

TEST_F(HudTest, InsertingPlacesAndMarksOnlyWithAKnownAnchor)
{
    auto* before = new HudItem(MakeSpec("P"));
    EXPECT_TRUE(hud.InsertBefore(before, a));
    EXPECT_EQ(Names(), "PABC");
    EXPECT_EQ(before->GetHud(), &hud);
    EXPECT_TRUE(hud.IsModified());

    hud.SetModified(false);
    auto* after = new HudItem(MakeSpec("Q"));
    EXPECT_TRUE(hud.InsertAfter(after, c));
    EXPECT_EQ(Names(), "PABCQ");
    EXPECT_TRUE(hud.IsModified());

    hud.SetModified(false);
    HudItem stray(MakeSpec("S"));
    EXPECT_FALSE(hud.InsertAfter(&stray, &outside));
    EXPECT_FALSE(hud.InsertBefore(&stray, &outside));
    EXPECT_EQ(Names(), "PABCQ");
    EXPECT_FALSE(hud.IsModified());
    EXPECT_EQ(stray.GetHud(), nullptr);
}

TEST(HudMoveToFrontTest, KeepsTheRestInOrder)
{
    struct Case
    {
        const char* label;
        const char* front; // A, B, C name the document's elements, X one outside it
        const char* names;
    };
    const Case cases[] = {
        {"nothing", "", "ABC"},
        {"one", "C", "CAB"},
        {"several in the given order", "CA", "CAB"},
        {"repeats and strangers are skipped", "BXBA", "BAC"},
        {"all", "BCA", "BCA"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.label);
        AbcDocument doc;
        std::vector<IHudItem*> front;
        for (const char* name = test.front; *name; ++name)
            front.push_back(*name == 'A'   ? doc.a
                            : *name == 'B' ? doc.b
                            : *name == 'C' ? static_cast<IHudItem*>(doc.c)
                                           : &doc.outside);
        doc.hud.MoveToFront(front);
        EXPECT_EQ(doc.Names(), test.names);
        EXPECT_FALSE(doc.hud.IsModified());
    }
}

TEST_F(HudTest, ModifiedMarkTellsTheListenerOnlyOnChange)
{
    RecordingHudListener listener;
    AddItem(hud, "D");
    AddItem(hud, "E");
    hud.SetModified(true);
    hud.SetModified(false);
    hud.Clear();
    const std::vector<wxString> expected = {"ModifiedChanged", "ModifiedChanged"};
    EXPECT_EQ(listener.Calls(), expected);
    EXPECT_TRUE(hud.Items().empty());
    EXPECT_FALSE(hud.IsModified());
}

TEST_F(HudTest, ItemBeforeAndDeselectAll)
{
    EXPECT_EQ(hud.ItemBefore(a), nullptr);
    EXPECT_EQ(hud.ItemBefore(c), b);
    EXPECT_EQ(hud.ItemBefore(&outside), nullptr);

    a->SetSelected(true);
    c->SetSelected(true);
    hud.DeselectAll();
    for (const IHudItem* item : hud.Items())
        EXPECT_FALSE(item->IsSelected());
}

TEST_F(HudTest, FindByNameIgnoresCaseAndGivesTheFirstInstance)
{
    HudItem* second = AddItem(hud, "b");
    EXPECT_EQ(hud.FindByName("B"), b);
    EXPECT_EQ(hud.FindByName("b"), b);
    EXPECT_NE(second, b);
    EXPECT_EQ(hud.FindByName("D"), nullptr);
}

TEST_F(HudTest, FindInheritSourceTakesTheLastInheriterBeforeWithTheBit)
{
    HudItem* first = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FONT | HIH_COLOR);
    first->SetEnabled(false);
    HudItem* second = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_COLOR);
    HudItem* notInheriter = AddItem(hud, "Plain", 0, HIH_FONT);
    HudItem* item = AddItem(hud, "Item");
    HudItem* noinherit = AddItem(hud, "Alone", HIO_NOINHERIT);
    HudItem* third = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FONT);

    // Disabled inheriters count; plain elements stating the bit do not.
    EXPECT_EQ(hud.FindInheritSource(item, HIH_FONT), first);
    EXPECT_EQ(hud.FindInheritSource(item, HIH_COLOR), second);
    EXPECT_EQ(hud.FindInheritSource(notInheriter, HIH_COLOR), second);
    EXPECT_EQ(hud.FindInheritSource(item, HIH_RECT), nullptr);
    EXPECT_EQ(hud.FindInheritSource(first, HIH_FONT), nullptr);
    EXPECT_EQ(hud.FindInheritSource(noinherit, HIH_FONT), nullptr);
    // Not in the list: the whole list is searched.
    EXPECT_EQ(hud.FindInheritSource(&outside, HIH_FONT), third);
}

TEST(HudFileTitleTest, LastPathComponent)
{
    const struct
    {
        const char* path;
        const char* title;
    } cases[] = {
        {"/home/me/vrel/hud/my.cfg", "my.cfg"},
        {"C:\\Games\\Kelmar\\vrel\\hud\\my.cfg", "my.cfg"},
        {"mixed/dir\\name.cfg", "name.cfg"},
        {"bare.cfg", "bare.cfg"},
        {"", ""},
        {"dir/", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        Hud hud;
        hud.SetFileName(c.path);
        EXPECT_EQ(hud.FileTitle(), c.title);
    }
}
