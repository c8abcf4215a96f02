/*
 * Drives a Prefs store through its dialog answers, its game directory check and its file dialog
 * path, with the fixture's temporary home behind it. Values are set on the object from Store(),
 * then read back from it, from the store that Restart() loads, or from the settings file itself.
 * Scripted directory choices stand in for a user, and the captured log shows what was reported. A
 * test that reads the file first closes or saves the store, since the fields alone do not reach
 * it.
 */
#include "PrefsTest.h"

#include <wx/filefn.h>

// The store's services: remembered dialog answers, the game directory and its check, the
// directory of the file dialogs.
namespace
{
const wxString kNoGameDirMessage =
    "If you are using the OpenGL renderer you need to\nspecify a valid kelmar directory, "
    "otherwise you will get several warnings and nothing looks like it should.";
const wxString kChooseMessage = "Choose your Kelmar directory.";
const wxString kRetryMessage =
    "Not a valid Kelmar path, could not find subdirectory basekelmar and vrel.\n\n"
    "Choose your Kelmar directory.";

// Answers the directory chooser from a script: each entry is a chosen directory, or none for
// a cancel. Records the messages it was shown with.
struct ScriptedChooser
{
    // Used in order, one for each question; questions beyond the last entry count as a cancel.
    std::vector<std::optional<wxString>> answers;
    std::vector<wxString> messages;

