#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/string.h>

// Listing of a ZIP archive from its central directory, without reading any member. The
// names are those under which the toolkit's virtual file system opens the members, so a
// listed name can always be read back through "archive#zip:name".

// One entry of the central directory, named as the toolkit's ZIP reader names it: a trailing
// "/" marks a directory and is removed, leading "/" and "./" are removed.
struct ZipEntryName
{
    wxString name;
    bool isDir = false;
};

// Bytes addressed by position: an archive on disk or in memory.
class ZipSource
{
public:
    virtual ~ZipSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads exactly `count` bytes at `offset`; false when they are not all there.
    virtual bool ReadAt(uint64_t offset, void* out, size_t count) = 0;
};

class MemoryZipSource : public ZipSource
{
public:
    MemoryZipSource(const void* data, size_t size)
        : bytes(static_cast<const unsigned char*>(data)), length(size)
    {
    }
    uint64_t Size() const override { return length; }
    bool ReadAt(uint64_t offset, void* out, size_t count) override;

private:
    const unsigned char* bytes;
    size_t length;
};

enum class ZipDirectoryResult
{
    Ok,
    NotZip,     // no end record: not an archive at all
    Damaged,    // an end record, but the directory is out of bounds, too large or cut short
    Unreadable, // the file could not be opened or read
};

// The central directory may take at most this many bytes (about 800,000 entries); a larger
// claim is treated as damage instead of being allocated.
inline constexpr uint64_t kMaxZipDirectorySize = 64u * 1024 * 1024;

// Whether "archive#zip:" + `name` opens exactly the member stored under `name`. The file
// system splits a location at ":" and "#", turns "\\" into "/", drops a leading "/" and
// resolves "." and ".." components, so names with any of these reach another member or none.
bool IsAddressableMember(const wxString& name);

// Appends the entries of the central directory to `entries` in stored order, leaving out
// those whose name is not addressable. After damage, the entries read before it are kept.
ZipDirectoryResult ReadZipDirectory(ZipSource& source, std::vector<ZipEntryName>& entries);
ZipDirectoryResult ReadZipDirectory(const wxString& path, std::vector<ZipEntryName>& entries);

// One directory of an archive with its files (full member paths), for the cache listing.
// Directories are kept by name and parent rather than by full path, so that an archive of
// deeply nested paths cannot make the listing grow with the square of its size.
struct ListedDirectory
{
    size_t parent = 0; // position of the parent in the listing; the root is its own parent
    wxString name;     // last path component; empty for the root
    std::vector<wxString> files;
};

// The directories in the order a recursive listing of the archive visits them: the root
// first, then depth first each subdirectory in the order in which the archive first names
// something inside it. Each directory holds its files in stored order. Directories that are
// only implied by member paths are listed as well.
std::vector<ListedDirectory> OrderForListing(std::vector<ZipEntryName> entries);

// The path of directory `index` of a listing, "/" for the root; a path longer than
// `maxLength` characters is shown by its end after "...".
wxString DirectoryLabel(const std::vector<ListedDirectory>& dirs, size_t index,
                        size_t maxLength = 80);
