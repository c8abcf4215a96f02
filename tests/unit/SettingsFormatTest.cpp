#include "hud/Constants.h"
#include "hud/Paths.h"
#include "prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>

// The settings file keeps its format from version to version: a file an earlier version
// wrote reads as it did, and what a save writes is byte for byte what was written before.
namespace
{
const wxString kFixtures = ZORVEX_FIXTURES "/settings/";

// A fixture with "@VERSION@" standing for the version a save records.
std::string Expected(const wxString& name)
{
    std::string text = ReadFileBytes(kFixtures + name);
    const std::string placeholder = "@VERSION@";
    const size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), ZORVEX_VERSION);
    return text;
}

class SettingsFormatTest : public testing::Test
{
protected:
    void SetUp() override
    {
        wxAppConsole::GetInstance()->SetAppName(zorvex::kAppName);
        Prefs::Destroy();
    }
    void TearDown() override { Prefs::Destroy(); }

    static wxString ConfigPath() { return zorvex::UserDataDir() + "/zorvex.conf"; }

    TempHome home;
    LogCapture log;
};

TEST_F(SettingsFormatTest, DefaultsAreWrittenAsBefore)
{
    Prefs& prefs = Prefs::Get();
    EXPECT_TRUE(prefs.Load());
    prefs.Save(false);
    Prefs::Destroy();
    EXPECT_EQ(ReadFileBytes(ConfigPath()), Expected("defaults.conf"));
}

TEST_F(SettingsFormatTest, AnEarlierFileReadsTheSameAndIsWrittenBackAsBefore)
{
    wxFileName::Mkdir(zorvex::UserDataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(WriteTextFile(ConfigPath(), ReadFileBytes(kFixtures + "earlier.conf")));
    Prefs& prefs = Prefs::Get();
    EXPECT_FALSE(prefs.Load());

    EXPECT_EQ(prefs.move_step_big, 8);
    EXPECT_EQ(prefs.move_step_small, 2);
    EXPECT_FALSE(prefs.drag_snap_enable);
    EXPECT_EQ(prefs.drag_start_tolerance, 1);
    EXPECT_EQ(prefs.window_width, 800);
    EXPECT_EQ(prefs.background_filepath, "/home/player/pictures/$SKY dusk.png");
    EXPECT_FALSE(prefs.reload_last_opened);
    EXPECT_EQ(prefs.renderer, RendererKind::Native);
    EXPECT_EQ(prefs.helper_bg_color, ColourValue(0.2f, 0.4f, 0.6f, 0.29f));
    EXPECT_EQ(prefs.helper_ol_color.kind, ColourValue::Team);
    EXPECT_EQ(prefs.helper_selol_color, ColourValue(1, 0, 0, 1));
    EXPECT_TRUE(prefs.cache_enable);
    EXPECT_EQ(prefs.proxy_port, "3128");
    EXPECT_EQ(prefs.window_props_tabs, 2);
    EXPECT_EQ(prefs.last_file_open, "/home/player/huds/my hud.cfg");
    EXPECT_EQ(prefs.window_frame_x, -1200);
    EXPECT_EQ(prefs.debug_keepwindowenabled, 0);
    EXPECT_EQ(prefs.kelmar_pk3_files, "basekelmar/pak*.pk3;vrel/*.pk3");
    EXPECT_EQ(prefs.texture_ignore_files, zorvex::kDefaultTextureIgnore);
    EXPECT_EQ(prefs.GetDialogDefault("nativerenderer_sucks"), 5100);

    // What the preferences dialog writes on "Ok", then what the program writes at exit.
    prefs.move_step_big = 25;
    prefs.helper_ol_color = ColourValue(0, 0.5f, 1, 0.25f);
    prefs.helper_selbg_enable = true;
    prefs.proxy_host = "";
    prefs.kelmar_pk3_files = zorvex::kDefaultPk3Patterns;
    prefs.texture_ignore_files = "*.txt";
    prefs.window_frame_x = 15;
    prefs.filedialog_path = "/home/player/other huds/";
    prefs.debug_keepwindowenabled = 2;
    prefs.Save(true);
    EXPECT_EQ(ReadFileBytes(ConfigPath()), Expected("earlier-after-ok.conf"));
    prefs.Save(false);
    Prefs::Destroy();
    EXPECT_EQ(ReadFileBytes(ConfigPath()), Expected("earlier-at-exit.conf"));
    EXPECT_TRUE(log.Warnings().empty());
}
} // namespace
