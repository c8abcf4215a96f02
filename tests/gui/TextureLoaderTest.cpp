#include "render/TextureLoader.h"

#include "GlTestCanvas.h"
#include "gamedata/Pk3Index.h"
#include "prefs/Prefs.h"
#include "render/GlTexture.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "support/TgaBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/statusbr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace
{
using tgatest::Bytes;

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A 4 x 4 opaque blue picture as a 24-bit TGA file.
std::string BlueTga()
{
    return AsText(tgatest::MakeTga(4, 4, 24, 0x20, [](int, int) { return Bytes{255, 0, 0}; }));
}

// An image in a format the toolkit writes, as file bytes.
std::string ToolkitImage(int width, int height, wxBitmapType type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 0, 0, 255);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A zip archive at `path` holding `members` (name, bytes).
void WriteArchive(const wxString& path,
                  const std::vector<std::pair<wxString, std::string>>& members)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : members)
    {
        zip.PutNextEntry(name);
        zip.Write(bytes.data(), bytes.size());
    }
    ASSERT_TRUE(zip.Close());
}

// A game directory with one archive, made known to the archive index, and the program data
// directory set to an empty folder; the toolkit's image handlers are installed.
class TextureLoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        ASSERT_TRUE(gl.IsReady());
        ASSERT_TRUE(wxMkdir(game.File("basekelmar")));
        ASSERT_TRUE(wxMkdir(game.File("vrel")));
    }

    // Writes the archive and lets the index find it.
    void UseArchive(const std::vector<std::pair<wxString, std::string>>& members)
    {
        WriteArchive(game.File("basekelmar/pak0.pk3"), members);
        archives.FindArchives(Pk3Settings{game.Path()});
    }

    GlTestCanvas gl{64, 64};
    Prefs prefs;
    Pk3Index archives{wxString()};
    TempDir data; // the program data folder
    TextureLoader loader{prefs, archives, data.Path(), nullptr};
    TempHome home;
    TempDir game;
    TempDir files;
};
} // namespace

TEST_F(TextureLoaderTest, FileOnDisk)
{
    LogCapture log;
    bool found = false;
    const GLuint texture = loader.Load(files.File("blue.tga"), false, found);
    EXPECT_EQ(texture, 0u);
    EXPECT_FALSE(found);

    ASSERT_TRUE(WriteTextFile(files.File("blue.tga"), BlueTga()));
    const GLuint blue = loader.Load(files.File("blue.tga"), false, found);
    EXPECT_NE(blue, 0u);
    EXPECT_TRUE(found);
    EXPECT_EQ(TextureSize(blue), wxSize(4, 4));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextureLoaderTest, ExtensionDecidesTheDecoder)
{
    // A PNG named .tga goes to the TGA reader and fails quietly; the same bytes named .TGA
    // or .png go to the toolkit, which also reads a real TGA named in capitals.
    ASSERT_TRUE(WriteTextFile(files.File("png.tga"), ToolkitImage(8, 8, wxBITMAP_TYPE_PNG)));
    ASSERT_TRUE(WriteTextFile(files.File("png.TGA"), ToolkitImage(8, 8, wxBITMAP_TYPE_PNG)));
    ASSERT_TRUE(WriteTextFile(files.File("real.TGA"), BlueTga()));
    ASSERT_TRUE(WriteTextFile(files.File("picture.png"), ToolkitImage(8, 8, wxBITMAP_TYPE_PNG)));
    struct Case
    {
        const char* name;
        bool texture;
    };
    for (const Case& c : {Case{"png.tga", false}, Case{"png.TGA", true}, Case{"real.TGA", true},
                          Case{"picture.png", true}})
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        bool found = false;
        const GLuint texture = loader.Load(files.File(c.name), false, found);
        EXPECT_TRUE(found);
        EXPECT_EQ(texture != 0, c.texture);
        EXPECT_TRUE(log.Entries().empty());
        loader.Delete(texture);
    }
}

