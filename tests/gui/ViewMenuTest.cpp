// The View menu driven with the keyboard, as a user drives it.

#include "AppTest.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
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
        Settle();
    }

    // Lets the window system deliver what is pending, for a while.
    void Settle(long milliseconds = 300)
    {
        wxStopWatch watch;
        while (watch.Time() < milliseconds)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }

    void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator input;
        input.Char(key, modifiers);
        Settle();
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

    Press('8', wxMOD_CONTROL);
    EXPECT_EQ(ActiveType(), RendererKind::OpenGL);
    EXPECT_TRUE(Checked(MainFrame::ID_RENDERER_OPENGL));
    Press('9', wxMOD_CONTROL);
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

    Press('F');
    EXPECT_TRUE(Frame().IsFullScreen());
    Press('F');
    EXPECT_FALSE(Frame().IsFullScreen());
    Settle(500);
    EXPECT_EQ(Frame().GetSize(), frameBefore);
    EXPECT_EQ(Frame().GetMinSize(), minBefore);
    EXPECT_EQ(panel->GetSize(), wxSize(640, 480));
    // The status line starts below the view.
    const wxRect status = Frame().GetStatusBar()->GetRect();
    EXPECT_GE(status.GetTop(), panel->GetPosition().y + 480);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(OpenGLAndText, FullScreenTest, testing::Values("2", "0"));
