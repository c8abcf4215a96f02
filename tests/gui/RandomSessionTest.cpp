/*
 * Drives the program by simulated mouse and keyboard, with a seeded generator choosing each step,
 * and checks the document after it. Act draws an action, a target and an offset, carries the
 * action out through the helpers, and returns a description that the test gathers for its failure
 * messages. The field `saved` links the two: Act refills it from the file after Ctrl+S, and the
 * test compares the document with it whenever nothing counts as modified. SetUp must have placed
 * the windows first, since the clicks go to screen positions.
 */
#include "ViewInteractionTest.h"

// Random sessions with real input on the preview, the element list and the properties
// dialog (a fixed seed each): the title always tells whether the document is the saved one,
// and undo-all and redo-all give back the document as read and as last edited.
class RandomSessionTest : public ViewInteractionTest
{
protected:
    void SetUp() override
    {
        ViewInteractionTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before any window is used.
        if (HasFatalFailure())
            return;
        // Side by side, so that no window covers another's controls.
        List().Move(700, 20);
        // The selection comes before the first use of Properties(), which dereferences the dialog
        // pointer unchecked.
        Doc().SetSelection({&Item("StatusBar_HealthCount")});
        Properties().Move(700, 470);
        Properties().Raise();
        List().Raise();
        Frame().Raise();
        WaitUntil(InputHandled(), "the windows to be raised");
    }

    HudItemsDialog& List() { return *wxGetApp().GetItemsDialog(); }
    HudItemDlg& Properties() { return *wxGetApp().GetPropertiesWindow()->Dialog(); }

    // Both bounds are inclusive. Each call advances the generator, so adding, removing or
    // reordering calls changes the session a seed gives.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // The elements with an area on the screen.
    std::vector<IHudItem*> Shown()
    {
        std::vector<IHudItem*> shown;
        for (const Hud::ItemPtr& item : Doc().Items())
        {
            const HudRect rect = item->GetRect();
            // Only elements wholly inside the 640 x 480 view count, so their centres can be
            // clicked. The right and bottom limits are strict: x 600 with width 40 gives 640 and
            // is left out.
            if (rect.width > 4 && rect.height > 4 && rect.x >= 0 && rect.y >= 0 &&
                rect.x + rect.width < 640 && rect.y + rect.height < 480)
                shown.push_back(item.get());
        }
        return shown;
    }
    wxPoint CentreOf(const IHudItem& item)
    {
        const HudRect rect = item.GetRect();
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    // Makes the main window the active one by a click on its status line, then presses.
    void MainKey(int keyCode, int modifiers = wxMOD_NONE)
    {
        const wxRect line = Frame().GetStatusBar()->GetScreenRect();
        MovePointerTo(wxPoint(line.x + 20, line.y + line.height / 2));
        mouse.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
        Key(keyCode, modifiers);
    }

    void ClickRow(const IHudItem& item)
    {
        HudItemsTree& tree = List().Tree();
        wxRect row;
        if (!tree.GetBoundingRect(tree.RowOf(&item), row, true))
            return;
        tree.EnsureVisible(tree.RowOf(&item));
        // EnsureVisible may have scrolled the tree, so the rectangle is read again; the first one
        // could point at another row.
        tree.GetBoundingRect(tree.RowOf(&item), row, true);
        MovePointerTo(tree.ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
        mouse.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
    }

    // Types a number into one of the number fields the dialog shows enabled.
    void TypeIntoProperties()
    {
        std::vector<wxSpinCtrl*> fields;
        // A std::function rather than auto, because the lambda calls itself to reach fields nested
        // in inner panels.
        std::function<void(wxWindow*)> collect = [&](wxWindow* window)
        {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* spin = dynamic_cast<wxSpinCtrl*>(child);
                    spin && spin->IsShownOnScreen() && spin->IsEnabled())
                    fields.push_back(spin);
                collect(child);
            }
        };
        collect(&Properties());
        if (fields.empty())
            return;
        wxSpinCtrl* field =
            fields[static_cast<size_t>(Pick(0, static_cast<int>(fields.size()) - 1))];
        const wxRect rect = field->GetScreenRect();
        MovePointerTo(wxPoint(rect.x + rect.width / 3, rect.y + rect.height / 2));
        mouse.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
        // Selects the old number so that the typed digits replace it instead of being inserted
        // into it.
        mouse.Char('a', wxMOD_CONTROL);
        mouse.Text(std::to_string(Pick(1, 300)).c_str());
        WaitUntil(InputHandled(), "the typing to be handled");
    }

