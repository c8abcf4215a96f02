/*
 * Tests the native renderer by comparing pixels read back from its panel on the screen with known
 * colours and with the frame the renderer composes. The fixture starts the program, clears the
 * view of other windows, puts two elements over a plain background and switches to the renderer
 * through the menu, answering its notice. Tests then change settings directly and call Grab(),
 * which lets the event loop run until the panel shows the new frame. Changes of background or view
 * size must also be announced to the renderer before grabbing.
 */
#include "render/NativeRenderer.h"

#include "AppTest.h"
#include "Pictures.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"
#include "render/RendererHolder.h"
#include "support/ElementBuilder.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

namespace
{
// Compared in full with the dialog's text, line breaks included.
const char* const kNotice =
    "Bear in mind that the Native renderer does not have any image or font rendering\n"
    "(except a background image which cannot be a tga or from inside a pk3 file).\n"
    "The drawing is probably slow so if you don't need to (i.e. can use OpenGL)\n"
    "I suggest you to change to OpenGL.";

// Answers the native renderer's notice with its button, ticking the box when asked to.
class NativeNotice : public wxExpectModalBase<OptionalMessageDialog, NativeNotice>
{
public:
    explicit NativeNotice(bool tick) : tickBox(tick) {}

protected:
    int OnInvoked(OptionalMessageDialog* dialog) const override
    {
        wxWindow* text = dialog->FindWindow("staticText");
        // A missing text control gives a readable mismatch instead of a null dereference.
        EXPECT_EQ(text ? text->GetLabel() : wxString("(no text)"), kNotice);
        // wxDynamicCast gives null both for a missing window and for one of another class, so the
        // box is set only when it is really there.
        if (auto* box = wxDynamicCast(dialog->FindWindow("check"), wxCheckBox))
            box->SetValue(tickBox);
        return wxID_OK;
    }

private:
    bool tickBox;
};

// The three channels differ, so a mix-up of red, green and blue would show in the probes.
const wxColour kPlain(40, 44, 56);

// "r,g,b" of a pixel.
std::string Rgb(const wxImage& image, int x, int y)
{
    // A pixel beyond the image becomes a text that matches no colour, so the comparison fails with
    // a clear message. Negative coordinates are not checked; callers must not pass them.
    if (!image.IsOk() || x >= image.GetWidth() || y >= image.GetHeight())
        return "outside";
    return std::to_string(image.GetRed(x, y)) + "," + std::to_string(image.GetGreen(x, y)) + "," +
           std::to_string(image.GetBlue(x, y));
}
} // namespace

class NativeRendererTest : public AppTest
{
protected:
    void SetUp() override
    {
        // The demo game, so that the OpenGL view finds its fonts; a plain background.
        WriteConfig("kelmar_data_dir=" ZORVEX_BUILD_DIR "/demo\nrenderer=0\nreload_last_opened=0\n"
                    "background_filepath=" +
                    scratch.File("plain.png").utf8_string() + "\n");
        Start();
        // The panel is read back from the screen: no other window may cover it.
        if (HudItemsDialog* list = wxGetApp().GetItemsDialog())
            list->Hide();
        // The command is a toggle: run while the panel is hidden, it would bring it up.
        if (Frame().GetViewMenu()->IsChecked(MainFrame::ID_VIEW_PROPERTIES))
            RunMenu(MainFrame::ID_VIEW_PROPERTIES);
        // One colour throughout, so scaling it to the view leaves the pixel values unchanged.
        wxImage plain(64, 48);
        plain.SetRGB(wxRect(0, 0, 64, 48), kPlain.Red(), kPlain.Green(), kPlain.Blue());
        // The configuration has named this file since before the start; it must exist by the time
        // the native renderer is switched on below.
        ASSERT_TRUE(plain.SaveFile(scratch.File("plain.png"), wxBITMAP_TYPE_PNG));
        // Two elements of the same size side by side; the second is selected.
        Doc().Clear();
        // The view is 640 x 480, the size of the virtual screen, so these coordinates are also
        // pixels of the panel.
        first = AddItem(Doc(), "First", 0, HIH_RECT);
        first->MoveTo(100, 100);
        first->Resize(100, 50);
        second = AddItem(Doc(), "Second", 0, HIH_RECT);
        second->MoveTo(300, 100);
        second->Resize(100, 50);
        Doc().Select(*second, true);
        // The box stays unticked, so the notice will come again at the next switch.
        wxTEST_DIALOG(RunMenu(MainFrame::ID_RENDERER_NATIVE), NativeNotice(false));
        native = dynamic_cast<NativeRenderer*>(
            wxGetApp().GetRendererHolder()->GetRenderer(RendererKind::Native));
        ASSERT_NE(native, nullptr);
    }

