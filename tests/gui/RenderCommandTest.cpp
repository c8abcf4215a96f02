#include "app/RenderCommand.h"

#include "Pictures.h"
#include "gamedata/Pk3Index.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/utils.h>

namespace
{
const wxString kFills = ZORVEX_FIXTURES "/render/fills.cfg";

// `zorvex render` run as a user would: the real executable with a HOME of its own, which
// holds the demo game settings. Nothing in HOME may change.
class RenderCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        background = UseDemoGame(scratch, prefs, archives);
        wxMkdir(home.Path() + "/.zorvex");
        config = DemoGameConfig(background);
        ASSERT_TRUE(WriteTextFile(ConfigPath(), config));
    }
    void TearDown() override { EXPECT_EQ(ReadFileBytes(ConfigPath()), config); }

    wxString ConfigPath() const { return home.Path() + "/.zorvex/zorvex.conf"; }

    // Runs the executable; returns its exit code and keeps what it printed on stderr.
    long Run(const wxString& arguments, const wxExecuteEnv* env = nullptr)
    {
        wxArrayString out;
        wxArrayString err;
        const long code = wxExecute(ZORVEX_EXE " " + arguments, out, err, wxEXEC_SYNC, env);
        errors.clear();
        for (const wxString& line : err)
            errors += line + "\n";
        return code;
    }

    // The fills file drawn in this process by the code the command uses, at `size`.
    wxImage DrawFills(HudSize size)
    {
        Hud hud;
        HudSpecs specs(hud);
        EXPECT_TRUE(specs.Load(ZORVEX_BUILD_DIR, wxString()));
        EXPECT_TRUE(specs.ReadHudFile(kFills));
        return RenderHudPicture(hud, size, prefs, archives, ZORVEX_BUILD_DIR);
    }

    TempHome home;
    TempDir scratch;
    // The settings and archives the pictures drawn in this process follow.
    Prefs prefs;
    Pk3Index archives{wxString()};
    wxString background;
    std::string config;
    wxString errors;
};
} // namespace

