/*
 * Starts the application with the text view and checks how the renderer holder chooses, switches
 * and sizes views. The tests act through the holder, the menu, the store or the document, then
 * compare what the panel, the status bar and the store report. Start has to run before a helper is
 * used, because the helpers reach the holder through the running application.
 */
#include "render/RendererHolder.h"

#include "AppTest.h"
#include "hud/HudItem.h"
#include "hud/ScreenShape.h"
#include "hud/Version.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"
#include "render/TextPanel.h"

#include <wx/settings.h>

class RendererHolderTest : public AppTest
{
protected:
    // The demo game, so that the OpenGL view finds its fonts.
    void SetUp() override
    {
        // The settings are written before Start so that they are in place when the application
        // comes up. With reload_last_opened=0 the document has no file, which the title check with
        // "[no file]" relies on.
        WriteConfig("kelmar_data_dir=" ZORVEX_BUILD_DIR
                    "/demo\nrenderer=0\nreload_last_opened=0\n");
        Start();
    }

    RendererHolder& Holder() { return *wxGetApp().GetRendererHolder(); }
    // Fields of the status bar count from 0, so this is the third one.
    wxString StatusRenderer() { return Frame().GetStatusBar()->GetStatusText(2); }
    wxString ShownText()
    {
        // The cast gives null when the active panel is of another type. The substitute text then
        // makes a comparison fail with a readable message instead of a crash.
        auto* panel = dynamic_cast<TextPanel*>(Holder().GetActive()->GetPanel());
        return panel ? panel->GetText() : wxString("(no text panel)");
    }
    // The first element that a save writes.
    IHudItem* WrittenElement()
    {
        // The first element in document order wins. The pointer is borrowed from the document, and
        // null means that nothing is in use, so callers assert on it first.
        for (const Hud::ItemPtr& item : Doc().Items())
            if (item->IsInUse())
                return item.get();
        return nullptr;
    }
};

TEST_F(RendererHolderTest, AnUnknownRendererNumberIsReportedAndGivesTheTextView)
{
    // Neither number names a renderer: one lies above the range, the other below it.
    for (const int number : {5, -1})
    {
        SCOPED_TRACE(number);
        // Without this the second pass would find two errors and not match the list of one.
        log.Clear();
        Holder().SetRenderer(static_cast<RendererKind>(number));
        EXPECT_EQ(log.Errors(), std::vector<wxString>{"Unknown renderer, loading text renderer."});
        EXPECT_EQ(Holder().GetActive()->GetType(), RendererKind::Text);
        EXPECT_EQ(StatusRenderer(), "Text");
        EXPECT_TRUE(ShownText().StartsWith("This is the text view."));
    }
    EXPECT_EQ(Store().renderer, RendererKind::Text);
}

