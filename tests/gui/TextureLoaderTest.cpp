/*
 * Loads pictures through TextureLoader from loose files, from an archive and as the background or
 * fallback images, and checks each outcome by the texture id, the `found` flag or the captured
 * log. The flag and the id are separate answers: a picture that was located but not decoded sets
 * `found` and still returns texture 0. A test first writes its bytes into the fixture's temporary
 * folders or its archive, then loads them, then compares the whole list of messages, so an extra
 * message fails it as a missing one does.
 */
#include "TextureLoaderTest.h"

// The same path is asked for before and after the file exists, so an earlier miss must not be
// remembered.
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
    // This covers both loads: a missing file is reported through `found` alone, without a message.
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
        // The file was located in all four cases, also for png.tga, so only the texture id tells
        // that decoding failed.
        EXPECT_TRUE(found);
        EXPECT_EQ(texture != 0, c.texture);
        EXPECT_TRUE(log.Entries().empty());
        // In the png.tga case this passes 0, so Delete is also called for a load that gave no
        // texture.
        loader.Delete(texture);
    }
}

// One warning per picture, saying why it gave no texture.
TEST_F(TextureLoaderTest, UndecodableImageIsReportedWithTheReason)
{
    // The first 40 bytes of a PNG hold its 8-byte signature, the 25-byte header chunk and 7 bytes
    // of the next chunk. The type and size can thus still be read from cut.png and only the
    // picture data is missing, which gives another reason than broken.jpg, whose bytes match no
    // format.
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
        // A fresh capture for each picture keeps the warning of the previous case out of the
        // comparison below.
        LogCapture log;
        bool found = false;
        EXPECT_EQ(loader.Load(path, false, found), 0u);
        EXPECT_TRUE(found);
        // Comparing the whole list also proves that the warning comes once, with nothing added by
        // the toolkit's own decoder.
        EXPECT_EQ(log.Warnings(),
                  std::vector<wxString>{"Failed loading image: " + path + " (" + c.why + ")"});
        EXPECT_TRUE(log.Errors().empty());
    }
}

// A TGA the texture cannot take is one warning with the reason, not the bare file name.
TEST_F(TextureLoaderTest, PictureWithoutTextureIsReportedOnceWithTheReason)
{
    // The callback gives the bytes of one pixel, here a single one because the picture has 8 bits
    // per pixel. The file itself is well formed, so the refusal comes from its depth and not from
    // damage.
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
    // One capture spans all five loads, so the check after the loop fails if any of the formats
    // logs something.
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

// Every file here holds the same valid TGA, so a texture id of 0 can only come from the ignore
// patterns. `found` still reports whether the path exists, ignored or not.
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
    // The fixture built the loader before this line, so the patterns have to be read from the
    // preferences at load time. Semicolons separate them.
    prefs.texture_ignore_files = "*.shader;*.md3;*.skin";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        // Starting from the opposite of the expected value makes the check fail if Load leaves
        // `found` unwritten.
        bool found = !c.found;
        const GLuint texture = loader.Load(c.path, false, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(texture != 0, c.texture);
        loader.Delete(texture);
    }
}

// A name that is not in the archive is tried again with ".tga" added and with no other extension:
// "icons/health" finds health.tga, while "icons/armor" stays missing although armor.png is there.
TEST_F(TextureLoaderTest, ArchiveMembersAlsoWithTgaAppended)
{
    UseArchive({{"icons/health.tga", BlueTga()},
                {"icons/armor.png", ToolkitImage(16, 8, wxBITMAP_TYPE_PNG)},
                {"icons/ammo", "neither file nor picture"}});
    struct Case
    {
        const char* path;
        bool found;
        // A default wxSize, 0 x 0, marks a case that must give no texture.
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
        // Only a real texture has a size to compare; the cases without one end with the check
        // above.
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

// The text of the first field has to be back after a load that succeeds and after one that finds
// nothing.
TEST_F(TextureLoaderTest, StatusLineShowsThePathOnlyWhileLoading)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE, "frame");
    frame->CreateStatusBar(3);
    frame->SetStatusText("ready", 0);
    // The fixture's loader has no frame, so this test makes its own with the same preferences,
    // archives and data folder.
    TextureLoader shown(prefs, archives, data.Path(), frame);
    ASSERT_TRUE(WriteTextFile(files.File("blue.tga"), BlueTga()));
    bool found = false;
    shown.Delete(shown.Load(files.File("blue.tga"), false, found));
    shown.Delete(shown.Load("nowhere", false, found));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "ready");
    // wxWidgets windows are freed with Destroy() and not with delete.
    frame->Destroy();
}

// A background that cannot be loaded is an error, unlike the warnings for ordinary pictures, and
// its text tells a missing file from an unreadable one and a chosen picture from the default one.
TEST_F(TextureLoaderTest, BackgroundFailuresNameTheFile)
{
    ASSERT_TRUE(WriteTextFile(files.File("broken.jpg"), "not an image"));
    UseArchive({{"levelshots/broken.jpg", "not an image"}});
    struct Case
    {
        wxString setting;
        wxString error;
    };
    // The picture used when the setting names none. The fixture's data folder starts empty, so it
    // does not exist during the loop.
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
        // Exactly one error for each setting, naming the path as it was set or, for the default,
        // the full path in the data folder.
        EXPECT_EQ(log.Errors(), std::vector<wxString>{c.error});
    }
    // The folder is made only now because the last case of the loop needs the default picture to
    // be missing. With unreadable bytes in its place the reason changes from "not found" to
    // "invalid type".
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
    // Each side drops to the largest power of two that fits in it: 640 lies between 512 and 1024
    // and gives 512, 480 lies between 256 and 512 and gives 256. Rounding to the nearest power
    // would make the height 512, so this also pins the direction.
    EXPECT_EQ(TextureSize(texture), wxSize(512, 256));
    EXPECT_TRUE(log.Entries().empty());
    loader.Delete(texture);
}

// Without their files both fallbacks return 0 and log an error each, in the order they were asked
// for; with the images from the build directory they load silently. The inner block ends the first
// capture before the second one starts.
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
    // With no picture chosen, LoadBackground takes the one in the data directory the loader was
    // given, here the build's.
    prefs.background_filepath.clear();
    LogCapture log;
    // The list is filled from left to right before the loop body runs, so all three textures exist
    // together until the first Delete.
    for (const GLuint texture : {built.LoadDefault(), built.LoadModel(), built.LoadBackground()})
    {
        EXPECT_NE(texture, 0u);
        built.Delete(texture);
    }
    EXPECT_TRUE(log.Entries().empty());
}
