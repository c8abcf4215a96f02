/*
 * Runs zorvex::ReplaceFileSafely on real files in temporary folders. A test passes a writer
 * callback, which gets the path to fill and returns whether that worked, and then checks the
 * bytes, mode or type of what is on disk. The first tests take the route through a temporary file
 * beside the target. The later ones use a name too long for that, so the target itself is written,
 * and an InPlaceWrite carries the backup folder and the new size in and the outcome out.
 */
#include "hud/SafeFile.h"

#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filefn.h>

namespace
{
// Gives the permission bits with set-uid, set-gid and sticky but without the file type. A failed
// stat gives 0, which matches neither 0640 nor 0644, so a missing file fails the comparison.
mode_t ModeOf(const wxString& path)
{
    struct stat st;
    if (stat(path.utf8_string().c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Every name in `dir`, hidden ones included.
std::vector<wxString> Listing(const wxString& dir)
{
    std::vector<wxString> names;
    wxDir d(dir);
    wxString name;
    // Only files are asked for, so subfolders do not show up.
    for (bool more = d.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = d.GetNext(&name))
        names.push_back(name);
    // A directory hands out its names in no fixed order, so they are sorted before being compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(SafeFile, ReplacesTheTargetKeepingItsPermissions)
{
    TempDir dir;
    const wxString target = dir.File("hud.cfg");
    ASSERT_TRUE(WriteTextFile(target, "old"));
    // Under a umask of 022 a new file would get 0644, so finding 0640 afterwards shows that the
    // mode was carried over from the old file.
    ASSERT_EQ(chmod(target.utf8_string().c_str(), 0640), 0);
    wxString written;
    EXPECT_TRUE(zorvex::ReplaceFileSafely(target,
                                          [&](const wxString& temp)
                                          {
                                              written = temp;
                                              return WriteTextFile(temp, "new");
                                          }));
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_TRUE(written.StartsWith(dir.Path() + "/"));
    // The target is the only name left, so the temporary file is gone after a success too.
    EXPECT_EQ(Listing(dir.Path()), std::vector<wxString>{"hud.cfg"});
}

TEST(SafeFile, CreatesANewFileWithTheUmaskMode)
{
    TempDir dir;
    const wxString target = dir.File("new.cfg");
    // The umask belongs to the whole process. Setting it here makes the expected mode independent
    // of the shell that runs the tests: 0666 without 022 is 0644.
    const mode_t mask = umask(022);
    EXPECT_TRUE(zorvex::ReplaceFileSafely(target, [](const wxString& temp)
                                          { return WriteTextFile(temp, "x"); }));
    // Put back at once, with no ASSERT in between that could return early and leave the changed
    // umask to later tests.
    umask(mask);
    EXPECT_EQ(ReadFileBytes(target), "x");
    EXPECT_EQ(ModeOf(target), 0644u);
}

TEST(SafeFile, AnInterruptedWriteLeavesTheOldFileWholeAndNoLeftovers)
{
    TempDir dir;
    const wxString target = dir.File("hud.cfg");
    ASSERT_TRUE(WriteTextFile(target, "the previous HUD\n"));
    EXPECT_FALSE(zorvex::ReplaceFileSafely(target,
                                           [](const wxString& temp)
                                           {
                                               // The temporary file really holds partial text here;
                                               // the false returned next is what tells the caller
                                               // not to use it.
                                               WriteTextFile(temp, "half of the n");
                                               return false;
                                           }));
    EXPECT_EQ(ReadFileBytes(target), "the previous HUD\n");
    EXPECT_EQ(Listing(dir.Path()), std::vector<wxString>{"hud.cfg"});
}

TEST(SafeFile, ASymbolicLinkStaysALinkToTheNewContent)
{
    TempDir dir;
    const wxString real = dir.File("real.cfg");
    const wxString link = dir.File("link.cfg");
    ASSERT_TRUE(WriteTextFile(real, "old"));
    // A relative link target is resolved from the folder of the link, not from the working
    // directory.
    ASSERT_EQ(symlink("real.cfg", link.utf8_string().c_str()), 0);
    EXPECT_TRUE(zorvex::ReplaceFileSafely(link, [](const wxString& temp)
                                          { return WriteTextFile(temp, "new"); }));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report a regular file.
    ASSERT_EQ(lstat(link.utf8_string().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(real), "new");
}

TEST(SafeFile, AnUnwritablePlaceFailsWithAMessageAndWithoutCallingTheWriter)
{
    TempDir dir;
    // A plain file used as a folder makes creation fail even for root, whom permission bits would
    // not stop.
    const wxString notADir = dir.File("plain");
    ASSERT_TRUE(WriteTextFile(notADir, ""));
    LogCapture log;
    bool called = false;
    EXPECT_FALSE(zorvex::ReplaceFileSafely(notADir + "/hud.cfg",
                                           [&](const wxString&)
                                           {
                                               // The writer would report success, so the false
                                               // result can only come from the step before it.
                                               called = true;
                                               return true;
                                           }));
    EXPECT_FALSE(called);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].StartsWith("Cannot create a temporary file next to `" + notADir +
                                           "/hud.cfg'"));
}

// A device is written to, never replaced by a file.
TEST(SafeFile, WritesADeviceInsteadOfReplacingIt)
{
    // fputs only fills a buffer, so a full device may show its error first at fclose; both results
    // count. fclose stands first in the condition so that the file is closed even when fputs
    // failed.
    const auto write = [](const wxString& path)
    {
        FILE* file = fopen(path.utf8_string().c_str(), "wb");
        if (!file)
            return false;
        const bool written = fputs("text\n", file) >= 0;
        return fclose(file) == 0 && written;
    };
    EXPECT_TRUE(zorvex::ReplaceFileSafely("/dev/null", write));
    // /dev/full opens normally but refuses writes with "no space left", so the writer's failure
    // has to come through as the result.
    EXPECT_FALSE(zorvex::ReplaceFileSafely("/dev/full", write));
    for (const char* device : {"/dev/null", "/dev/full"})
    {
        struct stat st;
        // A user who may change /dev, such as root, could really replace these nodes, so their
        // type is checked afterwards.
        ASSERT_EQ(stat(device, &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << device;
    }
}

namespace
{
// A file whose name leaves no room for the temporary name beside it: it is written in place.
wxString InPlaceTarget(const wxString& dir)
{
    // 250 + 4 = 254 characters fit the usual limit of 255 bytes for a name, but a temporary name
    // with two more would not.
    return dir + "/" + wxString(250, 'h') + ".cfg";
}

const auto kWriteNew = [](const wxString& path) { return WriteTextFile(path, "the new HUD\n"); };
} // namespace

// Written in place, the old bytes are kept in the backup folder first, and a failed write puts
// them back.
TEST(SafeFile, InPlaceKeepsABackupAndPutsTheOldBytesBackOnFailure)
{
    TempDir dir;
    TempDir data;
    const wxString target = InPlaceTarget(dir.Path());
    const wxString backup = data.File("backups/") + target.AfterLast('/');
    ASSERT_TRUE(WriteTextFile(target, "the old HUD\n"));
    zorvex::InPlaceWrite inPlace;
    // Nothing in the test creates this folder, so the call has to.
    inPlace.backupFolder = data.File("backups");
    // The length of "the new HUD\n", which kWriteNew writes.
    inPlace.newSize = 12;
    EXPECT_TRUE(zorvex::ReplaceFileSafely(target, kWriteNew, &inPlace));
    EXPECT_TRUE(inPlace.happened);
    EXPECT_EQ(inPlace.backupPath, backup);
    EXPECT_EQ(ReadFileBytes(target), "the new HUD\n");
    EXPECT_EQ(ReadFileBytes(backup), "the old HUD\n");

    // The same InPlaceWrite is used again. The old bytes are now those of the first write, so they
    // are what goes to the backup and comes back after the failure.
    EXPECT_FALSE(zorvex::ReplaceFileSafely(
        target,
        [](const wxString& path)
        {
            WriteTextFile(path, "half of the n");
            return false;
        },
        &inPlace));
    EXPECT_EQ(ReadFileBytes(target), "the new HUD\n");
    // The backup holds the bytes from before the latest write; the copy made by the first call is
    // overwritten.
    EXPECT_EQ(ReadFileBytes(backup), "the new HUD\n");
}

TEST(SafeFile, InPlaceWritesNothingWithoutABackup)
{
    TempDir dir;
    const wxString target = InPlaceTarget(dir.Path());
    ASSERT_TRUE(WriteTextFile(target, "the old HUD\n"));
    const wxString notADir = dir.File("plain");
    ASSERT_TRUE(WriteTextFile(notADir, ""));
    LogCapture log;
    zorvex::InPlaceWrite inPlace;
    // A plain file stands where the folder should be, so no backup can be stored in it.
    inPlace.backupFolder = notADir;
    inPlace.newSize = 12;
    EXPECT_FALSE(zorvex::ReplaceFileSafely(target, kWriteNew, &inPlace));
    EXPECT_FALSE(inPlace.happened);
    EXPECT_EQ(ReadFileBytes(target), "the old HUD\n");
    // back() on an empty vector is undefined, hence the ASSERT. Other errors may come before the
    // one compared.
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().back(), "Cannot keep a backup of `" + target + "' in `" + notADir +
                                       "', so it was not written.");
}

// On a small file system that the new text would not fit, the file stays as it was.
TEST(SafeFile, InPlaceWritesNothingThatDoesNotFit)
{
    TempDir dir;
    TempDir data;
    const std::string mountPoint = dir.Path().utf8_string();
    if (system(("mount -t tmpfs -o size=64k tmpfs '" + mountPoint + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Locals are destroyed in reverse order, so this unmounts before `dir` removes its folder,
    // also when an ASSERT returns early. The reference stays valid because mountPoint is declared
    // first.
    struct Unmount
    {
        const std::string& at;
        ~Unmount() { EXPECT_EQ(system(("umount '" + at + "'").c_str()), 0); }
    } unmount{mountPoint};
    const wxString target = InPlaceTarget(dir.Path());
    // Created after the mount, so that the file lies on the small file system.
    ASSERT_TRUE(WriteTextFile(target, "the old HUD\n"));
    LogCapture log;
    zorvex::InPlaceWrite inPlace;
    // The backup goes to a folder outside the small file system, so lack of room there is not what
    // stops the write.
    inPlace.backupFolder = data.Path();
    // 1048576 bytes are announced against 65536 available. The writer would write only 12, so the
    // refusal has to come from the announced size, before the writer runs.
    inPlace.newSize = 1024 * 1024;
    bool called = false;
    EXPECT_FALSE(zorvex::ReplaceFileSafely(
        target,
        [&](const wxString& path)
        {
            called = true;
            return kWriteNew(path);
        },
        &inPlace));
    EXPECT_FALSE(called);
    EXPECT_EQ(ReadFileBytes(target), "the old HUD\n");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].StartsWith("Not enough free space to write `" + target +
                                           "': it needs 1048576 bytes"))
        << log.Errors()[0];
}
