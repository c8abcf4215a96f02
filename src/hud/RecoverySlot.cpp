/*
 * Gives a running editor a recovery file name of its own and finds the recovery files whose
 * editors have ended. Both halves rest on one rule: whoever holds the flock on "ID.lock" owns
 * "ID.recovery". Open creates and locks a fresh ID, and Close deletes both files.
 * ClaimOrphanedRecoveries lists the folder, tries each lock through TakeLock and hands every one
 * it wins to an OrphanedRecovery, which keeps it until Remove, Release or destruction.
 */
#include "hud/RecoverySlot.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <wx/filename.h>

namespace
{
const char* const kRecoveryEnd = ".recovery";
const char* const kLockEnd = ".lock";

bool EndsWith(const std::string& text, const std::string& end)
{
    // The strict comparison refuses a name that is nothing but the ending, so a stem cut from a
    // match is never empty.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Exists(const wxString& path)
{
    struct stat info
    {
    };
    return lstat(path.utf8_string().c_str(), &info) == 0;
}

std::int64_t ModifiedNs(const wxString& path)
{
    struct stat info
    {
    };
    // A time of 0 sorts the file behind those with a later time.
    if (stat(path.utf8_string().c_str(), &info) != 0)
        return 0;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The lock at `path`, taken without waiting: its descriptor, or -1 when another process holds
// it, or it is missing and `create` is false, or it was removed while it was taken (whoever
// removed it dealt with its recovery file).
int TakeLock(const wxString& path, bool create)
{
    const std::string name = path.utf8_string();
    // O_CLOEXEC matters because a flock lasts while any copy of its descriptor is open: a child
    // program that inherited it would keep the lock held.
    const int fd = open(name.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    struct stat held
    {
    };
    struct stat now
    {
    };
    // The path may have been unlinked, or made anew, between open and flock. Comparing inode and
    // device shows whether the locked file is still the one others will find there.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &held) != 0 ||
        stat(name.c_str(), &now) != 0 || held.st_ino != now.st_ino || held.st_dev != now.st_dev)
    {
        close(fd);
        return -1;
    }
    return fd;
}

std::vector<std::string> Names(const wxString& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.utf8_string().c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir))
        names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}
} // namespace

