// The preview at the player's screen shape, in both views that draw the HUD: the virtual
// screen stretched over the wider panel, and editing that stays in virtual pixels.

#include "AppTest.h"
#include "Pictures.h"
#include "RealDialog.h"
#include "app/RenderCommand.h"
#include "hud/IHudItem.h"
#include "render/IRenderer.h"
#include "render/NativeRenderer.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"
#include "render/ViewMapping.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

namespace
{
// The helper background of an unselected element: opaque green, nothing else drawn.
const unsigned char kGreen[3] = {0, 255, 0};

class ScreenShapeTest : public AppTest, public testing::WithParamInterface<RendererKind>
{
protected:
    void SetUp() override
    {
        const wxString hudFile = game.File("vrel/shape.cfg");
        // The elements the game always shows are kept out of the way (no area).
        ASSERT_TRUE(WriteTextFile(hudFile, "GameType { rect 0 0 0 0; }\n"
                                           "Score_Limit { rect 0 0 0 0; }\n"
                                           "Score_NME { rect 0 0 0 0; }\n"
                                           "Score_OWN { rect 0 0 0 0; }\n"
                                           "WarmupInfo { rect 0 0 0 0; }\n"
                                           "PreDecorate { rect 100 100 64 64; }\n"));
        WriteConfig(DemoGameConfig(UseDemoGame(scratch)) +
                    "renderer=" + std::to_string(static_cast<int>(GetParam())) +
                    "\ndlgdef_nativerenderer_sucks=5100\nwindow_width=640\nwindow_height=480\n"
                    "helper_enable=1\nhelper_bg_enable=1\nhelper_bg_color=0 1 0 1\n"
                    "helper_ol_enable=0\nhelper_selbg_enable=0\nhelper_selol_enable=0\n"
                    "drag_snap_enable=0\nreload_last_opened=1\nlast_file_open=" +
                    hudFile.utf8_string() + "\n");
        Start();
        Frame().Raise();
        WaitUntil([this] { return Panel().IsShownOnScreen(); }, "the view to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
        ASSERT_TRUE(Doc().FindByName("PreDecorate")) << Messages();
    }

    RendererHolder& Holder() { return *wxGetApp().GetRendererHolder(); }
    wxWindow& Panel() { return *Holder().GetActive()->GetPanel(); }
    IHudItem& Square() { return *Doc().FindByName("PreDecorate"); }

    // What the active view shows now, read back from it.
    wxImage Shown()
    {
        IRenderer* view = Holder().GetActive();
        if (auto* gl = dynamic_cast<OpenGLRenderer*>(view))
            return gl->Capture();
        return static_cast<NativeRenderer*>(view)->ComposeFrame();
    }

    static bool IsGreen(const wxImage& picture, int x, int y)
    {
        const int tolerance = 8;
        return std::abs(picture.GetRed(x, y) - kGreen[0]) <= tolerance &&
               std::abs(picture.GetGreen(x, y) - kGreen[1]) <= tolerance &&
               std::abs(picture.GetBlue(x, y) - kGreen[2]) <= tolerance;
    }

    // A point of the view, with the real pointer.
    void MoveTo(int x, int y) { MovePointerTo(Panel().ClientToScreen(wxPoint(x, y))); }

    TempDir scratch;
    wxUIActionSimulator input;
};
} // namespace

TEST_P(ScreenShapeTest, TheViewStretchesTheScreenAndEditsInVirtualPixels)
{
    ASSERT_TRUE(RunMenu(MainFrame::ID_SHAPE_16_9));
    WaitUntil([this] { return Panel().GetSize() == wxSize(853, 480); }, "the 16:9 view");
    WaitUntil(InputHandled(), "the layout to be handled");
    EXPECT_TRUE(Frame().GetMenuBar()->IsChecked(MainFrame::ID_SHAPE_16_9));
    EXPECT_EQ(Store().screen_shape, "16:9");

    // The square of 64 x 64 virtual pixels at (100, 100) covers x 133..218 of the 853 pixels:
    // 1.33 view pixels per virtual one across, one down.
    const wxImage picture = Shown();
    ASSERT_EQ(picture.GetSize(), wxSize(853, 480));
    const struct
    {
        int x, y;
        bool inside;
    } probes[] = {
        {135, 102, true},  {216, 102, true},  {135, 162, true}, {216, 162, true},  {176, 132, true},
        {130, 132, false}, {221, 132, false}, {176, 97, false}, {176, 167, false},
    };
    for (const auto& p : probes)
    {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(IsGreen(picture, p.x, p.y), p.inside);
    }

    // A click at the stretched place picks the square: at 4:3 x = 200 would miss it.
    MoveTo(200, 130);
    input.MouseClick();
    WaitUntil([this] { return Square().IsSelected(); }, "the square to be picked");

    // A drag moves it by virtual pixels: 133 view pixels across are 100 virtual ones.
    const wxPoint start(180, 130);
    const wxPoint end(313, 170);
    const HudPoint from = ViewToVirtual(HudPoint{start.x, start.y}, Holder().ViewSize());
    const HudPoint to = ViewToVirtual(HudPoint{end.x, end.y}, Holder().ViewSize());
    MoveTo(start.x, start.y);
    input.MouseDown();
    WaitUntil([] { return wxGetMouseState().LeftIsDown(); }, "the button to go down");
    MoveTo((start.x + end.x) / 2, (start.y + end.y) / 2);
    MoveTo(end.x, end.y);
    input.MouseUp();
    WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button to go up");
    WaitUntil(InputHandled(), "the drag to be handled");
    EXPECT_EQ(to.x - from.x, 99);
    EXPECT_EQ(Square().GetRect(), (HudRect{100 + to.x - from.x, 100 + to.y - from.y, 64, 64}));

    // Full screen takes the largest 16:9 area of the screen.
    ASSERT_TRUE(RunMenu(MainFrame::ID_FULLSCREEN));
    WaitUntil([this] { return Frame().IsFullScreen(); }, "full screen");
    const HudSize full = Holder().FullScreenSize();
    WaitUntil([&] { return Panel().GetSize() == wxSize(full.width, full.height); },
              "the full-screen view");
    EXPECT_LE(std::abs(full.width * 9 - full.height * 16), 16);
    EXPECT_EQ(Holder().ViewSize().width, full.width);
    EXPECT_EQ(Holder().ViewSize().height, full.height);
    ASSERT_TRUE(RunMenu(MainFrame::ID_FULLSCREEN));
    WaitUntil([this] { return !Frame().IsFullScreen(); }, "the end of full screen");
    WaitUntil([this] { return Panel().GetSize() == wxSize(853, 480); }, "the 16:9 view again");
    EXPECT_TRUE(log.Entries().empty()) << Messages();

    // The shape is remembered.
    Shutdown();
    EXPECT_NE(ReadFileBytes(ConfigPath()).find("screen_shape=16:9\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(OpenGLAndNative, ScreenShapeTest,
                         testing::Values(RendererKind::OpenGL, RendererKind::Native));

class RenderAtShapeTest : public ScreenShapeTest
{
};

// The OpenGL view at 16:9 draws what the render command draws at the same size.
TEST_P(RenderAtShapeTest, TheViewAtAShapeIsWhatRenderDraws)
{
    ASSERT_TRUE(RunMenu(MainFrame::ID_SHAPE_16_9));
    WaitUntil([this] { return Panel().GetSize() == wxSize(853, 480); }, "the 16:9 view");
    WaitUntil(InputHandled(), "the layout to be handled");
    const wxImage shown = Shown();
    const wxImage rendered = RenderHudPicture(Doc(), HudSize{853, 480}, Store(),
                                              Holder().GetArchives(), ZORVEX_BUILD_DIR);
    EXPECT_EQ(CountDifferentPixels(shown, rendered, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(OpenGL, RenderAtShapeTest, testing::Values(RendererKind::OpenGL));
