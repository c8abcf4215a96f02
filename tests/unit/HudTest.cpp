/*
 * Checks the Hud document: the order of its elements, its modified mark, the selection with its
 * current element and anchor, the search for an inheritance source, and the notifications sent on
 * changes. AbcDocument provides a common start of three elements with the mark cleared, as the
 * base of the fixture and as a fresh object for each row of several tables. RecordingObserver
 * turns notifications into short strings such as "moved A", so that their number and order can be
 * compared. Tests that check the mark repeatedly must clear it in between, because it stays set
 * once a change has set it.
 */
#include "hud/Hud.h"

#include "support/ElementBuilder.h"
#include "support/RecordingObserver.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// A document holding A, B, C, not marked modified; `outside` belongs to no document.
struct AbcDocument
{
    // Appending marks the document as modified, so the mark is cleared last. Otherwise the tests
    // could not tell a change of their own from this setup.
    AbcDocument()
    {
        a = AddItem(hud, "A");
        b = AddItem(hud, "B");
        c = AddItem(hud, "C");
        hud.SetModified(false);
    }

    // The names are joined without a separator, which stays readable because they are single
    // letters: "CAB" means that C comes first.
    wxString Names() const
    {
        wxString names;
        for (const Hud::ItemPtr& item : hud.Items())
            names += item->GetName();
        return names;
    }

    // Owns the three elements; the pointers below only refer to them. Remove passes ownership to
    // the caller, so such a pointer stays valid after it only while the result is kept.
    Hud hud;
    HudItem* a = nullptr;
    HudItem* b = nullptr;
    HudItem* c = nullptr;
    // Serves as the stranger in tests of elements and anchors that the list does not hold.
    HudItem outside{MakeSpec("X")};
};

// A new fixture object is built for every test, so each starts again from A, B, C. Protected
// inheritance lets the test bodies use `hud`, `a` and the rest by their plain names.
class HudTest : public testing::Test, protected AbcDocument
{
};
} // namespace

TEST(HudListTest, OperationsAtTheirBoundaries)
{
    struct Case
    {
        const char* name;
        // Takes the document as a parameter because each row gets a new one, whose elements do not
        // exist yet when the table is built.
        std::function<bool(AbcDocument&)> operation;
        // Operations that return a pointer are reduced to whether it is non-null.
        bool result;
        const char* names;
        bool modified;
    };
    // MoveBy exchanges two elements: moving A by 2 gives "CBA", where shifting would give "BCA". A
    // null anchor for MoveAfter means the front. Moving an element after itself succeeds without
    // marking the document. A stranger is refused even for a move by 0.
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
         true, "CAB", true},
        {"MoveAfter a later element", [](AbcDocument& t) { return t.hud.MoveAfter(t.a, t.b); },
         true, "BAC", true},
        {"MoveAfter itself", [](AbcDocument& t) { return t.hud.MoveAfter(t.b, t.b); }, true, "ABC",
         false},
        {"MoveAfter a stranger", [](AbcDocument& t) { return t.hud.MoveAfter(t.a, &t.outside); },
         false, "ABC", false},
        {"Remove", [](AbcDocument& t) { return t.hud.Remove(t.b) != nullptr; }, true, "AC", true},
        {"Remove a stranger", [](AbcDocument& t) { return t.hud.Remove(&t.outside) != nullptr; },
         false, "ABC", false},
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
    IHudItem* before = hud.InsertBefore(std::make_unique<HudItem>(MakeSpec("P")), a);
    // Fatal, because `before` is dereferenced below.
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(Names(), "PABC");
    EXPECT_EQ(before->GetHud(), &hud);
    EXPECT_TRUE(hud.IsModified());

    // Clears the mark so that the next insertion has to set it again.
    hud.SetModified(false);
    EXPECT_NE(hud.InsertAfter(std::make_unique<HudItem>(MakeSpec("Q")), c), nullptr);
    EXPECT_EQ(Names(), "PABCQ");
    EXPECT_TRUE(hud.IsModified());

    hud.SetModified(false);
    // With an anchor outside the document nothing is inserted and null comes back; there is no
    // fallback to the front or the end.
    EXPECT_EQ(hud.InsertAfter(std::make_unique<HudItem>(MakeSpec("S")), &outside), nullptr);
    EXPECT_EQ(hud.InsertBefore(std::make_unique<HudItem>(MakeSpec("S")), &outside), nullptr);
    EXPECT_EQ(Names(), "PABCQ");
    EXPECT_FALSE(hud.IsModified());
}

