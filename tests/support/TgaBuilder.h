#pragma once

#include <cstdint>
#include <vector>

// Builds TGA files in memory for tests.
namespace tgatest
{
using Bytes = std::vector<uint8_t>;

struct Header
{
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    uint8_t imageType = 2;
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntrySize = 0;
    int16_t xOrigin = 0;
    int16_t yOrigin = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint8_t bitsPerPixel = 24;
    uint8_t descriptor = 0;
};

// An uncompressed true-colour picture's header.
Header Picture(int width, int height, int bits, uint8_t descriptor = 0);

// The header, `idLength` bytes of image id, a 768-byte colour map when the header has one,
// then `data` as it is.
Bytes MakeTga(const Header& header, const Bytes& data);

// An uncompressed picture whose stored pixels (blue, green, red[, alpha]) are
// `pixel(x, storedRow)`, cut to bits / 8 bytes.
template <typename PixelOf>
Bytes MakeTga(int width, int height, int bits, uint8_t descriptor, PixelOf pixel)
{
    Bytes data;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
        {
            const Bytes p = pixel(x, row);
            data.insert(data.end(), p.begin(), p.begin() + bits / 8);
        }
    return MakeTga(Picture(width, height, bits, descriptor), data);
}
} // namespace tgatest
