// What undo, deletion and saving do to a drag in progress, and what it leaves behind.

#include "ViewInteractionTest.h"

TEST_F(ViewInteractionTest, HistoryAndDeletionDuringADragLeaveTheDocumentAsBeforeIt)
{
    using Gesture = std::function<void()>;
    struct Case
    {
        const char* label;
        // Runs while the mouse button is still down.
        Gesture during;
        Gesture after; // undoes what `during` did besides the drag, if anything
    };
    const Case cases[] = {
        {"Ctrl+Z", [this] { Key('Z', wxMOD_CONTROL); }, [this] { Key('Y', wxMOD_CONTROL); }},
        {"Redo from the menu",
         [this]
         {
             // The undo and the redo cancel each other out, so this case needs no `after`.
             History().Undo();
             RunMenu(wxID_REDO);
         },
         nullptr},
        {"delete of the dragged element",
         [this]
         {
             History().Submit(new RemoveCommand(Doc(), Item("StatusBar_HealthCount"),
                                                "delete StatusBar_HealthCount"));
             WaitUntil(InputHandled(), "the removal to be shown");
         },
         [this] { Key('Z', wxMOD_CONTROL); }},
    };
    // Moves the press to x = 120, 140 and 160, all within the element's span of 100 to 200.
    int spot = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A move before the drag gives the history something to undo and redo.
        History().Submit(RectCommand::MoveBy(Item("StatusBar_ArmorCount"), 5, 0).release());
        // Taken after the extra move, so that move has to survive while the drag must not.
        const wxString before = SavedText();
        // Presses far enough apart not to make a double-click.
        Drag(120 + 20 * spot++, 120, 30, 20, false);
        // 100 + 30: the document already shows the drag before the gesture interrupts it.
        EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 130);
        c.during();
        // Checked before the release, because the gesture itself has to end the drag. The release
        // and the mouse move that follow must then change nothing.
        EXPECT_EQ(Holder().GetDragState().phase, DragState::Idle);
        EXPECT_FALSE(Holder().GetDragState().guideX);
        Release();
        MoveTo(200, 200);
        if (c.after)
            c.after();
        EXPECT_EQ(SavedText(), before);
        ASSERT_TRUE(Doc().FindByName("StatusBar_HealthCount"));
        EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    }
}

TEST_F(ViewInteractionTest, AnUndoThatTakesTheDraggedElementAwayEndsTheDrag)
{
    auto inserted = std::make_unique<HudItem>(MakeSpec("Inserted"));
    inserted->ParseCommand("rect", "500 300 50 50");
    inserted->SetEnabled(true);
    // Taken before the insertion, which the undo below removes again.
    const wxString before = SavedText();
    // The command takes over the element, so `inserted` is null from here on and the element is
    // looked up by name.
    History().Submit(
        new InsertCommand(Doc(), std::move(inserted), Doc().Count(), "insert Inserted"));
    Drag(520, 320, -40, 30, false);
    // 500 - 40, with the button still held.
    EXPECT_EQ(RectOf("Inserted").x, 460);
    // A single undo removes the insertion: the unfinished drag is no step of its own.
    Key('Z', wxMOD_CONTROL);
    EXPECT_FALSE(Doc().FindByName("Inserted"));
    EXPECT_EQ(Holder().GetDragState().phase, DragState::Idle);
    // The mouse goes on moving with its element gone, and must neither fail nor touch another one.
    MoveTo(400, 300);
    Release();
    EXPECT_EQ(SavedText(), before);
    // Redo brings it back where it was inserted, not where the drag had it.
    Key('Y', wxMOD_CONTROL);
    ASSERT_TRUE(Doc().FindByName("Inserted"));
    EXPECT_EQ(RectOf("Inserted"), (HudRect{500, 300, 50, 50}));
}

