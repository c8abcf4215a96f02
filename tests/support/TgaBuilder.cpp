/*
 * Writes a TGA header field by field, 18 bytes in all, followed by the optional parts and the
 * pixel data. Writing single fields keeps struct padding and the machine's byte order out of the
 * result.
 */
#include "support/TgaBuilder.h"

namespace tgatest
{
namespace
{
void PutU16(Bytes& bytes, int value)
{
    // Low byte first: 300 (0x012C) becomes 2C 01. A negative value keeps its two's complement
    // bits, so -1 becomes FF FF.
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
} // namespace

Header Picture(int width, int height, int bits, uint8_t descriptor)
{
    Header h;
    h.width = static_cast<int16_t>(width);
    h.height = static_cast<int16_t>(height);
    h.bitsPerPixel = static_cast<uint8_t>(bits);
    h.descriptor = descriptor;
    return h;
}

Bytes MakeTga(const Header& h, const Bytes& data)
{
    Bytes bytes{h.idLength, h.colourMapType, h.imageType};
    PutU16(bytes, h.mapFirst);
    PutU16(bytes, h.mapLength);
    bytes.push_back(h.mapEntrySize);
    PutU16(bytes, h.xOrigin);
    PutU16(bytes, h.yOrigin);
    PutU16(bytes, h.width);
    PutU16(bytes, h.height);
    bytes.push_back(h.bitsPerPixel);
    bytes.push_back(h.descriptor);
    bytes.insert(bytes.end(), h.idLength, 0xEE);
    // The map's size is fixed; `mapLength` and `mapEntrySize` do not affect it.
    if (h.colourMapType == 1)
        bytes.insert(bytes.end(), 768, 0xCC);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}
} // namespace tgatest
