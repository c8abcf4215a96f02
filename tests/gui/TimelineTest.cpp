// The messages timeline in the editor: the views draw a moment (elements with a time fade
// from their colour to their fade colour and vanish), the time bar and its keys choose the
// moment with real input, and none of it touches the document or the undo history.

#include "AppTest.h"
#include "Pictures.h"
#include "RealDialog.h"
#include "app/TimeBar.h"
#include "hud/IHudItem.h"
#include "render/IRenderer.h"
#include "render/NativeRenderer.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"
#include "render/ViewMapping.h"

#include <random>
#include <wx/button.h>
#include <wx/slider.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

namespace
{
const wxColour kBackground(40, 44, 56);
const wxColour kRed(255, 0, 0);
const wxColour kHalfway(128, 0, 128);
const wxColour kGreen(0, 255, 0);

// The health bar fades from red to blue over 2 s; the armor bar has no time and stays.
const HudRect kFading{100, 100, 200, 40};
const HudRect kStaying{100, 300, 200, 40};

class MessagesTimelineTest : public AppTest, public testing::WithParamInterface<RendererKind>
{
protected:
    void SetUp() override
    {
        hudFile = scratch.File("messages.cfg");
        // The elements the game always shows are kept off the screen.
        ASSERT_TRUE(WriteTextFile(hudFile, "GameType { rect 700 700 0 0; }\n"
                                           "Score_Limit { rect 700 700 0 0; }\n"
                                           "Score_NME { rect 700 700 0 0; }\n"
                                           "Score_OWN { rect 700 700 0 0; }\n"
                                           "WarmupInfo { rect 700 700 0 0; }\n"
                                           "StatusBar_HealthBar { rect 100 100 200 40; "
                                           "color 1 0 0 1; fade 0 0 1 1; time 2000; }\n"
                                           "StatusBar_ArmorBar { rect 100 300 200 40; "
                                           "color 0 1 0 1; }\n"));
        // The OpenGL view draws the elements' colours without helpers; the native view draws
        // only helpers, opaque green.
        const bool native = GetParam() == RendererKind::Native;
        WriteConfig(DemoGameConfig(UseDemoGame(scratch)) +
                    "renderer=" + std::to_string(static_cast<int>(GetParam())) +
                    "\ndlgdef_nativerenderer_sucks=5100\nwindow_width=640\nwindow_height=480\n" +
                    (native ? "helper_enable=1\n" : "helper_enable=0\n") +
                    "helper_bg_enable=1\nhelper_bg_color=0 1 0 1\nhelper_ol_enable=0\n"
                    "helper_selbg_enable=0\nhelper_selol_enable=0\ndrag_snap_enable=0\n"
                    "reload_last_opened=1\nlast_file_open=" +
                    hudFile.utf8_string() + "\n");
        Start();
        Frame().Raise();
        WaitUntil([this] { return Panel().IsShownOnScreen(); }, "the view to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
        ASSERT_TRUE(Doc().FindByName("StatusBar_HealthBar")) << Messages();
    }

    RendererHolder& Holder() { return *wxGetApp().GetRendererHolder(); }
    wxWindow& Panel() { return *Holder().GetActive()->GetPanel(); }
    TimeBar& Bar() { return Frame().GetTimeBar(); }
    template <typename Control> Control& BarControl(const char* name)
    {
        return *dynamic_cast<Control*>(Bar().FindWindow(name));
    }

    // What the active view shows now, read back from it.
    wxImage Shown()
    {
        IRenderer* view = Holder().GetActive();
        if (auto* gl = dynamic_cast<OpenGLRenderer*>(view))
            return gl->Capture();
        return static_cast<NativeRenderer*>(view)->ComposeFrame();
    }

    // The colour at the centre of a rectangle of the virtual screen in `picture`.
    wxColour ColourIn(const wxImage& picture, const HudRect& rect)
    {
        const HudRect r = VirtualToView(rect, Holder().ViewSize());
        const int x = r.x + r.width / 2;
        const int y = r.y + r.height / 2;
        return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
    }

    // The colour an element with its colour, or its helper, shows in this view.
    wxColour Drawn(const wxColour& colour) const
    {
        return GetParam() == RendererKind::Native ? kGreen : colour;
    }

    static testing::AssertionResult IsNear(const wxColour& actual, const wxColour& expected)
    {
        const int tolerance = 4;
        if (std::abs(actual.Red() - expected.Red()) <= tolerance &&
            std::abs(actual.Green() - expected.Green()) <= tolerance &&
            std::abs(actual.Blue() - expected.Blue()) <= tolerance)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "(" << static_cast<int>(actual.Red()) << ", " << static_cast<int>(actual.Green())
               << ", " << static_cast<int>(actual.Blue()) << ") is not ("
               << static_cast<int>(expected.Red()) << ", " << static_cast<int>(expected.Green())
               << ", " << static_cast<int>(expected.Blue()) << ")";
    }

    void ExpectUntouched()
    {
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_FALSE(wxGetApp().GetCommandProcessor()->CanUndo());
        EXPECT_EQ(Frame().GetTitle().Find('*'), wxNOT_FOUND) << Frame().GetTitle();
    }

    TempDir scratch;
    wxString hudFile;
    wxUIActionSimulator input;
};

} // namespace

TEST_P(MessagesTimelineTest, TheViewDrawsTheMomentAsRenderDoes)
{
    EXPECT_EQ(Bar().Length(), 2000);
    EXPECT_FALSE(Bar().GetMoment());
    EXPECT_FALSE(Holder().GetMoment());
    const struct
    {
        Moment moment;
        wxColour fading;
    } moments[] = {
        {std::nullopt, Drawn(kRed)},        {0, Drawn(kRed)},    {1000, Drawn(kHalfway)},
        {1999, Drawn(wxColour(0, 0, 255))}, {2000, kBackground}, {90000, kBackground},
    };
    for (const auto& m : moments)
    {
        SCOPED_TRACE(m.moment ? std::to_string(*m.moment) : std::string("show all"));
        if (m.moment)
            Bar().ShowMoment(*m.moment);
        else
            Bar().ShowAll();
        EXPECT_EQ(Holder().GetMoment(), m.moment ? std::min(*m.moment, 2000) : m.moment);
        const wxImage picture = Shown();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_TRUE(IsNear(ColourIn(picture, kFading), m.fading));
        EXPECT_TRUE(IsNear(ColourIn(picture, kStaying), Drawn(kGreen)));
    }

    // `render --time` draws the same moment as the view, in the same view.
    for (const int ms : {0, 1000, 2500})
    {
        SCOPED_TRACE(ms);
        Bar().ShowMoment(ms);
        const wxString out = scratch.File(wxString::Format("moment%d.png", ms));
        const wxString command = wxString(ZORVEX_EXE) + " render " + hudFile + " -o " + out +
                                 wxString::Format(" --time %d", ms) +
                                 (GetParam() == RendererKind::Native ? " --renderer native" : "");
        wxArrayString output;
        wxArrayString errors;
        ASSERT_EQ(wxExecute(command, output, errors, wxEXEC_SYNC), 0)
            << wxJoin(errors, '\n').utf8_string();
        const wxImage rendered(out, wxBITMAP_TYPE_PNG);
        EXPECT_EQ(CountDifferentPixels(rendered, Shown(), 8), 0);
    }

    // Full screen draws the moment too, stretched over the screen.
    Bar().ShowMoment(1000);
    ASSERT_TRUE(RunMenu(MainFrame::ID_FULLSCREEN));
    const HudSize full = Holder().FullScreenSize();
    WaitUntil([&] { return Panel().GetSize() == wxSize(full.width, full.height); },
              "the full-screen view");
    // The window system takes a moment to give the view's drawing its new size.
    WaitUntil(
        [&] {
            return IsNear(ColourIn(Shown(), HudRect{600, 0, 40, 40}), kBackground);
        },
        "the full-screen view to draw");
    EXPECT_FALSE(Bar().IsShown());
    EXPECT_TRUE(IsNear(ColourIn(Shown(), kFading), Drawn(kHalfway)));
    ASSERT_TRUE(RunMenu(MainFrame::ID_FULLSCREEN));
    WaitUntil([this] { return Panel().GetSize() == wxSize(640, 480); }, "the window's view");
    EXPECT_TRUE(Bar().IsShown());

    ExpectUntouched();
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(OpenGLAndNative, MessagesTimelineTest,
                         testing::Values(RendererKind::OpenGL, RendererKind::Native));

class TimeBarInputTest : public MessagesTimelineTest
{
};

TEST_P(TimeBarInputTest, ItsControlsAndKeysChooseTheMomentWithoutTouchingTheDocument)
{
    // The preview keeps its size; the bar stands under it, as wide.
    EXPECT_EQ(Panel().GetSize(), wxSize(640, 480));
    const wxRect preview = Panel().GetScreenRect();
    const wxRect bar = Bar().GetScreenRect();
    EXPECT_GE(bar.GetTop(), preview.GetBottom());
    EXPECT_GE(bar.GetWidth(), preview.GetWidth());

    // A click on "Play" plays; playing on its own ends at the end, with the element gone.
    auto& play = BarControl<wxButton>("time_play");
    ClickOn(play);
    WaitUntil([this] { return Bar().IsPlaying(); }, "the timeline to play");
    EXPECT_EQ(play.GetLabel(), "Pause");
    WaitUntil([this] { return !Bar().IsPlaying(); }, "the timeline to end");
    EXPECT_EQ(Bar().GetMoment(), 2000);
    EXPECT_EQ(play.GetLabel(), "Play");
    EXPECT_TRUE(IsNear(ColourIn(Shown(), kFading), kBackground));
    ExpectUntouched();

    // F5 plays from the start again after the end, and pauses; Shift+F5 restarts.
    PressKeyIn(Panel(), WXK_F5);
    WaitUntil([this] { return Bar().IsPlaying(); }, "F5 to play");
    PressKeyIn(Panel(), WXK_F5);
    WaitUntil([this] { return !Bar().IsPlaying(); }, "F5 to pause");
    const Moment paused = Bar().GetMoment();
    ASSERT_TRUE(paused);
    EXPECT_LT(*paused, 2000);
    WaitUntil(InputHandled(), "the pause to be handled");
    EXPECT_EQ(Bar().GetMoment(), paused);
    PressKeyIn(Panel(), WXK_F5, wxMOD_SHIFT);
    WaitUntil([this] { return Bar().IsPlaying(); }, "Shift+F5 to restart");
    ClickOn(play);
    WaitUntil([this] { return !Bar().IsPlaying(); }, "a click to pause");

    // "Show all" draws every element as it stands, until the slider is moved.
    auto& showAll = BarControl<wxToggleButton>("time_show_all");
    ClickOn(showAll);
    WaitUntil([this] { return !Bar().GetMoment(); }, "Show all");
    EXPECT_TRUE(showAll.GetValue());
    EXPECT_TRUE(IsNear(ColourIn(Shown(), kFading), kRed));

    // The slider keeps its arrow keys: they step the moment, not the selected element.
    IHudItem& staying = *Doc().FindByName("StatusBar_ArmorBar");
    Doc().SetSelection({&staying}, &staying);
    auto& slider = BarControl<wxSlider>("time_slider");
    slider.SetFocus();
    WaitUntil([&] { return wxWindow::FindFocus() == &slider; }, "the slider to take the focus");
    PressKeyIn(slider, WXK_END);
    WaitUntil([this] { return Bar().GetMoment() == 2000; }, "End to show the end");
    EXPECT_FALSE(showAll.GetValue());
    PressKeyIn(slider, WXK_HOME);
    WaitUntil([this] { return Bar().GetMoment() == 0; }, "Home to show the start");
    for (int i = 0; i < 10; ++i)
        PressKeyIn(slider, WXK_RIGHT);
    WaitUntil([this] { return Bar().GetMoment() == 1000; }, "ten arrow keys to show 1 s");
    EXPECT_TRUE(IsNear(ColourIn(Shown(), kFading), kHalfway));
    EXPECT_EQ(staying.GetRect(), kStaying);
    ExpectUntouched();

    // Once gone, an element is not picked where it stood.
    PressKeyIn(slider, WXK_END);
    WaitUntil([this] { return Bar().GetMoment() == 2000; }, "End to show the end");
    const HudRect stoodAt = VirtualToView(kFading, Holder().ViewSize());
    MovePointerTo(Panel().ClientToScreen(wxPoint(stoodAt.x + 10, stoodAt.y + 10)));
    input.MouseClick();
    WaitUntil(InputHandled(), "the click to be handled");
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&staying});

