#include "PrefsTest.h"
#include "hud/Version.h"
#include "prefs/Settings.h"

#include <set>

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

using SettingsFormatTest = PrefsTest;

TEST_F(SettingsFormatTest, DefaultsAreWrittenAsBefore)
{
    Prefs& prefs = Store();
    EXPECT_TRUE(prefs.Load());
    prefs.Save(false);
    Close();
    EXPECT_EQ(ReadFileBytes(ConfigPath()), Expected("defaults.conf"));
}

TEST_F(SettingsFormatTest, AnEarlierFileReadsTheSameAndIsWrittenBackAsBefore)
{
    WriteConfig(ReadFileBytes(kFixtures + "earlier.conf"));
    Prefs& prefs = Store();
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
    Close();
    EXPECT_EQ(ReadFileBytes(ConfigPath()), Expected("earlier-at-exit.conf"));
    EXPECT_TRUE(log.Warnings().empty());
}

// What reading and writing take for granted of the table: one row per key, defaults inside
// their ranges, and the settings kept only when changed last, as text.
TEST(SettingsTable, RowsAreConsistent)
{
    std::set<std::string> keys;
    bool whenChanged = false;
    for (const zorvex::Setting& setting : zorvex::AllSettings())
    {
        SCOPED_TRACE(setting.key);
        EXPECT_TRUE(keys.insert(setting.key).second);
        if (const auto* number = std::get_if<zorvex::IntSetting>(&setting.type))
        {
            EXPECT_LE(number->min, number->def);
            EXPECT_LE(number->def, number->max);
        }
        if (const auto* colour = std::get_if<zorvex::ColourSetting>(&setting.type))
        {
            ColourValue value(-1, -1, -1, -1);
            EXPECT_TRUE(ParseColour(colour->def, value));
            EXPECT_EQ(zorvex::ColourSetting::Clamp(value), value);
        }
        if (setting.stored == zorvex::Stored::WhenChanged)
        {
            whenChanged = true;
            EXPECT_TRUE(std::holds_alternative<zorvex::TextSetting>(setting.type));
        }
        else
            EXPECT_FALSE(whenChanged) << "read with a default after one kept only when changed";
    }
}

TEST(SettingsTable, ColoursAreClampedIntoTheUnitRange)
{
    struct Case
    {
        ColourValue colour;
        ColourValue clamped;
    };
    const Case cases[] = {
        {ColourValue(0.2f, 0.4f, 0.6f, 0.29f), ColourValue(0.2f, 0.4f, 0.6f, 0.29f)},
        {ColourValue(2, -1, 0.5f, 7), ColourValue(1, 0, 0.5f, 1)},
        {ColourValue(-1e30f, 1e30f, 1, -0.0001f), ColourValue(0, 1, 1, 0)},
        {ColourValue(5, 5, 5, 5, ColourValue::Team), ColourValue(1, 1, 1, 1, ColourValue::Team)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zorvex::ColourSetting::Clamp(c.colour), c.clamped) << FormatColour(c.colour);
}
} // namespace
