// Cut, Copy, Paste and Duplicate through the real keys and the system clipboard.

#include "app/ClipboardCommands.h"

#include "ViewInteractionTest.h"

#include <wx/clipbrd.h>

namespace
{
// Sends the copy, cut, paste and duplicate keys to the view and the element list, then checks the
// clipboard text, the document's elements and selection, the status text and the undo history. A
// test selects by clicks or through the document and reads the outcome back with the helpers. The
// system clipboard is the state that links the steps: what one key leaves there, or a test puts
// there, is what the next paste reads, so the order of keys within a test matters.
wxString ClipboardText()
{
    // The locker keeps the clipboard open until this function returns and then closes it, so that
    // the program can open it for the next key.
    wxClipboardLocker open;
    wxTextDataObject data;
    // A clipboard that cannot be opened or holds no text gives a string no test expects. A wait
    // that polls this function then simply goes on polling.
    if (!open || !wxTheClipboard->GetData(data))
        return "(nothing)";
    return data.GetText();
}

void SetClipboardText(const wxString& text)
{
    wxClipboardLocker open;
    // wxClipboardLocker offers only operator!, hence the double negation. A failure here leaves
    // this helper, not the test that called it.
    ASSERT_TRUE(!!open);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
}
} // namespace

// The tests click at fixed points that depend on the rectangles in Elements(): (150, 120) hits the
// health count, (320, 310) the armour count and (520, 320) the decoration. Moving a rectangle
// means moving the clicks too.
class ClipboardCommandsTest : public ViewInteractionTest
{
protected:
    const char* Elements() const override
    {
        // The three rectangles do not overlap, so a click can mean only one of them. None states a
        // colour of its own, which lets the tests see the !DEFAULT colour being written into
        // copied blocks.
        return "!DEFAULT { color 1 0 0 1; }\n"
               "StatusBar_HealthCount { rect 100 100 100 40; }\n"
               "StatusBar_ArmorCount { rect 300 300 60 20; }\n"
               "PreDecorate { rect 500 300 40 40; }\n";
    }

    // Keeps the order of the names. Comparing the result with Selection() is by pointer and by
    // position, so the names must be given in the order the selection has.
    std::vector<IHudItem*> Items(std::initializer_list<const char*> names)
    {
        std::vector<IHudItem*> items;
        for (const char* name : names)
            items.push_back(&Item(name));
        return items;
    }

    // Selects the elements under the points with clicks, the later ones with Ctrl.
    void ClickSelect(std::initializer_list<wxPoint> points)
    {
        bool first = true;
        for (const wxPoint& point : points)
        {
            // The first click goes without Ctrl, so that it starts a new selection instead of
            // extending an earlier one.
            if (!first)
                mouse.KeyDown(WXK_CONTROL);
            Click(point.x, point.y);
            if (!first)
            {
                mouse.KeyUp(WXK_CONTROL);
                // The release has to be handled before going on, or the next click or key could
                // still count as made with Ctrl.
                WaitUntil(InputHandled(), "the key to be handled");
            }
            first = false;
        }
    }

    // Lists names in document order, with repeats and switched-off elements included. Comparing
    // two lists shows additions, removals and changes of order, but no change to a rectangle.
    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (const Hud::ItemPtr& item : wxGetApp().GetHud()->Items())
            names.push_back(item->GetName());
        return names;
    }

    // GetLabelText() strips the mnemonic and the shortcut, so the expected texts hold neither "&"
    // nor "Ctrl+Z".
    wxString UndoLabel() { return Frame().GetEditMenu()->GetLabelText(wxID_UNDO); }

    // Pastes with Ctrl+V in the view, answering the question it asks with the mnemonic of
    // a button, as a keyboard user does.
    void PasteAnswering(char mnemonic, wxString& question)
    {
        // Set up before Ctrl+V is sent, because the answer has to be given while the question is
        // open.
        RealDialog asked([mnemonic](wxDialog&)
                         { PressKeyIn(*wxTheApp->GetTopWindow(), mnemonic, wxMOD_ALT); });
        Key('V', wxMOD_CONTROL);
        WaitUntil([&] { return asked.Closed(); }, "the question to be answered");
        question = asked.Title();
    }
};

