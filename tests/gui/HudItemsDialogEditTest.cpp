// Editing through the element list: activating, reordering and its menus, each an undoable
// step.

#include "HudItemsDialogTest.h"

TEST_F(ElementList, ActivatingARowSwitchesTheElementAsOneUndoStepBackToTheSavedMark)
{
    ClickRow("Beta", true);
    EXPECT_TRUE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 0);
    EXPECT_EQ(LastStep(), "enable Beta");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_NE(Saved().find("Beta"), std::string::npos);

    ClickRow("Beta", true);
    EXPECT_FALSE(Item("Beta").IsEnabled());
    EXPECT_EQ(LastStep(), "disable Beta");
    EXPECT_TRUE(Doc().IsModified());
    // Undo back to the saved state clears the mark; redo sets it again.
    RunMenu(wxID_UNDO);
    EXPECT_TRUE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle().Find('*'), wxNOT_FOUND);
    RunMenu(wxID_REDO);
    EXPECT_FALSE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 1);
    EXPECT_TRUE(Doc().IsModified());

    // Return activates the chosen row as a double click does.
    PressKeyIn(Tree(), WXK_RETURN);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_TRUE(Item("Beta").IsEnabled());
    EXPECT_EQ(LastStep(), "enable Beta");
    RunMenu(wxID_UNDO);

    // An element that is always on keeps its icon.
    ClickRow("Always", true);
    EXPECT_EQ(IconOf("Always"), 0);

    // Enable All and Disable All: one step each, every icon follows, undo restores each.
    RunMenu(MainFrame::ID_DISABLE_ALL);
    EXPECT_EQ(LastStep(), "disable all");
    EXPECT_EQ(IconOf("Alpha"), 1);
    EXPECT_EQ(IconOf("Gamma"), 1);
    RunMenu(MainFrame::ID_ENABLE_ALL);
    EXPECT_EQ(LastStep(), "enable all");
    for (const wxString& name : Names())
        EXPECT_EQ(IconOf(name), 0) << name;
    RunMenu(wxID_UNDO);
    RunMenu(wxID_UNDO);
    EXPECT_TRUE(Item("Alpha").IsEnabled());
    EXPECT_FALSE(Item("Beta").IsEnabled());
    EXPECT_EQ(IconOf("Beta"), 1);
    EXPECT_EQ(Frame().GetEditMenu()->GetLabel(wxID_UNDO), "&Undo disable Beta\tCtrl+Z");

    // Ctrl+Z and Ctrl+Y work while the list has the focus.
    ClickRow("Gamma");
    PressKeyIn(Tree(), 'Z', wxMOD_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_TRUE(Item("Beta").IsEnabled());
    PressKeyIn(Tree(), 'Y', wxMOD_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_FALSE(Item("Beta").IsEnabled());
}

TEST_F(ElementList, UpDownAndADroppedRowReorderAsUndoableSteps)
{
    const std::vector<wxString> start = Names();
    const std::string saved = Saved();
    ClickRow("Alpha");
    Click(Button(HudItemsDialog::ID_DOWN));
    EXPECT_EQ(Names(), (std::vector<wxString>{"Beta", "Alpha", "Gamma", "Deco", "Always"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(SelectedRow(), "Alpha");
    EXPECT_EQ(LastStep(), "move Alpha down");
    Click(Button(HudItemsDialog::ID_UP));
    Click(Button(HudItemsDialog::ID_UP));
    EXPECT_EQ(Names(), start);
    EXPECT_EQ(LastStep(), "move Alpha up");
    EXPECT_FALSE(History().CanRedo());

    // The last row cannot go down; choosing another row still works afterwards.
    ClickRow("Always");
    const size_t steps = History().GetCommands().GetCount();
    Click(Button(HudItemsDialog::ID_DOWN));
    EXPECT_EQ(History().GetCommands().GetCount(), steps);
    ClickRow("Beta");
    EXPECT_EQ(Doc().Current(), &Item("Beta"));

    // A row dropped on another goes right after it.
    DragRow("Always", RowCentre("Alpha"));
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Always", "Beta", "Gamma", "Deco"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(LastStep(), "move Always after Alpha");
    const std::string reordered = Saved();
    EXPECT_LT(reordered.find("Always"), reordered.find("Beta"));

    // Dropped below every row or on the row before it: nothing changes.
    const size_t before = History().GetCommands().GetCount();
    const wxRect treeRect = Tree().GetScreenRect();
    DragRow("Beta", wxPoint(treeRect.x + treeRect.width / 2, treeRect.GetBottom() - 10));
    DragRow("Beta", RowCentre("Always"));
    EXPECT_EQ(History().GetCommands().GetCount(), before);
    EXPECT_EQ(Rows(), Names());

    RunMenu(wxID_UNDO);
    EXPECT_EQ(Names(), start);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Saved(), saved);
}

TEST_F(ElementList, ContextMenuCopiesPastesInsertsAndDeletesAsUndoableSteps)
{
    auto& alpha = dynamic_cast<HudItem&>(Item("Alpha"));
    auto& gamma = dynamic_cast<HudItem&>(Item("Gamma"));
    alpha.MoveTo(100, 50);
    alpha.Resize(40, 20);
    gamma.MoveTo(300, 200);
    Doc().SetModified(false);
    const std::string saved = Saved();

    ClickRow("Alpha");
    std::unique_ptr<wxMenu> menu = List().BuildContextMenu();
    EXPECT_FALSE(menu->IsEnabled(HudItemsDialog::ID_DELETE));
    EXPECT_FALSE(menu->IsEnabled(HudItemsDialog::ID_PASTE));
    EXPECT_EQ(menu->GetLabel(HudItemsDialog::ID_INSERT_FIRST), "Insert Deco");
    Menu(HudItemsDialog::ID_COPY);

    ClickRow("Gamma");
    Menu(HudItemsDialog::ID_PASTE_NO_POSITION);
    EXPECT_EQ(gamma.GetName(), "Gamma");
    EXPECT_EQ(gamma.GetRect().x, 300);
    EXPECT_EQ(LastStep(), "paste onto Gamma w/o position");
    RunMenu(wxID_UNDO);
    Menu(HudItemsDialog::ID_PASTE);
    EXPECT_EQ(gamma.GetName(), "Gamma");
    EXPECT_EQ(gamma.GetRect(), alpha.GetRect());
    EXPECT_EQ(LastStep(), "paste onto Gamma");
    RunMenu(wxID_UNDO);
    EXPECT_EQ(gamma.GetRect().x, 300);
    EXPECT_EQ(Saved(), saved);

    // Insert puts a new instance after the chosen row; the choice stays.
    Menu(HudItemsDialog::ID_INSERT_FIRST);
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Beta", "Gamma", "Deco", "Deco", "Always"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(SelectedRow(), "Gamma");
    EXPECT_EQ(LastStep(), "insert Deco");
    IHudItem& inserted = *Doc().Items()[3];
    inserted.MoveTo(7, 9);
    inserted.SetEnabled(true);
    const std::string withInsert = Saved();

    // Delete only for multi-instance elements; undo puts it back with every property.
    List().SelectElement(&inserted);
    Menu(HudItemsDialog::ID_COPY);
    EXPECT_TRUE(List().BuildContextMenu()->IsEnabled(HudItemsDialog::ID_DELETE));
    Menu(HudItemsDialog::ID_DELETE);
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Beta", "Gamma", "Deco", "Always"}));
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(LastStep(), "delete Deco");
    // The clipboard held the deleted element: nothing to paste.
    EXPECT_FALSE(List().BuildContextMenu()->IsEnabled(HudItemsDialog::ID_PASTE));
    RunMenu(wxID_UNDO);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Saved(), withInsert);
    RunMenu(wxID_REDO);
    RunMenu(wxID_UNDO);
    RunMenu(wxID_UNDO);
    EXPECT_EQ(Rows(), Names());
    EXPECT_EQ(Names().size(), 5u);
}

// Paste takes what the user set on the copied element, never what the catalog says the target
// is: an element the game always draws stays always drawn, and in the saved file, even after
// a double click on its row.
TEST_F(ElementList, PasteKeepsWhatTheCatalogSaysTheTargetIs)
{
    auto& beta = dynamic_cast<HudItem&>(Item("Beta"));
    beta.MoveTo(10, 20);
    auto& always = dynamic_cast<HudItem&>(Item("Always"));
    const wxString desc = always.GetDesc();
    ClickRow("Beta");
    Menu(HudItemsDialog::ID_COPY);
    for (const int paste : {HudItemsDialog::ID_PASTE, HudItemsDialog::ID_PASTE_NO_POSITION})
    {
        SCOPED_TRACE(paste == HudItemsDialog::ID_PASTE ? "Paste" : "Paste w/o position");
        ClickRow("Always");
        Menu(paste);
        ClickRow("Always", true);
        EXPECT_TRUE(always.HasOption(HIO_ENABLEALWAYS));
        EXPECT_EQ(always.GetDesc(), desc);
        const std::string saved = Saved();
        const size_t block = saved.find("\nAlways\n{");
        ASSERT_NE(block, std::string::npos) << saved;
        const std::string own = saved.substr(block, saved.find('}', block) - block);
        EXPECT_EQ(own.find("rect 10 20") != std::string::npos, paste == HudItemsDialog::ID_PASTE)
            << saved;
        while (History().CanUndo())
            RunMenu(wxID_UNDO);
    }
}

TEST_F(ElementList, TheSpecialButtonShowsTheMenuBelowItself)
{
    ClickRow("Deco");
    // The menu runs its own loop: a timer answers it with real keys, choosing "Delete".
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [](wxTimerEvent&)
                {
                    wxUIActionSimulator input;
                    input.Char(WXK_DOWN);
                    WaitUntil(InputHandled(), "the menu to take the key");
                    input.Char(WXK_RETURN);
                });
    answer.StartOnce(500);
    Click(Button(HudItemsDialog::ID_SPECIAL));
    WaitUntil([this] { return Doc().FindByName("Deco") == nullptr; }, "Deco to be deleted");
    EXPECT_EQ(Doc().FindByName("Deco"), nullptr);
    EXPECT_EQ(LastStep(), "delete Deco");
}

TEST_F(ElementList, ARightClickShowsTheMenuForTheChosenRow)
{
    ClickRow("Deco");
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [](wxTimerEvent&)
                {
                    // The menu opens under the pointer: it moves away, so that the keys
                    // start from the menu's first item.
                    wxUIActionSimulator input;
                    MovePointerTo(wxPoint(1200, 1000));
                    input.Char(WXK_DOWN);
                    WaitUntil(InputHandled(), "the menu to take the key");
                    input.Char(WXK_RETURN);
                });
    answer.StartOnce(500);
    MovePointerTo(RowCentre("Deco"));
    wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
    WaitUntil([this] { return Doc().FindByName("Deco") == nullptr; }, "Deco to be deleted");
    EXPECT_EQ(Doc().FindByName("Deco"), nullptr);
    EXPECT_EQ(Rows(), Names());
}

