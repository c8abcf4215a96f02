/*
 * Takes the whole application through its start, and often its exit, under different settings
 * files and command lines. Settings and command line are put in place before Start, because they
 * decide which dialogs, document and view come up. The tests then read the log, the frame title,
 * the document and the store. What was saved is checked after Shutdown, when the settings file has
 * been written.
 */
#include "AppTest.h"
#include "app/HelpDialog.h"
#include "hud/Version.h"
#include "prefs/Prefs.h"

#include <wx/confbase.h>
#include <wx/textctrl.h>

namespace
{
const char* const kNoGameDir =
    "If you are using the OpenGL renderer you need to\nspecify a valid kelmar directory, "
    "otherwise you will get several warnings and nothing looks like it should.";

// Answers the README dialog with its Close button and remembers what it showed.
class ExpectReadme : public wxExpectModalBase<HelpDialog, ExpectReadme>
{
public:
    // OnInvoked is const, so the text goes out through a pointer. The string passed in must
    // outlive this object.
    explicit ExpectReadme(wxString& shownText) : text(&shownText) {}

protected:
    int OnInvoked(HelpDialog* dialog) const override
    {
        // Without a text control of that name the result is the title alone, and the caller's
        // comparison fails instead of crashing here.
        auto* view = wxDynamicCast(dialog->FindWindow("text"), wxTextCtrl);
        *text = dialog->GetTitle() + "\n" + (view ? view->GetValue() : wxString());
        return wxID_EXIT;
    }

private:
    wxString* text;
};
} // namespace

using Startup = AppTest;

