// The demo game directory and the program images that the build draws: what the editor,
// the tests of the renderers and a user without the game rely on.
#include "gamedata/Pk3Index.h"
#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/StringUtil.h"
#include "prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/tokenzr.h>

namespace
{
// The build passes its directory in as a macro; the demo files and the images are looked up below
// it.
const wxString kBuildDir = ZORVEX_BUILD_DIR;
const wxString kDemoDir = kBuildDir + "/demo";
// The catalogs come from the source tree, found relative to the fixtures, and not from the build
// directory.
const wxString kCatalogDir = wxString(ZORVEX_FIXTURES) + "/../../data/hudspecs";

// Opens the demo directory through a new archive index for each test, so nothing that one test has
// read or released can affect the next.
class DemoGameDataTest : public ::testing::Test
{
protected:
    void SetUp() override { archives.Init(Pk3Settings{kDemoDir}); }

    // Returns a copy of an archive member, or an empty string when it can't be read. A member
    // without content looks the same to the caller, so tests that need the data check the size
    // first.
    std::string Member(const wxString& path)
    {
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        if (!archives.Read(path, bytes, size))
            return std::string();
        // The copy has to be made before ReleaseLast, because the bytes belong to the index and
        // the pointer must not be used after the release.
        std::string copy(reinterpret_cast<const char*>(bytes), size);
        archives.ReleaseLast();
        return copy;
    }

