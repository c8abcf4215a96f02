/*
 * Drives the OpenGL view through menu commands and opened HUD files, then checks what it drew by
 * the pixels of Capture() and what it holds by its texture counts. A test begins with StartWith,
 * which writes the settings and starts the program; the accessors for the view and the document
 * depend on that. Files a test makes for the game must be in place before that call. Several tests
 * also compare the log, so a stray or repeated message fails them even when the picture is right.
 */
#include "render/OpenGLRenderer.h"

#include "AppTest.h"
#include "Pictures.h"
#include "app/FileCommands.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"
#include "render/GlTexture.h"
#include "render/IFont.h"
#include "render/OpenGLPanel.h"
#include "render/RendererHolder.h"
#include "support/TgaBuilder.h"
#include "support/ZipWriter.h"

namespace
{
// What the view shows where no element covers the background picture. Pixels are compared exactly,
// so these tests rely on a picture of one plain colour.
const wxColour kBackground(40, 44, 56);
const wxColour kWhite(255, 255, 255);

// The point must lie inside the picture. Alpha is left out, so the result is opaque and compares
// equal to the constants above.
wxColour PixelAt(const wxImage& picture, int x, int y)
{
    return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
}
} // namespace

// The OpenGL view inside the editor's main window.
class OpenGLRendererTest : public AppTest
{
protected:
    // The background comes from the scratch folder whatever `gameDir` is, so a test can choose a
    // game without fonts and still have a background. The settings have to be written before
    // Start() for the program to begin in the OpenGL view.
    void StartWith(const std::string& gameDir)
    {
        const wxString background = UseDemoGame(scratch);
        WriteConfig("kelmar_data_dir=" + gameDir + "\nbackground_filepath=" +
                    background.utf8_string() + "\nrenderer=2\nreload_last_opened=0\n");
        Start();
    }

    RendererHolder& Holder() { return *wxGetApp().GetRendererHolder(); }
    // The `n`th element of that name that the document uses, counted from 0.
    IHudItem* Used(const wxString& name, int n)
    {
        // The count drops only for an element that is in use and has the name, because && stops at
        // the first false test. With n = 2, the first match leaves 1, the second leaves 0 and the
        // third is returned. The document keeps ownership, so the pointer must not be used after
        // another file is opened.
        for (const Hud::ItemPtr& item : Doc().Items())
            if (item->IsInUse() && item->GetName() == name && n-- == 0)
                return item.get();
        return nullptr;
    }
    // Casting to a reference throws std::bad_cast while another view is active. Code that runs in
    // the text view has to go through Holder().GetActive() instead.
    OpenGLRenderer& Renderer() { return dynamic_cast<OpenGLRenderer&>(*Holder().GetActive()); }

    TempDir scratch;
};

TEST_F(OpenGLRendererTest, IsTheViewAtStartAndKeepsItsPanelAcrossSwitches)
{
    StartWith(ZORVEX_BUILD_DIR "/demo");
    EXPECT_TRUE(log.Entries().empty()) << Messages();
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(2), "OpenGL");
    wxWindow* panel = Renderer().GetPanel();
    ASSERT_NE(dynamic_cast<OpenGLPanel*>(panel), nullptr);
    EXPECT_EQ(panel->GetName(), "GLCanvas");
    EXPECT_EQ(panel->GetClientSize(), wxSize(640, 480));
    // OpenGL never gives a texture the name 0, so any other value means one was made for the
    // background.
    EXPECT_NE(Renderer().GetBackgroundTexture(), 0u);
    // A font object comes back even when loading failed, as the missing fonts test shows, so it
    // takes the empty log above as well to tell that these were loaded.
    for (const char* font : {"vrel", "id", "threewave", "idblock"})
        EXPECT_NE(Renderer().FindFont(font), nullptr) << font;

    // Switching must hide the panel, not destroy it: the pointer taken earlier is used again here
    // and compared after the return.
    RunMenu(MainFrame::ID_RENDERER_TEXT);
    EXPECT_FALSE(panel->IsShown());
    RunMenu(MainFrame::ID_RENDERER_OPENGL);
    EXPECT_EQ(Renderer().GetPanel(), panel);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(2), "OpenGL");
}