// Pastes the same clipboard twice into the new document: refused first, which must leave no trace,
// then accepted.
TEST_F(ClipboardCommandsTest, CopyPutsTheBlocksOnTheClipboardAndANewDocumentTakesThemBack)
{
    ClickSelect({{150, 120}, {320, 310}});
    Key('C', wxMOD_CONTROL);
    // The colour both take from !DEFAULT is stated, so that they look the same elsewhere.
    EXPECT_EQ(ClipboardText(), "\nStatusBar_HealthCount\n{\n  rect 100 100 100 40\n"
                               "  color 1 0 0 1 \n}\n\n"
                               "\nStatusBar_ArmorCount\n{\n  rect 300 300 60 20\n"
                               "  color 1 0 0 1 \n}\n\n");
    EXPECT_EQ(Status(1), "Copied 2 elements");
    EXPECT_FALSE(History().CanUndo());

    // A new document has both, shown with the catalog's defaults: the paste asks first.
    Key('N', wxMOD_CONTROL);
    // The new document's rectangle must differ from the copied one, or the checks below could not
    // tell a refused paste from an accepted one.
    ASSERT_NE(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    const HudRect fresh = RectOf("StatusBar_HealthCount");
    wxString question;
    PasteAnswering('N', question);
    EXPECT_EQ(question, "Replace elements?");
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), fresh);
    EXPECT_FALSE(History().CanUndo());

    PasteAnswering('Y', question);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_EQ(RectOf("StatusBar_ArmorCount"), (HudRect{300, 300, 60, 20}));
    // The original armour block had no colour line, so this red arrives with the line that the
    // copy added.
    EXPECT_EQ(dynamic_cast<HudItem&>(Item("StatusBar_ArmorCount")).EffectiveColor(),
              ColourValue(1, 0, 0, 1));
    EXPECT_EQ(Doc().Selection(), Items({"StatusBar_HealthCount", "StatusBar_ArmorCount"}));
    EXPECT_EQ(UndoLabel(), "Undo paste 2 elements");
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), fresh);
    // One undo empties the history: both elements came in as a single step.
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ClipboardCommandsTest, HandWrittenTextGoesAfterTheCurrentElementWithTheReadersMessages)
{
    // Three blocks, so three new elements: one with an unknown command, one with an unknown name,
    // and PreDecorate twice although the document already has it.
    SetClipboardText("# from a forum post\n"
                     "PreDecorate { rect 5 5 20 20; glow 1 }\n"
                     "NoSuchThing { rect 1 1 1 1 }\n"
                     "PreDecorate { rect 30 5 20 20 }\n");
    Click(320, 310);
    const std::vector<wxString> before = Names();
    // Drops earlier messages, so that those checked below come from the paste.
    log.Clear();
    Key('V', wxMOD_CONTROL);
    EXPECT_NE(Messages().find("Invalid command `glow' found in element `PreDecorate'."),
              std::string::npos)
        << Messages();
    EXPECT_NE(Messages().find("Unknown elementname `NoSuchThing', adding it anyway."),
              std::string::npos);
    const size_t armour = Doc().IndexOf(&Item("StatusBar_ArmorCount"));
    ASSERT_EQ(Doc().Count(), before.size() + 3);
    // Found by position, since the name PreDecorate now fits three elements: the original and two
    // pasted ones.
    const std::vector<IHudItem*> pasted{Doc().Items()[armour + 1].get(),
                                        Doc().Items()[armour + 2].get(),
                                        Doc().Items()[armour + 3].get()};
    EXPECT_EQ(pasted[0]->GetName(), "PreDecorate");
    EXPECT_EQ(pasted[0]->GetRect(), (HudRect{5, 5, 20, 20}));
    EXPECT_EQ(pasted[1]->GetName(), "NoSuchThing");
    EXPECT_EQ(pasted[2]->GetRect(), (HudRect{30, 5, 20, 20}));
    EXPECT_EQ(Doc().Selection(), pasted);
    EXPECT_EQ(Doc().Current(), pasted[2]);
    EXPECT_EQ(UndoLabel(), "Undo paste 3 elements");
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(Doc().IsModified());

    // Text that holds no block changes nothing.
    SetClipboardText("gg, see you next round");
    Key('V', wxMOD_CONTROL);
    EXPECT_EQ(Status(1), "The clipboard holds no HUD elements to paste.");
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ClipboardCommandsTest, CutTakesTheElementsOutAsOneStepAndPasteBringsThemBack)
{
    ClickSelect({{150, 120}, {520, 320}});
    const std::vector<wxString> before = Names();
    Key('X', wxMOD_CONTROL);
    // The decoration leaves the document; the health count exists once and is switched off.
    EXPECT_EQ(Doc().FindByName("PreDecorate"), nullptr);
    EXPECT_FALSE(Item("StatusBar_HealthCount").IsEnabled());
    // The decoration is written on one line, unlike the status bar blocks in the copy test, and it
    // too states the colour from !DEFAULT.
    EXPECT_NE(ClipboardText().find("PreDecorate { rect 500 300 40 40; color 1 0 0 1 ; }"),
              wxString::npos)
        << ClipboardText();
    EXPECT_EQ(UndoLabel(), "Undo cut 2 elements");
    // The switched-off health count chosen (in the element list, say) is no part of the HUD:
    // nothing to cut.
    Doc().SetSelection({&Item("StatusBar_HealthCount")});
    Key('X', wxMOD_CONTROL);
    EXPECT_EQ(Status(1), "Nothing to copy: the selected elements are switched off.");
    // Still the one step of the first cut: a refused cut adds none.
    EXPECT_EQ(History().GetCommands().GetCount(), 1u);
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(Names(), before);
    EXPECT_TRUE(Item("StatusBar_HealthCount").IsEnabled());
    EXPECT_FALSE(Doc().IsModified());

    // Cut again, then paste: both are back, the health count without a question (it is off).
    Key('Y', wxMOD_CONTROL);
    // Needs the text of the first cut to be on the clipboard still, after the refused cut, the
    // undo and the redo.
    Key('V', wxMOD_CONTROL);
    EXPECT_TRUE(Item("StatusBar_HealthCount").IsEnabled());
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_EQ(RectOf("PreDecorate"), (HudRect{500, 300, 40, 40}));
}

