// The main window's workspace: where the panes stand at the first start, the layout the user
// changed coming back after a restart, the View menu's keys and the panes' own close buttons.

#include "app/Workspace.h"

#include "AppTest.h"
#include "RealDialog.h"
#include "app/HudItemsDialog.h"
#include "app/PropertiesWindow.h"
#include "edit/HudItemDlg.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <cstdlib>
#include <wx/aui/dockart.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace
{
std::string Text(const wxRect& rect)
{
    return wxString::Format("(%d,%d %dx%d)", rect.x, rect.y, rect.width, rect.height).utf8_string();
}

const char* const kList = HudItemsDialog::kPaneName;
const char* const kProperties = PropertiesWindow::kPaneName;
const char* const kProblems = "problems";

class WorkspaceTest : public AppTest
{
protected:
    void StartShown()
    {
        Start();
        Frame().Raise();
        Frame().SetFocus();
        WaitUntil([this] { return Frame().IsShownOnScreen() && Preview().IsShownOnScreen(); },
                  "the main window to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
    }

    // Shuts the application down and starts it again on the settings it saved.
    void Restart()
    {
        Shutdown();
        StartShown();
    }

    Workspace& Panes() { return Frame().GetWorkspace(); }
    wxWindow& Preview() { return *wxGetApp().GetRendererHolder()->GetActive()->GetPanel(); }
    wxWindow& Properties() { return *wxGetApp().GetPropertiesWindow()->Dialog(); }
    bool Checked(int id) { return Frame().GetMenuBar()->IsChecked(id); }

    // A key pressed in the preview, and what it brings waited for.
    void PressInPreview(int key, const char* what, const std::function<bool()>& done)
    {
        PressKeyIn(Preview(), key);
        WaitUntil(done, what);
        WaitUntil(InputHandled(), "the key to be handled");
    }

    // Nothing covers the preview, which has its exact size inside the window, and each pane
    // shown is whole on the screen.
    void ExpectPreviewFreeAndPanesOnScreen()
    {
        const wxRect screen = DisplayArea(Frame());
        const wxRect preview = Preview().GetScreenRect();
        EXPECT_EQ(Preview().GetSize(), wxSize(640, 480));
        EXPECT_TRUE(screen.Contains(preview)) << Text(preview);
        EXPECT_TRUE(Panes().Preview().GetScreenRect().Contains(preview));
        for (const char* pane : {kList, kProperties, kProblems})
        {
            if (!Panes().IsShown(pane))
                continue;
            const wxRect place = Panes().ScreenRect(pane);
            EXPECT_TRUE(screen.Contains(place)) << pane << " at " << Text(place);
            EXPECT_FALSE(place.Intersects(preview)) << pane << " at " << Text(place);
        }
    }
};
} // namespace

// On this display's screen: 1280 x 1024 in the usual run, 1366 x 768 and 1920 x 1080 with a
// window manager in runs of their own (which name the size in ZORVEX_TEST_SCREEN).
TEST_F(WorkspaceTest, AtTheFirstStartNothingCoversThePreviewAndEveryPaneIsOnTheScreen)
{
    WriteConfig(QuietConfig());
    StartShown();
    if (const char* expected = std::getenv("ZORVEX_TEST_SCREEN"))
    {
        const wxSize size = wxGetDisplaySize();
        ASSERT_EQ(wxString::Format("%dx%d", size.x, size.y), expected);
    }
    WaitUntil([this] { return Preview().GetSize() == wxSize(640, 480); }, "the preview's size");
    ExpectPreviewFreeAndPanesOnScreen();
    for (const char* pane : {kList, kProperties, kProblems})
    {
        EXPECT_TRUE(Panes().IsShown(pane)) << pane;
        EXPECT_FALSE(Panes().IsFloating(pane)) << pane;
    }
    EXPECT_TRUE(Checked(MainFrame::ID_VIEW_ELEMENTS));
    EXPECT_TRUE(Checked(MainFrame::ID_VIEW_PROPERTIES));
    EXPECT_TRUE(Checked(MainFrame::ID_VIEW_PROBLEMS));

    const wxRect preview = Preview().GetScreenRect();
    const wxRect list = Panes().ScreenRect(kList);
    const wxRect properties = Panes().ScreenRect(kProperties);
    EXPECT_FALSE(list.Intersects(properties));
    // The properties beside the preview with the room their controls ask for; the list beside
    // it too where the screen is wide enough, otherwise below it.
    EXPECT_GT(properties.x, preview.GetRight());
    EXPECT_GE(Properties().GetSize().x, Properties().GetBestSize().x);
    EXPECT_GE(Properties().GetSize().y, Properties().GetBestSize().y);
    if (DisplayArea(Frame()).width >= 1600)
        EXPECT_GT(list.x, preview.GetRight());
    else
        EXPECT_GT(list.y, preview.GetBottom());
    EXPECT_GE(list.height, 150);
    EXPECT_TRUE(log.Errors().empty()) << Messages();
}

// F7 and F8 hide and show their panes; the panes' own close buttons hide them too, and the
// View menu's marks follow.
TEST_F(WorkspaceTest, TheViewKeysAndTheCloseButtonsHideAndShowThePanes)
{
    WriteConfig(QuietConfig());
    StartShown();
    const struct
    {
        int key;
        const char* pane;
        int item;
    } views[] = {{WXK_F7, kList, MainFrame::ID_VIEW_ELEMENTS},
                 {WXK_F8, kProperties, MainFrame::ID_VIEW_PROPERTIES},
                 {WXK_F9, kProblems, MainFrame::ID_VIEW_PROBLEMS}};
    for (const auto& view : views)
    {
        PressInPreview(view.key, "the pane to hide", [&] { return !Panes().IsShown(view.pane); });
        EXPECT_FALSE(Checked(view.item)) << view.pane;
        ExpectPreviewFreeAndPanesOnScreen();
        PressInPreview(view.key, "the pane to show", [&] { return Panes().IsShown(view.pane); });
        EXPECT_TRUE(Checked(view.item)) << view.pane;
    }

    const int caption = Panes().Manager().GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    for (const auto& view : views)
    {
        // The close button stands at the right end of the caption.
        const wxRect place = Panes().ScreenRect(view.pane);
        wxUIActionSimulator input;
        MovePointerTo(wxPoint(place.GetRight() - caption / 2, place.y + caption / 2));
        input.MouseClick();
        WaitUntil([&] { return !Panes().IsShown(view.pane); }, "the close button to hide it");
        EXPECT_FALSE(Checked(view.item)) << view.pane;
    }
    ExpectPreviewFreeAndPanesOnScreen();
    EXPECT_TRUE(log.Errors().empty()) << Messages();
}

// A pane's caption dragged away from its dock floats it out as a window of its own that keeps
// the list's title and works as before; Reset Layout docks it again.
TEST_F(WorkspaceTest, ACaptionDraggedOutFloatsThePane)
{
    WriteConfig(QuietConfig());
    StartShown();
    const wxRect list = Panes().ScreenRect(kList);
    const wxPoint grip(list.x + 40, list.y + 6);
    const wxPoint target = Preview().GetScreenRect().GetPosition() + wxPoint(200, 150);
    wxUIActionSimulator input;
    MovePointerTo(grip);
    input.MouseDown();
    for (int step = 1; step <= 8; ++step)
        MovePointerTo(grip + (target - grip) * step / 8);
    input.MouseUp();
    WaitUntil([this] { return Panes().IsFloating(kList); }, "the list to float");
    WaitUntil(InputHandled(), "the drop to be handled");
    HudItemsDialog& items = *wxGetApp().GetItemsDialog();
    auto* floating = wxDynamicCast(wxGetTopLevelParent(&items), wxTopLevelWindow);
    ASSERT_NE(floating, nullptr);
    EXPECT_NE(floating, &Frame());
    EXPECT_EQ(floating->GetTitle(), "Hud elements");
    // The preview took the room the list left.
    EXPECT_EQ(Preview().GetSize(), wxSize(640, 480));

    RunMenu(MainFrame::ID_RESET_LAYOUT);
    EXPECT_FALSE(Panes().IsFloating(kList));
    EXPECT_EQ(wxGetTopLevelParent(&items), &Frame());
    ExpectPreviewFreeAndPanesOnScreen();
}

// A pane hidden, a pane floated out and resized, a docked pane resized with its sash, and the
// main window moved: all of it comes back after a restart; Reset Layout gives the first
// start's layout again.
TEST_F(WorkspaceTest, ALayoutTheUserChangedComesBackAfterARestart)
{
    WriteConfig(QuietConfig());
    StartShown();
    // The sash left of the properties, dragged to the right: a narrower pane.
    const wxRect before = Panes().ScreenRect(kProperties);
    const wxPoint sash(before.x - 2, before.y + before.height / 2);
    wxUIActionSimulator input;
    MovePointerTo(sash);
    input.MouseDown();
    MovePointerTo(sash + wxPoint(40, 0));
    MovePointerTo(sash + wxPoint(80, 0));
    input.MouseUp();
    WaitUntil([&] { return Panes().ScreenRect(kProperties).width <= before.width - 60; },
              "the properties to become narrower");
    WaitUntil(InputHandled(), "the drag to be handled");
    const int narrower = Panes().ScreenRect(kProperties).width;
    ExpectPreviewFreeAndPanesOnScreen();

    PressInPreview(WXK_F7, "the list to hide", [this] { return !Panes().IsShown(kList); });
    // The window moved and made narrower: the docks give the room, the preview keeps its own.
    const wxRect moved(30, 0, Frame().GetSize().x - 60, Frame().GetSize().y);
    Frame().SetSize(moved);
    WaitUntil([&] { return Frame().GetRect() == moved; }, "the window to move");
    WaitUntil(InputHandled(), "the new size to be handled");
    WaitUntil([this] { return Preview().GetSize() == wxSize(640, 480); }, "the preview");
    const int narrowest = Panes().ScreenRect(kProperties).width;
    const wxPoint place = Frame().GetPosition();
    const wxSize client = Frame().GetClientSize();
    Restart();
    EXPECT_EQ(Frame().GetPosition(), place);
    EXPECT_EQ(Frame().GetClientSize(), client);
    EXPECT_FALSE(Panes().IsShown(kList));
    EXPECT_FALSE(Checked(MainFrame::ID_VIEW_ELEMENTS));
    EXPECT_EQ(Panes().ScreenRect(kProperties).width, narrowest);
    EXPECT_LE(narrowest, narrower);
    ExpectPreviewFreeAndPanesOnScreen();

    // Floated out and resized as a window of its own.
    Panes().Float(kProperties, wxRect(200, 150, 560, 640));
    WaitUntil([this] { return Properties().IsShownOnScreen(); }, "the floating properties");
    wxWindow* floating = wxGetTopLevelParent(&Properties());
    ASSERT_NE(floating, &Frame());
    floating->SetSize(220, 100, 600, 600);
    WaitUntil([floating] { return floating->GetRect() == wxRect(220, 100, 600, 600); },
              "the floating window to take its new place");
    WaitUntil(InputHandled(), "the new place to be handled");
    Restart();
    ASSERT_TRUE(Panes().IsFloating(kProperties));
    EXPECT_EQ(Panes().ScreenRect(kProperties), wxRect(220, 100, 600, 600));
    EXPECT_FALSE(Panes().IsShown(kList));
    EXPECT_EQ(wxDynamicCast(wxGetTopLevelParent(&Properties()), wxTopLevelWindow)->GetTitle(),
              dynamic_cast<HudItemDlg&>(Properties()).GetTitle());

    RunMenu(MainFrame::ID_RESET_LAYOUT);
    for (const char* pane : {kList, kProperties, kProblems})
    {
        EXPECT_TRUE(Panes().IsShown(pane)) << pane;
        EXPECT_FALSE(Panes().IsFloating(pane)) << pane;
    }
    EXPECT_TRUE(Checked(MainFrame::ID_VIEW_ELEMENTS));
    EXPECT_TRUE(log.Errors().empty()) << Messages();
}

// A stored layout that cannot be read, or one without a pane (written before the pane
// existed), leaves every pane shown where the first start puts it.
TEST_F(WorkspaceTest, ALayoutThatCannotBeReadOrLacksAPaneShowsThePanes)
{
    for (const char* layout : {"not a layout", "layout2|name=preview;caption=;state=768;dir=5;"
                                               "layer=0;row=0;pos=0;prop=100000;bestw=-1;"
                                               "besth=-1;minw=-1;minh=-1;maxw=-1;maxh=-1;"
                                               "floatx=-1;floaty=-1;floatw=-1;floath=-1|"})
    {
        WriteConfig(QuietConfig() + "workspace_layout=" + layout + "\n");
        StartShown();
        for (const char* pane : {kList, kProperties})
        {
            EXPECT_TRUE(Panes().IsShown(pane)) << layout << ": " << pane;
            EXPECT_FALSE(Panes().IsFloating(pane)) << layout << ": " << pane;
        }
        WaitUntil([this] { return Preview().GetSize() == wxSize(640, 480); }, "the preview");
        ExpectPreviewFreeAndPanesOnScreen();
        Shutdown();
    }
}

// In full screen the panes float over the preview, as separate windows did; afterwards they
// are docked where they were.
TEST_F(WorkspaceTest, InFullScreenThePanesFloatAndAfterItTheyAreDockedAgain)
{
    WriteConfig(QuietConfig());
    StartShown();
    const wxSize list = Panes().ScreenRect(kList).GetSize();
    RunMenu(MainFrame::ID_FULLSCREEN);
    WaitUntil([this] { return Frame().IsFullScreen(); }, "full screen");
    EXPECT_TRUE(Panes().IsFloating(kList));
    EXPECT_TRUE(Panes().IsFloating(kProperties));
    RunMenu(MainFrame::ID_FULLSCREEN);
    WaitUntil([this] { return !Frame().IsFullScreen(); }, "the end of full screen");
    WaitUntil([&] { return Panes().ScreenRect(kList).GetSize() == list; }, "the list docked again");
    EXPECT_FALSE(Panes().IsFloating(kList));
    EXPECT_FALSE(Panes().IsFloating(kProperties));
    WaitUntil([this] { return Preview().GetSize() == wxSize(640, 480); }, "the preview");
    for (const char* pane : {kList, kProperties})
        EXPECT_FALSE(Panes().ScreenRect(pane).Intersects(Preview().GetScreenRect())) << pane;
}
