/*
 * Checks ReadTga, which turns the bytes of a TGA file into pixels in red, green, blue order with
 * the top row first, however the file stores them. Each test describes a header, has MakeTga join
 * it with stored pixels or run-length packets, and compares the whole decoded vector. The first
 * tests cover orientation and depth, the next ones packets, and the last ones input that must be
 * refused without touching the caller's image. Several share one stored 2 x 2 picture, so their
 * expected results differ only by the header.
 */
#include "render/TgaReader.h"

#include "support/TgaBuilder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using tgatest::Bytes;
using tgatest::Header;
using tgatest::MakeTga;
using tgatest::Picture;

// Works on its own copy, so the caller's bytes stay whole. The size has to be below the current
// one, since resize would otherwise add zeros.
Bytes Truncated(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Passes the exact size of the vector, so a shortened vector is a shortened file to the reader.
bool Read(TgaImage& image, const Bytes& bytes)
{
    return ReadTga(image, bytes.data(), bytes.size());
}

// Stored BGR pixels of a 2 x 2 picture, first stored row: (1,2,3) (4,5,6); second: (7,8,9)
// (10,11,12), each given as blue, green, red.
const Bytes kStored2x2 = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
} // namespace

TEST(TgaReader, BottomUpPictureIsFlippedAndSwappedToRgb)
{
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(Picture(2, 2, 24), kStored2x2)));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerPixel, 24);
    EXPECT_EQ(image.size, 12u);
    // The first stored row is the bottom row.
    EXPECT_EQ(image.pixels, (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
}

TEST(TgaReader, TopDownPictureKeepsItsRowOrder)
{
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(Picture(2, 2, 24, 0x20), kStored2x2)));
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(TgaReader, RightToLeftPictureIsMirrored)
{
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(Picture(2, 2, 24, 0x30), kStored2x2)));
    // Compared with the top-down test, the descriptor has 0x10 set as well: the pixels of each row
    // change places while the rows keep their order.
    EXPECT_EQ(image.pixels, (Bytes{4, 5, 6, 1, 2, 3, 10, 11, 12, 7, 8, 9}));
}

TEST(TgaReader, ThirtyTwoBitsKeepAlphaInAnyOrientation)
{
    // One stored row of two pixels: blue, green, red, alpha.
    const Bytes stored = {30, 20, 10, 255, 60, 50, 40, 0};
    // Blue and red change places and alpha stays fourth. With a single row, turning the picture
    // over changes nothing, so one result serves all four descriptors.
    const Bytes expected = {10, 20, 30, 255, 40, 50, 60, 0};
    // 8 alpha bits in the descriptor, with and without the top-to-bottom bit.
    for (uint8_t descriptor : {0x00, 0x08, 0x20, 0x28})
    {
        SCOPED_TRACE(descriptor);
        TgaImage image;
        ASSERT_TRUE(Read(image, MakeTga(Picture(2, 1, 32, descriptor), stored)));
        EXPECT_EQ(image.bitsPerPixel, 32);
        EXPECT_EQ(image.size, 8u);
        EXPECT_EQ(image.pixels, expected);
    }
}

TEST(TgaReader, OriginDoesNotChangeThePicture)
{
    Header h = Picture(2, 2, 24, 0x20);
    h.xOrigin = 1;
    h.yOrigin = 5;
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(h, kStored2x2)));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(TgaReader, ImageIdAndColourMapAreSkipped)
{
    Header h = Picture(2, 2, 24, 0x20);
    h.idLength = 5;
    // A true-colour picture may carry a colour map it does not use; the reader has to step over it
    // to find the pixels. This shape, 256 entries of 24 bits, is accepted, while the same map with
    // 255 entries is refused in BrokenInputsAreRejected.
    h.colourMapType = 1;
    h.mapLength = 256;
    h.mapEntrySize = 24;
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(h, kStored2x2)));
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(TgaReader, EightBitPictureIsReadWithoutSwapping)
{
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(Picture(3, 1, 8), Bytes{1, 2, 3})));
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(image.size, 3u);
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3}));
}