// One warning per picture, saying why it gave no texture.
TEST_F(TextureLoaderTest, UndecodableImageIsReportedWithTheReason)
{
    const std::string png = ToolkitImage(8, 8, wxBITMAP_TYPE_PNG);
    const struct
    {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"broken.jpg", "not an image", "not a PNG, JPEG, BMP, GIF, PNM, TIFF or TGA picture"},
        {"cut.png", png.substr(0, 40),
         "its picture data is damaged or of a kind that cannot be read"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = files.File(c.name);
        ASSERT_TRUE(WriteTextFile(path, c.bytes));
        LogCapture log;
        bool found = false;
        EXPECT_EQ(loader.Load(path, false, found), 0u);
        EXPECT_TRUE(found);
        EXPECT_EQ(log.Warnings(),
                  std::vector<wxString>{"Failed loading image: " + path + " (" + c.why + ")"});
        EXPECT_TRUE(log.Errors().empty());
    }
}

// A TGA the texture cannot take is one warning with the reason, not the bare file name.
TEST_F(TextureLoaderTest, PictureWithoutTextureIsReportedOnceWithTheReason)
{
    UseArchive({{"gfx/grey.tga",
                 AsText(tgatest::MakeTga(100, 50, 8, 0x20, [](int, int) { return Bytes{7}; }))}});
    LogCapture log;
    bool found = false;
    EXPECT_EQ(loader.Load("gfx/grey.tga", false, found), 0u);
    EXPECT_TRUE(found);
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"Failed creating a texture of gfx/grey.tga: only TGA "
                                    "pictures of 24 or 32 bits per pixel can be used, this one "
                                    "has 8"});
    EXPECT_TRUE(log.Errors().empty());
}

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
                                        return Bytes{static_cast<uint8_t>(i), 0, 0};
                                    })));
    UseArchive(members);
    const uint64_t before = loader.Made().LiveBytes();
    loader.SetBudget(before + 3 * TextureBytes(64, 64, false));
    LogCapture log;
    std::vector<GLuint> textures;
    for (int i = 0; i < 5; ++i)
    {
        bool found = false;
        textures.push_back(loader.Load(wxString::Format("gfx/%d.tga", i), false, found));
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(loader.Made().LiveBytes(), before + 3 * TextureBytes(64, 64, false));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(textures[static_cast<size_t>(i)] != 0, i < 3) << i;
    EXPECT_EQ(
        log.Warnings(),
        std::vector<wxString>{
            "The pictures take more than " +
            wxString::Format("%g", static_cast<double>(loader.Made().LiveBytes()) / (1 << 20)) +
            " MiB of memory: gfx/3.tga and the pictures loaded after it "
            "are drawn as placeholders."});
    loader.Delete(textures[0]);
    bool found = false;
    const GLuint again = loader.Load("gfx/4.tga", false, found);
    EXPECT_NE(again, 0u);
    loader.SetBudget(uint64_t{256} << 20);
    for (const GLuint texture : {textures[1], textures[2], again})
        loader.Delete(texture);
    EXPECT_EQ(loader.Made().LiveBytes(), before);
}

// Decoding allocates what a header claims, and a few bytes can claim gigabytes in every
// format the toolkit decodes: each is refused from its header, whatever the letter case of
// its name.
TEST_F(TextureLoaderTest, EveryFormatIsRefusedAboveTheSizeLimitBeforeDecoding)
{
    const auto le16 = [](unsigned v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    const auto le32 = [&](unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); };
    const std::string bmp = "BM" + le32(70) + le32(0) + le32(54) + le32(40) + le32(16384) +
                            le32(16384) + le16(1) + le16(8) + le32(1) + std::string(20, '\0') +
                            std::string("\0\1\0\0", 4); // 8-bit run-length
    const std::string gifFrame = std::string("\x2c", 1) + le16(0) + le16(0) + le16(16384) +
                                 le16(16384) + std::string("\0\x02\x02\x44\x01\0", 6);
    const std::string gif =
        "GIF89a" + le16(1) + le16(1) + std::string("\0\0\0", 3) + gifFrame + ";";
    // Frames within the side limit that hold too many pixels together.
    std::string frames = "GIF89a" + le16(1) + le16(1) + std::string("\0\0\0", 3);
    for (int i = 0; i < 3; ++i)
        frames += std::string("\x2c", 1) + le16(0) + le16(0) + le16(8192) + le16(8192) +
                  std::string("\0\x02\x02\x44\x01\0", 6);
    frames += ";";
    const std::string ppm = "P6\n# a comment\n16384 16384\n255\n" + std::string(12, 'x');
    const std::string tiff = std::string("II*\0", 4) + le32(8) + le16(2) + le16(256) + le16(4) +
                             le32(1) + le32(16384) + le16(257) + le16(3) + le32(1) + le16(16384) +
                             le16(0) + le32(0);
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
    EXPECT_EQ(log.Warnings(), expected);
    EXPECT_TRUE(log.Errors().empty());
}