TEST(HudMoveToFrontTest, KeepsTheRestInOrder)
{
    struct Case
    {
        const char* label;
        const char* front; // A, B, C name the document's elements, X one outside it
        const char* names;
        bool modified;
    };
    // In "BXBA" the first B is taken, X and the second B are skipped, then A follows, and C, which
    // is not named, comes last: "BAC". Rows in which no element moves leave the document unmarked.
    const Case cases[] = {
        {"nothing", "", "ABC", false},
        {"one", "C", "CAB", true},
        {"several in the given order", "CA", "CAB", true},
        {"repeats and strangers are skipped", "BXBA", "BAC", true},
        {"all", "BCA", "BCA", true},
        {"only strangers", "X", "ABC", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.label);
        AbcDocument doc;
        // An empty string in the table gives an empty list, which must be accepted as well.
        std::vector<IHudItem*> front;
        for (const char* name = test.front; *name; ++name)
            front.push_back(*name == 'A'   ? doc.a
                            : *name == 'B' ? doc.b
                            : *name == 'C' ? static_cast<IHudItem*>(doc.c)
                                           : &doc.outside);
        doc.hud.MoveToFront(front);
        EXPECT_EQ(doc.Names(), test.names);
        EXPECT_EQ(doc.hud.IsModified(), test.modified);
    }
}

// Repeating the current value is silent, so the two settings to true give a single "modified 1".
TEST_F(HudTest, ModifiedMarkIsToldOnlyOnChange)
{
    RecordingObserver observer(hud);
    hud.SetModified(true);
    hud.SetModified(true);
    hud.SetModified(false);
    // Clearing removes three elements but sends just "replaced", and the document stays unmarked.
    hud.Clear();
    const std::vector<wxString> expected = {"modified 1", "modified 0", "replaced"};
    EXPECT_EQ(observer.Calls(), expected);
    EXPECT_TRUE(hud.Items().empty());
    EXPECT_FALSE(hud.IsModified());
}

TEST_F(HudTest, EndCommentsMarkTheDocumentWhenTheyChangeAndGoWithItsContent)
{
    RecordingObserver observer(hud);
    hud.SetEndComments({"# bye"});
    hud.SetModified(false);
    // Setting equal comments is no change, so the mark cleared just before must stay off and no
    // notification is sent.
    hud.SetEndComments({"# bye"});
    EXPECT_FALSE(hud.IsModified());
    EXPECT_EQ(hud.GetEndComments(), std::vector<wxString>{"# bye"});
    // The end comments are part of the content and go with it. This too is covered by the single
    // "replaced".
    hud.Clear();
    EXPECT_TRUE(hud.GetEndComments().empty());
    const std::vector<wxString> expected = {"modified 1", "modified 0", "replaced"};
    EXPECT_EQ(observer.Calls(), expected);
}

