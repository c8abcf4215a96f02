/*
 * Resamples tightly packed pixel buffers for use as textures. FitTgaForTexture takes a decoded TGA
 * picture, lets power-of-two sides through untouched and sends other sizes through
 * ScaleToPowerOfTwo, whose target sides come from PowerOfTwoFloor. HalvedForMipmap derives one
 * mipmap level from the level above, so a chain comes from feeding each result back in. The
 * functions share no state and expect positive sides.
 */
#include "render/TexturePixels.h"

#include "render/TgaReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool IsPowerOfTwo(int side)
{
    // A power of two has a single bit set, so subtracting 1 clears it: 8 & 7 is 0, while 6 & 5 is
    // 4. Zero would pass that test, hence the first condition.
    return side > 0 && (side & (side - 1)) == 0;
}

int PowerOfTwoFloor(int side)
{
    // Halving the side instead of doubling `power` in the test avoids overflow near the largest
    // int. For 640 the limit is 320: 256 is still doubled to 512, and 512 stops the loop. Sides of
    // zero or less give 1.
    int power = 1;
    while (side / 2 >= power)
        power *= 2;
    return power;
}

PixelBuffer HalvedForMipmap(const PixelBuffer& level)
{
    PixelBuffer half;
    // A side of 1 stays 1 while the other keeps shrinking, so 4 x 1 becomes 2 x 1.
    half.width = std::max(1, level.width / 2);
    half.height = std::max(1, level.height / 2);
    half.channels = level.channels;
    const int channels = level.channels;
    half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) *
                       static_cast<size_t>(channels));
    const bool alpha = channels == 4;
    const auto at = [&](int x, int y)
    {
        return level.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(level.width) +
                                      static_cast<size_t>(x)) *
                                         static_cast<size_t>(channels);
    };
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
        {
            uint32_t sums[4] = {0, 0, 0, 0};
            uint32_t weighted[3] = {0, 0, 0};
            uint32_t count = 0;
            // The edge tests matter when a side is 1: the block then holds one or two pixels. It
            // always holds at least one, so `count` is never zero.
            for (int dy = 0; dy < 2 && y * 2 + dy < level.height; ++dy)
                for (int dx = 0; dx < 2 && x * 2 + dx < level.width; ++dx)
                {
                    const uint8_t* pixel = at(x * 2 + dx, y * 2 + dy);
                    for (int c = 0; c < channels; ++c)
                        sums[c] += pixel[c];
                    if (alpha)
                        for (int c = 0; c < 3; ++c)
                            weighted[c] += uint32_t{pixel[c]} * pixel[3];
                    ++count;
                }
            uint8_t* out =
                half.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(half.width) +
                                      static_cast<size_t>(x)) *
                                         static_cast<size_t>(channels);
            for (int c = 0; c < channels; ++c)
            {
                // Alpha itself takes the plain mean. So do the colours of a fully transparent
                // block, where the alpha sum would be a zero divisor.
                const bool byAlpha = alpha && c < 3 && sums[3] != 0;
                const uint32_t total = byAlpha ? weighted[c] : sums[c];
                const uint32_t divisor = byAlpha ? sums[3] : count;
                // Adding half the divisor rounds to nearest. One opaque pixel with red 200 beside
                // three transparent black ones gives (51000 + 127) / 255 = 200 for red, where a
                // plain mean would give 50; alpha becomes (255 + 2) / 4 = 64.
                out[c] = static_cast<uint8_t>((total + divisor / 2) / divisor);
            }
        }
    return half;
}

PixelBuffer ScaleToPowerOfTwo(const PixelBuffer& source)
{
    PixelBuffer scaled;
    scaled.width = PowerOfTwoFloor(source.width);
    scaled.height = PowerOfTwoFloor(source.height);
    scaled.channels = source.channels;
    const size_t channels = static_cast<size_t>(source.channels);
    const size_t sourceWidth = static_cast<size_t>(source.width);
    const size_t width = static_cast<size_t>(scaled.width);
    const size_t height = static_cast<size_t>(scaled.height);
    scaled.pixels.resize(width * height * channels);
    // Source positions in 16.16 fixed point, stepping by the ratio of the sides.
    const uint64_t xStep = (static_cast<uint64_t>(source.width) << 16) / width;
    // For 480 rows shrunk to 256 the step is 122880, or 1.875 rows, and the last row reads 255 *
    // 1.875 = 478.125, so row 478. The division rounds down, which keeps the last position inside
    // the source.
    const uint64_t yStep = (static_cast<uint64_t>(source.height) << 16) / height;
    uint8_t* out = scaled.pixels.data();
    uint64_t y = 0;
    for (size_t row = 0; row < height; ++row, y += yStep)
    {
        const uint8_t* line = source.pixels.data() + (y >> 16) * sourceWidth * channels;
        uint64_t x = 0;
        for (size_t column = 0; column < width; ++column, x += xStep, out += channels)
            std::memcpy(out, line + (x >> 16) * channels, channels);
    }
    return scaled;
}

bool FitTgaForTexture(TgaImage& image)
{
    // Tested before anything is changed, so a refused picture keeps its pixels. ReadTga does
    // deliver 8 and 16 bits.
    if (image.bitsPerPixel != 24 && image.bitsPerPixel != 32)
        return false;
    if (IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height))
        return true;
    PixelBuffer source;
    source.width = image.width;
    source.height = image.height;
    source.channels = image.bitsPerPixel / 8;
    // This empties the picture's own pixels. Nothing after it returns false, and sides, size and
    // pixels are all replaced together below.
    source.pixels = std::move(image.pixels);
    PixelBuffer scaled = ScaleToPowerOfTwo(source);
    image.width = scaled.width;
    image.height = scaled.height;
    image.size = scaled.pixels.size();
    image.pixels = std::move(scaled.pixels);
    return true;
}
