// Feeds arbitrary bytes to the ZIP central directory reader and the listing order built on
// it: neither may crash, read out of bounds or allocate beyond the directory limit.
#include "FuzzSetup.h"
#include "gamedata/ZipDirectory.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryZipSource source(data, size);
    std::vector<ZipEntryName> entries;
    ReadZipDirectory(source, entries);
    const std::vector<ListedDirectory> dirs = OrderForListing(entries);
    for (size_t i = 0; i < dirs.size(); ++i)
        DirectoryLabel(dirs, i, 16);
    return 0;
}
