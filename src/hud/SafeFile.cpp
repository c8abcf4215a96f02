#include "hud/SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
// The file a save really replaces: the end of a chain of symbolic links, so that the link
// stays a link. A path that does not resolve (a new file) is used as given.
wxString ResolveTarget(const wxString& target)
{
    char resolved[PATH_MAX];
    if (realpath(target.utf8_string().c_str(), resolved))
        return wxString::FromUTF8(resolved);
    return target;
}

wxString DirectoryOf(const wxString& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == wxString::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

wxString NameOf(const wxString& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == wxString::npos ? path : path.substr(slash + 1);
}

// Creates a new, empty, hidden file next to `target` and returns its path, or an empty string.
// A new file gets the mode the umask allows for an ordinary file; a replacement gets the mode
// of the file it replaces.
wxString CreateTempFile(const wxString& target)
{
    struct stat targetStat;
    const bool targetExists = stat(target.utf8_string().c_str(), &targetStat) == 0;
    const wxString stem = DirectoryOf(target) + "/." + NameOf(target) + ".";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const wxString path = stem + wxString::Format("%08x", static_cast<unsigned>(random()));
        const int fd =
            open(path.utf8_string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return wxString();
        }
        const bool ok = !targetExists || fchmod(fd, targetStat.st_mode & 07777) == 0;
        close(fd);
        if (ok)
            return path;
        unlink(path.utf8_string().c_str());
        return wxString();
    }
    return wxString();
}

bool SyncFile(const wxString& path, int flags)
{
    const int fd = open(path.utf8_string().c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

bool ReadBytes(const wxString& path, std::string& bytes)
{
    const int fd = open(path.utf8_string().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char chunk[65536];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            bytes.append(chunk, static_cast<size_t>(got));
    const int error = errno;
    close(fd);
    errno = error;
    return got == 0;
}

// Bytes a file may grow by on the file system of `path`, or -1 when that is unknown.
long long FreeBytes(const wxString& path)
{
    struct statvfs fs;
    if (statvfs(path.utf8_string().c_str(), &fs) != 0)
        return -1;
    return static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
}

// Writes `file` in place, guarded by a backup of its bytes and a check of the free space;
// a failed write puts the old bytes back.
bool WriteInPlace(const wxString& file, const std::function<bool(const wxString&)>& write,
                  zorvex::InPlaceWrite& inPlace)
{
    std::string old;
    if (!ReadBytes(file, old))
    {
        wxLogSysError("Cannot read `%s' to keep a backup of it", file);
        return false;
    }
    const wxString backup = inPlace.backupFolder + "/" + NameOf(file);
    wxString problem;
    // The backup is written directly: its name may be too long for a temporary one, and a
    // failure here stops the save before the file is touched.
    if (!wxFileName::Mkdir(inPlace.backupFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
        !zorvex::WriteFileBytes(backup, old, problem, true))
    {
        wxLogError("%s", "Cannot keep a backup of `" + file + "' in `" + inPlace.backupFolder +
                             "', so it was not written.");
        return false;
    }
    inPlace.backupPath = backup;
    // Writing in place first frees the old content's blocks.
    const long long free = FreeBytes(file);
    if (free >= 0 && static_cast<unsigned long long>(free) + old.size() < inPlace.newSize)
    {
        wxLogError("%s", wxString::Format("Not enough free space to write `%s': it needs %zu "
                                          "bytes, %lld are free. It was left as it was.",
                                          file, inPlace.newSize, free));
        return false;
    }
    inPlace.happened = true;
    if (write(file) && SyncFile(file, O_RDONLY))
        return true;
    if (!zorvex::WriteFileBytes(file, old, problem, true))
        wxLogError("%s", "Cannot put the previous content back into `" + file + "' (" + problem +
                             "); it is kept in `" + backup + "'.");
    return false;
}
} // namespace

namespace zorvex
{
bool WriteFileBytes(const wxString& path, const std::string& bytes, wxString& problem, bool sync)
{
    const int fd = open(path.utf8_string().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        problem = strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
        {
            problem = strerror(wrote < 0 ? errno : EIO);
            close(fd);
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    const bool synced = !sync || fsync(fd) == 0;
    const int syncError = errno;
    if (close(fd) != 0 || !synced)
    {
        problem = strerror(synced ? errno : syncError);
        return false;
    }
    problem.clear();
    return true;
}

bool ReplaceFileSafely(const wxString& target,
                       const std::function<bool(const wxString& tempPath)>& write,
                       InPlaceWrite* inPlace)
{
    const wxString file = ResolveTarget(target);
    // A device or a pipe is written to; renaming a file over it would replace it.
    struct stat st;
    if (stat(file.utf8_string().c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return write(file);
    const wxString temp = CreateTempFile(file);
    if (inPlace)
    {
        inPlace->happened = false;
        inPlace->backupPath.clear();
    }
    if (temp.empty() && inPlace && access(file.utf8_string().c_str(), W_OK) == 0)
        return WriteInPlace(file, write, *inPlace);
    if (temp.empty())
    {
        wxLogSysError("Cannot create a temporary file next to `%s'", file);
        return false;
    }
    const auto discard = [&temp]() { unlink(temp.utf8_string().c_str()); };
    if (!write(temp))
    {
        discard();
        return false;
    }
    if (!SyncFile(temp, O_RDONLY))
    {
        wxLogSysError("Cannot flush `%s' to disk", temp);
        discard();
        return false;
    }
    if (rename(temp.utf8_string().c_str(), file.utf8_string().c_str()) != 0)
    {
        wxLogSysError("Cannot replace `%s'", file);
        discard();
        return false;
    }
    // The rename itself reaches the disk with the directory; a failure here loses nothing.
    SyncFile(DirectoryOf(file), O_RDONLY | O_DIRECTORY);
    return true;
}
} // namespace zorvex