TEST_F(RenderCommandTest, DrawsWhatTheViewDrawsAtTheRequestedSize)
{
    const wxString out = scratch.File("fills.png");
    ASSERT_EQ(Run("render " + kFills + " -o " + out + " --size 320x240"), 0) << errors;
    EXPECT_TRUE(errors.empty()) << errors;
    const wxImage written(out, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(written.GetSize(), wxSize(320, 240));

    EXPECT_EQ(CountDifferentPixels(written, DrawFills(HudSize{320, 240}), 0), 0);
}

// The shape widens the picture as it widens the preview, which stretches the virtual screen.
TEST_F(RenderCommandTest, AShapeWidensThePicture)
{
    const wxString out = scratch.File("wide.png");
    ASSERT_EQ(Run("render " + kFills + " --shape 16:9 -o " + out), 0) << errors;
    const wxImage written(out, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(written.GetSize(), wxSize(853, 480));

    EXPECT_EQ(CountDifferentPixels(written, DrawFills(HudSize{853, 480}), 0), 0);
    // The outline of the decoration at x = 340 is drawn at 340 * 853 / 640.
    EXPECT_EQ(written.GetRed(453, 40), 255);
    EXPECT_EQ(written.GetRed(340, 40), 40);
}

TEST_F(RenderCommandTest, APictureKeepsItsSizeWhateverTheViewSettingsSay)
{
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.Load(ZORVEX_BUILD_DIR, wxString()));
    ASSERT_TRUE(specs.ReadHudFile(kFills));
    prefs.window_width = 800;
    prefs.window_height = 600;
    prefs.fullscreen = true;
    EXPECT_EQ(RenderHudPicture(hud, HudSize{320, 240}, prefs, archives, ZORVEX_BUILD_DIR).GetSize(),
              wxSize(320, 240));
    EXPECT_EQ(prefs.window_width, 800);
    EXPECT_EQ(prefs.window_height, 600);
    EXPECT_TRUE(prefs.fullscreen);
}

TEST_F(RenderCommandTest, HelpersFollowTheSettingsUnlessSwitchedOff)
{
    // The third decoration shows nothing but its outline; its left edge is at x = 340.
    const wxString with = scratch.File("with.png");
    const wxString without = scratch.File("without.png");
    ASSERT_EQ(Run("render " + kFills + " -o " + with), 0) << errors;
    ASSERT_EQ(Run("render --no-helpers " + kFills + " -o " + without), 0) << errors;
    const wxImage helpers(with, wxBITMAP_TYPE_PNG);
    const wxImage plain(without, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(helpers.IsOk() && plain.IsOk());
    EXPECT_EQ(helpers.GetSize(), wxSize(640, 480));
    EXPECT_EQ(helpers.GetRed(340, 40), 255);
    EXPECT_EQ(plain.GetRed(340, 40), 40);

    config += "helper_enable=0\n";
    ASSERT_TRUE(WriteTextFile(ConfigPath(), config));
    ASSERT_EQ(Run("render " + kFills + " -o " + with), 0) << errors;
    EXPECT_EQ(CountDifferentPixels(wxImage(with, wxBITMAP_TYPE_PNG), plain, 0), 0);
}

TEST_F(RenderCommandTest, FailuresWriteNoPictureAndSayWhy)
{
    const wxString out = scratch.File("out.png");
    EXPECT_EQ(Run("render " + scratch.File("missing.cfg") + " -o " + out), 1);
    EXPECT_FALSE(wxFileExists(out));
    EXPECT_TRUE(errors.StartsWith("error: ")) << errors;

    EXPECT_EQ(Run("render " + kFills + " -o " + scratch.File("no/such/dir.png")), 1);
    EXPECT_NE(
        errors.Find("error: Failed writing picture to `" + scratch.File("no/such/dir.png") + "'"),
        wxNOT_FOUND)
        << errors;

    // The display (1280 x 1024 under the tests) cannot hold the view.
    EXPECT_EQ(Run("render " + kFills + " -o " + out + " --size 8000x600"), 1);
    EXPECT_EQ(errors, "error: The display has no room for a view of 8000 x 600 pixels.\n");
    EXPECT_FALSE(wxFileExists(out));

    wxExecuteEnv noDisplay;
    wxGetEnvMap(&noDisplay.env);
    noDisplay.env.erase("DISPLAY");
    noDisplay.env.erase("WAYLAND_DISPLAY");
    EXPECT_EQ(Run("render " + kFills + " -o " + out, &noDisplay), 2);
    EXPECT_NE(errors.Find("render needs a display"), wxNOT_FOUND) << errors;
    EXPECT_FALSE(wxFileExists(out));
}

TEST_F(RenderCommandTest, TheNativeRendererDrawsTheBackgroundAndTheHelperOutlines)
{
    const wxString out = scratch.File("native.png");
    ASSERT_EQ(Run("render --renderer native " + kFills + " -o " + out + " --size 320x240"), 0)
        << errors;
    EXPECT_TRUE(errors.empty()) << errors;
    const wxImage written(out, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(written.GetSize(), wxSize(320, 240));
    long plain = 0;
    long outline = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const int r = written.GetRed(x, y);
            const int g = written.GetGreen(x, y);
            const int b = written.GetBlue(x, y);
            plain += r == 40 && g == 44 && b == 56;
            outline += r == 255 && g == 255 && b == 255;
        }
    EXPECT_GT(plain, 320 * 240 / 2);
    EXPECT_GT(outline, 100);

    EXPECT_EQ(Run("render --renderer vulkan " + kFills + " -o " + out), 2);
    EXPECT_TRUE(errors.StartsWith("zorvex: --renderer needs opengl or native, not vulkan\n"))
        << errors;
}

// The toolkit asserts on a line with an empty key; a script must not stop at that dialog.
TEST_F(RenderCommandTest, ADamagedSettingsFileDoesNotStopTheCommand)
{
    config += "=value\ngarbage without equals\n[\n";
    ASSERT_TRUE(WriteTextFile(ConfigPath(), config));
    const wxString out = scratch.File("fills.png");
    EXPECT_EQ(Run("render " + kFills + " -o " + out), 0) << errors;
    EXPECT_TRUE(wxFileExists(out));
}
