#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

// Builds small ZIP archives byte by byte (members stored, not compressed), so that tests can
// make exactly the archive they need, broken ones included.
struct ZipMemberSpec
{
    std::string name; // stored as given; a trailing "/" makes a directory entry
    std::string data;
    // Uncompressed size written into the headers instead of the real one (a lying archive).
    int64_t claimedSize = -1;
};

std::string BuildZip(const std::vector<ZipMemberSpec>& members);
// Writes BuildZip(members) to `path`, creating missing directories; false on failure.
bool WriteZip(const wxString& path, const std::vector<ZipMemberSpec>& members);