TEST_F(ViewInteractionTest, ASaveDuringADragWritesTheDocumentAsBeforeIt)
{
    const wxString file = game.File("vrel/view.cfg");
    const wxString before = SavedText();
    Drag(150, 120, 60, 40, false);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 160);
    // Saves with the button still down; the file must get x = 100, not the 160 on display.
    Key('S', wxMOD_CONTROL);
    Release();
    wxString written;
    ASSERT_TRUE(wxFile(file).ReadAll(&written));
    // Compares all but the first line of the file.
    EXPECT_EQ(written.AfterFirst('\n'), before);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    // The release after the save must not store the abandoned drag as a step.
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ViewInteractionTest, AnElementThatInheritsItsRectangleInheritsItAgainAfterUndo)
{
    const wxString hudFile = game.File("vrel/inherit.cfg");
    // FragMessage has no rect and takes 200 200 80 40 from !DEFAULT. The other elements have no
    // area.
    ASSERT_TRUE(WriteTextFile(hudFile, "GameType { rect 0 0 0 0; }\n"
                                       "Score_Limit { rect 0 0 0 0; }\n"
                                       "Score_NME { rect 0 0 0 0; }\n"
                                       "Score_OWN { rect 0 0 0 0; }\n"
                                       "WarmupInfo { rect 0 0 0 0; }\n"
                                       "!DEFAULT { rect 200 200 80 40; }\n"
                                       "FragMessage { color 1 0 0 1; }\n"));
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), hudFile));
    WaitUntil(InputHandled(), "the opened file to be shown");
    const wxString before = SavedText();
    // This drag ends with a release, so it becomes a step that can be undone.
    Drag(240, 220, 50, 30);
    EXPECT_EQ(RectOf("FragMessage"), (HudRect{250, 230, 80, 40}));
    // The drag gives the element a rectangle of its own and leaves the one it inherited from
    // alone.
    EXPECT_TRUE(Item("FragMessage").GetHas() & HIH_RECT);
    EXPECT_EQ(RectOf("!DEFAULT"), (HudRect{200, 200, 80, 40}));
    Key('Z', wxMOD_CONTROL);
    // The coordinates alone would not prove it: a copy of the inherited rectangle would look the
    // same, but would be written to the file.
    EXPECT_FALSE(Item("FragMessage").GetHas() & HIH_RECT);
    EXPECT_EQ(RectOf("FragMessage"), (HudRect{200, 200, 80, 40}));
    EXPECT_EQ(SavedText(), before);
}

TEST_F(ViewInteractionTest, ASavePointCutAwayByNewWorkLeavesTheDocumentModified)
{
    const wxString file = game.File("vrel/view.cfg");
    // Hits StatusBar_ArmorCount at 300 300 60 20; the arrow key then moves it to x = 310, where it
    // is saved.
    Click(320, 310);
    Key(WXK_RIGHT);
    Key('S', wxMOD_CONTROL);
    EXPECT_FALSE(Frame().GetTitle().Contains("*")) << Frame().GetTitle();
    Key('Z', wxMOD_CONTROL);
    EXPECT_TRUE(Frame().GetTitle().Contains("*"));
    // The step the file was saved at goes for good.
    Key(WXK_LEFT);
    // Back at x = 300, the start of the history, while the file holds 310. No undo or redo leads
    // to the saved state any more, so the mark must stay.
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 300);
    wxString written;
    ASSERT_TRUE(wxFile(file).ReadAll(&written));
    EXPECT_TRUE(written.Contains("rect 310 300 60 20")) << written;
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Frame().GetTitle().Contains("*")) << Frame().GetTitle();

    // Closing asks before the change is dropped.
    wxTEST_DIALOG(Frame().Close(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    // Cancel keeps the window and its history, so the redo below still works.
    EXPECT_FALSE(Frame().IsBeingDeleted());
    Key('Y', wxMOD_CONTROL);
    // 300 - 10, which differs from the saved 310 as well.
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 290);
    EXPECT_TRUE(Doc().IsModified());
}