TEST(HudNotificationTest, EachOperationSendsItsNotificationsAndNoOthers)
{
    struct Case
    {
        const char* name;
        std::function<void(AbcDocument&)> operation;
        // The complete expected sequence; an empty list means that the operation must be silent.
        std::vector<wxString> calls;
    };
    // The mark is reported before the change that caused it. The number after an inserted or
    // removed name is its position counted from 0, so D appended to three elements gives 3. The
    // four numbers of a "changed" line are not the new rectangle: the row that moves A to 5 6
    // still expects 0 0 64 32.
    const Case cases[] = {
        {"append",
         [](AbcDocument& t) { t.hud.Append(std::make_unique<HudItem>(MakeSpec("D"))); },
         {"modified 1", "inserted D 3"}},
        {"insert after",
         [](AbcDocument& t) { t.hud.InsertAfter(std::make_unique<HudItem>(MakeSpec("D")), t.a); },
         {"modified 1", "inserted D 1"}},
        {"insert before a stranger",
         [](AbcDocument& t)
         { t.hud.InsertBefore(std::make_unique<HudItem>(MakeSpec("D")), &t.outside); },
         {}},
        {"remove", [](AbcDocument& t) { t.hud.Remove(t.b); }, {"modified 1", "removed B 1"}},
        {"remove a selected element",
         [](AbcDocument& t)
         {
             // The selection is told twice, once for this call and once after the removal, because
             // taking out a selected element changes it.
             t.hud.Select(*t.c, true);
             t.hud.Remove(t.c);
         },
         {"selection", "modified 1", "removed C 2", "selection"}},
        {"move by", [](AbcDocument& t) { t.hud.MoveBy(t.a, 1); }, {"modified 1", "moved A"}},
        {"move after",
         [](AbcDocument& t) { t.hud.MoveAfter(t.c, nullptr); },
         {"modified 1", "moved C"}},
        {"move to front",
         [](AbcDocument& t) {
             // One "moved" line for each element in the order given, but the mark changes just
             // once.
             t.hud.MoveToFront({t.c, t.b});
         },
         {"modified 1", "moved C", "moved B"}},
        {"enable",
         [](AbcDocument& t) { t.b->SetEnabled(false); },
         {"modified 1", "changed B visibility 0 0 64 32"}},
        {"same value again", [](AbcDocument& t) { t.b->SetEnabled(true); }, {}},
        {"colour",
         [](AbcDocument& t) { t.a->SetColor(ColourValue(1, 0, 0, 1)); },
         {"modified 1", "changed A colour 0 0 64 32"}},
        {"font",
         [](AbcDocument& t) { t.a->SetFont("id"); },
         {"modified 1", "changed A font 0 0 64 32"}},
        {"image",
         [](AbcDocument& t) { t.a->SetImage("pic.tga"); },
         {"modified 1", "changed A image 0 0 64 32"}},
        {"model",
         [](AbcDocument& t) { t.a->SetAngles(1, 2, 3, 4); },
         {"modified 1", "changed A model 0 0 64 32"}},
        {"has mask",
         [](AbcDocument& t) { t.a->AddHas(HIH_FONT); },
         {"modified 1", "changed A has 0 0 64 32"}},
        {"move an inheriting element",
         [](AbcDocument& t) { t.a->MoveTo(5, 6); },
         {"modified 1", "changed A rect,has 0 0 64 32"}},
        {"resize",
         [](AbcDocument& t) { t.a->ResizeBy(6, 0); },
         {"modified 1", "changed A rect,has 0 0 64 32"}},
        {"a command",
         [](AbcDocument& t) { t.c->ParseCommand("rect", "1 2 3 4"); },
         {"modified 1", "changed C all 0 0 64 32"}},
        {"select", [](AbcDocument& t) { t.hud.Select(*t.a, true); }, {"selection"}},
        {"set the selection",
         [](AbcDocument& t) {
             // Selecting two elements in one call gives a single notification.
             t.hud.SetSelection({t.a, t.c});
         },
         {"selection"}},
        {"deselect nothing", [](AbcDocument& t) { t.hud.DeselectAll(); }, {}},
        {"an element outside the document",
         [](AbcDocument& t)
         {
             // This element belongs to no document, so no observer hears of the change, and the
             // document ignores the attempt to select it.
             t.outside.SetEnabled(false);
             t.hud.Select(t.outside, true);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AbcDocument doc;
        // Connected after the document is built, so the setup is not recorded. Two observers show
        // that each gets the full sequence.
        RecordingObserver first(doc.hud);
        RecordingObserver second(doc.hud);
        c.operation(doc);
        EXPECT_EQ(first.Calls(), c.calls);
        EXPECT_EQ(second.Calls(), c.calls);
    }
}

// Changes the set of observers while a notification is being delivered, which must neither cut off
// the remaining observers nor let a new one hear the change in progress.
TEST_F(HudTest, ObserversConnectAndDisconnectAtAnyTime)
{
    RecordingObserver early(hud);
    std::vector<wxString> late;
    Connection lateConnection;
    // The first observer to hear a change disconnects the recorder and connects another,
    // which hears only later notifications.
    RecordingObserver leaving(hud);
    // Connected after `leaving`, which therefore records the first move before it is disconnected
    // here. Everything captured by reference is declared earlier and so outlives this connection.
    Connection switcher = hud.itemMoved.Connect(
        [&](IHudItem&)
        {
            leaving.Disconnect();
            // The function runs at every move. Without this test the second move would connect
            // another observer in place of the first.
            if (!lateConnection.IsConnected())
                lateConnection = hud.itemMoved.Connect(
                    [&](IHudItem& item) { late.push_back("moved " + item.GetName()); });
        });
    // The document is unmarked before this first move, so "modified 1" is sent here and not again
    // for the second.
    hud.MoveBy(a, 1);
    hud.MoveBy(a, 1);

    const std::vector<wxString> all = {"modified 1", "moved A", "moved A"};
    EXPECT_EQ(early.Calls(), all);
    const std::vector<wxString> untilLeaving = {"modified 1", "moved A"};
    EXPECT_EQ(leaving.Calls(), untilLeaving);
    const std::vector<wxString> afterJoining = {"moved A"};
    EXPECT_EQ(late, afterJoining);

    // Both must go: the switcher, left connected, would find `lateConnection` disconnected and
    // connect a new observer.
    lateConnection.Disconnect();
    switcher.Disconnect();
    hud.MoveBy(a, -1);
    EXPECT_EQ(late, afterJoining);
}

TEST_F(HudTest, ReplacingTellsOnceWhenTheNewContentIsComplete)
{
    RecordingObserver observer(hud);
    {
        // Holds notifications back until the end of the block. Its destruction then sends one
        // "replaced" for the clearing, the insertion and the visibility change together, followed
        // by the state of the mark.
        Hud::Replacing replacing(hud);
        hud.Clear();
        AddItem(hud, "N");
        hud.Items().front()->SetEnabled(false);
        // Checked while the guard still exists; after the block the list is no longer empty.
        EXPECT_TRUE(observer.Calls().empty());
    }
    const std::vector<wxString> expected = {"replaced", "modified 1"};
    EXPECT_EQ(observer.Calls(), expected);
    EXPECT_EQ(Names(), "N");
}

TEST_F(HudTest, RemovedElementComesBackWithEveryProperty)
{
    // Gives B values of its own, so that a property lost on the way out and back would show.
    b->ParseCommand("rect", "10 20 30 40");
    b->ParseCommand("color", "1 0.5 0 1");
    b->ParseCommand("font", "id");
    b->AddUnknownCommand("wobble 3");
    b->SetEnabled(false);
    std::vector<wxString> written;
    // Packs name, has mask, unknown commands, raw rectangle and visibility into one string, so
    // that a single comparison covers them. Colour and font are not included and are compared
    // separately at the end.
    const auto text = [](const HudItem& item)
    {
        wxString all = item.GetName() + wxString::Format(" %u", item.GetHas());
        for (const wxString& command : item.GetUnknownCommands())
            all += " " + command;
        const HudRect r = item.GetRawRect();
        return all +
               wxString::Format(" %d %d %d %d %d", r.x, r.y, r.width, r.height, item.IsEnabled());
    };
    const wxString before = text(*b);

    // Holding the result keeps the element alive, so `b` can still be read while it is outside the
    // document.
    Hud::ItemPtr removed = hud.Remove(b);
    ASSERT_EQ(removed.get(), b);
    EXPECT_EQ(b->GetHud(), nullptr);
    EXPECT_EQ(Names(), "AC");
    // Position 1 is where B stood between A and C. Ownership goes back to the document.
    hud.Insert(std::move(removed), 1);

    EXPECT_EQ(Names(), "ABC");
    EXPECT_EQ(b->GetHud(), &hud);
    EXPECT_EQ(text(*b), before);
    // 0.5 has an exact binary form, so the colours can be compared for equality.
    EXPECT_EQ(b->GetColor(), ColourValue(1, 0.5f, 0, 1));
    EXPECT_EQ(b->GetFont(), "id");
}

TEST_F(HudTest, ItemBeforeAndDeselectAll)
{
    // Null stands for "first in the list" as well as for "not in the list", as the check with
    // `outside` shows; the result alone does not tell them apart.
    EXPECT_EQ(hud.ItemBefore(a), nullptr);
    EXPECT_EQ(hud.ItemBefore(c), b);
    EXPECT_EQ(hud.ItemBefore(&outside), nullptr);

    hud.SetSelection({a, c});
    EXPECT_EQ(hud.Selection(), (std::vector<IHudItem*>{a, c}));
    hud.DeselectAll();
    // Asks the elements themselves, since their own flags must agree with the document's
    // selection.
    for (const Hud::ItemPtr& item : hud.Items())
        EXPECT_FALSE(item->IsSelected());
}

TEST_F(HudTest, FindByNameIgnoresCaseAndGivesTheFirstInstance)
{
    // Stands behind B and matches "b" exactly, so an exact match must not win over an earlier one
    // that differs in case.
    HudItem* second = AddItem(hud, "b");
    EXPECT_EQ(hud.FindByName("B"), b);
    EXPECT_EQ(hud.FindByName("b"), b);
    EXPECT_NE(second, b);
    EXPECT_EQ(hud.FindByName("D"), nullptr);
}

// The list becomes A, B, C, first, second, Plain, Item, Alone, third. Searching back from Item for
// the font passes Plain, which is no inheriter, and `second`, which lacks the bit, and ends at
// `first`.
TEST_F(HudTest, FindInheritSourceTakesTheLastInheriterBeforeWithTheBit)
{
    HudItem* first = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FONT | HIH_COLOR);
    first->SetEnabled(false);
    HudItem* second = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_COLOR);
    HudItem* notInheriter = AddItem(hud, "Plain", 0, HIH_FONT);
    HudItem* item = AddItem(hud, "Item");
    HudItem* noinherit = AddItem(hud, "Alone", HIO_NOINHERIT);
    // Comes after Item, so it must not serve Item although it has the font bit.
    HudItem* third = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FONT);

    // Disabled inheriters count; plain elements stating the bit do not.
    EXPECT_EQ(hud.FindInheritSource(item, HIH_FONT), first);
    EXPECT_EQ(hud.FindInheritSource(item, HIH_COLOR), second);
    // The nearest inheriter before the element is taken; the element asking need not be one
    // itself.
    EXPECT_EQ(hud.FindInheritSource(notInheriter, HIH_COLOR), second);
    EXPECT_EQ(hud.FindInheritSource(item, HIH_RECT), nullptr);
    // The search starts before the element, so an inheriter does not find itself.
    EXPECT_EQ(hud.FindInheritSource(first, HIH_FONT), nullptr);
    // HIO_NOINHERIT rules out a source even though inheriters with the bit come before it.
    EXPECT_EQ(hud.FindInheritSource(noinherit, HIH_FONT), nullptr);
    // Not in the list: the whole list is searched.
    EXPECT_EQ(hud.FindInheritSource(&outside, HIH_FONT), third);
}

