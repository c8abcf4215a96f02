/*
 * Decodes a TGA file from memory into rows that run from top to bottom and left to right. ReadTga
 * parses the header, refuses what IsSupported rejects, and checks the data length before it
 * allocates. It then copies or unpacks the pixels into a local vector, and fixes channel order,
 * row order and column order in place. The helpers rely on those early checks: whole bytes per
 * pixel, at least one row and column, and sides small enough that the size products cannot
 * overflow.
 */
#include "render/TgaReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
constexpr size_t kHeaderSize = 18;
// A colour map that may accompany a true-colour picture: 256 entries of 24 bits, skipped.
constexpr size_t kColourMapBytes = 256 * 3;

constexpr int kTypeTrueColour = 2;
constexpr int kTypeTrueColourRle = 10;

// Bits of the last header byte. With the top-to-bottom bit clear the bottom row is stored first; a
// picture with either interleave bit set is refused.
constexpr uint8_t kDescriptorRightToLeft = 0x10;
constexpr uint8_t kDescriptorTopToBottom = 0x20;
constexpr uint8_t kDescriptorInterleave = 0xC0;

// A parsed copy, not an image of the file's bytes: some members are wider than their fields and
// the origin is left out, so ParseHeader fills it field by field.
struct TgaHeader
{
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    int imageType = 0;
    uint16_t colourMapFirst = 0;
    uint16_t colourMapLength = 0;
    uint8_t colourMapEntrySize = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t descriptor = 0;
};

