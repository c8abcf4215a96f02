#include "app/FileCommands.h"

#include "AppTest.h"
#include "hud/Paths.h"
#include "hud/Version.h"
#include "prefs/Prefs.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace
{
// Files (hidden ones too) of a directory, sorted.
std::vector<wxString> Listing(const wxString& dir)
{
    wxArrayString names;
    wxDir::GetAllFiles(dir, &names, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<wxString> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
} // namespace

class FileCommandsTest : public AppTest
{
protected:
    void SetUp() override
    {
        WriteConfig(QuietConfig());
        Start();
        RunMenu(MainFrame::ID_ENABLE_ALL);
    }

    // Saves while the file system refuses to let any file grow past 300 bytes, so that a
    // file being written breaks off in the middle, as on a full disk.
    bool SaveOnAFullDisk()
    {
        rlimit old{};
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 300;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool ok = Frame().GetFileCommands().Save(Doc());
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        return ok;
    }

    TempDir files;
};

TEST_F(FileCommandsTest, TheSavedNameGetsTheCfgExtensionUnlessItHasIt)
{
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"hud1", "hud1.cfg"},
        {"mine.cfg", "mine.cfg"},
        // The extension is compared exactly.
        {"loud.CFG", "loud.CFG.cfg"},
        {"v1.2", "v1.2.cfg"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        bool ok = false;
        wxTEST_DIALOG(ok = Frame().GetFileCommands().SaveAs(Doc()),
                      wxExpectModal<wxFileDialog>(files.File(c.chosen)));
        EXPECT_TRUE(ok);
        EXPECT_EQ(Doc().GetFileName(), files.File(c.written));
        EXPECT_TRUE(wxFileExists(files.File(c.written)));
        EXPECT_EQ(Frame().GetTitle(), wxString("Zorvex v" ZORVEX_VERSION " - *") + c.written);
    }
}

TEST_F(FileCommandsTest, SaveAsksBeforeReplacingTheFileNamedByTheAddedExtension)
{
    // The file dialog confirms "hud1", which does not exist; with ".cfg" it names one that does.
    const wxString existing = files.File("hud1.cfg");
    ASSERT_TRUE(WriteTextFile(existing, "kept\n"));
    const struct
    {
        int answer;
        bool replaced;
    } cases[] = {{wxID_NO, false}, {wxID_YES, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer == wxID_YES ? "Yes" : "No");
        wxTEST_DIALOG(RunMenu(wxID_SAVE), wxExpectModal<wxFileDialog>(files.File("hud1")),
                      wxExpectModal<wxMessageDialog>(c.answer).Describe("replace hud1.cfg?"));
        EXPECT_EQ(ReadFileBytes(existing) != "kept\n", c.replaced);
        EXPECT_EQ(Doc().GetFileName(), c.replaced ? existing : wxString());
        EXPECT_EQ(Doc().IsModified(), !c.replaced);
        // Nothing under the typed name; the replaced file leaves its backup.
        const std::vector<wxString> written =
            c.replaced ? std::vector<wxString>{existing, existing + ".bak"}
                       : std::vector<wxString>{existing};
        EXPECT_EQ(Listing(files.Path()), written);
    }
}

TEST_F(FileCommandsTest, SaveAsToAnUnwritablePlaceWarnsAndKeepsTheDocumentAsItWas)
{
    const wxString plainFile = files.File("plain");
    ASSERT_TRUE(WriteTextFile(plainFile, ""));
    const wxString target = plainFile + "/hud.cfg";
    bool ok = true;
    wxTEST_DIALOG(ok = Frame().GetFileCommands().SaveAs(Doc()),
                  wxExpectModal<wxFileDialog>(target));
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{"Failed writing Hud file to `" + target + "'"});
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetFileName(), "");
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - *[no file]");
}

