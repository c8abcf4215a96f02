/*
 * Submits edits of an element's time through ElementStateCommand to a wxCommandProcessor and
 * checks when two of them share one history entry. Each test begins with two fresh elements and an
 * empty history, then reads the number of commands and the element's time after undo and redo. The
 * middle test runs a table of interruptions, each placed between two edits of the same field.
 */
#include "edit/ElementStateCommand.h"
#include "edit/RectCommand.h"
#include "support/ElementBuilder.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

// Edits of one field in a row are one undo step; anything between them starts a new one,
// and undo and redo always give back exactly the states before and after each step.
class ElementStateMergeTest : public testing::Test
{
public:
    void SetUp() override
    {
        item = AddItem(hud, "Item");
        other = AddItem(hud, "Other");
    }

    // `field` is passed to Submit to tell the fields apart: edits under different numbers stay
    // separate steps, although each of them sets the time.
    void SetTime(HudItem& element, int time, int field = 1)
    {
        ElementStateCommand::Submit(history, element, "change duration of " + element.GetName(),
                                    field, [time](HudItem& e) { e.SetTime(time); });
    }

    Hud hud;
    HudItem* item = nullptr;
    HudItem* other = nullptr;
    wxCommandProcessor history;
};

TEST_F(ElementStateMergeTest, KeystrokesOfOneFieldAreOneStep)
{
    SetTime(*item, 1);
    SetTime(*item, 15);
    SetTime(*item, 150);
    EXPECT_EQ(history.GetCommands().GetCount(), 1u);
    history.Undo();
    // One undo goes back past 150, 15 and 1 to -1, the time before the first keystroke.
    EXPECT_EQ(item->GetTime(), -1);
    history.Redo();
    EXPECT_EQ(item->GetTime(), 150);
}

TEST_F(ElementStateMergeTest, WhatComesBetweenStartsANewStep)
{
    struct Case
    {
        const char* label;
        std::function<void(ElementStateMergeTest&)> between;
        int timeAfterUndo;
    };
    const Case cases[] = {
        {"another field", [](ElementStateMergeTest& t) { t.SetTime(*t.item, 7, 2); }, 7},
        {"another element", [](ElementStateMergeTest& t) { t.SetTime(*t.other, 7); }, 5},
        {"another command",
         [](ElementStateMergeTest& t) {
             // The command processor takes ownership of a submitted command, hence release().
             t.history.Submit(RectCommand::MoveTo(*t.item, {1, 1}).release());
         },
         5},
        {"the dialog showed another element",
         [](ElementStateMergeTest& t) { ElementStateCommand::EndMerging(t.history); }, 5},
        {"an undo and a redo",
         [](ElementStateMergeTest& t)
         {
             t.history.Undo();
             t.history.Redo();
         },
         5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        history.ClearCommands();
        // Set directly, so that the reset adds no command; the previous case left its own time
        // behind.
        item->SetTime(-1);
        SetTime(*item, 5);
        c.between(*this);
        // Counted after the interruption because the cases differ: editing the other element makes
        // it 2, an undo and a redo leave it at 1.
        const size_t steps = history.GetCommands().GetCount();
        SetTime(*item, 9);
        EXPECT_EQ(history.GetCommands().GetCount(), steps + 1);
        EXPECT_EQ(item->GetTime(), 9);
        history.Undo();
        EXPECT_EQ(item->GetTime(), c.timeAfterUndo);
    }
}

TEST_F(ElementStateMergeTest, AnEditAfterAnUndoDropsTheRedoneStepsInsteadOfChangingThem)
{
    SetTime(*item, 5);
    history.Undo();
    SetTime(*item, 8);
    // Still 1: the undone 5 is dropped and the 8 takes its place, starting from -1.
    EXPECT_EQ(history.GetCommands().GetCount(), 1u);
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    EXPECT_EQ(item->GetTime(), -1);
    history.Redo();
    EXPECT_EQ(item->GetTime(), 8);
}
