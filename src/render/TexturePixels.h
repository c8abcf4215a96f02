#pragma once

#include <cstdint>
#include <vector>

struct TgaImage;

// A picture in memory, ready for a texture: rows from top to bottom, `channels` bytes per
// pixel (3 red, green, blue; 4 with alpha).
struct PixelBuffer
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
};

// True for 1, 2, 4, 8, ...; false for zero and negative sides.
bool IsPowerOfTwo(int side);
// The largest power of two not above a positive side (640 -> 512, 512 -> 512).
int PowerOfTwoFloor(int side);

// A copy shrunk to PowerOfTwoFloor of each side, sampled by nearest neighbour as the
// toolkit's normal-quality scaling does; alpha is scaled like the colours.
PixelBuffer ScaleToPowerOfTwo(const PixelBuffer& source);

// The next smaller mipmap level: each side halved (at least 1), each pixel the average of
// the block of up to 2 x 2 pixels it covers. With alpha, colours are averaged by their alpha,
// so the colour of transparent pixels (black around the glyphs of a font) does not darken the
// edges of what is visible.
PixelBuffer HalvedForMipmap(const PixelBuffer& level);

// Brings a decoded TGA picture to power-of-two sides for uploading as a texture. Only 24 and
// 32 bits per pixel can be uploaded: other depths fail, and the caller says so.
bool FitTgaForTexture(TgaImage& image);