// The formats the header check knows still decode when their size is allowed, a TGA named in
// capitals through the toolkit.
TEST_F(TextureLoaderTest, EveryCheckedFormatDecodes)
{
    // A 1 x 1 GIF of one colour.
    const std::string gif("GIF89a\1\0\1\0\x80\0\0\0\0\xff\xff\xff\xff"
                          "\x2c\0\0\0\0\1\0\1\0\0\x02\x02\x44\x01\0;",
                          35);
    UseArchive({{"gfx/a.bmp", ToolkitImage(6, 5, wxBITMAP_TYPE_BMP)},
                {"gfx/a.pnm", ToolkitImage(6, 5, wxBITMAP_TYPE_PNM)},
                {"gfx/a.tif", ToolkitImage(6, 5, wxBITMAP_TYPE_TIFF)},
                {"gfx/a.gif", gif},
                {"gfx/A.TGA", BlueTga()}});
    LogCapture log;
    for (const char* name : {"gfx/a.bmp", "gfx/a.pnm", "gfx/a.tif", "gfx/a.gif", "gfx/A.TGA"})
    {
        SCOPED_TRACE(name);
        bool found = false;
        const GLuint texture = loader.Load(name, false, found);
        EXPECT_NE(texture, 0u);
        loader.Delete(texture);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TextureLoaderTest, IgnoredPatternsGiveNoTexture)
{
    ASSERT_TRUE(WriteTextFile(files.File("model.shader"), BlueTga()));
    ASSERT_TRUE(WriteTextFile(files.File("Upper.SHADER"), BlueTga()));
    UseArchive({{"models/head.md3", BlueTga()}});
    struct Case
    {
        wxString path;
        bool found;
        bool texture;
    };
    const Case cases[] = {
        {files.File("model.shader"), true, false},
        {files.File("missing.shader"), false, false},
        {"models/head.md3", true, false},
        // Patterns are case-sensitive: this one is decoded by the toolkit.
        {files.File("Upper.SHADER"), true, true},
    };
    prefs.texture_ignore_files = "*.shader;*.md3;*.skin";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        bool found = !c.found;
        const GLuint texture = loader.Load(c.path, false, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(texture != 0, c.texture);
        loader.Delete(texture);
    }
}

TEST_F(TextureLoaderTest, ArchiveMembersAlsoWithTgaAppended)
{
    UseArchive({{"icons/health.tga", BlueTga()},
                {"icons/armor.png", ToolkitImage(16, 8, wxBITMAP_TYPE_PNG)},
                {"icons/ammo", "neither file nor picture"}});
    struct Case
    {
        const char* path;
        bool found;
        wxSize size;
    };
    const Case cases[] = {
        {"icons/health.tga", true, wxSize(4, 4)},
        // Found only as "icons/health" + ".tga", then decoded by the TGA reader.
        {"icons/health", true, wxSize(4, 4)},
        {"icons/armor.png", true, wxSize(16, 8)},
        {"icons/armor", false, wxSize()},
        {"icons/missing", false, wxSize()},
        // Member paths are case-sensitive.
        {"icons/Health.tga", false, wxSize()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        bool found = !c.found;
        const GLuint texture = loader.Load(c.path, false, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(texture != 0, c.size != wxSize());
        if (texture != 0)
        {
            EXPECT_EQ(TextureSize(texture), c.size);
        }
        EXPECT_TRUE(log.Entries().empty());
        loader.Delete(texture);
    }
    // The archive's bytes were handed back: reading again works the same.
    bool found = false;
    const GLuint again = loader.Load("icons/health", false, found);
    EXPECT_NE(again, 0u);
    loader.Delete(again);
}

TEST_F(TextureLoaderTest, StatusLineShowsThePathOnlyWhileLoading)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE, "frame");
    frame->CreateStatusBar(3);
    frame->SetStatusText("ready", 0);
    TextureLoader shown(prefs, archives, data.Path(), frame);
    ASSERT_TRUE(WriteTextFile(files.File("blue.tga"), BlueTga()));
    bool found = false;
    shown.Delete(shown.Load(files.File("blue.tga"), false, found));
    shown.Delete(shown.Load("nowhere", false, found));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "ready");
    frame->Destroy();
}

