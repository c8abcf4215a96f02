// Unsaved changes kept for recovery: an editor started as a process of its own is edited with
// real input and killed, and the next start offers what it kept.
#include "AppTest.h"
#include "app/Autosave.h"
#include "app/FileCommands.h"
#include "hud/FileStamp.h"
#include "hud/HudFileWriter.h"
#include "hud/IHudItem.h"
#include "hud/RecoveryFile.h"
#include "hud/Version.h"
#include "support/ChildProcess.h"

#include <algorithm>
#include <csignal>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

namespace
{
const std::string kOriginal = "Score_OWN { rect 1 2 3 4 }\nScore_NME { rect 5 6 7 8 }\n";
// Where the editors started here put their main window, and a point inside it; their other
// windows stand aside.
const char* const kPlaces = "window_frame_x=100\nwindow_frame_y=100\nwindow_elements_x=800\n"
                            "window_elements_y=500\nwindow_props_x=800\nwindow_props_y=20\n";
const wxPoint kInsideMain(420, 250);

// A written HUD without its first line, which tells when it was written.
std::string Body(const std::string& written)
{
    return written.substr(written.find('\n') + 1);
}

// Runs the event loop until `done` holds or `ms` passed; whether it holds.
bool Within(long ms, const std::function<bool()>& done)
{
    const wxStopWatch watch;
    while (!done() && watch.Time() < ms)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

RealDialog::Action PressAlt(char mnemonic)
{
    return [mnemonic](wxDialog&) { PressKeyIn(*wxTheApp->GetTopWindow(), mnemonic, wxMOD_ALT); };
}

// Keeps the question's text, then presses a key in it.
RealDialog::Action Read(wxString& text, int key, int modifiers = 0)
{
    return [&text, key, modifiers](wxDialog& dialog)
    {
        if (auto* message = dynamic_cast<wxMessageDialog*>(&dialog))
            text = message->GetMessage();
        PressKeyIn(*wxTheApp->GetTopWindow(), key, modifiers);
    };
}
} // namespace

class Recovery : public AppTest
{
protected:
    void SetUp() override
    {
        WriteConfig(QuietConfig() + "autosave_seconds=1\n" + kPlaces);
        ASSERT_TRUE(WriteTextFile(first, kOriginal));
        ASSERT_TRUE(WriteTextFile(second, kOriginal));
    }

    void TearDown() override
    {
        for (const pid_t pid : children)
        {
            kill(pid, SIGKILL);
            WaitProcess(pid);
        }
        AppTest::TearDown();
    }

    wxString Folder() const { return home.Path() + "/.zorvex/recovery"; }

    // The recovery files in the folder, and what each says (an empty original for a damaged
    // one).
    std::vector<zorvex::RecoveredDocument> Kept() const
    {
        std::vector<zorvex::RecoveredDocument> kept;
        wxArrayString names;
        if (wxDirExists(Folder()))
            wxDir::GetAllFiles(Folder(), &names, "*.recovery", wxDIR_FILES);
        for (const wxString& name : names)
        {
            zorvex::RecoveredDocument recovered;
            wxString problem;
            zorvex::ReadRecoveryFile(name, recovered, problem);
            kept.push_back(recovered);
        }
        return kept;
    }

    bool Keeps(const wxString& file) const
    {
        for (const zorvex::RecoveredDocument& recovered : Kept())
            if (recovered.info.original == file)
                return true;
        return false;
    }

