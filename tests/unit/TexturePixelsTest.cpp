#include "render/TexturePixels.h"

#include "render/ImageFile.h"
#include "render/TgaReader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// A decoded picture whose pixels tell where they come from: red = x, green = y, blue = x + y,
// alpha transparent in the left half and opaque in the right half.
TgaImage PatternImage(int width, int height, int bits)
{
    TgaImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    const int channels = bits / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t pixel[] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                     static_cast<uint8_t>(x + y),
                                     static_cast<uint8_t>(x < width / 2 ? 0 : 255)};
            image.pixels.insert(image.pixels.end(), pixel, pixel + channels);
        }
    image.size = image.pixels.size();
    return image;
}
} // namespace

TEST(TexturePixels, PowerOfTwoSides)
{
    struct Case
    {
        int side;
        bool power;
        int floor;
    };
    const Case cases[] = {{1, true, 1},      {2, true, 2},      {3, false, 2},
                          {64, true, 64},    {100, false, 64},  {480, false, 256},
                          {512, true, 512},  {640, false, 512}, {8191, false, 4096},
                          {8192, true, 8192}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(IsPowerOfTwo(c.side), c.power);
        EXPECT_EQ(PowerOfTwoFloor(c.side), c.floor);
    }
    EXPECT_FALSE(IsPowerOfTwo(0));
    EXPECT_FALSE(IsPowerOfTwo(-4));
}

TEST(TexturePixels, HundredByFiftyWithAlphaBecomesSixtyFourByThirtyTwo)
{
    TgaImage image = PatternImage(100, 50, 32);
    ASSERT_TRUE(FitTgaForTexture(image));
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.bitsPerPixel, 32);
    ASSERT_EQ(image.size, 64u * 32u * 4u);
    ASSERT_EQ(image.pixels.size(), image.size);
    // Nearest neighbour: output (x, y) comes from source (x * 100 / 64, y * 50 / 32).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const int sx = x * 100 / 64;
            const int sy = y * 50 / 32;
            const uint8_t* p = &image.pixels[static_cast<size_t>((y * 64 + x) * 4)];
            ASSERT_EQ(p[0], sx) << x << "," << y;
            ASSERT_EQ(p[1], sy) << x << "," << y;
            ASSERT_EQ(p[2], static_cast<uint8_t>(sx + sy)) << x << "," << y;
            ASSERT_EQ(p[3], sx < 50 ? 0 : 255) << x << "," << y;
        }
}

TEST(TexturePixels, TwentyFourBitPictureIsScaledWithoutAlpha)
{
    TgaImage image = PatternImage(640, 480, 24);
    ASSERT_TRUE(FitTgaForTexture(image));
    EXPECT_EQ(image.width, 512);
    EXPECT_EQ(image.height, 256);
    EXPECT_EQ(image.size, 512u * 256u * 3u);
    const uint8_t* last = &image.pixels[image.size - 3];
    EXPECT_EQ(last[0], static_cast<uint8_t>(511 * 640 / 512));
    EXPECT_EQ(last[1], static_cast<uint8_t>(255 * 480 / 256));
}

TEST(TexturePixels, PowerOfTwoPictureIsLeftAsItIs)
{
    const TgaImage original = PatternImage(64, 64, 32);
    TgaImage image = original;
    ASSERT_TRUE(FitTgaForTexture(image));
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 64);
    EXPECT_EQ(image.pixels, original.pixels);
}

TEST(TexturePixels, DepthsOtherThanTwentyFourAndThirtyTwoAreRefused)
{
    for (const auto& [width, bits] : {std::pair{100, 8}, std::pair{64, 8}, std::pair{64, 16}})
    {
        SCOPED_TRACE(bits);
        LogCapture log;
        TgaImage image = PatternImage(width, 50, bits);
        EXPECT_FALSE(FitTgaForTexture(image));
        EXPECT_EQ(log.Errors(), std::vector<wxString>{"Cannot create OpenGL texture, width and "
                                                      "height must be power of 2 or 24/32bpp "
                                                      "format."});
    }
}

TEST(TexturePixels, ScalingKeepsTheChannelCount)
{
    PixelBuffer source;
    source.width = 3;
    source.height = 1;
    source.channels = 4;
    source.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const PixelBuffer scaled = ScaleToPowerOfTwo(source);
    EXPECT_EQ(scaled.width, 2);
    EXPECT_EQ(scaled.height, 1);
    EXPECT_EQ(scaled.channels, 4);
    EXPECT_EQ(scaled.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PictureSizeTest, ReadsTheSizeFromPngAndJpegHeaders)
{
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\0\0\0\0\x80", 24);
    const std::string app0("\xff\xd8\xff\xe0\0\x04xx", 8);
    const std::string sof0("\xff\xc0\0\x11\x08\x01\x02\x03\x04", 9);
    const std::string sof2("\xff\xc2\0\x11\x08\x65\x90\x65\x90", 9);
    const struct
    {
        const char* label;
        std::string bytes;
        bool ok;
        uint32_t width;
        uint32_t height;
    } cases[] = {
        {"PNG", png, true, 256, 128},
        {"PNG cut short", png.substr(0, 23), false, 0, 0},
        {"JPEG after an application segment", app0 + sof0, true, 0x0304, 0x0102},
        {"progressive JPEG after fill bytes", "\xff\xd8\xff" + sof2, true, 26000, 26000},
        {"JPEG frame header cut short", app0 + sof0.substr(0, 7), false, 0, 0},
        {"JPEG whose data starts before a frame", app0 + "\xff\xda", false, 0, 0},
        {"JPEG segment of length 0", std::string("\xff\xd8\xff\xe0\0\0", 6) + sof0, false, 0, 0},
        {"TGA", std::string(18, '\0'), false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        uint32_t width = 0;
        uint32_t height = 0;
        EXPECT_EQ(ReadPictureSize(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(),
                                  width, height),
                  c.ok);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}