TEST_F(TextureLoaderTest, BackgroundFailuresNameTheFile)
{
    ASSERT_TRUE(WriteTextFile(files.File("broken.jpg"), "not an image"));
    UseArchive({{"levelshots/broken.jpg", "not an image"}});
    struct Case
    {
        wxString setting;
        wxString error;
    };
    const wxString own = data.Path() + "/images/background.jpg";
    const Case cases[] = {
        {files.File("missing.jpg"),
         "Failed loading background image (not found): " + files.File("missing.jpg")},
        {files.File("broken.jpg"),
         "Failed loading background image (invalid type): " + files.File("broken.jpg")},
        {"levelshots/broken.jpg",
         "Failed loading background image (invalid type): levelshots/broken.jpg"},
        {"", "Failed loading default background image (not found): " + own},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        prefs.background_filepath = c.setting;
        LogCapture log;
        EXPECT_EQ(loader.LoadBackground(), 0u);
        EXPECT_EQ(log.Errors(), std::vector<wxString>{c.error});
    }
    ASSERT_TRUE(wxMkdir(data.File("images")));
    ASSERT_TRUE(WriteTextFile(own, "not an image"));
    prefs.background_filepath.clear();
    LogCapture log;
    EXPECT_EQ(loader.LoadBackground(), 0u);
    EXPECT_EQ(log.Errors(), std::vector<wxString>{
                                "Failed loading default background image (invalid type): " + own});
}

TEST_F(TextureLoaderTest, OwnBackgroundIsShrunkToPowersOfTwo)
{
    ASSERT_TRUE(wxMkdir(data.File("images")));
    ASSERT_TRUE(WriteTextFile(data.File("images/background.jpg"),
                              ToolkitImage(640, 480, wxBITMAP_TYPE_JPEG)));
    prefs.background_filepath.clear();
    LogCapture log;
    const GLuint texture = loader.LoadBackground();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(TextureSize(texture), wxSize(512, 256));
    EXPECT_TRUE(log.Entries().empty());
    loader.Delete(texture);
}

TEST_F(TextureLoaderTest, FallbackTextures)
{
    {
        LogCapture log;
        EXPECT_EQ(loader.LoadDefault(), 0u);
        EXPECT_EQ(loader.LoadModel(), 0u);
        EXPECT_EQ(log.Errors(),
                  (std::vector<wxString>{
                      "Failed loading default texture: images/default.tga\nAs long as you can "
                      "load all the others the default one isn't needed.",
                      "Failed loading model texture: images/model.tga\n(the image to mark a "
                      "model in the hudview)"}));
    }
    // The images the build draws into its data directory.
    TextureLoader built(prefs, archives, ZORVEX_BUILD_DIR, nullptr);
    prefs.background_filepath.clear();
    LogCapture log;
    for (const GLuint texture : {built.LoadDefault(), built.LoadModel(), built.LoadBackground()})
    {
        EXPECT_NE(texture, 0u);
        built.Delete(texture);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// Decoding allocates what a header claims; a tiny file can claim gigabytes. PNG and JPEG
// pictures above the TGA limit are refused from their header, and files on disk have the size
// limit of archive members.
TEST_F(TextureLoaderTest, OversizedPicturesAreRefusedBeforeDecoding)
{
    std::string png = ToolkitImage(8, 8, wxBITMAP_TYPE_PNG);
    png.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8)); // 16384 x 16384
    std::string jpeg = ToolkitImage(8, 8, wxBITMAP_TYPE_JPEG);
    const size_t frame = jpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, "\x65\x90\x65\x90"); // 26000 x 26000
    ASSERT_TRUE(WriteTextFile(files.File("huge.png"), png));
    UseArchive({{"gfx/huge.jpg", jpeg}});
    const wxString sparse = files.File("sparse.tga");
    {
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
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Image file too large to load: " + sparse +
                                                  " (67108865 bytes)"});
}
