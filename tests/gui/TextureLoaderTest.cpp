#include "render/TextureLoader.h"

#include "GlTestCanvas.h"
#include "gamedata/Pk3Index.h"
#include "hud/Paths.h"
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
    // The archive index and the program data directory are process-wide: each test starts
    // with an empty index and leaves both as it found them.
    void SetUp() override
    {
        Pk3Index::Shutdown();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        ASSERT_TRUE(gl.IsReady());
        ASSERT_TRUE(wxMkdir(game.File("basekelmar")));
        ASSERT_TRUE(wxMkdir(game.File("vrel")));
        previousDataDir = zorvex::ProgramDataDir();
        zorvex::SetProgramDataDir(data.Path());
    }
    void TearDown() override
    {
        zorvex::SetProgramDataDir(previousDataDir);
        Pk3Index::Shutdown();
    }

    // Writes the archive and lets the index find it.
    void UseArchive(const std::vector<std::pair<wxString, std::string>>& members)
    {
        WriteArchive(game.File("basekelmar/pak0.pk3"), members);
        Pk3Index::Get().FindArchives(Pk3Settings{game.Path()});
    }

    GlTestCanvas gl{64, 64};
    wxString previousDataDir;
    TempHome home;
    TempDir game;
    TempDir data;
    TempDir files;
};
} // namespace

TEST_F(TextureLoaderTest, FileOnDisk)
{
    LogCapture log;
    bool found = false;
    const GLuint texture = LoadTexture(files.File("blue.tga"), false, found);
    EXPECT_EQ(texture, 0u);
    EXPECT_FALSE(found);

    ASSERT_TRUE(WriteTextFile(files.File("blue.tga"), BlueTga()));
    const GLuint blue = LoadTexture(files.File("blue.tga"), false, found);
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
        const GLuint texture = LoadTexture(files.File(c.name), false, found);
        EXPECT_TRUE(found);
        EXPECT_EQ(texture != 0, c.texture);
        EXPECT_TRUE(log.Entries().empty());
        DeleteTexture(texture);
    }
}

TEST_F(TextureLoaderTest, UndecodableImageIsReported)
{
    const wxString path = files.File("broken.jpg");
    ASSERT_TRUE(WriteTextFile(path, "not an image"));
    LogCapture log;
    bool found = false;
    EXPECT_EQ(LoadTexture(path, false, found), 0u);
    EXPECT_TRUE(found);
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{"Failed loading image: " + path});
    EXPECT_TRUE(log.Errors().empty());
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
    Prefs::Get().texture_ignore_files = "*.shader;*.md3;*.skin";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        bool found = !c.found;
        const GLuint texture = LoadTexture(c.path, false, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(texture != 0, c.texture);
        DeleteTexture(texture);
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
        const GLuint texture = LoadTexture(c.path, false, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(texture != 0, c.size != wxSize());
        if (texture != 0)
        {
            EXPECT_EQ(TextureSize(texture), c.size);
        }
        EXPECT_TRUE(log.Entries().empty());
        DeleteTexture(texture);
    }
    // The archive's bytes were handed back: reading again works the same.
    bool found = false;
    const GLuint again = LoadTexture("icons/health", false, found);
    EXPECT_NE(again, 0u);
    DeleteTexture(again);
}

TEST_F(TextureLoaderTest, StatusLineShowsThePathOnlyWhileLoading)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE, "frame");
    frame->CreateStatusBar(3);
    frame->SetStatusText("ready", 0);
    wxTheApp->SetTopWindow(frame);
    ASSERT_TRUE(WriteTextFile(files.File("blue.tga"), BlueTga()));
    bool found = false;
    DeleteTexture(LoadTexture(files.File("blue.tga"), false, found));
    DeleteTexture(LoadTexture("nowhere", false, found));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "ready");
    wxTheApp->SetTopWindow(nullptr);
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
        Prefs::Get().background_filepath = c.setting;
        LogCapture log;
        EXPECT_EQ(LoadBackgroundTexture(), 0u);
        EXPECT_EQ(log.Errors(), std::vector<wxString>{c.error});
    }
    ASSERT_TRUE(wxMkdir(data.File("images")));
    ASSERT_TRUE(WriteTextFile(own, "not an image"));
    Prefs::Get().background_filepath.clear();
    LogCapture log;
    EXPECT_EQ(LoadBackgroundTexture(), 0u);
    EXPECT_EQ(log.Errors(), std::vector<wxString>{
                                "Failed loading default background image (invalid type): " + own});
}

TEST_F(TextureLoaderTest, OwnBackgroundIsShrunkToPowersOfTwo)
{
    ASSERT_TRUE(wxMkdir(data.File("images")));
    ASSERT_TRUE(WriteTextFile(data.File("images/background.jpg"),
                              ToolkitImage(640, 480, wxBITMAP_TYPE_JPEG)));
    Prefs::Get().background_filepath.clear();
    LogCapture log;
    const GLuint texture = LoadBackgroundTexture();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(TextureSize(texture), wxSize(512, 256));
    EXPECT_TRUE(log.Entries().empty());
    DeleteTexture(texture);
}

TEST_F(TextureLoaderTest, FallbackTextures)
{
    {
        LogCapture log;
        EXPECT_EQ(LoadDefaultTexture(), 0u);
        EXPECT_EQ(LoadModelTexture(), 0u);
        EXPECT_EQ(log.Errors(),
                  (std::vector<wxString>{
                      "Failed loading default texture: images/default.tga\nAs long as you can "
                      "load all the others the default one isn't needed.",
                      "Failed loading model texture: images/model.tga\n(the image to mark a "
                      "model in the hudview)"}));
    }
    // The images the build draws into its data directory.
    zorvex::SetProgramDataDir(ZORVEX_BUILD_DIR);
    Prefs::Get().background_filepath.clear();
    LogCapture log;
    for (const GLuint texture : {LoadDefaultTexture(), LoadModelTexture(), LoadBackgroundTexture()})
    {
        EXPECT_NE(texture, 0u);
        DeleteTexture(texture);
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
    EXPECT_EQ(LoadTexture(files.File("huge.png"), false, found), 0u);
    EXPECT_EQ(LoadTexture("gfx/huge.jpg", false, found), 0u);
    EXPECT_TRUE(found);
    EXPECT_EQ(LoadTexture(sparse, false, found), 0u);
    EXPECT_EQ(log.Warnings(),
              (std::vector<wxString>{"Picture too large to load (16384 x 16384 pixels, at most "
                                     "8192 per side): " +
                                         files.File("huge.png"),
                                     "Picture too large to load (26000 x 26000 pixels, at most "
                                     "8192 per side): gfx/huge.jpg"}));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Image file too large to load: " + sparse +
                                                  " (67108865 bytes)"});
}