    Pk3Index archives{wxString()};
};

// Reads a 16-bit number with its low byte first: the bytes 0 and 1 give 256. The casts keep a byte
// above 127 from being sign-extended. The caller makes sure that at + 1 lies inside the string.
unsigned Le16(const std::string& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The preview icons of the shipped catalogs: every "icon=" option, as the catalog reader
// splits entries into options.
std::vector<wxString> CatalogIcons()
{
    std::vector<wxString> icons;
    wxArrayString files;
    // Without the directory the list stays empty.
    if (wxDirExists(kCatalogDir))
        wxDir::GetAllFiles(kCatalogDir, &files, "*.dat", wxDIR_FILES);
    for (const wxString& file : files)
    {
        wxStringTokenizer lines(wxString::FromUTF8(ReadFileBytes(file)), "\r\n");
        while (lines.HasMoreTokens())
        {
            const wxString line = zorvex::Trim(lines.GetNextToken(), zorvex::kTrimSet);
            // Skips blank lines, comments, lines without an equals sign and keys that begin with
            // two underscores, none of which describe an element.
            if (line.empty() || line.StartsWith("#") || !line.Contains("=") ||
                zorvex::Trim(line.BeforeFirst('='), zorvex::kTrimSet).StartsWith("__"))
                continue;
            // Only the first equals sign separates the name from the value, since options contain
            // more of them. "A=type=text:icon=b" gives the value "type=text:icon=b", which splits
            // at the colon into two options.
            wxStringTokenizer options(zorvex::Trim(line.AfterFirst('='), " \"'"), ":");
            while (options.HasMoreTokens())
            {
                const wxString option = options.GetNextToken();
                const wxString argument = zorvex::Trim(option.AfterFirst('='), zorvex::kTrimSet);
                // The option name is compared without regard to case, and an icon option without
                // an argument is left out.
                if (zorvex::Trim(option.BeforeFirst('='), zorvex::kTrimSet)
                        .IsSameAs("icon", false) &&
                    !argument.empty())
                    icons.push_back(argument);
            }
        }
    }
    return icons;
}
} // namespace

TEST_F(DemoGameDataTest, IsAGameDirectoryWhoseLaterArchiveWins)
{
    EXPECT_TRUE(Prefs::IsValidGameDir(kDemoDir));
    // The order matters as well as the names: the base directory comes before the mod's, and
    // within it pak0 before pak1. A later archive overrides an earlier one.
    EXPECT_EQ(archives.Archives(), (std::vector<wxString>{kDemoDir + "/basekelmar/pak0.pk3",
                                                          kDemoDir + "/basekelmar/pak1.pk3",
                                                          kDemoDir + "/vrel/z-vrel-pak0.pk3"}));
    std::unique_ptr<unsigned char[]> fromPak0;
    size_t pak0Size = 0;
    wxFileSystem fs;
    // Reads the member straight from pak0, past the index, to have the losing version for
    // comparison. Without this assertion a failed read would leave a null pointer for the string
    // built below.
    ASSERT_TRUE(ReadArchiveMember(fs, kDemoDir + "/basekelmar/pak0.pk3", "gfx/demo/precedence.tga",
                                  fromPak0, pak0Size));
    const std::string winner = Member("gfx/demo/precedence.tga");
    ASSERT_FALSE(winner.empty());
    // Different content shows that the index took the member from an archive after pak0.
    EXPECT_NE(winner, std::string(reinterpret_cast<const char*>(fromPak0.get()), pak0Size));
    for (const char* hud : {"demo_full.cfg", "demo_small.cfg"})
        EXPECT_TRUE(wxFileExists(kDemoDir + "/vrel/hud/" + hud)) << hud;
}

// A user's first look at the editor: the sample HUDs open without a single message.
TEST_F(DemoGameDataTest, SampleHudsReadCleanlyWithTheShippedCatalog)
{
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.LoadFile(kCatalogDir + "/100.dat"));
    for (const char* name : {"demo_full.cfg", "demo_small.cfg"})
    {
        SCOPED_TRACE(name);
        // A new capture for each sample, so that messages about the first are not counted against
        // the second.
        LogCapture log;
        EXPECT_TRUE(specs.ReadHudFile(kDemoDir + "/vrel/hud/" + name));
        // The text after the macro is evaluated only when the check fails, and then there is an
        // entry, so front() is not called on an empty list.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    }
}

TEST_F(DemoGameDataTest, HoldsTheFourFontsAsGlyphGridsWithWidthTables)
{
    for (const char* name : {"vrel", "id", "threewave", "idblock"})
    {
        SCOPED_TRACE(name);
        // The table has one byte for each of the 256 character codes.
        EXPECT_EQ(Member(wxString("fonts/") + name + ".cw").size(), 256u);
        const std::string tga = Member(wxString("fonts/") + name + ".tga");
        // The fixed header of a TGA file is 18 bytes long; the reads up to offset 17 below depend
        // on this check.
        ASSERT_GE(tga.size(), 18u);
        // Width, height and bits per pixel stand at the offsets 12, 14 and 16 of the header.
        const unsigned width = Le16(tga, 12);
        const unsigned height = Le16(tga, 14);
        const unsigned bits = static_cast<unsigned char>(tga[16]);
        EXPECT_EQ(tga[2], 2) << "uncompressed true colour";
        EXPECT_EQ(width, height);
        // Sixteen columns of glyphs need a width that divides by 16 without a remainder.
        EXPECT_EQ(width % 16, 0u);
        // A power of two shares no bit with the number below it: 256 & 255 is 0, while 48 & 47 is
        // 32.
        EXPECT_EQ(width & (width - 1), 0u) << "a power of two";
        EXPECT_TRUE(bits == 24 || bits == 32);
        EXPECT_LE(static_cast<unsigned char>(tga[17]), 32) << "a descriptor the reader accepts";
        // The pixels must follow the header directly, with nothing else in the file. At 256 by 256
        // with 32 bits that is 18 + 262144 = 262162 bytes. The size_t makes the multiplication run
        // in the wider type.
        EXPECT_EQ(tga.size(), 18 + size_t{width} * height * bits / 8);
    }
}

TEST_F(DemoGameDataTest, HasAPictureForEveryCatalogIcon)
{
    for (const wxString& icon : CatalogIcons())
    {
        SCOPED_TRACE(icon);
        // A catalog may name an icon with its extension or leave out ".tga", so either spelling
        // counts as found.
        EXPECT_TRUE(archives.Exists(icon) || archives.Exists(icon + ".tga"));
    }
}

TEST_F(DemoGameDataTest, ProgramImagesLieNextToTheProgram)
{
    // These are loose files in the images directory of the build, not archive members, so they are
    // checked on disk and not through the index.
    for (const char* image : {"default.tga",
                              "model.tga",
                              "background.jpg",
                              "vrel-trans.ico",
                              "icons/item_enabled.png",
                              "icons/item_disabled.png",
                              "icons/button_special.png",
                              "icons/button_up.png",
                              "icons/button_down.png",
                              "icons/image_none.png",
                              "icons/image_editing.png",
                              "icons/image_loading.png",
                              "icons/image_loaded.png",
                              "icons/image_notfound.png",
                              "icons/shape_align_left.png",
                              "icons/shape_align_center.png",
                              "icons/shape_align_right.png",
                              "icons/shape_align_top.png",
                              "icons/shape_align_middle.png",
                              "icons/shape_align_bottom.png",
                              "icons/text_align_left.png",
                              "icons/text_align_center.png",
                              "icons/text_align_right.png",
                              "icons/prefs_display.png",
                              "icons/prefs_general.png",
                              "icons/prefs_expert.png",
                              "icons/prefs_presets.png",
                              "icons/prefs_network.png",
                              "icons/prefs_helpers.png"})
        EXPECT_TRUE(wxFileExists(kBuildDir + "/images/" + image)) << image;
}
