#include "FuzzSetup.h"
#include "render/ImageFile.h"

#include <cstddef>
#include <cstdint>

// Any bytes go through the header reading that decides whether a picture may be decoded: it
// must never read past the bytes, and what it reports must be self-consistent.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureHeader header;
    if (ReadPictureHeader(data, size, header) && header.format != PictureFormat::Gif &&
        header.pixels != static_cast<uint64_t>(header.width) * header.height)
        __builtin_trap();
    return 0;
}