    NativeRenderer& Renderer() { return *native; }

    // What the panel shows, read back from its window once it shows the frame the renderer
    // composes now (the window system paints at a frame of its own, which a running event
    // loop delivers), or after five seconds.
    wxImage Grab()
    {
        wxWindow* panel = Renderer().GetPanel();
        // This only marks the panel as needing a repaint; the painting itself happens in the event
        // loop below.
        panel->Refresh();
        // Composed after the caller has changed the settings, so a panel still showing the
        // previous frame differs from it and the loop goes on.
        const wxImage expected = Renderer().ComposeFrame();
        wxImage shown;
        wxStopWatch watch;
        do
        {
            // Each pass runs a loop of its own for about 50 ms, which the one-shot timer ends. The
            // timer is declared after the loop, so it is gone before the loop its handler refers
            // to.
            wxGUIEventLoop loop;
            wxTimer stop;
            stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
            stop.StartOnce(50);
            loop.Run();
            shown = ReadPanel(*panel);
        } while (CountDifferentPixels(shown, expected, 0) != 0 && watch.Time() < 5000);
        // After a timeout this is the last picture read, so the caller's own checks report the
        // wrong colours.
        return shown;
    }

    static wxImage ReadPanel(wxWindow& panel)
    {
        const wxSize size = panel.GetClientSize();
        wxBitmap picture(size);
        wxMemoryDC memory(picture);
        wxClientDC window(&panel);
        memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
        // The bitmap has to be released from the device context before it is converted.
        memory.SelectObject(wxNullBitmap);
        return picture.ConvertToImage();
    }

    TempDir scratch;
    NativeRenderer* native = nullptr;
    HudItem* first = nullptr;
    HudItem* second = nullptr;
};