TEST_F(FileCommandsTest, OverwritingKeepsTheOldFileAsBackupWhenBackupsAreOn)
{
    for (const bool backups : {true, false})
    {
        SCOPED_TRACE(backups ? "backups on" : "backups off");
        const wxString path = files.File(backups ? "on.cfg" : "off.cfg");
        ASSERT_TRUE(WriteTextFile(path, "the old HUD\n"));
        Store().hud_backup_on_save = backups;
        Doc().SetFileName(path);
        EXPECT_TRUE(Frame().GetFileCommands().Save(Doc()));
        EXPECT_NE(ReadFileBytes(path), "the old HUD\n");
        EXPECT_EQ(wxFileExists(path + ".bak"), backups);
        EXPECT_EQ(ReadFileBytes(path + ".bak"), backups ? "the old HUD\n" : "");
    }
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(FileCommandsTest, AFailedBackupIsReportedAndTheSaveGoesOn)
{
    const wxString path = files.File("hud.cfg");
    ASSERT_TRUE(WriteTextFile(path, "old\n"));
    // A directory where the backup belongs cannot be overwritten by a file.
    ASSERT_TRUE(wxMkdir(path + ".bak"));
    Doc().SetFileName(path);
    EXPECT_TRUE(Frame().GetFileCommands().Save(Doc()));
    EXPECT_EQ(log.Errors().back(), "Failed creating backup file: " + path + ".bak");
    EXPECT_NE(ReadFileBytes(path), "old\n");
}

TEST_F(FileCommandsTest, AnInterruptedSaveLeavesThePreviousFileWhole)
{
    const wxString path = files.File("hud.cfg");
    const std::string previous = "Health\n{\n  rect 1 2 3 4\n}\n";
    ASSERT_TRUE(WriteTextFile(path, previous));
    Doc().SetFileName(path);

    const bool ok = SaveOnAFullDisk();

    EXPECT_FALSE(ok);
    // One message, saying what failed and why.
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"Failed writing Hud file to `" + path + "': File too large"});
    EXPECT_TRUE(log.Errors().empty()) << Messages();
    EXPECT_EQ(ReadFileBytes(path), previous);
    EXPECT_EQ(Listing(files.Path()),
              (std::vector<wxString>{files.File("hud.cfg"), files.File("hud.cfg.bak")}));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(FileCommandsTest, OpeningAMissingFileReportsItAndLeavesADocumentWithoutFile)
{
    const wxString missing = files.File("missing.cfg");
    EXPECT_FALSE(Frame().GetFileCommands().Open(Doc(), missing));
    EXPECT_EQ(log.Errors().back(), "Failed reading Hud from file `" + missing + "'");
    EXPECT_EQ(Doc().GetFileName(), "");
    for (const Hud::ItemPtr& item : Doc().Items())
        EXPECT_FALSE(item->IsEnabled()) << item->GetName().utf8_string();
}

// A save in place that breaks off (the file system refuses to let the file grow past 300
// bytes, as a full disk would) puts the old bytes back and keeps them in the backup.
TEST_F(FileCommandsTest, AFailedSaveInPlacePutsThePreviousFileBack)
{
    Store().hud_backup_on_save = false;
    const wxString path = files.File(wxString(250, 'h') + ".cfg");
    const std::string previous = "!PreDecorate15 { rect 1 2 3 4 }\n";
    ASSERT_TRUE(WriteTextFile(path, previous));
    Doc().SetFileName(path);

    const bool ok = SaveOnAFullDisk();

    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFileBytes(path), previous);
    EXPECT_EQ(ReadFileBytes(zorvex::UserDataDir() + "/backups/" + path.AfterLast('/')), previous);
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"Failed writing Hud file to `" + path + "': File too large"});
    EXPECT_TRUE(Doc().IsModified());
}

// Where no temporary file can be made beside the file, the save keeps its old bytes in the
// per-user data folder, writes the file itself and says so once, naming the backup.
TEST_F(FileCommandsTest, AFileWithoutRoomForATemporaryOneBesideItIsWrittenInPlace)
{
    Store().hud_backup_on_save = false;
    // The name is as long as a name may be, so the temporary name would be too long. As an
    // ordinary user, a folder without write permission does the same.
    std::vector<wxString> paths{files.File(wxString(250, 'h') + ".cfg")};
    TempDir locked;
    if (geteuid() != 0)
    {
        paths.push_back(locked.File("hud.cfg"));
        ASSERT_TRUE(WriteTextFile(paths.back(), "old\n"));
        ASSERT_EQ(chmod(locked.Path().utf8_string().c_str(), 0555), 0);
    }
    for (const wxString& path : paths)
    {
        SCOPED_TRACE(path);
        ASSERT_TRUE(WriteTextFile(path, "old\n"));
        Doc().SetFileName(path);
        EXPECT_TRUE(Frame().GetFileCommands().Save(Doc()));
        EXPECT_NE(ReadFileBytes(path).find("rect"), std::string::npos);
        const wxString backup = zorvex::UserDataDir() + "/backups/" + path.AfterLast('/');
        EXPECT_EQ(ReadFileBytes(backup), "old\n");
        // The second save's backup is what the first one wrote (its header carries the time
        // of writing, so it is compared with that, not with the second save).
        const std::string firstSave = ReadFileBytes(path);
        EXPECT_TRUE(Frame().GetFileCommands().Save(Doc()));
        EXPECT_EQ(ReadFileBytes(backup), firstSave);
        ASSERT_EQ(log.Warnings().size(), 1u) << Messages();
        EXPECT_EQ(log.Warnings().front(),
                  "No temporary file can be created in the folder of `" + path +
                      "', so it was written in place; its previous content is kept in `" + backup +
                      "'.");
        EXPECT_TRUE(log.Errors().empty()) << Messages();
        log.Clear();
    }
    chmod(locked.Path().utf8_string().c_str(), 0755);
}