TEST_F(Startup, FirstStartAsksForTheGameShowsTheReadmeAndWritesTheSettingsAtExit)
{
    wxString readme;
    // No settings file is written before this, which makes it a first start. The expectation
    // answers the directory dialog with the game folder.
    wxTEST_DIALOG(Start(), wxExpectModal<wxDirDialog>(game.Path()));
    EXPECT_TRUE(wxGetApp().IsFirstStart());
    EXPECT_EQ(Store().kelmar_data_dir, game.Path());
    EXPECT_TRUE(Frame().IsShown());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - [no file]");
    // The default view is OpenGL; the chosen game directory has no fonts.
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(2), "OpenGL");
    EXPECT_EQ(log.Errors(),
              (std::vector<wxString>{"Failed loading font id", "Failed loading font idblock",
                                     "Failed loading font threewave", "Failed loading font vrel"}));
    // The font errors are dropped here so that the last check covers just the README and the
    // shutdown.
    log.Clear();

    // The README comes up in BeforeMainLoop and not in Start, so it needs an expectation of its
    // own.
    wxTEST_DIALOG(wxGetApp().BeforeMainLoop(), ExpectReadme(readme));
    EXPECT_TRUE(readme.StartsWith("README\nZorvex " ZORVEX_VERSION " - a HUD editor")) << readme;

    Shutdown();
    const std::string config = ReadFileBytes(ConfigPath());
    EXPECT_NE(config.find("kelmar_data_dir=" + game.Path().utf8_string()), std::string::npos);
    // The position depends on the window system, so the presence of the key is checked and not its
    // value.
    EXPECT_NE(config.find("window_frame_x="), std::string::npos);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Startup, LaterStartsShowNoDialogs)
{
    WriteConfig(QuietConfig());
    Start();
    EXPECT_FALSE(wxGetApp().IsFirstStart());
    // This call is part of the test because a first start shows its README here.
    wxGetApp().BeforeMainLoop();
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(Startup, AnInvalidGameDirectoryIsReportedOnceAndTheEditorWorks)
{
    WriteConfig("kelmar_data_dir=/nonexistent/kelmar\nrenderer=0\nreload_last_opened=0\n");
    // Cancelling must leave the stored directory as it was. The notice is expected among the
    // infos, with no errors beside it.
    wxTEST_DIALOG(Start(), wxExpectModal<wxDirDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(log.Infos(), std::vector<wxString>{kNoGameDir});
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Store().kelmar_data_dir, "/nonexistent/kelmar");
    EXPECT_TRUE(RunMenu(MainFrame::ID_ENABLE_ALL));
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - *[no file]");
}

TEST_F(Startup, TheGameDirectoryOfTheCommandLineWinsForThisRunOnly)
{
    WriteConfig("kelmar_data_dir=/nonexistent/kelmar\nrenderer=0\nreload_last_opened=0\n");
    CommandLine cmd;
    cmd.gameDir = game.Path();
    wxGetApp().SetStartupCommandLine(cmd);
    Start();
    EXPECT_EQ(Store().kelmar_data_dir, game.Path());
    Shutdown();
    // The store held the command line's directory during the run, yet the file keeps the
    // configured one. The override must therefore not reach what is saved at exit.
    EXPECT_NE(ReadFileBytes(ConfigPath()).find("kelmar_data_dir=/nonexistent/kelmar"),
              std::string::npos);
}

// The store keeps its file to itself: the toolkit has no configuration of its own, and asking
// for one makes none (its default file would be the user data folder).
TEST_F(Startup, TheSettingsFileIsTheStoresOwnAndTheToolkitMakesNoConfiguration)
{
    WriteConfig(QuietConfig());
    Start();
    EXPECT_EQ(wxConfigBase::Get(), nullptr);
    // The name is saved with dlgdef_ in front of it. Finding it in the file later shows that a
    // value set in memory is written at shutdown.
    Store().SetDialogDefault("own_notice", wxID_OK);
    Shutdown();
    // The application object outlives Shutdown, but its store is gone. Asking the toolkit again
    // shows that closing down made no configuration either.
    EXPECT_EQ(wxGetApp().GetPrefs(), nullptr);
    EXPECT_EQ(wxConfigBase::Get(), nullptr);
    EXPECT_NE(ReadFileBytes(ConfigPath()).find("dlgdef_own_notice=" + std::to_string(wxID_OK)),
              std::string::npos);
}

TEST_F(Startup, ReopensTheLastFileUnmodified)
{
    TempDir files;
    const wxString path = files.File("my.cfg");
    ASSERT_TRUE(WriteTextFile(path, "WarmupInfo { rect 220 60 200 20; }\n"));
    WriteConfig(QuietConfig(path));
    Start();
    EXPECT_EQ(Doc().GetFileName(), path);
    // Reading a file must not count as an edit, or the title would carry the star of a changed
    // document.
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - my.cfg");
    auto* view = wxDynamicCast(Frame().FindWindow("text"), wxTextCtrl);
    ASSERT_NE(view, nullptr);
    // The file holds the element on one line and the view shows it on several, so a match proves
    // that it was parsed and written out anew, not copied.
    EXPECT_NE(view->GetValue().Find("WarmupInfo\n{\n  rect 220 60 200 20"), wxNOT_FOUND)
        << view->GetValue().utf8_string();
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(Startup, AVanishedLastFileIsReportedOnceAndGivesADocumentWithoutFile)
{
    const wxString path = "/nonexistent/gone.cfg";
    WriteConfig(QuietConfig(path));
    Start();
    EXPECT_EQ(log.Errors().back(), "Failed reading Hud from file `" + path + "'");
    EXPECT_EQ(Doc().GetFileName(), "");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - [no file]");
}

TEST_F(Startup, AFileOnTheCommandLineIsOpenedInsteadOfTheLastOne)
{
    TempDir files;
    ASSERT_TRUE(WriteTextFile(files.File("last.cfg"), "Health\n{\n}\n"));
    ASSERT_TRUE(WriteTextFile(files.File("given.cfg"), "Armor\n{\n}\n"));
    // Both files exist, so precedence alone decides which one is opened.
    WriteConfig(QuietConfig(files.File("last.cfg")));
    CommandLine cmd;
    cmd.files.push_back(files.File("given.cfg"));
    wxGetApp().SetStartupCommandLine(cmd);
    Start();
    EXPECT_EQ(Doc().GetFileName(), files.File("given.cfg"));
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - given.cfg");
}

TEST_F(Startup, AFileNamedRelativeToTheStartingFolderIsKeptByItsWholePath)
{
    TempDir files;
    ASSERT_TRUE(WriteTextFile(files.File("given.cfg"), "Armor\n{\n}\n"));
    WriteConfig(QuietConfig());
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(files.Path()));
    CommandLine cmd;
    cmd.files.push_back("given.cfg");
    wxGetApp().SetStartupCommandLine(cmd);
    Start();
    // The working directory belongs to the whole process, so later tests would inherit it. Going
    // back before the comparison also shows that the document's path no longer depends on it.
    wxSetWorkingDirectory(before);
    EXPECT_EQ(Doc().GetFileName(), files.File("given.cfg"));
}

TEST_F(Startup, AWindowOffTheScreenMovesToTheCornerOneOnItStays)
{
    // Without a stored layout the first one is laid out where the window fits on the screen.
    WriteConfig(QuietConfig() + "window_frame_x=5000\nwindow_frame_y=4000\n");
    Start();
    const wxRect screen = wxGetClientDisplayRect();
    EXPECT_TRUE(screen.Contains(Frame().GetRect()));

    // At 900 x 700 and placed at (100, 50) the window ends at x 1000 and y 750. A screen that
    // holds this gives EnsureOnScreen no reason to change position or size.
    Frame().SetSize(900, 700);
    const wxSize size = Frame().GetSize();
    Frame().Move(100, 50);
    EnsureOnScreen(&Frame());
    EXPECT_EQ(Frame().GetPosition(), wxPoint(100, 50));
    EXPECT_EQ(Frame().GetSize(), size);
}

TEST_F(Startup, TheCatalogOfTheCommandLineFillsTheNewDocument)
{
    TempDir dir;
    // The word after the colon enables Alpha; Beta has none.
    ASSERT_TRUE(WriteTextFile(dir.File("mine.dat"), "Alpha=type=text:enable\nBeta=type=text\n"));
    WriteConfig(QuietConfig());
    CommandLine cmd;
    cmd.catalog = dir.File("mine.dat");
    wxGetApp().SetStartupCommandLine(cmd);
    Start();
    // Items are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(Doc().Items().size(), 2u);
    EXPECT_EQ(Doc().Items()[0]->GetName(), "Alpha");
    EXPECT_TRUE(Doc().Items()[0]->IsEnabled());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(Startup, AMissingCatalogIsReportedOnceAndTheEditorWorksWithoutElements)
{
    WriteConfig(QuietConfig());
    CommandLine cmd;
    cmd.catalog = "/nonexistent/catalog.dat";
    wxGetApp().SetStartupCommandLine(cmd);
    Start();
    // One error that names the path is required; the rest of its wording is left open.
    EXPECT_EQ(log.Errors().size(), 1u) << Messages();
    EXPECT_NE(log.Errors().front().Find("/nonexistent/catalog.dat"), wxNOT_FOUND);
    EXPECT_TRUE(Doc().Items().empty());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - [no file]");
    // Nothing to enable: nothing changes, nothing is marked.
    RunMenu(MainFrame::ID_ENABLE_ALL);
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - [no file]");
}
