// How far the texture loader goes: the texture budget and the size a picture may claim.

#include "TextureLoaderTest.h"

// Past the texture budget, pictures are placeholders: one warning names the first of them,
// and freeing textures makes room again.
TEST_F(TextureLoaderTest, TexturesStopAtTheBudgetWithOneWarning)
{
    std::vector<std::pair<wxString, std::string>> members;
    for (int i = 0; i < 5; ++i)
        members.emplace_back(
            wxString::Format("gfx/%d.tga", i),
            AsText(tgatest::MakeTga(64, 64, 24, 0x20,
                                    [i](int, int) {
                                        // The first byte differs from picture to picture, so no
                                        // two files hold the same data.
                                        return Bytes{static_cast<uint8_t>(i), 0, 0};
                                    })));
    UseArchive(members);
    // The loader may hold textures already, so the budget is set relative to them and leaves room
    // for exactly three pictures.
    const uint64_t before = loader.Made().LiveBytes();
    loader.SetBudget(before + 3 * TextureBytes(64, 64, false));
    LogCapture log;
    std::vector<GLuint> textures;
    for (int i = 0; i < 5; ++i)
    {
        bool found = false;
        textures.push_back(loader.Load(wxString::Format("gfx/%d.tga", i), false, found));
        // A picture past the budget still counts as found: the file is there, though its texture
        // is 0.
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(loader.Made().LiveBytes(), before + 3 * TextureBytes(64, 64, false));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(textures[static_cast<size_t>(i)] != 0, i < 3) << i;
    // Refused pictures add nothing to the live bytes, so the amount read now is the one the
    // warning was made from.
    EXPECT_EQ(
        log.Warnings(),
        std::vector<wxString>{
            "The pictures take more than " +
            wxString::Format("%g", static_cast<double>(loader.Made().LiveBytes()) / (1 << 20)) +
            " MiB of memory: gfx/3.tga and the pictures loaded after it "
            "are drawn as placeholders."});
    // This frees the room of one picture. Picture 4 was refused before and loads now, so a refusal
    // is not remembered.
    loader.Delete(textures[0]);
    bool found = false;
    const GLuint again = loader.Load("gfx/4.tga", false, found);
    EXPECT_NE(again, 0u);
    loader.SetBudget(uint64_t{256} << 20);
    // The first texture is left out because it was deleted above.
    for (const GLuint texture : {textures[1], textures[2], again})
        loader.Delete(texture);
    EXPECT_EQ(loader.Made().LiveBytes(), before);
}

// Decoding allocates what a header claims, and a few bytes can claim gigabytes in every
// format the toolkit decodes: each is refused from its header, whatever the letter case of
// its name.
TEST_F(TextureLoaderTest, EveryFormatIsRefusedAboveTheSizeLimitBeforeDecoding)
{
    // The low byte comes first: 16384 is 0x4000 and gives the bytes 00 40. The braces build a
    // string of exactly two characters, zeros included.
    const auto le16 = [](unsigned v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    const auto le32 = [&](unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); };
    // The two headers take 14 + 40 = 54 bytes, and four bytes of data follow. These 58 bytes claim
    // 16384 x 16384 = 268435456 pixels.
    const std::string bmp = "BM" + le32(70) + le32(0) + le32(54) + le32(40) + le32(16384) +
                            le32(16384) + le16(1) + le16(8) + le32(1) + std::string(20, '\0') +
                            std::string("\0\1\0\0", 4); // 8-bit run-length
    // The length is passed because the literal contains zero bytes, which would otherwise end it
    // early.
    const std::string gifFrame = std::string("\x2c", 1) + le16(0) + le16(0) + le16(16384) +
                                 le16(16384) + std::string("\0\x02\x02\x44\x01\0", 6);
    // The screen size in the header is 1 x 1 and the frame claims 16384 x 16384, so the check must
    // look at the frames too.
    const std::string gif =
        "GIF89a" + le16(1) + le16(1) + std::string("\0\0\0", 3) + gifFrame + ";";
    // Frames within the side limit that hold too many pixels together.
    std::string frames = "GIF89a" + le16(1) + le16(1) + std::string("\0\0\0", 3);
    // A side of 8192 is still allowed, and one frame holds 67108864 pixels. Three of them make the
    // 201326592 of the expected warning.
    for (int i = 0; i < 3; ++i)
        frames += std::string("\x2c", 1) + le16(0) + le16(0) + le16(8192) + le16(8192) +
                  std::string("\0\x02\x02\x44\x01\0", 6);
    frames += ";";
    // The comment line stands before the size, so reading the header has to skip it.
    const std::string ppm = "P6\n# a comment\n16384 16384\n255\n" + std::string(12, 'x');
    // The width (tag 256) is a 32-bit value and the height (tag 257) a 16-bit one padded with
    // zeros, so both forms must be understood.
    const std::string tiff = std::string("II*\0", 4) + le32(8) + le16(2) + le16(256) + le16(4) +
                             le32(1) + le32(16384) + le16(257) + le16(3) + le32(1) + le16(16384) +
                             le16(0) + le32(0);
    // The header is 18 bytes long, with the width at offset 12 and the height at offset 14.
    const std::string tga = std::string("\0\0\x02", 3) + std::string(9, '\0') + le16(16384) +
                            le16(16384) + std::string("\x18\x20", 2) + std::string(30, 'x');
    UseArchive({{"gfx/rle.bmp", bmp},
                {"gfx/tiny.gif", gif},
                {"gfx/frames.gif", frames},
                {"gfx/huge.ppm", ppm},
                {"gfx/huge.tif", tiff},
                {"gfx/HUGE.TGA", tga}});
    LogCapture log;
    const wxString claim = "Picture too large to load (16384 x 16384 pixels, at most 8192 per "
                           "side): ";
    std::vector<wxString> expected;
    for (const char* name : {"gfx/rle.bmp", "gfx/tiny.gif", "gfx/frames.gif", "gfx/huge.ppm",
                             "gfx/huge.tif", "gfx/HUGE.TGA"})
    {
        SCOPED_TRACE(name);
        bool found = false;
        EXPECT_EQ(loader.Load(name, false, found), 0u);
        EXPECT_TRUE(found);
        expected.push_back(wxString(name) == "gfx/frames.gif"
                               ? "Picture too large to load (its frames hold 201326592 pixels, "
                                 "at most 8192 x 8192): gfx/frames.gif"
                               : claim + name);
    }
    // Comparing the whole list checks one warning for each picture, in loading order.
    EXPECT_EQ(log.Warnings(), expected);
    EXPECT_TRUE(log.Errors().empty());
}

// Decoding allocates what a header claims; a tiny file can claim gigabytes. PNG and JPEG
// pictures above the TGA limit are refused from their header, and files on disk have the size
// limit of archive members.
TEST_F(TextureLoaderTest, OversizedPicturesAreRefusedBeforeDecoding)
{
    std::string png = ToolkitImage(8, 8, wxBITMAP_TYPE_PNG);
    // Width and height are big-endian and start at offset 16, after the 8-byte signature and the
    // length and type of the first chunk. The chunk's checksum is left as it was.
    png.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8)); // 16384 x 16384
    std::string jpeg = ToolkitImage(8, 8, wxBITMAP_TYPE_JPEG);
    const size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    // Behind the marker come two bytes of length and one of precision, so height and width start
    // at offset 5. 26000 is 0x6590, which has no zero byte to cut the literal short.
    jpeg.replace(frame + 5, 4, "\x65\x90\x65\x90"); // 26000 x 26000
    ASSERT_TRUE(WriteTextFile(files.File("huge.png"), png));
    UseArchive({{"gfx/huge.jpg", jpeg}});
    const wxString sparse = files.File("sparse.tga");
    {
        // One byte written at the limit makes the file one byte too long: 67108864 + 1 = 67108865.
        // The block closes the file before it is loaded.
        wxFile file(sparse, wxFile::write);
        ASSERT_TRUE(file.SeekEnd() != wxInvalidOffset);
        ASSERT_EQ(file.Seek(kMaxMemberSize), static_cast<wxFileOffset>(kMaxMemberSize));
        ASSERT_EQ(file.Write("x", 1), 1u);
    }

    LogCapture log;
    bool found = false;
    EXPECT_EQ(loader.Load(files.File("huge.png"), false, found), 0u);
    EXPECT_EQ(loader.Load("gfx/huge.jpg", false, found), 0u);
    EXPECT_TRUE(found);
    EXPECT_EQ(loader.Load(sparse, false, found), 0u);
    EXPECT_EQ(log.Warnings(),
              (std::vector<wxString>{"Picture too large to load (16384 x 16384 pixels, at most "
                                     "8192 per side): " +
                                         files.File("huge.png"),
                                     "Picture too large to load (26000 x 26000 pixels, at most "
                                     "8192 per side): gfx/huge.jpg"}));
    // A file over the size limit is an error, while a picture that claims too many pixels is a
    // warning.
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Image file too large to load: " + sparse +
                                                  " (67108865 bytes)"});
}