    // The callback captures this object by pointer, so the chooser has to stay alive and in place
    // for as long as the store may ask.
    void Install(Prefs& prefs)
    {
        prefs.SetDirChooser(
            [this](const wxString& message, wxString& chosen)
            {
                // Recorded before the answer is looked up, so the size minus one is the index of
                // this question: the first call leaves size 1 and reads answers[0].
                messages.push_back(message);
                if (messages.size() > answers.size() || !answers[messages.size() - 1])
                    return false;
                chosen = *answers[messages.size() - 1];
                return true;
            });
    }
};

TEST_F(PrefsTest, DialogDefaults)
{
    Prefs& prefs = Store();
    prefs.Load();
    EXPECT_EQ(-1, prefs.GetDialogDefault("never_stored"));

    prefs.SetDialogDefault("nativerenderer_sucks", 5100);
    prefs.SetDialogDefault("inheriter_fill_notify", 0);
    EXPECT_EQ(5100, prefs.GetDialogDefault("nativerenderer_sucks"));
    // Restart() destroys the store and loads a new one, so the answer 0 has been through the file.
    // It also shows that 0 is a real answer, distinct from -1 for none.
    EXPECT_EQ(0, Restart().GetDialogDefault("inheriter_fill_notify"));
    EXPECT_EQ(5100, Store().GetDialogDefault("nativerenderer_sucks"));

    Store().ResetDialogDefaults();
    EXPECT_EQ(-1, Store().GetDialogDefault("nativerenderer_sucks"));
    EXPECT_EQ(-1, Store().GetDialogDefault("inheriter_fill_notify"));
    // Closing writes what is pending; the file is read only after that.
    Close();
    // The entries stay, asking again; nothing was recorded for the name never stored, and
    // the settings are untouched.
    EXPECT_EQ("-1", Value(ConfigPath(), "dlgdef_nativerenderer_sucks"));
    EXPECT_EQ("-1", Value(ConfigPath(), "dlgdef_inheriter_fill_notify"));
    EXPECT_FALSE(Value(ConfigPath(), "dlgdef_never_stored"));
    EXPECT_EQ("10", Value(ConfigPath(), "move_step_big"));
}

TEST_F(PrefsTest, DialogDefaultThatIsNotANumberAsksAgain)
{
    // One value is no number at all; the other is all digits but above 2147483647, the largest
    // 32-bit integer. Both have to read as -1 rather than as a partial or wrapped number.
    WriteConfig("dlgdef_a=yes\ndlgdef_b=99999999999\n");
    Prefs& prefs = Store();
    prefs.Load();
    EXPECT_EQ(-1, prefs.GetDialogDefault("a"));
    EXPECT_EQ(-1, prefs.GetDialogDefault("b"));
}

TEST_F(PrefsTest, StoreThatWasNeverLoadedHasDefaultsAndTouchesNoFile)
{
    Prefs& prefs = Store();
    EXPECT_EQ(3, prefs.drag_snap_threshold);
    EXPECT_EQ(ColourValue(1, 1, 1, 0.5f), prefs.helper_bg_color);
    EXPECT_EQ(-1, prefs.GetDialogDefault("x"));
    // Setting, resetting and saving are each tried without a Load() before them, and none may
    // create the settings file.
    prefs.SetDialogDefault("x", 1);
    prefs.ResetDialogDefaults();
    prefs.Save(false);
    EXPECT_FALSE(wxFileExists(ConfigPath()));
}

TEST_F(PrefsTest, FileDialogPathDefaultsToTheHudDirectoryOfTheGame)
{
    Prefs& prefs = Store();
    prefs.Load();
    // Without a game directory there is nothing to derive a path from. The field stays empty too,
    // which lets the next call derive it once the directory is known.
    EXPECT_EQ("", prefs.GetFileDialogPath());
    EXPECT_EQ("", prefs.filedialog_path);

    prefs.kelmar_data_dir = "/games/kelmar";
    EXPECT_EQ("/games/kelmar/vrel/hud/", prefs.GetFileDialogPath());
    EXPECT_EQ("/games/kelmar/vrel/hud/", prefs.filedialog_path);

    // The first derived path was stored in filedialog_path, so a later change of the game
    // directory no longer moves it.
    prefs.kelmar_data_dir = "/other";
    EXPECT_EQ("/games/kelmar/vrel/hud/", prefs.GetFileDialogPath());
}

TEST_F(PrefsTest, CheckGameDirAcceptsAValidStoredDirectoryWithoutAsking)
{
    ScriptedChooser chooser;
    // The script is empty, but a question would still be recorded, so the empty message list
    // proves that none was asked.
    chooser.Install(Store());
    Prefs& prefs = Store();
    prefs.kelmar_data_dir = MakeGameDir("kelmar", {"basekelmar", "vrel"});
    EXPECT_TRUE(prefs.CheckGameDir());
    EXPECT_TRUE(chooser.messages.empty());
}

TEST_F(PrefsTest, CheckGameDirKeepsAskingUntilCancelAndReports)
{
    const wxString baseOnly = MakeGameDir("baseonly", {"basekelmar"});
    ScriptedChooser chooser;
    // Each choice lacks one of the two required subdirectories, so both lead to a retry; the
    // cancel then ends the loop.
    chooser.answers = {baseOnly, MakeGameDir("vrelonly", {"vrel"}), std::nullopt};
    chooser.Install(Store());
    Prefs& prefs = Store();
    prefs.kelmar_data_dir = baseOnly;

    EXPECT_FALSE(prefs.CheckGameDir());
    // The first question has the plain wording although the stored directory is invalid as well;
    // the retry wording follows a failed choice.
    EXPECT_EQ((std::vector<wxString>{kChooseMessage, kRetryMessage, kRetryMessage}),
              chooser.messages);
    EXPECT_EQ(std::vector<wxString>{kNoGameDirMessage}, log.Infos());
    // The rejected second choice has not replaced the setting.
    EXPECT_EQ(baseOnly, prefs.kelmar_data_dir);
}

TEST_F(PrefsTest, CheckGameDirStoresAValidChoice)
{
    const wxString valid = MakeGameDir("kelmar", {"basekelmar", "vrel"});
    ScriptedChooser chooser;
    chooser.answers = {MakeGameDir("empty", {}), valid};
    chooser.Install(Store());
    Prefs& prefs = Store();

    EXPECT_TRUE(prefs.CheckGameDir());
    // One question for the empty directory, one for the valid one, and then the asking stops.
    EXPECT_EQ(2u, chooser.messages.size());
    EXPECT_EQ(valid, prefs.kelmar_data_dir);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsTest, CheckGameDirWithoutChooserActsAsCancel)
{
    Prefs& prefs = Store();
    // An empty setting is no directory at all, whatever the root directory holds.
    EXPECT_FALSE(Prefs::IsValidGameDir(""));
    EXPECT_FALSE(prefs.CheckGameDir());
    EXPECT_EQ(std::vector<wxString>{kNoGameDirMessage}, log.Infos());
}

TEST_F(PrefsTest, GameDirOverrideLastsOneRun)
{
    WriteConfig("kelmar_data_dir=/stored/kelmar\n");
    Prefs& prefs = Store();
    prefs.Load();
    prefs.OverrideGameDir("/run/kelmar");
    EXPECT_EQ("/run/kelmar", prefs.kelmar_data_dir);
    // Saving during an overridden run must keep the stored directory in the file, or the override
    // would outlast the run.
    prefs.Save(false);
    EXPECT_EQ("/stored/kelmar", Value(ConfigPath(), "kelmar_data_dir"));
    EXPECT_EQ("/stored/kelmar", Restart().kelmar_data_dir);

    // A directory chosen during the run is the user's new setting.
    Store().OverrideGameDir("relative/kelmar");
    // A relative override is made absolute against the current directory.
    EXPECT_EQ(wxGetCwd() + "/relative/kelmar", Store().kelmar_data_dir);
    // The field now differs from the override, which is how a new choice is told from the override
    // and gets saved.
    Store().kelmar_data_dir = "/chosen/kelmar";
    Store().Save(true);
    EXPECT_EQ("/chosen/kelmar", Restart().kelmar_data_dir);
}
} // namespace