uint16_t ReadU16(const uint8_t* bytes)
{
    // The low byte comes first whatever the machine's own byte order: 0x00 0x02 gives 512.
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

TgaHeader ParseHeader(const uint8_t* bytes)
{
    TgaHeader header;
    header.idLength = bytes[0];
    header.colourMapType = bytes[1];
    header.imageType = static_cast<int8_t>(bytes[2]);
    header.colourMapFirst = ReadU16(bytes + 3);
    header.colourMapLength = ReadU16(bytes + 5);
    header.colourMapEntrySize = bytes[7];
    // The origin (bytes 8 to 11) is where the picture would sit on a screen; it does not
    // change the picture's size or layout.
    header.width = static_cast<int16_t>(ReadU16(bytes + 12));
    // Read as signed, so a stored 40000 becomes -25536 and fails the test for positive sides in
    // IsSupported.
    header.height = static_cast<int16_t>(ReadU16(bytes + 14));
    header.bitsPerPixel = bytes[16];
    header.descriptor = bytes[17];
    return header;
}

// Everything that can be decided from the header alone, before any allocation.
bool IsSupported(const TgaHeader& header)
{
    if (header.colourMapType > 1)
        return false;
    // ReadTga skips a fixed 768 bytes for a colour map, so a map of another shape would put the
    // start of the pixels in the wrong place.
    if (header.colourMapType == 1 && (header.colourMapFirst != 0 || header.colourMapLength != 256 ||
                                      header.colourMapEntrySize != 24))
        return false;
    if (header.imageType != kTypeTrueColour && header.imageType != kTypeTrueColourRle)
        return false;
    // At the limit a 32-bit picture takes 8192 * 8192 * 4 = 268,435,456 bytes, which still fits a
    // 32-bit size.
    if (header.width <= 0 || header.height <= 0 || header.width > kMaxTgaSide ||
        header.height > kMaxTgaSide)
        return false;
    switch (header.bitsPerPixel)
    {
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    return (header.descriptor & kDescriptorInterleave) == 0;
}

// Run-length packets: a header byte with the top bit set repeats the following pixel
// (header & 0x7F) + 1 times, otherwise (header + 1) stored pixels follow. A packet that
// reaches past the picture is cut at its end; input that ends before the picture is full
// fails.
bool DecodeRunLength(uint8_t* out, size_t size, size_t pixelBytes, const uint8_t* in, size_t inSize)
{
    size_t written = 0;
    size_t read = 0;
    // `size` and `written` are both multiples of `pixelBytes`, so at least one whole pixel is left
    // here and each packet makes progress.
    while (written < size)
    {
        if (read >= inSize)
            return false;
        const uint8_t packet = in[read++];
        // 0x83 asks for (0x83 & 0x7F) + 1 = 4 copies of one pixel; with room for only 3 left,
        // `count` is 3.
        const size_t count = std::min<size_t>((packet & 0x7F) + 1, (size - written) / pixelBytes);
        if (packet & 0x80)
        {
            // `read` never passes `inSize`, so the subtraction cannot wrap. Comparing with what is
            // left also avoids an overflowing sum.
            if (inSize - read < pixelBytes)
                return false;
            for (size_t i = 0; i < count; ++i, written += pixelBytes)
                std::memcpy(out + written, in + read, pixelBytes);
            read += pixelBytes;
        }
        else
        {
            const size_t bytes = count * pixelBytes;
            // Measured after the cut, so stored pixels beyond the picture's end may be missing
            // from the input.
            if (inSize - read < bytes)
                return false;
            std::memcpy(out + written, in + read, bytes);
            read += bytes;
            written += bytes;
        }
    }
    return true;
}

// The most pixels `inSize` bytes of run-length data can produce: every packet takes at least
// a header and one pixel and yields at most 128 pixels.
size_t MaxRunLengthPixels(size_t inSize, size_t pixelBytes)
{
    // 12 bytes of 24-bit data hold at most 12 / 4 = 3 packets, so at most 384 pixels. The
    // remainder dropped by the division is too short for another packet.
    return inSize / (1 + pixelBytes) * 128;
}

// Turns the file's blue, green, red into red, green, blue and leaves a fourth byte, alpha, in
// place. It needs at least 3 bytes per pixel, which the caller checks.
void SwapRedBlue(std::vector<uint8_t>& pixels, size_t pixelBytes)
{
    for (size_t i = 0; i + pixelBytes <= pixels.size(); i += pixelBytes)
        std::swap(pixels[i], pixels[i + 2]);
}

void ReverseRows(std::vector<uint8_t>& pixels, size_t rowBytes, size_t rows)
{
    // `rows` must not be 0, or `rows - 1` would wrap. With an odd number of rows the middle one
    // stays where it is.
    for (size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
}

void MirrorRows(std::vector<uint8_t>& pixels, size_t pixelBytes, size_t columns, size_t rows)
{
    for (size_t row = 0; row < rows; ++row)
    {
        uint8_t* line = pixels.data() + row * columns * pixelBytes;
        // Whole pixels trade places, so the channel order inside each one is kept.
        for (size_t left = 0, right = columns - 1; left < right; ++left, --right)
            std::swap_ranges(line + left * pixelBytes, line + (left + 1) * pixelBytes,
                             line + right * pixelBytes);
    }
}
} // namespace

bool ReadTga(TgaImage& image, const uint8_t* buffer, size_t bufferSize)
{
    if (buffer == nullptr || bufferSize < kHeaderSize)
        return false;
    const TgaHeader header = ParseHeader(buffer);
    if (!IsSupported(header))
        return false;

    const size_t pixelBytes = header.bitsPerPixel / 8u;
    const size_t columns = static_cast<size_t>(header.width);
    const size_t rows = static_cast<size_t>(header.height);
    const size_t pixelCount = columns * rows;
    const size_t size = pixelBytes * pixelCount;
    // The pixels follow the header, the ID field and the colour map: an ID of 10 bytes with a map
    // puts them at 18 + 10 + 768 = 796.
    const size_t offset =
        kHeaderSize + header.idLength + (header.colourMapType == 1 ? kColourMapBytes : 0);
    // This has to come before the subtraction, which is unsigned and would wrap to a huge length.
    if (offset > bufferSize)
        return false;
    const size_t available = bufferSize - offset;
    // Keeps a short file from causing a large allocation. Uncompressed data must be there in full,
    // and extra bytes after it are ignored. For run-length data this is only an upper bound;
    // DecodeRunLength still checks every packet.
    if (header.imageType == kTypeTrueColour
            ? size > available
            : pixelCount > MaxRunLengthPixels(available, pixelBytes))
        return false;

    std::vector<uint8_t> pixels(size);
    if (header.imageType == kTypeTrueColour)
        std::memcpy(pixels.data(), buffer + offset, size);
    else if (!DecodeRunLength(pixels.data(), size, pixelBytes, buffer + offset, available))
        return false;

    if (pixelBytes >= 3)
        SwapRedBlue(pixels, pixelBytes);
    if ((header.descriptor & kDescriptorTopToBottom) == 0)
        ReverseRows(pixels, columns * pixelBytes, rows);
    if (header.descriptor & kDescriptorRightToLeft)
        MirrorRows(pixels, pixelBytes, columns, rows);

    // The first write to `image`, placed after the last failure return.
    image.pixels = std::move(pixels);
    image.bitsPerPixel = header.bitsPerPixel;
    image.width = header.width;
    image.height = header.height;
    image.size = size;
    return true;
}
