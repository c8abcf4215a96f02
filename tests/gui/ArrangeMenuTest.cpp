// Selecting all or none and lining elements up with each other, from the main window's keys
// and menus and from the element list.

#include "app/ArrangeMenu.h"

#include "AppTest.h"
#include "RealDialog.h"
#include "app/HudItemsDialog.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

namespace
{
class ArrangeMenuTest : public AppTest
{
protected:
    void SetUp() override
    {
        WriteConfig("kelmar_data_dir=" ZORVEX_BUILD_DIR "/demo\nrenderer=0\n"
                    "reload_last_opened=0\n");
        AppTest::Start();
        Frame().Raise();
        Frame().SetFocus();
        WaitUntil([this] { return Frame().IsShownOnScreen(); }, "the main window to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
        // A wide bar, a small icon and a tall column; the bar is chosen first.
        bar = Place("FPS", "100 50 200 20");
        icon = Place("GameTime", "10 300 31 31");
        column = Place("PlayerSpeed", "400 0 40 101");
        ASSERT_TRUE(bar && icon && column);
        wxGetApp().GetCommandProcessor()->ClearCommands();
    }

    IHudItem* Place(const wxString& name, const wxString& rect)
    {
        IHudItem* item = Doc().FindByName(name);
        if (item)
            item->ParseCommand("rect", rect);
        return item;
    }

    std::vector<HudRect> Rects() const
    {
        return {bar->GetRect(), icon->GetRect(), column->GetRect()};
    }

    // Presses a key in `window` and waits until the history holds `steps` steps.
    void Press(wxWindow& window, int key, int modifiers, size_t steps)
    {
        PressKeyIn(window, key, modifiers);
        UndoHistory& history = *wxGetApp().GetCommandProcessor();
        WaitUntil([&] { return history.GetCommands().GetCount() == steps; },
                  "the step in the history");
        WaitUntil(InputHandled(), "the key to be handled");
    }

    bool Enabled(int id) { return Frame().GetMenuBar()->IsEnabled(id); }

    IHudItem* bar = nullptr;
    IHudItem* icon = nullptr;
    IHudItem* column = nullptr;
};

bool operator==(const std::vector<HudRect>& a, const std::vector<HudRect>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::string Text(const std::vector<HudRect>& rects)
{
    std::string text;
    for (const HudRect& r : rects)
        text += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                std::to_string(r.width) + "x" + std::to_string(r.height) + ") ";
    return text;
}
} // namespace

TEST_F(ArrangeMenuTest, SelectAllTakesTheDrawnElementsAndSelectNoneDropsThem)
{
    IHudItem* shown = nullptr;
    for (const Hud::ItemPtr& item : Doc().Items())
        if (!shown && item->IsDrawable() && item.get() != Doc().Items().back().get())
            shown = item.get();
    ASSERT_NE(shown, nullptr);
    Doc().SetSelection({shown});
    PressKeyIn(Frame(), 'A', wxMOD_CONTROL);
    WaitUntil([this] { return Doc().Selection().size() > 1; }, "everything to be selected");
    size_t drawn = 0;
    for (const Hud::ItemPtr& item : Doc().Items())
    {
        EXPECT_EQ(item->IsSelected(), item->IsDrawable()) << item->GetName();
        drawn += item->IsDrawable();
    }
    EXPECT_EQ(Doc().Selection().size(), drawn);
    // The element chosen before stays the one shown.
    EXPECT_EQ(Doc().Current(), shown);
    EXPECT_TRUE(Enabled(ArrangeMenu::ID_DISTRIBUTE_VERTICALLY));

    PressKeyIn(Frame(), 'A', wxMOD_CONTROL | wxMOD_SHIFT);
    WaitUntil([this] { return Doc().Selection().empty(); }, "nothing to be selected");
    EXPECT_EQ(Doc().Current(), nullptr);
    EXPECT_FALSE(Enabled(ArrangeMenu::ID_ALIGN_LEFT));
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(ArrangeMenuTest, EachEntryIsEnabledByTheNumberItNeeds)
{
    const struct
    {
        std::vector<IHudItem*> selection;
        bool align;
        bool distribute;
    } cases[] = {
        {{}, false, false},
        {{bar}, false, false},
        {{bar, icon}, true, false},
        {{bar, icon, column}, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selection.size());
        Doc().SetSelection(c.selection);
        for (int id : {ArrangeMenu::ID_ALIGN_LEFT, ArrangeMenu::ID_ALIGN_BOTTOM,
                       ArrangeMenu::ID_SAME_WIDTH, ArrangeMenu::ID_SAME_HEIGHT})
            EXPECT_EQ(Enabled(id), c.align) << id;
        EXPECT_EQ(Enabled(ArrangeMenu::ID_DISTRIBUTE_HORIZONTALLY), c.distribute);
        EXPECT_EQ(Enabled(ArrangeMenu::ID_DISTRIBUTE_VERTICALLY), c.distribute);
        // The element list's context menu offers the same, enabled alike.
        HudItemsDialog* list = wxGetApp().GetItemsDialog();
        ASSERT_NE(list, nullptr);
        const std::unique_ptr<wxMenu> context = list->BuildContextMenu();
        EXPECT_EQ(context->IsEnabled(ArrangeMenu::ID_ALIGN_LEFT), c.align);
        EXPECT_EQ(context->IsEnabled(ArrangeMenu::ID_DISTRIBUTE_VERTICALLY), c.distribute);
    }
}

// Each key lines the three up in one undo step named after what it did; undo puts them back.
TEST_F(ArrangeMenuTest, EachKeyIsOneNamedStepWithTheExpectedRectangles)
{
    const std::vector<HudRect> before = Rects();
    const struct
    {
        int key;
        const char* step;
        std::vector<HudRect> expected; // bar, icon, column
    } cases[] = {
        {'L', "align left edges", {{100, 50, 200, 20}, {100, 300, 31, 31}, {100, 0, 40, 101}}},
        {'C', "align centres", {{100, 50, 200, 20}, {184, 300, 31, 31}, {180, 0, 40, 101}}},
        {'R', "align right edges", {{100, 50, 200, 20}, {269, 300, 31, 31}, {260, 0, 40, 101}}},
        {'T', "align top edges", {{100, 50, 200, 20}, {10, 50, 31, 31}, {400, 50, 40, 101}}},
        {'M', "align middles", {{100, 50, 200, 20}, {10, 44, 31, 31}, {400, 9, 40, 101}}},
        {'B', "align bottom edges", {{100, 50, 200, 20}, {10, 39, 31, 31}, {400, -31, 40, 101}}},
        // Icon, bar, column from left to right: 159 pixels of space, 80 and 79.
        {'H',
         "distribute horizontally",
         {{121, 50, 200, 20}, {10, 300, 31, 31}, {400, 0, 40, 101}}},
        // Column, bar, icon from top to bottom: 179 pixels of space, 90 and 89.
        {'V', "distribute vertically", {{100, 191, 200, 20}, {10, 300, 31, 31}, {400, 0, 40, 101}}},
        {'W', "same width", {{100, 50, 200, 20}, {10, 300, 200, 31}, {400, 0, 200, 101}}},
        {'G', "same height", {{100, 50, 200, 20}, {10, 300, 31, 20}, {400, 0, 40, 20}}},
    };
    UndoHistory& history = *wxGetApp().GetCommandProcessor();
    Doc().SetSelection({bar, icon, column});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        Press(Frame(), c.key, wxMOD_CONTROL | wxMOD_SHIFT, 1);
        EXPECT_TRUE(Rects() == c.expected) << Text(Rects());
        EXPECT_EQ(history.GetUndoMenuLabel(), wxString("&Undo ") + c.step + "\tCtrl+Z");
        Press(Frame(), 'Z', wxMOD_CONTROL, 1);
        WaitUntil([&] { return !history.CanUndo(); }, "the undo");
        EXPECT_TRUE(Rects() == before) << Text(Rects());
        history.ClearCommands();
    }
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

// With the setting, edges line up with the selection's bounding box; the list's keys and its
// context menu's entries run the same commands.
TEST_F(ArrangeMenuTest, TheBoundsSettingAndTheElementList)
{
    ASSERT_TRUE(RunMenu(ArrangeMenu::ID_TO_BOUNDS));
    EXPECT_TRUE(Store().arrange_to_bounds);
    Doc().SetSelection({bar, icon, column});
    HudItemsDialog* list = wxGetApp().GetItemsDialog();
    ASSERT_NE(list, nullptr);
    list->Raise();
    Press(*list, 'R', wxMOD_CONTROL | wxMOD_SHIFT, 1);
    const std::vector<HudRect> right = {{240, 50, 200, 20}, {409, 300, 31, 31}, {400, 0, 40, 101}};
    EXPECT_TRUE(Rects() == right) << Text(Rects());

    // The context menu's entry for the row of an element chosen among others keeps them all.
    wxCommandEvent entry(wxEVT_MENU, ArrangeMenu::ID_ALIGN_TOP);
    const std::unique_ptr<wxMenu> context = list->BuildContextMenu();
    EXPECT_EQ(Doc().Selection().size(), 3u);
    list->GetEventHandler()->ProcessEvent(entry);
    EXPECT_EQ(wxGetApp().GetCommandProcessor()->GetCommands().GetCount(), 2u);
    EXPECT_EQ(bar->GetRect().y, 0);
    EXPECT_EQ(icon->GetRect().y, 0);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}
