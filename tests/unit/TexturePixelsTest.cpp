/*
 * Checks the steps between a picture's bytes and a texture: bringing its sides down to powers of
 * two, halving it for mipmaps, and reading its format and size from the header alone. The scaling
 * tests mostly use a generated picture whose pixels record their own coordinates, so each output
 * pixel tells which source pixel it was taken from. The header and mipmap tests are tables of
 * small inputs written out by hand, each with its full expected result.
 */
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
    // The pixel below has four bytes, and only the first channels of them are copied. At 24 bits
    // the alpha is left out, and at 8 bits only the red value remains.
    const int channels = bits / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The casts keep the low eight bits, so coordinates repeat every 256: column 300 is
            // stored as 44. Tests on pictures larger than that must cast their expected values in
            // the same way.
            const uint8_t pixel[] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                     static_cast<uint8_t>(x + y),
                                     static_cast<uint8_t>(x < width / 2 ? 0 : 255)};
            image.pixels.insert(image.pixels.end(), pixel, pixel + channels);
        }
    // The byte count is a field of its own beside the vector and has to match it; the tests below
    // check both after scaling.
    image.size = image.pixels.size();
    return image;
}
} // namespace

TEST(TexturePixels, PowerOfTwoSides)
{
    // The floor is the largest power of two not above the side: 8191 gives 4096, while 8192 gives
    // itself.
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
    // Zero needs a check of its own, because the usual bit test, side & (side - 1), gives 0 for it
    // just as it does for a power of two.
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
            // The division rounds down, so the last output column, 63, reads source column 98
            // (6300 / 64), and the last row, 31, reads row 48 (1550 / 32). Both stay inside the
            // 100 x 50 source.
            const int sx = x * 100 / 64;
            const int sy = y * 50 / 32;
            const uint8_t* p = &image.pixels[static_cast<size_t>((y * 64 + x) * 4)];
            // ASSERT ends the test at the first wrong pixel; with EXPECT a wrong scale could
            // report thousands of failures.
            ASSERT_EQ(p[0], sx) << x << "," << y;
            ASSERT_EQ(p[1], sy) << x << "," << y;
            ASSERT_EQ(p[2], static_cast<uint8_t>(sx + sy)) << x << "," << y;
            // The source turns opaque at column 50, which output column 32 reads (3200 / 64).
            // Alpha is copied as it is, without values in between.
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
    // The last pixel starts three bytes before the end, as there is no alpha channel.
    const uint8_t* last = &image.pixels[image.size - 3];
    // The source column is 638, stored as 126 after the cast; the row below is 478, stored as 222.
    // The last pixel is the one that shows a wrong scale or row length most clearly.
    EXPECT_EQ(last[0], static_cast<uint8_t>(511 * 640 / 512));
    EXPECT_EQ(last[1], static_cast<uint8_t>(255 * 480 / 256));
}

TEST(TexturePixels, PowerOfTwoPictureIsLeftAsItIs)
{
    const TgaImage original = PatternImage(64, 64, 32);
    TgaImage image = original;
    // Success is also the answer when there is nothing to do, so a caller cannot tell from the
    // result whether the picture was changed.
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
        TgaImage image = PatternImage(width, 50, bits);
        EXPECT_FALSE(FitTgaForTexture(image));
    }
}

