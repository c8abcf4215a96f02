/*
 * Runs the edit commands through a wxCommandProcessor and checks that undo brings back the exact
 * earlier state and redo the exact later one. The pattern is to record the state, submit, record
 * again, then step back and forth and compare, either by an element's rectangle and mask or by a
 * whole document written as text. Submit takes ownership of the raw pointer it gets and runs the
 * command at once, which is why commands are released from their smart pointers or made with new.
 * One test uses the running application instead, to see its history emptied when the document is
 * replaced.
 */
#include "AppTest.h"
#include "app/FileCommands.h"
#include "edit/CompositeCommand.h"
#include "edit/EditTransaction.h"
#include "edit/ElementStateCommand.h"
#include "edit/InsertCommand.h"
#include "edit/RectCommand.h"
#include "edit/RemoveCommand.h"
#include "support/ElementBuilder.h"

#include <functional>
#include <memory>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
// Everything about an element that a rectangle command may change. The shown rectangle alone is
// not enough: an element can show the same one whether it owns it or inherits it, and undo must
// bring back which of the two it was.
struct RectState
{
    HudRect own;
    // The mask of properties the element has itself; HIH_RECT is the bit for its own rectangle.
    uint32_t has;
    HudRect shown;
};

RectState StateOf(const IHudItem& item)
{
    return RectState{item.GetRawRect(), item.GetHas(), item.GetRect()};
}

void ExpectState(const IHudItem& item, const RectState& expected)
{
    EXPECT_EQ(item.GetRawRect(), expected.own);
    EXPECT_EQ(item.GetHas(), expected.has);
    EXPECT_EQ(item.GetRect(), expected.shown);
}
} // namespace