// Undo and a removal while a row is dragged: a row whose element went is not dropped, one whose
// element is still there is; the rows stay in step and undo leads back to the saved file.
TEST_F(ElementList, UndoAndARemovalWhileARowIsDraggedKeepTheRowsInStep)
{
    const std::string saved = Saved();
    ClickRow("Alpha");
    Click(Button(HudItemsDialog::ID_DOWN));
    struct Case
    {
        const char* label;
        std::function<void()> meanwhile;
    };
    IHudItem& gamma = Item("Gamma");
    const Case cases[] = {
        {"undo", [this] { RunMenu(wxID_UNDO); }},
        {"delete", [&] { History().Submit(new RemoveCommand(Doc(), gamma, "delete Gamma")); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const wxPoint from = RowCentre("Gamma");
        const wxPoint to = RowCentre("Always");
        MovePointerTo(from);
        Press();
        for (int step = 1; step <= 4; ++step)
            MovePointerTo(from + (to - from) * step / 8);
        c.meanwhile();
        for (int step = 5; step <= 8; ++step)
            MovePointerTo(from + (to - from) * step / 8);
        Release();
        // The rows are rebuilt after the drop.
        WaitUntil([this] { return Rows() == Names(); }, "the rows to be rebuilt");
        EXPECT_EQ(Rows(), Names());
    }
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Beta", "Deco", "Always"}));
    while (History().CanUndo())
        RunMenu(wxID_UNDO);
    EXPECT_EQ(Rows(), Names());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Saved(), saved);
}
