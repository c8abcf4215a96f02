#pragma once

#include <cstdint>
#include <wx/string.h>

namespace zorvex
{
// What tells one state of a file on disk from another without reading it: whether it exists,
// its size and its modification time to the nanosecond. A program that rewrites a file
// changes at least one of them.
struct FileStamp
{
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;

    // The state of `path` now; a link is followed. A path that cannot be examined counts as
    // missing.
    static FileStamp Of(const wxString& path);

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
} // namespace zorvex
