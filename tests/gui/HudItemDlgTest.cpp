/*
 * Starts the application with a written configuration and checks the properties dialog it creates:
 * the side its tabs sit on, how the view menu hides and shows it, and the window names of its
 * controls. Each test writes the configuration before Start(), then takes the dialog from the
 * application's properties window. Two of them first select an element through the shared fixture.
 */
#include "edit/HudItemDlg.h"

#include "AppTest.h"
#include "app/PropertiesWindow.h"
#include "hud/HudItem.h"

#include <functional>
#include <map>
#include <utility>
#include <wx/control.h>
#include <wx/notebook.h>

// The dialog as the application creates it, without pressing anything in it.
class HudItemDlgTest : public AppTest
{
protected:
    HudItemDlg* ShowFirstElement()
    {
        // front() needs a document with at least one item.
        Doc().SetSelection({Doc().Items().front().get()});
        return wxGetApp().GetPropertiesWindow()->Dialog();
    }
};

// The application starts once per process: one side per test.
class HudItemDlgTabsTest : public HudItemDlgTest,
                           public testing::WithParamInterface<std::pair<int, long>>
{
};

TEST_P(HudItemDlgTabsTest, TabsSitOnTheSideTheSettingsSay)
{
    const auto [setting, style] = GetParam();
    WriteConfig(QuietConfig() + "window_props_tabs=" + std::to_string(setting) + "\n");
    Start();
    HudItemDlg* dialog = ShowFirstElement();
    ASSERT_NE(dialog, nullptr);
    wxNotebook* book = nullptr;
    // The cast gives null for children of other classes, so the first notebook among the direct
    // children is kept.
    for (wxWindow* child : dialog->GetChildren())
        if (!book)
            book = wxDynamicCast(child, wxNotebook);
    ASSERT_NE(book, nullptr);
    // The mask drops unrelated style bits, leaving only the side to compare.
    EXPECT_EQ(book->GetWindowStyleFlag() & wxBK_ALIGN_MASK, style);
    EXPECT_EQ(book->GetPageCount(), 5u);
}

// Settings 1 to 3 each name a side; 7 stands outside them and expects the tabs on top.
INSTANTIATE_TEST_SUITE_P(Sides, HudItemDlgTabsTest,
                         testing::Values(std::pair<int, long>{1, wxNB_LEFT},
                                         std::pair<int, long>{2, wxNB_RIGHT},
                                         std::pair<int, long>{3, wxNB_BOTTOM},
                                         std::pair<int, long>{7, wxNB_TOP}));

TEST_F(HudItemDlgTest, OpensOnTheElementTheListChoosesAtStartAndFollowsItsViewItem)
{
    WriteConfig(QuietConfig());
    Start();
    // The element list chooses its first row at start-up, which the dialog then shows.
    ASSERT_NE(Doc().Current(), nullptr);
    HudItemDlg* dialog = wxGetApp().GetPropertiesWindow()->Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    RunMenu(MainFrame::ID_VIEW_PROPERTIES);
    EXPECT_FALSE(dialog->IsShown());
    RunMenu(MainFrame::ID_VIEW_PROPERTIES);
    EXPECT_TRUE(dialog->IsShown());
}

// Tests find the dialog's controls by their window names: each control that takes input has
// one of its own.
TEST_F(HudItemDlgTest, EveryControlHasAWindowNameOfItsOwn)
{
    WriteConfig(QuietConfig());
    Start();
    HudItemDlg* dialog = ShowFirstElement();
    ASSERT_NE(dialog, nullptr);
    std::map<wxString, int> names;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(wxWindow*)> collect = [&](wxWindow* window)
    {
        for (wxWindow* child : window->GetChildren())
        {
            if (wxDynamicCast(child, wxControl) && child->AcceptsFocus())
                ++names[child->GetName()];
            // Outside the condition, so that controls inside panels and pages are reached too.
            collect(child);
        }
    };
    collect(dialog);
    // Without this, a walk that found nothing would pass the loop below.
    EXPECT_GT(names.size(), 40u);
    for (const auto& [name, count] : names)
        EXPECT_EQ(count, 1) << name;
    for (const char* name : {"enable", "rect", "x", "font_name", "color_opacity", "image_name",
                             "skin_status", "offset_z", "draw3d", "description"})
        EXPECT_NE(dialog->FindWindow(name), nullptr) << name;
}