TEST(TgaReader, RunLengthPacketsMayCrossRowEnds)
{
    Header h = Picture(3, 2, 24, 0x20);
    // Type 10 is run-length coded true colour. The high bit of a packet's first byte marks a run,
    // and the low seven bits hold the count less one: 0x83 is four copies of one pixel, 0x01 is
    // two pixels written out.
    h.imageType = 10;
    // A run of four pixels covers the first row and one pixel of the second; a raw packet of
    // two pixels completes it.
    const Bytes packets = {0x83, 3, 2, 1, 0x01, 6, 5, 4, 9, 8, 7};
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(h, packets)));
    EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(TgaReader, RunLengthBottomUpThirtyTwoBits)
{
    Header h = Picture(2, 2, 32);
    h.imageType = 10;
    // Stored bottom row: two copies of one pixel; top row: two raw pixels.
    const Bytes packets = {0x81, 3, 2, 1, 4, 0x01, 7, 6, 5, 8, 11, 10, 9, 12};
    TgaImage image;
    ASSERT_TRUE(Read(image, MakeTga(h, packets)));
    // Packets follow the stored order, bottom row first, so the two raw pixels of the second
    // packet come out on top.
    EXPECT_EQ(image.pixels, (Bytes{5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(TgaReader, RunLengthPacketRunningPastThePictureIsCutAtItsEnd)
{
    Header h = Picture(2, 1, 24, 0x20);
    h.imageType = 10;
    // Both packets announce six pixels where the picture has room for two. The raw one also brings
    // bytes for just two, so the reader must stop at the picture's end and not ask for the
    // remaining four.
    for (const Bytes& packets : {Bytes{0x85, 3, 2, 1}, Bytes{0x05, 3, 2, 1, 3, 2, 1}})
    {
        TgaImage image;
        ASSERT_TRUE(Read(image, MakeTga(h, packets)));
        EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 1, 2, 3}));
    }
}

TEST(TgaReader, BrokenInputsAreRejected)
{
    // Takes the header by value and returns the changed copy, so each case starts from the same
    // valid header and differs only in what its name says.
    auto with = [](Header h, auto change)
    {
        change(h);
        return h;
    };
    auto rle = [](Header& h) { h.imageType = 10; };
    const Header ok = Picture(2, 2, 24);
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // The cuts are one byte short of enough: 17 of the 18 header bytes, and 11 of the 12 pixel
    // bytes. The picture above the side limit comes with all its pixels, so its side is the only
    // reason to refuse it. The 8000 x 8000 one would need 256,000,000 bytes, while its single
    // packet yields at most 128 pixels.
    const Case cases[] = {
        {"empty", Bytes{}},
        {"header cut short", Truncated(MakeTga(ok, kStored2x2), 17)},
        {"pixel data cut short", Truncated(MakeTga(ok, kStored2x2), 18 + 11)},
        {"image id past the end", MakeTga(with(ok, [](Header& h) { h.idLength = 200; }), Bytes{})},
        {"colour map type 2",
         MakeTga(with(ok, [](Header& h) { h.colourMapType = 2; }), kStored2x2)},
        {"colour map of other shape", MakeTga(with(ok,
                                                   [](Header& h)
                                                   {
                                                       h.colourMapType = 1;
                                                       h.mapLength = 255;
                                                       h.mapEntrySize = 24;
                                                   }),
                                              kStored2x2)},
        {"colour-mapped picture",
         MakeTga(with(ok, [](Header& h) { h.imageType = 1; }), kStored2x2)},
        {"grey picture", MakeTga(with(ok, [](Header& h) { h.imageType = 3; }), kStored2x2)},
        {"type above 127", MakeTga(with(ok, [](Header& h) { h.imageType = 0x82; }), kStored2x2)},
        {"zero width", MakeTga(Picture(0, 2, 24), kStored2x2)},
        {"zero height", MakeTga(Picture(2, 0, 24), kStored2x2)},
        {"negative width", MakeTga(Picture(-2, 2, 24), kStored2x2)},
        {"side above the limit",
         MakeTga(Picture(kMaxTgaSide + 1, 1, 24), Bytes(3 * (kMaxTgaSide + 1), 0))},
        {"15 bits per pixel", MakeTga(Picture(2, 2, 15), kStored2x2)},
        {"zero bits per pixel", MakeTga(Picture(2, 2, 0), kStored2x2)},
        {"interleaved rows", MakeTga(Picture(2, 2, 24, 0x40), kStored2x2)},
        {"run-length data ends early", MakeTga(with(ok, rle), Bytes{0x82, 3, 2, 1})},
        {"run-length pixel cut short", MakeTga(with(ok, rle), Bytes{0x83, 3, 2})},
        {"run-length raw packet cut short", MakeTga(with(ok, rle), Bytes{0x03, 3, 2, 1, 6})},
        {"huge run-length picture from a few bytes",
         MakeTga(with(Picture(8000, 8000, 32), rle), Bytes{0xFF, 1, 2, 3, 4})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TgaImage image;
        // A mark to show that the image is left alone on failure: a reader that filled in the
        // header fields before finding the fault would overwrite the 77.
        image.width = 77;
        EXPECT_FALSE(Read(image, c.bytes));
        EXPECT_EQ(image.width, 77);
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(TgaReader, NullBufferIsRejected)
{
    TgaImage image;
    // The length of 100 is more than a header needs, so the refusal has to come from the null
    // pointer and not from the size.
    EXPECT_FALSE(ReadTga(image, nullptr, 100));
}