    // Every file in the folder, hidden ones too.
    size_t FilesInFolder() const
    {
        wxArrayString names;
        if (wxDirExists(Folder()))
            wxDir::GetAllFiles(Folder(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        return names.size();
    }

    // Starts the editor on `file` as a process of its own and, as a user would, presses
    // Ctrl+E (Enable All) in its main window until it kept its change for recovery.
    pid_t EditInOwnProcess(const wxString& file)
    {
        const pid_t pid =
            SpawnProcess({ZORVEX_EXE, file.utf8_string()}, files.File("stderr.txt").utf8_string());
        children.push_back(pid);
        // The window takes its time to come up; keys before it are lost, so they are given
        // again until the change is kept.
        for (int attempt = 0; attempt < 60 && !Keeps(file); ++attempt)
        {
            MovePointerTo(kInsideMain);
            wxUIActionSimulator().Char('e', wxMOD_CONTROL);
            Within(1000, [&] { return Keeps(file); });
        }
        EXPECT_TRUE(Keeps(file)) << ReadFileBytes(files.File("stderr.txt"));
        return pid;
    }

    void Kill(pid_t pid)
    {
        kill(pid, SIGKILL);
        EXPECT_EQ(WaitProcess(pid), 128 + SIGKILL);
        children.erase(std::remove(children.begin(), children.end(), pid), children.end());
    }

    // What the editor writes of `file` after Enable All, worked out here without recovery.
    std::string EnabledBody(const wxString& file)
    {
        const wxString other = files.File("compare.cfg");
        EXPECT_TRUE(WriteTextFile(other, ReadFileBytes(file)));
        Frame().GetFileCommands().Open(Doc(), other);
        RunMenu(MainFrame::ID_ENABLE_ALL);
        const std::string body = Body(zorvex::HudFileBytes(Doc()));
        wxGetApp().GetCommandProcessor()->SetSavePoint();
        return body;
    }

    TempDir files;
    const wxString first = files.File("first.cfg");
    const wxString second = files.File("second.cfg");
    std::vector<pid_t> children;
};

TEST_F(Recovery, AKilledEditorsChangesAreRestoredAndSaved)
{
    Kill(EditInOwnProcess(first));
    ASSERT_EQ(Kept().size(), 1u);

    // Enter answers with the default button, Restore.
    wxString question;
    RealDialog restore(Read(question, WXK_RETURN));
    Start();
    EXPECT_TRUE(restore.Closed());
    EXPECT_TRUE(restore.Title().StartsWith("Recover unsaved changes")) << restore.Title();
    EXPECT_NE(question.Find("`" + first + "'"), wxNOT_FOUND) << question;
    EXPECT_NE(question.Find("last written 20"), wxNOT_FOUND) << question;
    EXPECT_EQ(Doc().GetFileName(), first);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - *first.cfg (recovered)");
    // The changes are in this editor's own recovery file now; the killed one's is gone.
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept().front().info.original, first);
    EXPECT_NE(Frame().GetAutosave().RecoveryPath(), wxString());
    EXPECT_TRUE(wxFileExists(Frame().GetAutosave().RecoveryPath()));

    ASSERT_TRUE(RunMenu(wxID_SAVE));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - first.cfg");
    EXPECT_TRUE(Kept().empty());
    const std::string saved = Body(ReadFileBytes(first));
    EXPECT_EQ(saved, EnabledBody(files.File("second.cfg")));

    Shutdown();
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(Recovery, LaterKeepsTheFileForTheNextStartAndDiscardRemovesIt)
{
    Kill(EditInOwnProcess(first));
    {
        RealDialog later(PressAlt('L'));
        Start();
        EXPECT_TRUE(later.Closed());
    }
    // The editor opened what it opens without a recovery: a new document.
    EXPECT_EQ(Doc().GetFileName(), wxString());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Keeps(first));
    Shutdown();
    EXPECT_TRUE(Keeps(first));

    {
        RealDialog discard(PressAlt('D'));
        Start();
        EXPECT_TRUE(discard.Closed());
    }
    EXPECT_TRUE(Kept().empty());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(ReadFileBytes(first), kOriginal);
    Shutdown();
    // Nothing is left to ask about: an unexpected question fails the test.
    Start();
    Shutdown();
    EXPECT_EQ(FilesInFolder(), 0u);
}

// Each running editor has a recovery file of its own, and a start offers none of a running
// one's: the second editor asks nothing while the first runs (a question would take the keys
// that edit it).
TEST_F(Recovery, TwoEditorsKeepTwoRecoveryFiles)
{
    const pid_t one = EditInOwnProcess(first);
    const pid_t two = EditInOwnProcess(second);
    ASSERT_EQ(Kept().size(), 2u);
    EXPECT_TRUE(Keeps(first));
    EXPECT_TRUE(Keeps(second));
    Kill(one);
    Kill(two);

    // One document is open at a time: the one written last is asked about first, and the
    // other waits for the next start.
    wxString question;
    {
        RealDialog restore(Read(question, 'R', wxMOD_ALT));
        Start();
        EXPECT_TRUE(restore.Closed());
        EXPECT_EQ(restore.Title(), "Recover unsaved changes (1 of 2)");
    }
    EXPECT_NE(question.Find("`" + second + "'"), wxNOT_FOUND) << question;
    EXPECT_EQ(Doc().GetFileName(), second);
    EXPECT_NE(Frame().GetStatusBar()->GetStatusText(0).Find("1 more recovery file is kept"),
              wxNOT_FOUND);
    Shutdown();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_TRUE(Keeps(first));

    {
        RealDialog restore(PressAlt('R'));
        Start();
        EXPECT_TRUE(restore.Closed());
    }
    EXPECT_EQ(Doc().GetFileName(), first);
    EXPECT_TRUE(Doc().IsModified());
}

// Closing the editor is a clean end whatever the answer to the save question: no recovery
// file and no lock stay behind, and the next start asks nothing.
TEST_F(Recovery, ACleanExitLeavesNothingToRecover)
{
    Start();
    Frame().GetFileCommands().Open(Doc(), first);
    wxGetApp().GetCommandProcessor()->SetSavePoint();
    RunMenu(MainFrame::ID_ENABLE_ALL);
    ASSERT_TRUE(WaitUntil([this] { return Keeps(first); }, "the change to be kept"));
    // Undoing back to the saved state leaves nothing to recover.
    RunMenu(wxID_UNDO);
    EXPECT_TRUE(Kept().empty());
    RunMenu(wxID_REDO);
    ASSERT_TRUE(WaitUntil([this] { return Keeps(first); }, "the change to be kept again"));

    MainFrame* frame = &Frame();
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxID_NO));
    WaitUntil([frame] { return !wxTheApp->IsScheduledForDestruction(frame); },
              "the main window to be deleted");
    EXPECT_EQ(FilesInFolder(), 0u);
    Shutdown();
    Start();
    EXPECT_FALSE(Doc().IsModified());
}