TEST_F(RendererHolderTest, TheMenuSwitchesToOpenGLAndBack)
{
    RunMenu(MainFrame::ID_RENDERER_OPENGL);
    EXPECT_EQ(Store().renderer, RendererKind::OpenGL);
    EXPECT_EQ(Holder().GetActive()->GetType(), RendererKind::OpenGL);
    EXPECT_EQ(StatusRenderer(), "OpenGL");
    RunMenu(MainFrame::ID_RENDERER_TEXT);
    EXPECT_EQ(Store().renderer, RendererKind::Text);
    EXPECT_TRUE(Holder().GetActive()->GetPanel()->IsShown());
    // The OpenGL renderer still exists after the switch back; its panel is hidden, not destroyed.
    EXPECT_FALSE(Holder().GetRenderer(RendererKind::OpenGL)->GetPanel()->IsShown());
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(RendererHolderTest, TheTextViewShowsTheHeaderAndTheFileAndFollowsEveryEdit)
{
    const wxString header =
        "This is the text view. If you want something graphical go to 'Tools->Renderer'\n"
        "and select OpenGL.\nBelow is the preview of the hudfile if you save it.\n"
        "-----------\n# written by zorvex v" ZORVEX_VERSION " on ";
    EXPECT_TRUE(ShownText().StartsWith(header)) << ShownText().utf8_string();

    IHudItem* item = WrittenElement();
    ASSERT_NE(item, nullptr);
    item->MoveTo(123, 45);
    // No refresh is asked for, so the view must follow the move by itself. The blank after 45
    // keeps a height such as 450 from matching.
    EXPECT_NE(ShownText().Find("rect 123 45 "), wxNOT_FOUND) << ShownText().utf8_string();

    RunMenu(MainFrame::ID_DISABLE_ALL);
    EXPECT_EQ(ShownText().Find("rect 123 45 "), wxNOT_FOUND);
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - *[no file]");
}

TEST_F(RendererHolderTest, ThePreviewTakesTheConfiguredSizeOrTheScreenShapeInFullScreen)
{
    wxWindow* panel = Holder().GetActive()->GetPanel();
    // SetUp configures no window size, so these are the defaults.
    EXPECT_EQ(panel->GetMinSize(), wxSize(640, 480));
    EXPECT_EQ(Holder().ViewSize().width, 640);

    Store().window_width = 800;
    Store().window_height = 600;
    // The two sizes are assigned straight into the store, so the view is told to take them up.
    // Equal minimum and maximum sizes then pin the panel to 800 x 600.
    Holder().GetActive()->ViewSizeChanged();
    EXPECT_EQ(panel->GetMinSize(), wxSize(800, 600));
    EXPECT_EQ(panel->GetMaxSize(), wxSize(800, 600));
    EXPECT_GE(Frame().GetClientSize().GetWidth(), 800);

    RunMenu(MainFrame::ID_FULLSCREEN);
    EXPECT_TRUE(Store().fullscreen);
    // The largest 4:3 area of the screen, the shape the settings ask for.
    const HudSize full = FitShape(HudSize{wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                                          wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)},
                                  kVirtualShape);
    // On a screen of 1920 x 1080, for example, the 4:3 area is 1440 x 1080.
    EXPECT_EQ(panel->GetMinSize(), wxSize(full.width, full.height));
    // The configured size does not apply in full screen.
    Holder().GetActive()->ViewSizeChanged();
    EXPECT_NE(panel->GetMinSize(), wxSize(800, 600));

    RunMenu(MainFrame::ID_FULLSCREEN);
    EXPECT_FALSE(Store().fullscreen);
    EXPECT_EQ(panel->GetMinSize(), wxSize(800, 600));
    EXPECT_EQ(Holder().ViewSize().height, 600);
}

TEST_F(RendererHolderTest, ImagesModelsAndSkinsAreLookedUpAsFilesWithTgaTriedForImages)
{
    TempDir dir;
    // One byte is neither a picture nor a model, so a found file here means one that exists, not
    // one that decodes.
    ASSERT_TRUE(WriteTextFile(dir.File("pic.tga"), "x"));
    ASSERT_TRUE(WriteTextFile(dir.File("head.md3"), "x"));
    auto* item = dynamic_cast<HudItem*>(WrittenElement());
    ASSERT_NE(item, nullptr);
    IRenderer& renderer = *Holder().GetActive();

    const struct
    {
        wxString image;
        bool found;
    } images[] = {{dir.File("pic"), true},
                  {dir.File("pic.tga"), true},
                  {dir.File("nope"), false},
                  {"", false}};
    for (const auto& c : images)
    {
        SCOPED_TRACE(c.image.utf8_string());
        item->SetImage(c.image);
        renderer.LoadItemImage(*item);
        // A name that was not looked up gives no value, and value_or counts it as not found. The
        // empty name may therefore give either answer.
        EXPECT_EQ(renderer.Found(GameFile::Image, c.image).value_or(false), c.found);
    }

    // A changed model or skin is looked up by the view at once.
    item->SetModel(dir.File("head.md3"));
    item->SetSkin(dir.File("head.skin"));
    EXPECT_EQ(renderer.Found(GameFile::Model, dir.File("head.md3")), true);
    EXPECT_EQ(renderer.Found(GameFile::Skin, dir.File("head.skin")), false);
    // The same path was already found as a model, yet it has no answer as a skin: results are kept
    // by kind of file as well as by name.
    EXPECT_EQ(renderer.Found(GameFile::Skin, dir.File("head.md3")), std::nullopt);
    item->SetSkin(dir.File("head.md3"));
    EXPECT_EQ(renderer.Found(GameFile::Skin, dir.File("head.md3")), true);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}