TEST_F(OpenGLRendererTest, AMovedElementIsDrawnWhereItNowIsAndTheSelectionOnTop)
{
    StartWith(ZORVEX_BUILD_DIR "/demo");
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), ZORVEX_FIXTURES "/render/fills.cfg"));
    // Only an outline, at (340, 20) to (439, 69).
    IHudItem* outlined = Used("PreDecorate", 2);
    ASSERT_NE(outlined, nullptr);
    // Makes sure that index 2 still means the outlined element if the fixture is edited.
    ASSERT_EQ(outlined->GetRect().x, 340);
    wxImage view = Renderer().Capture();
    ASSERT_TRUE(view.IsOk());
    EXPECT_EQ(PixelAt(view, 340, 40), kWhite);

    outlined->MoveTo(20, 400);
    view = Renderer().Capture();
    // The old place must show the background again, with nothing left over from the previous
    // capture.
    EXPECT_EQ(PixelAt(view, 340, 40), kBackground);
    EXPECT_EQ(PixelAt(view, 20, 420), kWhite);
    // The element is 100 wide, so after the move its outline runs from x = 20 to x = 20 + 99 =
    // 119.
    EXPECT_EQ(PixelAt(view, 119, 420), kWhite);

    // The first decoration lies under the translucent second one; selected, it is drawn over
    // it, with the red outline.
    const wxColour blue(51, 153, 255);
    // Unselected, the element's own colour is tinted by the one above it. This shows that the
    // selection is what brings the pure blue later.
    EXPECT_NE(PixelAt(view, 150, 100), blue);
    IHudItem* under = Used("PreDecorate", 0);
    ASSERT_NE(under, nullptr);
    Doc().Select(*under, true);
    view = Renderer().Capture();
    EXPECT_EQ(PixelAt(view, 150, 100), blue);
    EXPECT_EQ(PixelAt(view, 219, 100), wxColour(255, 0, 0));
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(OpenGLRendererTest, AnImageChangedInTheTextViewIsDrawnWhenTheOpenGLViewReturns)
{
    StartWith(ZORVEX_BUILD_DIR "/demo");
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), ZORVEX_FIXTURES "/render/usericons.cfg"));
    auto* item = dynamic_cast<HudItem*>(Used("TeamIcon_OWN", 0));
    ASSERT_NE(item, nullptr);
    // Captured before the switch, so the OpenGL view has already drawn the old picture and would
    // show it again if it missed the change.
    const wxImage crosshair = Renderer().Capture();
    EXPECT_EQ(Renderer().Found(GameFile::Image, item->GetImage()), true);

    RunMenu(MainFrame::ID_RENDERER_TEXT);
    item->SetImage("gfx/vrel/logo");
    EXPECT_EQ(Holder().GetActive()->Found(GameFile::Image, "gfx/vrel/logo"), true);

    RunMenu(MainFrame::ID_RENDERER_OPENGL);
    const wxImage logo = Renderer().Capture();
    // The middle of the element (100, 20, 64, 64): the crosshair's centre, then the logo.
    EXPECT_NE(PixelAt(logo, 132, 52), PixelAt(crosshair, 132, 52));
    // Both points are the centres of 64 by 64 elements: 100 + 32 = 132 and 420 + 32 = 452, each at
    // y = 20 + 32 = 52.
    EXPECT_EQ(PixelAt(logo, 132, 52), PixelAt(logo, 452, 52)) << "the same logo at (420, 20)";
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(OpenGLRendererTest, PicturesAreSharedAndFreedWhenTheDocumentIsReplaced)
{
    StartWith(ZORVEX_BUILD_DIR "/demo");
    ASSERT_TRUE(Renderer().Capture().IsOk());
    // Background, fallback pictures and fonts stay; the pictures of elements come and go.
    const size_t kept = Renderer().Textures().LiveCount() - Renderer().PictureCount();

    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), ZORVEX_FIXTURES "/render/usericons.cfg"));
    ASSERT_TRUE(Renderer().Capture().IsOk());
    const size_t pictures = Renderer().PictureCount();
    EXPECT_GT(pictures, 0u);
    EXPECT_EQ(Renderer().Textures().LiveCount(), kept + pictures);
    // Two elements showing one picture hold one texture.
    auto* first = dynamic_cast<HudItem*>(Used("TeamIcon_OWN", 0));
    ASSERT_NE(first, nullptr);
    // Picks whichever spelling the element does not use now, so the picture name really changes.
    // The new name may add one picture at most, hence the bound of `pictures + 1` below.
    first->SetImage(first->EffectiveImage() == "gfx/vrel/logo" ? "gfx/vrel/logo.tga"
                                                               : "gfx/vrel/logo");
    ASSERT_TRUE(Renderer().Capture().IsOk());
    EXPECT_LE(Renderer().PictureCount(), pictures + 1);

    // Without this, New could ask about unsaved changes, and an unexpected dialog fails the test.
    Doc().SetModified(false);
    RunMenu(wxID_NEW);
    EXPECT_EQ(Renderer().PictureCount(), 0u);
    EXPECT_EQ(Renderer().Textures().LiveCount(), kept);

    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), ZORVEX_FIXTURES "/render/usericons.cfg"));
    ASSERT_TRUE(Renderer().Capture().IsOk());
    // Opening over an open document has to free its pictures just as New does. The count returns
    // to `kept` because fills.cfg brings no pictures of its own.
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), ZORVEX_FIXTURES "/render/fills.cfg"));
    EXPECT_EQ(Renderer().Textures().LiveCount(), kept);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(OpenGLRendererTest, MissingFontsAreReportedOnceEachAndTheViewStillDraws)
{
    StartWith(game.Path().utf8_string());
    // The whole list is compared, so a font reported twice would fail here.
    EXPECT_EQ(log.Errors(),
              (std::vector<wxString>{"Failed loading font id", "Failed loading font idblock",
                                     "Failed loading font threewave", "Failed loading font vrel"}));
    ASSERT_NE(Renderer().FindFont("vrel"), nullptr);
    // Without the width file every character is one full cell wide.
    EXPECT_EQ(Renderer().FindFont("vrel")->Measure("abc", 12, false), 36);
    // From here on the log holds new messages only, so drawing or refreshing must not report the
    // fonts again.
    log.Clear();
    EXPECT_TRUE(Renderer().Capture().IsOk());
    RunMenu(MainFrame::ID_REFRESH_HUD);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

// Many elements showing one picture share one texture, read once; a picture that fails says
// so once per run, not again when the view is shown again or another document shows it.
TEST_F(OpenGLRendererTest, ManyElementsOfOnePictureHoldOneTextureAndFailuresAreSaidOnce)
{
    const tgatest::Bytes tga = tgatest::MakeTga(256, 256, 24, 0x20,
                                                [](int, int) {
                                                    return tgatest::Bytes{0, 0, 255};
                                                });
    ASSERT_TRUE(WriteZip(game.File("basekelmar/pak0.pk3"),
                         {{"gfx/one.tga", std::string(tga.begin(), tga.end())},
                          {"gfx/broken.png", "not a picture"}}));
    StartWith(game.Path().utf8_string());
    ASSERT_TRUE(Renderer().Capture().IsOk());
    const size_t kept = Renderer().Textures().LiveCount();
    // This game has no fonts, so the start has already logged errors.
    log.Clear();

    std::string text;
    // The remainder keeps x between 0 and 599: element 1999 stands at x = 199.
    for (int i = 0; i < 2000; ++i)
        text +=
            "PreDecorate { rect " + std::to_string(i % 600) + " 10 20 20; image gfx/one.tga }\n";
    text += "PreDecorate { rect 0 0 20 20; image gfx/broken.png }\n";
    const wxString hud = scratch.File("many.cfg");
    ASSERT_TRUE(WriteTextFile(hud, text));
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), hud));
    ASSERT_TRUE(Renderer().Capture().IsOk());
    // The broken picture is not counted, so 2000 elements and one failure leave a single picture.
    EXPECT_EQ(Renderer().PictureCount(), 1u);
    EXPECT_EQ(Renderer().Textures().LiveCount(), kept + 1);
    const std::vector<wxString> failure{
        "Failed loading image: gfx/broken.png (not a PNG, JPEG, BMP, GIF, PNM, TIFF or TGA "
        "picture)"};
    EXPECT_EQ(log.Warnings(), failure);

    // The log is not cleared before the switch and the second opening, so it must still hold
    // exactly the one warning at the end.
    RunMenu(MainFrame::ID_RENDERER_TEXT);
    RunMenu(MainFrame::ID_RENDERER_OPENGL);
    ASSERT_TRUE(Renderer().Capture().IsOk());
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), hud));
    ASSERT_TRUE(Renderer().Capture().IsOk());
    EXPECT_EQ(Renderer().Textures().LiveCount(), kept + 1);
    EXPECT_EQ(log.Warnings(), failure);
}

