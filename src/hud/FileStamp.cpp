/*
 * Reads a path's existence, size and modification time with one stat call.
 */
#include "hud/FileStamp.h"

#include <sys/stat.h>

namespace zorvex
{
FileStamp FileStamp::Of(const wxString& path)
{
    FileStamp stamp;
    struct stat info
    {
    };
    if (path.empty() || stat(path.fn_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    // Joins both parts into nanoseconds: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                       static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}
} // namespace zorvex