    // The file's text after its first line (which has the time).
    wxString FileBody()
    {
        wxString written;
        EXPECT_TRUE(wxFile(game.File("vrel/view.cfg")).ReadAll(&written));
        // Without a line break AfterFirst gives an empty string, and so does a failed read, which
        // is reported but does not stop the test.
        return written.AfterFirst('\n');
    }

    // One random action; returns what it was, for the failure message.
    std::string Act()
    {
        // The number picks the action by ranges: 0 to 11 clicks, 12 to 29 drags, and so on, so a
        // range's width is its chance in percent. With no target, the actions that need one fall
        // through to a later range: 5 becomes an arrow key, 80 typing.
        const int action = Pick(0, 99);
        const std::vector<IHudItem*> shown = Shown();
        IHudItem* target =
            shown.empty() ? nullptr
                          : shown[static_cast<size_t>(Pick(0, static_cast<int>(shown.size()) - 1))];
        int dx = Pick(-50, 50);
        int dy = Pick(-50, 50);
        if (target)
        {
            // The pointer stays over the view.
            const wxPoint at = CentreOf(*target);
            // With the centre at x 620 and dx 50, the end 670 is clamped to 635 and dx becomes 15.
            dx = std::clamp(at.x + dx, 5, 635) - at.x;
            dy = std::clamp(at.y + dy, 5, 475) - at.y;
        }
        if (action < 12 && target)
        {
            const wxPoint at = CentreOf(*target);
            Click(at.x, at.y);
            return "click " + target->GetName().utf8_string();
        }
        if (action < 30 && target)
        {
            const wxPoint at = CentreOf(*target);
            Drag(at.x, at.y, dx, dy);
            return "drag " + target->GetName().utf8_string() + " by " + std::to_string(dx) + "," +
                   std::to_string(dy);
        }
        if (action < 36 && target)
        {
            const wxPoint at = CentreOf(*target);
            Drag(at.x, at.y, dx, dy, false);
            // Escape has to arrive while the button is still down, so Release comes after it.
            Key(WXK_ESCAPE);
            Release();
            return "cancelled drag of " + target->GetName().utf8_string();
        }
        if (action < 50)
        {
            const int keys[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int modifiers[] = {wxMOD_NONE, wxMOD_SHIFT, wxMOD_ALT};
            const int key = keys[Pick(0, 3)];
            const int modifier = modifiers[Pick(0, 2)];
            MainKey(key, modifier);
            return "arrow " + std::to_string(key) + " with " + std::to_string(modifier);
        }
        if (action < 62)
        {
            MainKey('Z', wxMOD_CONTROL);
            return "Ctrl+Z";
        }
        if (action < 70)
        {
            MainKey('Y', wxMOD_CONTROL);
            return "Ctrl+Y";
        }
        if (action < 78)
        {
            MainKey('S', wxMOD_CONTROL);
            saved = FileBody();
            return "Ctrl+S";
        }
        if (action < 88 && target)
        {
            ClickRow(*target);
            return "list row " + target->GetName().utf8_string();
        }
        TypeIntoProperties();
        return "typed into the properties";
    }

    std::mt19937 random;
    wxString saved;
};

TEST_F(RandomSessionTest, TitleHistoryAndFileAgree)
{
    // Read once, before all seeds: the document and its history carry over from one seed to the
    // next, so undoing everything must lead back to here even after the third. A later seed run
    // alone would start from a different document.
    const wxString read = SavedText();
    saved = read;
    for (const unsigned seed : {11u, 12u, 13u})
    {
        random.seed(seed);
        std::string actions;
        for (int step = 0; step < 20; ++step)
        {
            actions += Act() + "\n";
            const bool modified = Doc().IsModified();
            ASSERT_EQ(Frame().GetTitle().Contains("*"), modified) << "seed " << seed << " after:\n"
                                                                  << actions;
            // Undo or redo can also bring the document back to its saved state, so this covers
            // more than the step right after Ctrl+S.
            if (!modified)
            {
                ASSERT_EQ(SavedText(), saved) << "seed " << seed << " after:\n" << actions;
            }
        }
        const wxString last = SavedText();
        while (History().CanUndo())
            History().Undo();
        EXPECT_EQ(SavedText(), read) << "seed " << seed << " after:\n" << actions;
        while (History().CanRedo())
            History().Redo();
        EXPECT_EQ(SavedText(), last) << "seed " << seed << " after:\n" << actions;
        // Saving here lets the next seed start unmodified, with `saved` matching the file.
        MainKey('S', wxMOD_CONTROL);
        saved = FileBody();
        EXPECT_EQ(saved, last) << "seed " << seed;
        EXPECT_FALSE(Frame().GetTitle().Contains("*"));
    }
}