// Rectangles reaching the end of the int range are drawn without their edges wrapping around
// (the sanitizer build catches any overflow).
TEST_F(OpenGLRendererTest, RectanglesAtTheEndOfTheIntRangeDraw)
{
    StartWith(ZORVEX_BUILD_DIR "/demo");
    const wxString hud = scratch.File("huge.cfg");
    // For the first element x + width is 2147483000 + 2147483647 = 4294966647, far beyond the int
    // limit of 2147483647. Clock begins at the lowest int instead, and its right edge comes to -1,
    // which fits.
    ASSERT_TRUE(WriteTextFile(hud, "StatusBar_HealthBar { rect 2147483000 2147483000 2147483647 "
                                   "2147483647; doublebar; color 1 1 1 1 }\n"
                                   "Score_OWN { rect 2147483647 -2147483648 2147483647 "
                                   "2147483647; textalign R; bgcolor 1 0 0 1 }\n"
                                   "Clock { rect -2147483648 2147483000 2147483647 100; "
                                   "textalign C; bgcolor 1 0 0 1 }\n"
                                   "PreDecorate { rect 2147483600 2147483600 2147483647 "
                                   "2147483647; image gfx/demo/missing.tga }\n"));
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), hud));
    // Enabled, so that elements the file leaves switched off are drawn too and their edges
    // computed.
    RunMenu(MainFrame::ID_ENABLE_ALL);
    EXPECT_TRUE(Renderer().Capture().IsOk());
}
