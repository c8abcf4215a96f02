#include "render/TexturePixels.h"

#include "render/TgaReader.h"

#include <cstring>
#include <utility>

bool IsPowerOfTwo(int side)
{
    return side > 0 && (side & (side - 1)) == 0;
}

int PowerOfTwoFloor(int side)
{
    int power = 1;
    while (side / 2 >= power)
        power *= 2;
    return power;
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
    if (image.bitsPerPixel != 24 && image.bitsPerPixel != 32)
        return false;
    if (IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height))
        return true;
    PixelBuffer source;
    source.width = image.width;
    source.height = image.height;
    source.channels = image.bitsPerPixel / 8;
    source.pixels = std::move(image.pixels);
    PixelBuffer scaled = ScaleToPowerOfTwo(source);
    image.width = scaled.width;
    image.height = scaled.height;
    image.size = scaled.pixels.size();
    image.pixels = std::move(scaled.pixels);
    return true;
}
