/*
 * Checks who may claim the recovery files in a shared folder, using real processes because the
 * outcome depends on whether an editor still runs. An editor opens a slot and writes its file
 * there; ClaimOrphanedRecoveries then returns the files whose editors are gone, and each returned
 * object holds its claim while it lives. The first test follows one file from a running editor
 * through its kill, a claim, a release and the removal. The second prepares leftovers by hand and
 * checks the order of the offers and the clean-up.
 */
#include "hud/RecoverySlot.h"

#include "support/TempHome.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>
#include <wx/dir.h>
#include <wx/filefn.h>

namespace
{
// Every name in `folder`, hidden ones included, sorted.
std::vector<wxString> Listing(const wxString& folder)
{
    // Without wxDIR_DIRS the search stays out of subfolders. The sort is needed because a folder
    // lists its files in no fixed order.
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    names.Sort();
    return std::vector<wxString>(names.begin(), names.end());
}

// Copies just the paths; the claims stay with the caller's objects.
std::vector<wxString> Paths(const std::vector<zorvex::OrphanedRecovery>& orphans)
{
    std::vector<wxString> paths;
    for (const zorvex::OrphanedRecovery& orphan : orphans)
        paths.push_back(orphan.Path());
    return paths;
}

// A process that takes a slot in `folder`, writes its recovery file and waits to be killed;
// returns once the file is there.
pid_t EditorThatWrote(const wxString& folder)
{
    // Made before the fork so that both processes share it: the child writes one byte to ready[1]
    // once its file exists, and the parent waits on ready[0].
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0)
    {
        zorvex::RecoverySlot slot;
        wxString problem;
        // The child leaves through _exit, which skips the destructors and exit handlers it
        // inherited from the test process.
        if (!slot.Open(folder, problem) ||
            !WriteTextFile(slot.RecoveryPath(), "kept by " + std::to_string(getpid())))
            _exit(1);
        const char done = 1;
        if (write(ready[1], &done, 1) != 1)
            _exit(1);
        // Keeps the slot open until the signal comes.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that fails early ends the read with
    // 0 bytes instead of leaving it blocked.
    close(ready[1]);
    char done = 0;
    EXPECT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    return pid;
}

// SIGKILL gives the editor no chance to tidy up, as in a crash. Waiting for it makes sure that it
// is gone, and its open files closed, before the next claim.
void Kill(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// The assertion returns from this helper alone; the calling test goes on, marked as failed.
void SetModifiedSeconds(const wxString& path, time_t seconds)
{
    const utimbuf times{seconds, seconds};
    ASSERT_EQ(utime(path.utf8_string().c_str(), &times), 0);
}
} // namespace

TEST(RecoverySlotTest, RunningEditorsFilesAreNeverOfferedAndAKilledOnesAreOfferedOnce)
{
    TempDir dir;
    const wxString folder = dir.File("recovery");
    zorvex::RecoverySlot own;
    wxString problem;
    // The test has not made the folder, so opening the slot has to.
    ASSERT_TRUE(own.Open(folder, problem)) << problem;
    ASSERT_TRUE(WriteTextFile(own.RecoveryPath(), "mine"));
    const pid_t other = EditorThatWrote(folder);
    // Two files for each of the two editors: the recovery file and one more that belongs to the
    // slot.
    ASSERT_EQ(Listing(folder).size(), 4u);
    EXPECT_TRUE(zorvex::ClaimOrphanedRecoveries(folder).empty());

    Kill(other);
    std::vector<zorvex::OrphanedRecovery> claimed = zorvex::ClaimOrphanedRecoveries(folder);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_NE(claimed.front().Path(), own.RecoveryPath());
    // The content names the process that wrote it, which proves that this is the killed editor's
    // file.
    EXPECT_EQ(ReadFileBytes(claimed.front().Path()), "kept by " + std::to_string(other));
    // While one editor holds it, another one starting now is not offered it.
    EXPECT_TRUE(zorvex::ClaimOrphanedRecoveries(folder).empty());
    // Let go without removing it ("Later"), it is offered again.
    const wxString path = claimed.front().Path();
    // Needed before the next call: the assignment runs the new claim first and drops the old
    // objects afterwards, so the file would still be held and the result empty.
    claimed.clear();
    claimed = zorvex::ClaimOrphanedRecoveries(folder);
    ASSERT_EQ(Paths(claimed), std::vector<wxString>{path});
    // Takes the slot's second file along, so the count falls from 4 to the 2 of the running
    // editor.
    claimed.front().Remove();
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_EQ(Listing(folder).size(), 2u);

    own.RemoveRecovery();
    EXPECT_FALSE(wxFileExists(own.RecoveryPath()));
    // Closing removes the slot's remaining file, which leaves the folder empty.
    own.Close();
    EXPECT_TRUE(Listing(folder).empty());
}

TEST(RecoverySlotTest, OrphansComeNewestFirstAndWhatGoneEditorsLeftBesideIsRemoved)
{
    TempDir dir;
    const wxString folder = dir.File("recovery");
    ASSERT_TRUE(wxMkdir(folder));
    const wxString older = folder + "/1-a.recovery";
    const wxString newer = folder + "/2-b.recovery";
    ASSERT_TRUE(WriteTextFile(older, "older"));
    ASSERT_TRUE(WriteTextFile(newer, "newer"));
    // Fixed times 100 seconds apart, since files written one right after the other could carry
    // nearly equal ones.
    SetModifiedSeconds(older, 1700000000);
    SetModifiedSeconds(newer, 1700000100);
    // A lock alone, and a write cut short, of editors that are gone.
    ASSERT_TRUE(WriteTextFile(folder + "/3-c.lock", ""));
    ASSERT_TRUE(WriteTextFile(folder + "/.4-d.recovery.0badf00d", "half"));
    // A running editor's write in progress stays.
    zorvex::RecoverySlot running;
    wxString problem;
    ASSERT_TRUE(running.Open(folder, problem)) << problem;
    const wxString name = running.RecoveryPath().AfterLast('/');
    // Has the same shape as the leftover above, a dot, the recovery file's name and a suffix; what
    // differs is that its editor still runs.
    const wxString writing = folder + "/." + name + ".12345678";
    ASSERT_TRUE(WriteTextFile(writing, "writing"));

    const std::vector<zorvex::OrphanedRecovery> orphans = zorvex::ClaimOrphanedRecoveries(folder);
    // Neither file has a lock beside it, and both are offered all the same.
    EXPECT_EQ(Paths(orphans), (std::vector<wxString>{newer, older}));
    EXPECT_FALSE(wxFileExists(folder + "/3-c.lock"));
    EXPECT_FALSE(wxFileExists(folder + "/.4-d.recovery.0badf00d"));
    EXPECT_TRUE(wxFileExists(writing));
}