// A damaged recovery file and one whose file changed on disk since are said so, with the
// reason, and never become the document of their file.
TEST_F(Recovery, DamagedOrOutdatedFilesAreReportedAndNeverAppliedBlindly)
{
    ASSERT_TRUE(wxFileName::Mkdir(Folder(), 0700, wxPATH_MKDIR_FULL));
    const wxString damaged = Folder() + "/1-dead.recovery";
    zorvex::RecoveryInfo info;
    info.original = first;
    info.originalStamp = zorvex::FileStamp::Of(first);
    info.writtenAt = 1765000000;
    const std::string kept = zorvex::RecoveryFileBytes(info, "Score_OWN { rect 300 200 10 10 }\n");
    ASSERT_TRUE(WriteTextFile(damaged, kept.substr(0, kept.size() - 4)));

    wxString question;
    {
        RealDialog later(Read(question, WXK_RETURN));
        Start();
        EXPECT_TRUE(later.Closed());
    }
    EXPECT_NE(question.Find("`" + damaged + "'"), wxNOT_FOUND) << question;
    EXPECT_NE(question.Find("is damaged: it holds"), wxNOT_FOUND) << question;
    EXPECT_NE(question.Find("cannot be restored"), wxNOT_FOUND) << question;
    // Enter keeps it: the default of a question about a damaged file loses nothing.
    EXPECT_TRUE(wxFileExists(damaged));
    EXPECT_EQ(Doc().GetFileName(), wxString());
    Shutdown();
    {
        RealDialog discard(PressAlt('D'));
        Start();
        EXPECT_TRUE(discard.Closed());
    }
    EXPECT_FALSE(wxFileExists(damaged));
    Shutdown();

    // The file was written again by another program after the changes were kept.
    const wxString outdated = Folder() + "/2-dead.recovery";
    ASSERT_TRUE(WriteTextFile(outdated, kept));
    const std::string outside = kOriginal + "Score_Limit { rect 0 0 1 1 }\n";
    ASSERT_TRUE(WriteTextFile(first, outside));
    {
        RealDialog asNew(Read(question, WXK_RETURN));
        Start();
        EXPECT_TRUE(asNew.Closed());
    }
    EXPECT_NE(question.Find("`" + first + "'"), wxNOT_FOUND) << question;
    EXPECT_NE(question.Find("was changed since they were made"), wxNOT_FOUND) << question;
    // Enter opens the kept changes as a new document: nothing can overwrite the file.
    EXPECT_EQ(Doc().GetFileName(), wxString());
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - *[no file] (recovered)");
    ASSERT_NE(Doc().FindByName("Score_OWN"), nullptr);
    EXPECT_EQ(Doc().FindByName("Score_OWN")->GetX(), 300);
    EXPECT_EQ(ReadFileBytes(first), outside);
    EXPECT_FALSE(wxFileExists(outdated));
}
