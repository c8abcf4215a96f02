// The View menu driven with the keyboard, as a user drives it.

#include "AppTest.h"
#include "RealDialog.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

namespace
{
class ViewMenuTest : public AppTest
{
protected:
    void Start(const std::string& renderer)
    {
        WriteConfig("kelmar_data_dir=" ZORVEX_BUILD_DIR "/demo\nrenderer=" + renderer +
                    "\nreload_last_opened=0\n");
        AppTest::Start();
        Frame().Raise();
        Frame().SetFocus();
        WaitUntil([this] { return Frame().IsShownOnScreen(); }, "the main window to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
    }

    // Presses a key and waits until `done` holds, which is `what` the key brings.
    void Press(int key, int modifiers, const char* what, const std::function<bool()>& done)
    {
        wxUIActionSimulator input;
        input.Char(key, modifiers);
        WaitUntil(done, what);
        WaitUntil(InputHandled(), "the key to be handled");
    }

    RendererKind ActiveType() { return wxGetApp().GetRendererHolder()->GetActive()->GetType(); }
    bool Checked(int id) { return Frame().GetMenuBar()->IsChecked(id); }
};
} // namespace

// With an unknown view in the settings the text view is shown, and the menu says so; the
// OpenGL view can then be chosen at once.
TEST_F(ViewMenuTest, TheRendererItemFollowsAFallback)
{
    Start("5");
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Unknown renderer, loading text renderer."});
    log.Clear();
    EXPECT_EQ(ActiveType(), RendererKind::Text);
    EXPECT_TRUE(Checked(MainFrame::ID_RENDERER_TEXT));
    EXPECT_FALSE(Checked(MainFrame::ID_RENDERER_OPENGL));

    Press('8', wxMOD_CONTROL, "the OpenGL view",
          [this] { return ActiveType() == RendererKind::OpenGL; });
    EXPECT_EQ(ActiveType(), RendererKind::OpenGL);
    EXPECT_TRUE(Checked(MainFrame::ID_RENDERER_OPENGL));
    Press('9', wxMOD_CONTROL, "the text view",
          [this] { return ActiveType() == RendererKind::Text; });
    EXPECT_EQ(ActiveType(), RendererKind::Text);
    EXPECT_TRUE(Checked(MainFrame::ID_RENDERER_TEXT));
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

class FullScreenTest : public ViewMenuTest, public testing::WithParamInterface<const char*>
{
};

// Full screen and back, in either view: the frame holds menu, view and status line again,
// and the view is not covered.
TEST_P(FullScreenTest, LeavingFullScreenRestoresTheWholeFrame)
{
    Start(GetParam());
    wxWindow* panel = wxGetApp().GetRendererHolder()->GetActive()->GetPanel();
    const wxSize frameBefore = Frame().GetSize();
    const wxSize minBefore = Frame().GetMinSize();
    ASSERT_EQ(panel->GetSize(), wxSize(640, 480));

    Press('F', wxMOD_NONE, "full screen", [this] { return Frame().IsFullScreen(); });
    EXPECT_TRUE(Frame().IsFullScreen());
    Press('F', wxMOD_NONE, "the end of full screen", [this] { return !Frame().IsFullScreen(); });
    EXPECT_FALSE(Frame().IsFullScreen());
    // The frame takes its size back first, then lays out view and status line again.
    WaitUntil(
        [&]
        {
            return Frame().GetSize() == frameBefore && panel->GetSize() == wxSize(640, 480) &&
                   Frame().GetStatusBar()->GetRect().GetTop() >= panel->GetPosition().y + 480;
        },
        "the frame to take its size and layout back");
    EXPECT_EQ(Frame().GetSize(), frameBefore);
    EXPECT_EQ(Frame().GetMinSize(), minBefore);
    EXPECT_EQ(panel->GetSize(), wxSize(640, 480));
    // The status line starts below the view.
    const wxRect status = Frame().GetStatusBar()->GetRect();
    EXPECT_GE(status.GetTop(), panel->GetPosition().y + 480);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(OpenGLAndText, FullScreenTest, testing::Values("2", "0"));
