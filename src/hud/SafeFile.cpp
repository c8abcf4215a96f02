#include "hud/SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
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
} // namespace

namespace zorvex
{
bool ReplaceFileSafely(const wxString& target,
                       const std::function<bool(const wxString& tempPath)>& write,
                       bool* wroteInPlace)
{
    const wxString file = ResolveTarget(target);
    // A device or a pipe is written to; renaming a file over it would replace it.
    struct stat st;
    if (stat(file.utf8_string().c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return write(file);
    const wxString temp = CreateTempFile(file);
    if (wroteInPlace)
        *wroteInPlace = false;
    if (temp.empty() && wroteInPlace && access(file.utf8_string().c_str(), W_OK) == 0)
    {
        *wroteInPlace = true;
        return write(file) && SyncFile(file, O_RDONLY);
    }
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