TEST_F(NativeRendererTest, TheMenuSwitchesToItWithTheNoticeUntilTheBoxIsTicked)
{
    RendererHolder& holder = *wxGetApp().GetRendererHolder();
    EXPECT_EQ(holder.GetActive()->GetType(), RendererKind::Native);
    EXPECT_EQ(Store().renderer, RendererKind::Native);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(2), "Native");
    EXPECT_TRUE(Frame().GetMenuBar()->IsChecked(MainFrame::ID_RENDERER_NATIVE));
    EXPECT_TRUE(Renderer().GetPanel()->IsShown());
    EXPECT_EQ(Renderer().GetPanel()->GetSize(), wxSize(640, 480));

    RunMenu(MainFrame::ID_RENDERER_TEXT);
    EXPECT_FALSE(Renderer().GetPanel()->IsShown());
    // SetUp left the box unticked, so the notice is expected once more, and this time it is
    // ticked.
    wxTEST_DIALOG(RunMenu(MainFrame::ID_RENDERER_NATIVE), NativeNotice(true));
    EXPECT_TRUE(Renderer().GetPanel()->IsShown());
    RunMenu(MainFrame::ID_RENDERER_OPENGL);
    // Ticked: the notice stays away.
    RunMenu(MainFrame::ID_RENDERER_NATIVE);
    EXPECT_EQ(holder.GetActive()->GetType(), RendererKind::Native);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(NativeRendererTest, OutlinesFillsAndBlendsShowOnThePanel)
{
    Prefs& prefs = Store();
    struct Probe
    {
        int x, y;
        const char* rgb;
    };
    // A rectangle at 100 that is 100 wide covers the pixels 100 to 199. With a height of 50, (199,
    // 149) is thus the last pixel of the first outline, (198, 148) the last of its fill, and (200,
    // 150) is background again.
    struct Case
    {
        const char* name;
        bool background;
        ColourValue colour;
        std::vector<Probe> probes;
    };
    // Element rectangles in view pixels: (100, 100, 100, 50) and (300, 100, 100, 50).
    // 50 % white over (40, 44, 56): trunc(127.5 + 20) = 147, 149 and 155.
    const Case cases[] = {
        {"default outlines",
         false,
         ColourValue(0, 0, 0, 0),
         {{100, 100, "255,255,255"},
          {199, 149, "255,255,255"},
          {150, 120, "40,44,56"},
          {300, 120, "255,0,0"},
          {399, 149, "255,0,0"},
          {350, 120, "40,44,56"},
          {99, 99, "40,44,56"},
          {200, 150, "40,44,56"}}},
        {"opaque fill",
         true,
         ColourValue(0, 0, 1, 1),
         {{150, 120, "0,0,255"}, {100, 120, "255,255,255"}, {350, 120, "40,44,56"}}},
        {"half blend",
         true,
         ColourValue(1, 1, 1, 0.5f),
         {{150, 120, "147,149,155"}, {198, 148, "147,149,155"}, {100, 120, "255,255,255"}}},
        {"no fill at alpha 0", true, ColourValue(1, 1, 1, 0), {{150, 120, "40,44,56"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both settings are set for each case, so nothing carries over from the one before.
        // Drawing reads them anew; Grab() just asks for a repaint.
        prefs.helper_bg_enable = c.background;
        prefs.helper_bg_color = c.colour;
        const wxImage shown = Grab();
        ASSERT_EQ(shown.GetSize(), wxSize(640, 480));
        for (const Probe& probe : c.probes)
            EXPECT_EQ(Rgb(shown, probe.x, probe.y), probe.rgb) << probe.x << "," << probe.y;
        // The probes look at a few points; this compares the whole panel.
        EXPECT_EQ(CountDifferentPixels(shown, Renderer().ComposeFrame(), 0), 0);
    }
    // With the general fill off, red inside the second element can only come from the fill for
    // selected ones.
    prefs.helper_bg_enable = false;
    prefs.helper_selbg_enable = true;
    prefs.helper_selbg_color = ColourValue(1, 0, 0, 1);
    EXPECT_EQ(Rgb(Grab(), 350, 120), "255,0,0");
    // (100, 100) is the corner of the first outline; with the helpers off the background shows
    // there.
    prefs.helper_enable = false;
    EXPECT_EQ(Rgb(Grab(), 100, 100), "40,44,56");
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(NativeRendererTest, AMissingBackgroundFallsBackToTheProgramsPictureThenToThePanelColour)
{
    // Without the helpers the panel shows nothing but the background.
    Store().helper_enable = false;
    Store().background_filepath = scratch.File("missing.png");
    Renderer().BackgroundChanged();
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"Failed loading background image: " +
                                    scratch.File("missing.png") + "\nLoading default."});
    RendererHolder& holder = *wxGetApp().GetRendererHolder();
    wxImage picture(holder.GetDataDir() + "/images/background.jpg");
    ASSERT_TRUE(picture.IsOk());
    // Scaled to the view as the renderer is expected to do it: the colours are compared exactly,
    // so another scaling method could fail here.
    picture.Rescale(640, 480);
    const wxImage shown = Grab();
    for (const wxPoint& at : {wxPoint(10, 10), wxPoint(320, 240), wxPoint(600, 400)})
        EXPECT_EQ(Rgb(shown, at.x, at.y), Rgb(picture, at.x, at.y));

    // Drops the warning of the first step, so the log below holds just what the second one adds.
    log.Clear();
    const wxString dataDir = holder.GetDataDir();
    // The scratch folder has no images/background.jpg, and the configured picture is still
    // missing, so both sources fail.
    holder.SetDataDir(scratch.Path());
    Renderer().BackgroundChanged();
    // Put back at once, before anything else needs the real folder.
    holder.SetDataDir(dataDir);
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Failed loading default background image."});
    EXPECT_FALSE(Renderer().WindowBackground().IsOk());
    // Asked from the panel, because its colour depends on the desktop theme.
    const wxColour panel = Renderer().GetPanel()->GetBackgroundColour();
    EXPECT_EQ(Rgb(Grab(), 320, 240), std::to_string(panel.Red()) + "," +
                                         std::to_string(panel.Green()) + "," +
                                         std::to_string(panel.Blue()));
}

TEST_F(NativeRendererTest, FullScreenBuildsItsBackgroundOnceAndBackReusesTheWindowOne)
{
    // The address of the pixel data stands for the image: an unchanged address after a switch
    // means that the background was reused and not built again.
    const unsigned char* windowPixels = Renderer().WindowBackground().GetData();
    ASSERT_NE(windowPixels, nullptr);
    // The full screen background is not built until it is first needed.
    EXPECT_FALSE(Renderer().FullscreenBackground().IsOk());
    RunMenu(MainFrame::ID_FULLSCREEN);
    WaitUntil(InputHandled(), "the full screen switch to be handled");
    ASSERT_TRUE(Renderer().FullscreenBackground().IsOk());
    const unsigned char* fullPixels = Renderer().FullscreenBackground().GetData();
    RunMenu(MainFrame::ID_FULLSCREEN);
    WaitUntil(InputHandled(), "the full screen switch to be handled");
    EXPECT_EQ(Renderer().WindowBackground().GetData(), windowPixels);
    RunMenu(MainFrame::ID_FULLSCREEN);
    // The second visit to full screen must find the picture of the first.
    EXPECT_EQ(Renderer().FullscreenBackground().GetData(), fullPixels);
    RunMenu(MainFrame::ID_FULLSCREEN);
    EXPECT_EQ(Renderer().WindowBackground().GetSize(), wxSize(640, 480));
    EXPECT_EQ(Rgb(Grab(), 100, 100), "255,255,255");
}

TEST_F(NativeRendererTest, ANewWindowSizeRebuildsTheWindowBackgroundAndScalesTheHelpers)
{
    Prefs& prefs = Store();
    prefs.window_width = 800;
    prefs.window_height = 600;
    // It takes no arguments: the new size has to be in the settings before the call.
    Renderer().ViewSizeChanged();
    EXPECT_EQ(Renderer().GetPanel()->GetSize(), wxSize(800, 600));
    EXPECT_EQ(Renderer().WindowBackground().GetSize(), wxSize(800, 600));
    // (100, 100, 100, 50) on the virtual screen is (125, 125, 125, 62) in the view.
    const wxImage shown = Grab();
    EXPECT_EQ(Rgb(shown, 125, 125), "255,255,255");
    // The factor is 800 / 640 = 1.25, and the height 50 * 1.25 = 62.5 is cut to 62. The last
    // outlined pixel is therefore (125 + 125 - 1, 125 + 62 - 1) = (249, 186), and (250, 187) lies
    // just outside.
    EXPECT_EQ(Rgb(shown, 249, 186), "255,255,255");
    EXPECT_EQ(Rgb(shown, 150, 150), "40,44,56");
    EXPECT_EQ(Rgb(shown, 250, 187), "40,44,56");
}