// The title is whatever follows the last slash or backslash, with both accepted in the same path.
// A path that ends in a separator has an empty title.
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

TEST_F(HudTest, TheCurrentElementIsTheOneSelectedLastWhileItStaysSelected)
{
    // Without a second argument the last element in the list becomes the current one; the next
    // call names it explicitly.
    hud.SetSelection({a, c});
    EXPECT_EQ(hud.Current(), c);
    hud.SetSelection({a, c}, a);
    EXPECT_EQ(hud.Current(), a);
    // Adds B to the selection without dropping the others and makes it current.
    hud.Select(*b, true);
    EXPECT_EQ(hud.Current(), b);
    // The selection is reported in document order, not in the order of selecting.
    EXPECT_EQ(hud.Selection(), (std::vector<IHudItem*>{a, b, c}));
    // Deselecting the current element leaves none, although A and C are still selected; no other
    // takes its place.
    hud.Select(*b, false);
    EXPECT_EQ(hud.Current(), nullptr);

    hud.Select(*c, true);
    Hud::ItemPtr removed = hud.Remove(c);
    EXPECT_EQ(hud.Current(), nullptr);
    // The removed element loses its selected state, so it would not be selected if it were
    // inserted again.
    EXPECT_FALSE(removed->IsSelected());
    hud.Select(outside, true);
    // A is left from the earlier selection; C went with its removal, and the element outside was
    // not accepted.
    EXPECT_EQ(hud.Selection(), (std::vector<IHudItem*>{a}));
    hud.DeselectAll();
    EXPECT_TRUE(hud.Selection().empty());
}