// Each case runs do, undo, redo and undo again on a new document. The last undo shows that redoing
// did not overwrite the state the command keeps from before the edit.
TEST(UndoCommandsTest, DoUndoRedoRestoreTheRectangleAndTheHasMaskExactly)
{
    using Factory = std::function<wxCommand*(IHudItem&)>;
    struct Case
    {
        const char* label;
        bool inherits; // the element takes its rectangle from an inheriter
        Factory make;
        const char* name;
        // The rectangle shown after the edit.
        HudRect after;
    };
    // Own rectangles start at 10 20 30 40, so moving by 5, -3 gives 15 17. In the clamped case the
    // width 30 - 50 would be -20 and becomes 0, while the height 40 - 1 is 39. The inheriting
    // cases start from the inheriter's 100 200 50 20, so the edit is worked out from the shown
    // rectangle.
    const Case cases[] = {
        {"move by", false, [](IHudItem& e) { return RectCommand::MoveBy(e, 5, -3).release(); },
         "move Item", HudRect{15, 17, 30, 40}},
        {"move to", false,
         [](IHudItem& e) {
             return RectCommand::MoveTo(e, HudPoint{1, 2}).release();
         },
         "move Item", HudRect{1, 2, 30, 40}},
        {"resize", false, [](IHudItem& e) { return RectCommand::ResizeBy(e, 4, 6).release(); },
         "resize Item", HudRect{10, 20, 34, 46}},
        {"resize clamped at 0", false,
         [](IHudItem& e) { return RectCommand::ResizeBy(e, -50, -1).release(); }, "resize Item",
         HudRect{10, 20, 0, 39}},
        {"move an inheriting element", true,
         [](IHudItem& e) { return RectCommand::MoveBy(e, 1, 1).release(); }, "move Item",
         HudRect{101, 201, 50, 20}},
        {"resize an inheriting element", true,
         [](IHudItem& e) { return RectCommand::ResizeBy(e, -10, 0).release(); }, "resize Item",
         HudRect{100, 200, 40, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Hud hud;
        HudItem* inheriter = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_RECT);
        inheriter->ParseCommand("rect", "100 200 50 20");
        // The item is made with a colour but no rectangle, so it shows the inheriter's unless the
        // next lines give it one.
        HudItem* item = AddItem(hud, "Item", 0, HIH_COLOR);
        if (!c.inherits)
            item->ParseCommand("rect", "10 20 30 40");
        const RectState before = StateOf(*item);
        wxCommandProcessor history;

        ASSERT_TRUE(history.Submit(c.make(*item)));
        // The menu label carries its shortcut after a tab, which is cut off so that only the
        // command's name is compared.
        EXPECT_EQ(history.GetUndoMenuLabel().BeforeFirst('\t'), "&Undo " + wxString(c.name));
        EXPECT_EQ(item->GetRect(), c.after);
        // An edit leaves the element with a rectangle of its own, even if it inherited one before.
        // Undo therefore has to take this bit away again, which ExpectState checks through the
        // mask.
        EXPECT_TRUE(item->GetHas() & HIH_RECT);
        const RectState done = StateOf(*item);

        ASSERT_TRUE(history.Undo());
        ExpectState(*item, before);
        EXPECT_EQ(history.GetRedoMenuLabel().BeforeFirst('\t'), "&Redo " + wxString(c.name));
        ASSERT_TRUE(history.Redo());
        ExpectState(*item, done);
        ASSERT_TRUE(history.Undo());
        ExpectState(*item, before);
    }
}

TEST(UndoCommandsTest, UndoAfterADragPutsTheElementWhereTheDragBegan)
{
    Hud hud;
    HudItem* item = AddItem(hud, "Item", 0, HIH_RECT);
    item->ParseCommand("rect", "10 20 30 40");
    wxCommandProcessor history;
    // A drag moves the element live, puts it back at its start and submits the target.
    item->MoveTo(300, 300);
    item->MoveTo(10, 20);
    // The command has to be made while the element is back at 10 20: that is the place undo
    // returns to, not the 300 300 of the live drag.
    history.Submit(RectCommand::MoveTo(*item, {296, 310}).release());
    // Cleared so that the last check shows the undo itself marking the document as modified.
    hud.SetModified(false);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(item->GetRawRect(), (HudRect{10, 20, 30, 40}));
    EXPECT_TRUE(hud.IsModified());
}

// Works on the application's own document, history and Edit menu, which the other tests do
// without.
class UndoHistoryTest : public AppTest
{
};

// Opening a file, starting a new document and trying to open a missing file must all empty the
// history. Its commands refer to elements of the document they were made for, so none may outlive
// it.
TEST_F(UndoHistoryTest, ReplacingTheDocumentLeavesNothingToUndo)
{
    WriteConfig(QuietConfig());
    Start();
    wxCommandProcessor& history = *wxGetApp().GetCommandProcessor();
    for (const auto& replace :
         std::vector<std::function<void()>>{
             [this] { ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), ZORVEX_FIXTURES "/cli/good.cfg")); },
             [this]
             {
                 // The edits made before each replacement leave the document modified; New is run
                 // here on one without unsaved changes.
                 Doc().SetModified(false);
                 RunMenu(wxID_NEW);
             },
             [this] { Frame().GetFileCommands().Open(Doc(), home.Path() + "/missing.cfg"); }})
    {
        // Looked up anew in every pass, since the pass before has replaced the document and its
        // elements.
        IHudItem& element = *Doc().Items().front();
        ASSERT_TRUE(history.Submit(RectCommand::MoveBy(element, 1, 1).release()));
        ASSERT_TRUE(history.Submit(RectCommand::ResizeBy(element, 1, 1).release()));
        // Undoing the second of two commands leaves the move to undo and the resize to redo, so
        // both directions have something to lose.
        ASSERT_TRUE(history.Undo());
        ASSERT_TRUE(history.CanRedo());

        log.Clear();
        replace();

        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.CanRedo());
        EXPECT_FALSE(history.Undo());
        EXPECT_FALSE(history.Redo());
        EXPECT_FALSE(Frame().GetEditMenu()->IsEnabled(wxID_UNDO));
    }
}

namespace
{
// A document of A, B, C written to text, for comparing whole states.
struct WrittenDocument
{
    // B carries a rectangle, a colour and a command the program does not know, so a delete or a
    // property change has all three to bring back. A and C are left bare.
    WrittenDocument()
    {
        a = AddItem(hud, "A", 0, HIH_RECT);
        b = AddItem(hud, "B", 0, HIH_RECT | HIH_COLOR);
        b->ParseCommand("rect", "10 20 30 40");
        b->ParseCommand("color", "1 0 0 1");
        b->AddUnknownCommand("wobble 1");
        c = AddItem(hud, "C");
    }
    // Name, enabled flag and mask are put in front of what Write gives, so a change in them shows
    // even where the written properties stay the same. Items come in document order, which makes a
    // wrong position after undo visible too.
    wxString Text() const
    {
        wxString text;
        for (const Hud::ItemPtr& item : hud.Items())
        {
            text +=
                item->GetName() + wxString::Format(" %d %u {", item->IsEnabled(), item->GetHas());
            // The stream appends to the string, so the item's lines land between the braces.
            wxStringOutputStream out(&text);
            wxTextOutputStream stream(out);
            item->Write(stream);
            text += "}\n";
        }
        return text;
    }