namespace zorvex
{
RecoverySlot::~RecoverySlot()
{
    Close();
}

bool RecoverySlot::Open(const wxString& folder, wxString& problem)
{
    Close();
    if (!wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
    {
        problem = "the folder `" + folder + "' cannot be made";
        return false;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        // For process 4321 and random value 42 the ID is "4321-0000002a". The random part keeps a
        // reused process number from meeting an old file.
        const wxString id = wxString::Format("%ld-%08x", static_cast<long>(getpid()),
                                             static_cast<unsigned>(random()));
        const wxString path = folder + "/" + id + kLockEnd;
        const int fd =
            open(path.utf8_string().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // O_EXCL fails on a name already in use, and only that failure is worth another try.
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0)
        {
            // The reason is read before unlink and close, which may change errno.
            problem = wxString::FromUTF8(std::strerror(errno));
            if (fd >= 0)
            {
                unlink(path.utf8_string().c_str());
                close(fd);
            }
            return false;
        }
        lock = fd;
        lockPath = path;
        recoveryPath = folder + "/" + id + kRecoveryEnd;
        return true;
    }
    problem = "no free name was found in `" + folder + "'";
    return false;
}

void RecoverySlot::RemoveRecovery()
{
    if (!recoveryPath.empty())
        unlink(recoveryPath.utf8_string().c_str());
}

void RecoverySlot::Close()
{
    if (lock < 0)
        return;
    // Both files go while the lock is still held, since closing the descriptor first would let
    // another editor claim them halfway through.
    RemoveRecovery();
    unlink(lockPath.utf8_string().c_str());
    close(lock);
    lock = -1;
    lockPath.clear();
    recoveryPath.clear();
}

OrphanedRecovery::OrphanedRecovery(wxString recoveryFile, wxString lockFile, int lockDescriptor)
    : path(std::move(recoveryFile)), lockPath(std::move(lockFile)), lock(lockDescriptor)
{
}

OrphanedRecovery::~OrphanedRecovery()
{
    Release();
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
OrphanedRecovery::OrphanedRecovery(OrphanedRecovery&& other) noexcept
    : path(std::move(other.path)), lockPath(std::move(other.lockPath)),
      lock(std::exchange(other.lock, -1))
{
}

OrphanedRecovery& OrphanedRecovery::operator=(OrphanedRecovery&& other) noexcept
{
    if (this != &other)
    {
        // Lets go of the lock held so far, which would otherwise leak; its files stay on disk and
        // can be claimed again.
        Release();
        path = std::move(other.path);
        lockPath = std::move(other.lockPath);
        lock = std::exchange(other.lock, -1);
    }
    return *this;
}

void OrphanedRecovery::Remove()
{
    if (lock < 0)
        return;
    // The recovery file goes before its lock: whoever takes the lock next finds no file.
    unlink(path.utf8_string().c_str());
    unlink(lockPath.utf8_string().c_str());
    Release();
}

// Closing the descriptor drops the flock but deletes nothing. The -1 makes a second call, or a
// later Remove, do nothing.
void OrphanedRecovery::Release()
{
    if (lock >= 0)
        close(lock);
    lock = -1;
}

std::vector<OrphanedRecovery> ClaimOrphanedRecoveries(const wxString& folder)
{
    std::vector<std::pair<std::int64_t, OrphanedRecovery>> found;
    // The names are collected first because the loop creates and deletes files in the same folder.
    const std::vector<std::string> names = Names(folder);
    for (const std::string& name : names)
    {
        const wxString file = folder + "/" + wxString::FromUTF8(name);
        if (name[0] == '.')
        {
            // ".ID.recovery.XXXXXXXX", the temporary file of a write cut short, is its
            // editor's as long as the editor runs.
            const size_t end = name.rfind(std::string(kRecoveryEnd) + ".");
            // In ".4321-0000002a.recovery.1a2b3c4d" the ending is found at 14, so the ID is the 13
            // characters from 1. An end below 2 leaves no ID; "." and ".." have no such ending.
            if (end == std::string::npos || end < 2)
                continue;
            const wxString owner = folder + "/" + wxString::FromUTF8(name.substr(1, end - 1));
            const int fd = TakeLock(owner + kLockEnd, false);
            // TakeLock returns -1 for a held lock and for a missing one alike; only the missing
            // one means no editor is left.
            if (fd >= 0 || !Exists(owner + kLockEnd))
                unlink(file.utf8_string().c_str());
            // An flock conflicts with a second open of the same file even within one process, so
            // keeping this one would block the claim of the same ID later in the loop.
            if (fd >= 0)
                close(fd);
            continue;
        }
        const bool recovery = EndsWith(name, kRecoveryEnd);
        if (!recovery && !EndsWith(name, kLockEnd))
            continue;
        const std::string stem =
            name.substr(0, name.size() - std::strlen(recovery ? kRecoveryEnd : kLockEnd));
        const wxString base = folder + "/" + wxString::FromUTF8(stem);
        const wxString recoveryPath = base + kRecoveryEnd;
        if (!recovery && Exists(recoveryPath))
            continue; // seen with its recovery file
        const wxString lockPath = base + kLockEnd;
        // A recovery file that lost its lock file gets a new one, so that it too is claimed by one
        // editor at a time.
        const int fd = TakeLock(lockPath, recovery);
        if (fd < 0)
            continue;
        // Checked only once the lock is held, as the file may have been dealt with since the
        // folder was listed.
        if (!Exists(recoveryPath))
        {
            unlink(lockPath.utf8_string().c_str());
            close(fd);
            continue;
        }
        found.emplace_back(ModifiedNs(recoveryPath), OrphanedRecovery(recoveryPath, lockPath, fd));
    }
    // Newest first; equal times keep the order in which the folder listed them.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<OrphanedRecovery> orphans;
    for (auto& entry : found)
        orphans.push_back(std::move(entry.second));
    return orphans;
}
} // namespace zorvex