TEST(HudAnchorTest, TheElementChosenFirstStaysTheAnchorWhileSelected)
{
    Hud hud;
    HudItem* a = AddItem(hud, "A");
    HudItem* b = AddItem(hud, "B");
    HudItem* c = AddItem(hud, "C");
    // Nothing is selected yet, so there is no anchor.
    EXPECT_EQ(hud.Anchor(), nullptr);

    // C is chosen first and A second: the first stays the anchor, while the latest becomes the
    // current element.
    hud.Select(*c, true);
    hud.Select(*a, true);
    EXPECT_EQ(hud.Anchor(), c);
    EXPECT_EQ(hud.Current(), a);
    // A new selection that keeps the anchor keeps it; one without takes the first it names.
    hud.SetSelection({a, b, c});
    EXPECT_EQ(hud.Anchor(), c);
    // C is no longer selected, so the anchor becomes B, the first one named, although A comes
    // before it in the document.
    hud.SetSelection({b, a});
    EXPECT_EQ(hud.Anchor(), b);
    // Without the anchor the first selected element in document order stands in for it.
    hud.Select(*b, false);
    // Unlike the current element, a lost anchor is replaced as long as something is selected.
    EXPECT_EQ(hud.Anchor(), a);
    std::unique_ptr<IHudItem> gone = hud.Remove(a);
    EXPECT_EQ(hud.Anchor(), nullptr);
    hud.Select(*c, true);
    EXPECT_EQ(hud.Anchor(), c);
}