    Hud hud;
    // Plain pointers to the items made in `hud`, for naming them in commands; they own nothing.
    HudItem* a = nullptr;
    HudItem* b = nullptr;
    HudItem* c = nullptr;
};
} // namespace

TEST(UndoCommandsTest, EachEditUndoesToTheExactDocumentAndRedoesAgain)
{
    using Edit = std::function<wxCommand*(WrittenDocument&)>;
    const struct
    {
        const char* label;
        Edit make;
    } cases[] = {
        {"delete", [](WrittenDocument& d) { return new RemoveCommand(d.hud, *d.b, "delete B"); }},
        {"insert",
         [](WrittenDocument& d) {
             return new InsertCommand(d.hud, std::make_unique<HudItem>(MakeSpec("N")), 1,
                                      "insert N");
         }},
        {"property change",
         [](WrittenDocument& d)
         {
             // One command changes the colour, the enabled flag and the unknown commands together,
             // and a single undo must restore all three.
             return new ElementStateCommand(*d.b, "change B",
                                            [](HudItem& item)
                                            {
                                                item.SetColor(ColourValue(0, 0, 1, 1));
                                                item.SetEnabled(false);
                                                item.ClearUnknownCommands();
                                            });
         }},
        {"several as one step",
         [](WrittenDocument& d)
         {
             // The parts are owned by the composite, and the composite by the history once it is
             // submitted.
             auto* step = new CompositeCommand("two");
             step->Add(RectCommand::MoveBy(*d.a, 3, 3));
             step->Add(std::make_unique<RemoveCommand>(d.hud, *d.c, "delete C"));
             return step;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        WrittenDocument doc;
        doc.hud.Select(*doc.b, true);
        const wxString before = doc.Text();
        wxCommandProcessor history;
        ASSERT_TRUE(history.Submit(c.make(doc)));
        const wxString after = doc.Text();
        // Without this a command that does nothing would pass all the comparisons that follow.
        EXPECT_NE(after, before);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(doc.Text(), before);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(doc.Text(), after);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(doc.Text(), before);
    }
}

// The move of A succeeds before the removal fails, so the composite has to take the move back
// itself: the history keeps no failed command that could be undone later.
TEST(UndoCommandsTest, AFailingPartUndoesTheWholeStep)
{
    WrittenDocument doc;
    const wxString before = doc.Text();
    // An element that was never added to the document, which makes its removal fail.
    HudItem stranger(MakeSpec("X"));
    auto* step = new CompositeCommand("broken");
    step->Add(RectCommand::MoveBy(*doc.a, 3, 3));
    step->Add(std::make_unique<RemoveCommand>(doc.hud, stranger, "delete X"));
    wxCommandProcessor history;
    // The history deletes a command that fails, so `step` must not be used after this line.
    EXPECT_FALSE(history.Submit(step));
    EXPECT_EQ(doc.Text(), before);
    EXPECT_FALSE(history.CanUndo());
}

// Do applies each edit at once, and leaving the scope decides its fate: without Commit the edits
// are taken back and leave no trace in the history, with it they become one step.
TEST(UndoCommandsTest, ATransactionIsOneStepAndUndoesItselfWithoutCommit)
{
    WrittenDocument doc;
    const wxString before = doc.Text();
    wxCommandProcessor history;
    {
        EditTransaction abandoned(history, "abandoned");
        EXPECT_TRUE(abandoned.Do(RectCommand::MoveBy(*doc.a, 3, 3)));
        EXPECT_TRUE(abandoned.Do(std::make_unique<RemoveCommand>(doc.hud, *doc.c, "delete C")));
        // The edits are already in the document here, so the equal text after the block is the
        // work of the transaction's end.
        EXPECT_NE(doc.Text(), before);
    }
    EXPECT_EQ(doc.Text(), before);
    EXPECT_FALSE(history.CanUndo());

    {
        EditTransaction kept(history, "apply preset P");
        kept.Do(RectCommand::MoveBy(*doc.a, 3, 3));
        kept.Do(std::make_unique<InsertCommand>(doc.hud, std::make_unique<HudItem>(MakeSpec("N")),
                                                0, "insert N"));
        // Has to come before the block ends, or these two edits would be taken back like the ones
        // above.
        kept.Commit();
    }
    const wxString after = doc.Text();
    EXPECT_NE(after, before);
    // The step bears the transaction's name, not those of the move and the insertion in it, and
    // the one Undo below reverts both.
    EXPECT_EQ(history.GetUndoMenuLabel().BeforeFirst('\t'), "&Undo apply preset P");
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(doc.Text(), before);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(doc.Text(), after);
}