TEST(TexturePixels, ScalingKeepsTheChannelCount)
{
    PixelBuffer source;
    source.width = 3;
    source.height = 1;
    source.channels = 4;
    source.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Output pixel 1 reads source pixel 1 * 3 / 2 = 1, so the first two pixels are kept whole,
    // with four bytes each, and the third is dropped.
    const PixelBuffer scaled = ScaleToPowerOfTwo(source);
    EXPECT_EQ(scaled.width, 2);
    EXPECT_EQ(scaled.height, 1);
    EXPECT_EQ(scaled.channels, 4);
    EXPECT_EQ(scaled.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PictureSizeTest, ReadsTheFormatAndSizeFromTheHeader)
{
    // The lengths are passed because the data holds zero bytes; a string built from the literal
    // alone would end at the first of them. A length must be changed together with its bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\0\0\0\0\x80", 24);
    const std::string app0("\xff\xd8\xff\xe0\0\x04xx", 8);
    const std::string sof0("\xff\xc0\0\x11\x08\x01\x02\x03\x04", 9);
    const std::string sof2("\xff\xc2\0\x11\x08\x65\x90\x65\x90", 9);
    const std::string bmpFile("BM\0\0\0\0\0\0\0\0\0\0\0\0", 14);
    // A GIF with a global colour table, an extension and two frames.
    const std::string gif("GIF89a\1\0\1\0\x80\0\0\0\0\0\1\1\1"
                          "\x21\xf9\x04\0\0\0\0\0"
                          "\x2c\0\0\0\0\x10\0\x08\0\0\x02\x01\x44\0"
                          "\x2c\0\0\0\0\x04\0\x20\0\0\x02\x01\x44\0;",
                          55);
    using F = PictureFormat;
    // Each refused input expects Png and zeros, so the format means something only when the
    // function returned true.
    const struct
    {
        const char* label;
        std::string bytes;
        bool ok;
        PictureFormat format;
        uint32_t width;
        uint32_t height;
        // Kept apart from width and height because a GIF adds up its frames: 16 x 8 and 4 x 32
        // give 256 pixels, while the reported size takes the largest of each side, 16 x 32, which
        // would be 512.
        uint64_t pixels;
    } cases[] = {
        {"PNG", png, true, F::Png, 256, 128, 256 * 128},
        {"PNG cut short", png.substr(0, 23), false, F::Png, 0, 0, 0},
        {"JPEG after an application segment", app0 + sof0, true, F::Jpeg, 0x0304, 0x0102,
         0x0304 * 0x0102},
        {"progressive JPEG after fill bytes", "\xff\xd8\xff" + sof2, true, F::Jpeg, 26000, 26000,
         26000ull * 26000},
        {"JPEG frame header cut short", app0 + sof0.substr(0, 7), false, F::Png, 0, 0, 0},
        {"JPEG whose data starts before a frame", app0 + "\xff\xda", false, F::Png, 0, 0, 0},
        {"JPEG segment of length 0", std::string("\xff\xd8\xff\xe0\0\0", 6) + sof0, false, F::Png,
         0, 0, 0},
        {"BMP, bottom up", bmpFile + std::string("\x28\0\0\0\x10\0\0\0\x20\0\0\0", 12), true,
         F::Bmp, 16, 32, 512},
        {"BMP, top down", bmpFile + std::string("\x28\0\0\0\x10\0\0\0\xe0\xff\xff\xff", 12), true,
         F::Bmp, 16, 32, 512},
        {"BMP with the old header", bmpFile + std::string("\x0c\0\0\0\x10\0\x20\0", 8), true,
         F::Bmp, 16, 32, 512},
        {"BMP cut short", bmpFile + std::string("\x28\0\0\0\x10\0", 6), false, F::Png, 0, 0, 0},
        {"GIF: every frame counts", gif, true, F::Gif, 16, 32, 16 * 8 + 4 * 32},
        {"GIF without a frame", gif.substr(0, 24), false, F::Png, 0, 0, 0},
        {"PNM with a comment", "P6\n# made by hand\n 640\t480\n255\n", true, F::Pnm, 640, 480,
         640 * 480},
        {"PNM without a height", "P5 640 ", false, F::Png, 0, 0, 0},
        {"big-endian TIFF",
         std::string("MM\0*\0\0\0\x08\0\x02"
                     "\x01\x00\0\x03\0\0\0\x01\x02\x80\0\0"
                     "\x01\x01\0\x04\0\0\0\x01\0\0\x01\xe0",
                     34),
         true, F::Tiff, 640, 480, 640 * 480},
        {"TIFF without a height",
         std::string("II*\0\x08\0\0\0\x01\0\0\x01\x03\0\x01\0\0\0\x80\x02\0\0", 22), false, F::Png,
         0, 0, 0},
        {"TGA", std::string("\0\0\x0a\0\0\0\0\0\0\0\0\0\x00\x01\x80\0\x20\x20", 18), true, F::Tga,
         256, 128, 256 * 128},
        {"no picture at all", std::string(18, '\0'), false, F::Png, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new header for each case, so that the zeros expected after a refusal cannot be
        // replaced by values from the case before.
        PictureHeader header;
        EXPECT_EQ(ReadPictureHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                    c.bytes.size(), header),
                  c.ok);
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.pixels, c.pixels);
    }
}

// A mipmap level averages blocks of 2 x 2; with alpha the colour of transparent pixels does
// not count, so a white glyph on transparent black stays white at its edges.
TEST(TexturePixels, HalvingForMipmapsAveragesColoursByTheirAlpha)
{
    // The braces give width, height, channels and then the pixels row by row, so the pixel list
    // must hold width * height * channels bytes.
    const struct
    {
        const char* what;
        PixelBuffer level;
        PixelBuffer half;
    } cases[] = {
        {"white beside transparent black",
         {2, 2, 4, {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0}},
         {1, 1, 4, {255, 255, 255, 128}}},
        {"all transparent: a plain average",
         {2, 1, 4, {200, 100, 0, 0, 0, 0, 100, 0}},
         {1, 1, 4, {100, 50, 50, 0}}},
        {"alpha weights the colours",
         {2, 1, 4, {255, 0, 0, 192, 0, 0, 255, 64}},
         {1, 1, 4, {191, 0, 64, 128}}},
        {"without alpha: a plain average",
         {2, 1, 3, {10, 20, 30, 20, 40, 61}},
         {1, 1, 3, {15, 30, 46}}},
        {"a column halves only its height",
         {1, 4, 3, {0, 0, 0, 100, 100, 100, 50, 50, 50, 51, 51, 51}},
         {1, 2, 3, {50, 50, 50, 51, 51, 51}}},
        {"one pixel stays one pixel", {1, 1, 4, {1, 2, 3, 4}}, {1, 1, 4, {1, 2, 3, 4}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // For the weighted case, red is 255 * 192 / 256 = 191.25, giving 191, and blue is 255 * 64
        // / 256 = 63.75, giving 64; alpha is the plain average, 128. When every alpha is 0 the
        // weights add up to 0 and cannot be divided by, so the colours are averaged plainly.
        // Halves round up: 30 and 61 give 46.
        const PixelBuffer half = HalvedForMipmap(c.level);
        // A side of 1 stays 1 and does not become 0, so a 1 x 4 column becomes 1 x 2 and a single
        // pixel comes back unchanged.
        EXPECT_EQ(half.width, c.half.width);
        EXPECT_EQ(half.height, c.half.height);
        EXPECT_EQ(half.channels, c.half.channels);
        EXPECT_EQ(half.pixels, c.half.pixels);
    }
}