TEST_F(ClipboardCommandsTest, DuplicateCopiesMultiInstanceElementsByTheBigStep)
{
    ClickSelect({{520, 320}, {150, 120}});
    const std::vector<wxString> before = Names();
    Key('D', wxMOD_CONTROL);
    // The copy goes in behind its original, so the lookup by name is expected to give the original
    // and the next index the copy.
    const size_t original = Doc().IndexOf(&Item("PreDecorate"));
    ASSERT_EQ(Doc().Count(), before.size() + 1);
    IHudItem* copy = Doc().Items()[original + 1].get();
    EXPECT_EQ(copy->GetName(), "PreDecorate");
    // Moved by 10 both ways, from (500, 300) to (510, 310), with the size kept.
    EXPECT_EQ(copy->GetRect(), (HudRect{510, 310, 40, 40}));
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{copy});
    EXPECT_EQ(Status(1), "Duplicated 1; exists only once: StatusBar_HealthCount");
    EXPECT_EQ(UndoLabel(), "Undo duplicate PreDecorate");
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(Names(), before);

    // Nothing but single-instance elements: nothing happens but the note.
    Click(320, 310);
    Key('D', wxMOD_CONTROL);
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(Status(1), "Not duplicated, exists only once: StatusBar_ArmorCount");
}

TEST_F(ClipboardCommandsTest, TheElementListTakesTheSameKeys)
{
    HudItemsDialog& list = *wxGetApp().GetItemsDialog();
    HudItemsTree& tree = list.Tree();
    Doc().SetSelection({&Item("PreDecorate")});
    // Keys sent before the tree has followed the document's selection could act on another row.
    WaitUntil([&] { return tree.SelectedElement() == &Item("PreDecorate"); }, "the row");
    const size_t before = Doc().Count();
    PressKeyIn(tree, 'C', wxMOD_CONTROL);
    WaitUntil([] { return ClipboardText().Contains("PreDecorate"); }, "the copy");
    PressKeyIn(tree, 'V', wxMOD_CONTROL);
    WaitUntil([&] { return Doc().Count() == before + 1; }, "the paste");
    const size_t original = Doc().IndexOf(&Item("PreDecorate"));
    EXPECT_EQ(Doc().Items()[original + 1]->GetRect(), (HudRect{500, 300, 40, 40}));
    PressKeyIn(tree, 'D', wxMOD_CONTROL);
    WaitUntil([&] { return Doc().Count() == before + 2; }, "the duplicate");
    // A paste keeps the rectangle in the text, (500, 300), while a duplicate is shifted by 10. The
    // pasted element is the selected one by now, so its duplicate lands right behind it, two
    // places after the original.
    EXPECT_EQ(Doc().Items()[original + 2]->GetRect(), (HudRect{510, 310, 40, 40}));
}
