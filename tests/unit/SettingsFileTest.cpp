/*
 * Drives Prefs through its file on disk. A test starts with no file or puts one there with
 * WriteConfig, loads it through Store(), changes fields and saves, then looks at the raw keys and
 * values or loads again with Restart(). Save(false) writes the full set, while Save(true) leaves
 * window geometry, the file dialog path and the debug setting as the file has them. Two pattern
 * settings are stored only while they differ from their defaults, so they are checked apart from
 * the rest.
 */
#include "PrefsTest.h"
#include "hud/Version.h"
#include "prefs/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

// Reading and writing the settings file: defaults, every setting through a save and a
// restart, what a partial save keeps, damaged and unusual files.
namespace
{
// The keys a first start records, in file order: every setting read with a default.
std::vector<std::string> RecordedKeys()
{
    // Follows the order of AllSettings(), so comparing with the keys in the file checks their
    // order as well as their presence.
    std::vector<std::string> keys;
    for (const zorvex::Setting& setting : zorvex::AllSettings())
        if (setting.stored != zorvex::Stored::WhenChanged)
            keys.push_back(setting.key);
    return keys;
}

TEST_F(PrefsTest, FirstStartRecordsEveryDefaultButThePatterns)
{
    Prefs& prefs = Store();
    // True stands for a first start without a file; the tests that write a file beforehand expect
    // false.
    EXPECT_TRUE(prefs.Load());

    EXPECT_EQ(10, prefs.move_step_big);
    EXPECT_TRUE(prefs.drag_snap_enable);
    EXPECT_EQ(RendererKind::OpenGL, prefs.renderer);
    EXPECT_EQ(432, prefs.window_elements_height);
    EXPECT_EQ(zorvex::kDefaultPk3Patterns, prefs.kelmar_pk3_files);
    EXPECT_EQ(zorvex::kDefaultTextureIgnore, prefs.texture_ignore_files);
    EXPECT_EQ(ColourValue(1, 1, 1, 0.5f), prefs.helper_bg_color);
    EXPECT_EQ(ColourValue(1, 0, 0, 1), prefs.helper_selol_color);
    EXPECT_FALSE(prefs.fullscreen);

    // Save() is not called in this test: loading alone has to record the defaults.
    Close();
    EXPECT_EQ(RecordedKeys(), Keys(ConfigPath()));
    EXPECT_EQ("10", Value(ConfigPath(), "move_step_big"));
    EXPECT_EQ("1", Value(ConfigPath(), "drag_snap_enable"));
    EXPECT_EQ("0", Value(ConfigPath(), "cache_enable"));
    EXPECT_EQ("1 0 0 0.5", Value(ConfigPath(), "helper_selbg_color"));
    // An empty default is still recorded. Value() tells an empty text from a missing key, which
    // converts to false.
    EXPECT_EQ("", Value(ConfigPath(), "kelmar_data_dir"));

    // The file that the first start wrote must read back without a word in the log.
    Restart();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(PrefsTest, EverySettingSurvivesSaveAndRestart)
{
    // Pointers to members let one loop set the fields of a type and another check them, with the
    // index linking the two. A new setting is covered only once it is added to the list of its
    // type.
    const std::vector<int Prefs::*> ints = {
        &Prefs::move_step_big,
        &Prefs::move_step_small,
        &Prefs::drag_snap_threshold,
        &Prefs::drag_start_tolerance,
        &Prefs::window_width,
        &Prefs::window_height,
        &Prefs::image_loading_delay,
        &Prefs::window_props_tabs,
        &Prefs::window_frame_x,
        &Prefs::window_frame_y,
        &Prefs::window_props_x,
        &Prefs::window_props_y,
        &Prefs::window_props_width,
        &Prefs::window_props_height,
        &Prefs::window_elements_x,
        &Prefs::window_elements_y,
        &Prefs::window_elements_width,
        &Prefs::window_elements_height,
        &Prefs::debug_keepwindowenabled,
    };
    const std::vector<bool Prefs::*> bools = {
        &Prefs::drag_snap_enable,    &Prefs::cache_enable,
        &Prefs::reload_last_opened,  &Prefs::hud_backup_on_save,
        &Prefs::proxy_enable,        &Prefs::startup_checkforupdates,
        &Prefs::helper_enable,       &Prefs::helper_bg_enable,
        &Prefs::helper_ol_enable,    &Prefs::helper_selbg_enable,
        &Prefs::helper_selol_enable, &Prefs::preset_overwrite_without_asking,
        &Prefs::preset_dryrun,
    };
    const std::vector<wxString Prefs::*> texts = {
        &Prefs::background_filepath,  &Prefs::kelmar_data_dir, &Prefs::kelmar_pk3_files,
        &Prefs::proxy_port,           &Prefs::proxy_host,      &Prefs::filedialog_path,
        &Prefs::texture_ignore_files, &Prefs::last_file_open,  &Prefs::hudspecs_filename,
        &Prefs::update_check_url,     &Prefs::recent_files,
    };
    const std::vector<ColourValue Prefs::*> colours = {
        &Prefs::helper_bg_color,
        &Prefs::helper_ol_color,
        &Prefs::helper_selbg_color,
        &Prefs::helper_selol_color,
    };

    // The numbers run from -1000 to -1018, a different one for each field, so two settings mixed
    // up in the file would show.
    const auto intValue = [](size_t i) { return -1000 - static_cast<int>(i); };
    // Blanks at the ends, back-slashes and "$NAME" must come back exactly as written.
    const auto textValue = [](size_t i) { return wxString::Format(" C:\\dir %zu/$HOME/x ", i); };
    // Matched by index with `colours`, so both lists need the same length. The rows cover plain
    // numbers, the two special kinds and all zeros.
    const std::vector<ColourValue> colourValues = {
        ColourValue(0.25f, 0.5f, 0.75f, 0.125f),
        ColourValue(1, 1, 1, 1, ColourValue::Team),
        ColourValue(1, 1, 1, 1, ColourValue::Enemy),
        ColourValue(0, 0, 0, 0),
    };

    Prefs& prefs = Store();
    prefs.Load();
    for (size_t i = 0; i < ints.size(); ++i)
        prefs.*ints[i] = intValue(i);
    // A bool has only two values, so each field is turned away from what was loaded; a setting
    // that was not stored would come back as its default and differ.
    std::vector<bool> flipped;
    for (bool Prefs::*field : bools)
        flipped.push_back(prefs.*field = !(prefs.*field));
    for (size_t i = 0; i < texts.size(); ++i)
        prefs.*texts[i] = textValue(i);
    for (size_t i = 0; i < colours.size(); ++i)
        prefs.*colours[i] = colourValues[i];
    prefs.renderer = RendererKind::Native;
    prefs.fullscreen = true;
    prefs.Save(false);

    Prefs& next = Restart();
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(intValue(i), next.*ints[i]) << "int #" << i;
    for (size_t i = 0; i < bools.size(); ++i)
        EXPECT_EQ(flipped[i], next.*bools[i]) << "bool #" << i;
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(textValue(i), next.*texts[i]) << "text #" << i;
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(colourValues[i], next.*colours[i]) << "colour #" << i;
    EXPECT_EQ(next.renderer, RendererKind::Native);
    // fullscreen was set to true before the save, but it lasts only for the run and starts as
    // false again.
    EXPECT_FALSE(next.fullscreen);
    EXPECT_EQ(ZORVEX_VERSION, Value(ConfigPath(), "app_version"));
}

TEST_F(PrefsTest, PartialSaveLeavesGeometryFileDialogPathAndDebugAsInTheFile)
{
    // window_props_width is left out on purpose, to see what a partial save does with a key the
    // file did not give.
    WriteConfig("window_frame_x=111\nwindow_elements_height=222\nfiledialog_path=/huds\n"
                "debug_keepwindowenabled=2\nmove_step_big=5\n");
    Prefs& prefs = Store();
    EXPECT_FALSE(prefs.Load());
    prefs.window_frame_x = 1;
    prefs.window_props_width = 2;
    prefs.window_elements_height = 3;
    prefs.filedialog_path = "/elsewhere";
    prefs.debug_keepwindowenabled = 0;
    prefs.move_step_big = 50;
    prefs.Save(true);

    EXPECT_EQ("111", Value(ConfigPath(), "window_frame_x"));
    // 352 is the default, not the 2 held in memory: the partial save does not let the changed
    // value through.
    EXPECT_EQ("352", Value(ConfigPath(), "window_props_width"));
    EXPECT_EQ("222", Value(ConfigPath(), "window_elements_height"));
    EXPECT_EQ("/huds", Value(ConfigPath(), "filedialog_path"));
    EXPECT_EQ("2", Value(ConfigPath(), "debug_keepwindowenabled"));
    // An ordinary setting does go through a partial save.
    EXPECT_EQ("50", Value(ConfigPath(), "move_step_big"));

    // The partial save left the values in memory alone, so a full save now writes them.
    prefs.Save(false);
    EXPECT_EQ("1", Value(ConfigPath(), "window_frame_x"));
    EXPECT_EQ("/elsewhere", Value(ConfigPath(), "filedialog_path"));
    EXPECT_EQ("0", Value(ConfigPath(), "debug_keepwindowenabled"));
}

TEST_F(PrefsTest, PatternsAreStoredOnlyWhileTheyDifferFromTheDefault)
{
    Prefs& prefs = Store();
    prefs.Load();
    prefs.Save(false);
    // The key must be absent, not present with an empty or default value.
    EXPECT_FALSE(Value(ConfigPath(), "kelmar_pk3_files"));
    EXPECT_FALSE(Value(ConfigPath(), "texture_ignore_files"));
    // The version comes after the settings of every save, the changed patterns after it.
    EXPECT_EQ("app_version", Keys(ConfigPath()).back());

    prefs.kelmar_pk3_files = "vrel/*.pk3";
    // The patterns are not among the settings a partial save holds back.
    prefs.Save(true);
    const std::vector<std::string> keys = Keys(ConfigPath());
    EXPECT_EQ("kelmar_pk3_files", keys.back());
    EXPECT_EQ("vrel/*.pk3", Value(ConfigPath(), "kelmar_pk3_files"));
    EXPECT_FALSE(Value(ConfigPath(), "texture_ignore_files"));
    EXPECT_EQ("vrel/*.pk3", Restart().kelmar_pk3_files);
}

TEST_F(PrefsTest, PatternSetBackToItsDefaultIsNotReadAgainFromAnOldEntry)
{
    WriteConfig("texture_ignore_files=*.txt\n");
    Prefs& prefs = Store();
    prefs.Load();
    EXPECT_EQ("*.txt", prefs.texture_ignore_files);
    // Skipping the default on save would not be enough: the old "*.txt" line would stay in the
    // file and win at the next start. The entry has to be removed.
    prefs.texture_ignore_files = zorvex::kDefaultTextureIgnore;
    prefs.Save(false);
    EXPECT_FALSE(Value(ConfigPath(), "texture_ignore_files"));
    EXPECT_EQ(zorvex::kDefaultTextureIgnore, Restart().texture_ignore_files);
}

TEST_F(PrefsTest, DamagedFileLoadsWithDefaultsForWhatCannotBeRead)
{
    struct Case
    {
        const char* name;
        std::string text;
        int moveStepBig;
        int renderer;
    };
    // The text contains nul bytes, so its length is taken from the array, less the closing nul;
    // building the string from the pointer alone would stop after "renderer=0".
    const char nul[] = "renderer=0\0\0\0\nmove_step_big=\0\n";
    std::string binary;
    // 151 is odd, so the steps run through all 256 byte values before repeating. 512 of them give
    // each value twice, in a scrambled order that is the same in every run.
    for (int i = 0; i < 512; ++i)
        binary += static_cast<char>((i * 151 + 7) % 256);
    // The two numbers are the expected move_step_big and renderer, with 10 and 2 as the defaults.
    // A good line after bad ones still counts, a blank before a number is accepted as in
    // "renderer= 1", and a width too large for an int falls back to 640.
    const Case cases[] = {
        {"garbage lines", "no equals sign\n[unclosed\n=\n==x\nmove_step_big=7\n", 7, 2},
        {"wrong types",
         "move_step_big=abc\nwindow_width=99999999999\ndrag_snap_enable=maybe\n"
         "helper_bg_color=red\nhelper_ol_color=\nrenderer= 1\n",
         10, 1},
        {"binary bytes", "\xff\xfe" + binary, 10, 2},
        {"nul bytes", std::string(nul, sizeof nul - 1), 10, 0},
        {"invalid utf-8", "background_filepath=\xc3\x28\xa0\xa1\nrenderer=1\n", 10, 1},
    };
    // The toolkit reports unusable lines in the log, but a damaged file must not trip an
    // assertion, which the GUI would show as a program fault.
    static std::vector<wxString> assertions;
    // The handler is a plain function pointer, so the lambda cannot capture anything; that is why
    // the list it fills is static.
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString& cond,
                              const wxString&) { assertions.push_back(cond); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteConfig(c.text);
        Prefs& prefs = Store();
        EXPECT_FALSE(prefs.Load());
        EXPECT_EQ(c.moveStepBig, prefs.move_step_big);
        EXPECT_EQ(static_cast<RendererKind>(c.renderer), prefs.renderer);
        EXPECT_EQ(640, prefs.window_width);
        EXPECT_TRUE(prefs.drag_snap_enable);
        EXPECT_EQ(ColourValue(), prefs.helper_ol_color);
        // Saving over the damaged file must keep what could be read from it, which the restart
        // shows.
        prefs.Save(false);
        EXPECT_EQ(static_cast<RendererKind>(c.renderer), Restart().renderer);
        EXPECT_EQ(640, Store().window_width);
        Close();
    }
    // The handler is shared by the whole process, so the earlier one is put back. The loop uses
    // only EXPECT checks, which do not return early, so this line is reached after a failed check
    // too.
    wxSetAssertHandler(previous);
    EXPECT_EQ(std::vector<wxString>{}, assertions);
}

// A damaged file is said once, naming the file and its first damaged line, as a warning:
// what could be read is used, and commands exit as for a good file.
TEST_F(PrefsTest, DamagedFileIsReportedOnceByName)
{
    WriteConfig("=value\ngarbage without equals\n[\nmove_step_big=7\n");
    for (const bool copy : {false, true})
    {
        SCOPED_TRACE(copy ? "read from a copy" : "loaded");
        Close();
        // Cleared after closing, so that the count below covers only the reading that follows.
        log.Clear();
        Prefs& prefs = Store();
        if (copy)
            prefs.ReadCopy();
        else
            prefs.Load();
        EXPECT_EQ(prefs.move_step_big, 7);
        EXPECT_TRUE(log.Errors().empty());
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_TRUE(log.Warnings()[0].StartsWith("The settings file `" + ConfigPath() +
                                                 "' is damaged (line 2: '=' expected.); "))
            << log.Warnings()[0];
        EXPECT_TRUE(log.Warnings()[0].EndsWith(
            "); the settings it could not give keep their default values."))
            << log.Warnings()[0];
    }
}

// A file with a UTF-16 byte-order mark is read, and what a quit writes is read at the next
// start.
TEST_F(PrefsTest, WideTextFileStaysReadableAfterASave)
{
    // Begins with the byte-order mark, which tells the two byte orders apart: it becomes FF FE in
    // little-endian and FE FF in big-endian.
    const std::u16string text =
        u"\ufeffmove_step_big=7\nbackground_filepath=/p/\u00e9t\u00e9.png\n";
    for (const bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::string bytes;
        for (const char16_t c : text)
        {
            // Each 16-bit unit is split by hand, so the result does not depend on the byte order
            // of the machine. 'm' is 0x006D and becomes 6D 00 or 00 6D.
            const char high = static_cast<char>(c >> 8);
            const char low = static_cast<char>(c & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        WriteConfig(bytes);
        Close();
        Prefs& prefs = Store();
        prefs.Load();
        EXPECT_EQ(prefs.move_step_big, 7);
        prefs.Save(false);
        // The encoding of the saved file is left open; what counts is that the next start reads
        // the same values, accented letters included.
        Prefs& next = Restart();
        EXPECT_EQ(next.move_step_big, 7);
        EXPECT_EQ(next.background_filepath, wxString::FromUTF8("/p/\xc3\xa9t\xc3\xa9.png"));
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(log.Warnings().empty());
    }
}

// A pipe in the place of the file is neither read (that would block the start) nor replaced
// by a save; a symbolic link stays a link to the file it names.
TEST_F(PrefsTest, OnlyRegularFilesAreReadAndWritten)
{
    // mkfifo does not create missing parent folders.
    wxFileName::Mkdir(zorvex::UserDataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string path = ConfigPath().utf8_string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    {
        Prefs& prefs = Store();
        // Opening a pipe for reading waits for a writer, and there is none, so an attempt to read
        // it would show as a hanging test and not as a failed check.
        EXPECT_FALSE(prefs.Load());
        prefs.move_step_big = 9;
        prefs.Save(false);
        Close();
        struct stat st;
        // Saving through a temporary file and a rename would have put a regular file in place of
        // the pipe.
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        // The whole list is compared, so loading, saving and closing together give just this one
        // warning.
        EXPECT_EQ(log.Warnings(),
                  std::vector<wxString>{"The settings file `" + ConfigPath() +
                                        "' is not a regular file: it is neither read nor "
                                        "written, and the settings of this run are not saved."});
    }
    // symlink fails when the name is already taken, so the pipe has to go first.
    ASSERT_EQ(unlink(path.c_str()), 0);
    const wxString target = games.File("real.conf");
    ASSERT_TRUE(WriteTextFile(target, "move_step_big=7\n"));
    ASSERT_EQ(symlink(target.utf8_string().c_str(), path.c_str()), 0);
    Prefs& prefs = Store();
    prefs.Load();
    EXPECT_EQ(prefs.move_step_big, 7);
    prefs.move_step_big = 8;
    prefs.Save(false);
    // Reading 8 back is not enough, since a regular file in place of the link would give it too;
    // the lstat below tells the two apart.
    EXPECT_EQ(Restart().move_step_big, 8);
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(PrefsTest, UnparsableColourLeavesWhiteOpaque)
{
    // "red" is no number and "0.5 0.5" has too few parts. Both give opaque white and not the
    // default of the setting, which for helper_bg_color has an alpha of 0.5. "T" is valid and
    // gives the Team kind.
    WriteConfig("helper_bg_color=red\nhelper_selbg_color=0.5 0.5\nhelper_selol_color=T\n");
    Prefs& prefs = Store();
    prefs.Load();
    EXPECT_EQ(ColourValue(1, 1, 1, 1), prefs.helper_bg_color);
    EXPECT_EQ(ColourValue(1, 1, 1, 1), prefs.helper_selbg_color);
    EXPECT_EQ(ColourValue(1, 1, 1, 1, ColourValue::Team), prefs.helper_selol_color);
}
} // namespace