    // Paused, the preview edits as ever: a click gives it the keys, and an arrow key moves the
    // selection, one step.
    const HudRect staysAt = VirtualToView(kStaying, Holder().ViewSize());
    MovePointerTo(Panel().ClientToScreen(wxPoint(staysAt.x + 10, staysAt.y + 10)));
    input.MouseClick();
    WaitUntil([this] { return wxWindow::FindFocus() == &Panel(); }, "the view to take the keys");
    PressKeyIn(Panel(), WXK_RIGHT);
    WaitUntil([&] { return staying.GetRect().x != kStaying.x; }, "the element to move");
    EXPECT_EQ(Bar().GetMoment(), 2000);
    EXPECT_TRUE(Doc().IsModified());
    RunMenu(wxID_UNDO);
    EXPECT_EQ(staying.GetRect(), kStaying);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

// Whatever the bar is asked in whatever order, the document stays as read and unmarked.
TEST_P(TimeBarInputTest, NoSequenceOfMomentsMarksTheDocument)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int step = 0; step < 40; ++step)
    {
        switch (random() % 4)
        {
        case 0:
            Bar().ShowMoment(static_cast<int>(random() % 3000));
            break;
        case 1:
            Bar().TogglePlay();
            break;
        case 2:
            Bar().Restart();
            break;
        default:
            Bar().ShowAll();
            break;
        }
        if (random() % 2)
            WaitUntil(InputHandled(), "the frames to be drawn");
        EXPECT_EQ(Holder().GetMoment(), Bar().GetMoment());
        ASSERT_FALSE(Doc().IsModified()) << "step " << step;
    }
    ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(OpenGL, TimeBarInputTest, testing::Values(RendererKind::OpenGL));
