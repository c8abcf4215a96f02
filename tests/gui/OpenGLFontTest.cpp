#include "render/OpenGLFont.h"

#include "GlTestCanvas.h"
#include "gamedata/Pk3Index.h"
#include "prefs/Prefs.h"
#include "render/TextureLoader.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "support/TgaBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/filefn.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace
{
using tgatest::Bytes;

// A 256 x 256 glyph image of 16 x 16 cells: the cell of 'A' is opaque white, the left half of
// the cell of 'a' is opaque white, everything else is transparent.
std::string GlyphImage()
{
    auto pixel = [](int x, int row)
    {
        const int code = row / 16 * 16 + x / 16;
        const bool opaque = code == 'A' || (code == 'a' && x % 16 < 8);
        return opaque ? Bytes{255, 255, 255, 255} : Bytes{0, 0, 0, 0};
    };
    const Bytes bytes = tgatest::MakeTga(256, 256, 32, 0x28, pixel);
    return std::string(bytes.begin(), bytes.end());
}

const GlTestCanvas::Rgba kRed{255, 0, 0, 255};
const GlTestCanvas::Rgba kBlack{0, 0, 0, 255};

// A game directory whose archive may hold the font files, the working directory set to an
// empty folder, and a canvas to draw on in red.
class OpenGLFontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsReady());
        ASSERT_TRUE(wxMkdir(game.File("basekelmar")));
        ASSERT_TRUE(wxMkdir(game.File("vrel")));
        previousDir = wxGetCwd();
        ASSERT_TRUE(wxSetWorkingDirectory(work.Path()));
    }
    void TearDown() override { wxSetWorkingDirectory(previousDir); }

    void UseArchive(const std::vector<std::pair<wxString, std::string>>& members)
    {
        wxFFileOutputStream file(game.File("basekelmar/pak0.pk3"));
        wxZipOutputStream zip(file);
        for (const auto& [name, bytes] : members)
        {
            zip.PutNextEntry(name);
            zip.Write(bytes.data(), bytes.size());
        }
        ASSERT_TRUE(zip.Close());
        archives.FindArchives(Pk3Settings{game.Path()});
    }

    void GlyphImageOnDisk()
    {
        ASSERT_TRUE(wxMkdir(work.File("fonts")));
        ASSERT_TRUE(WriteTextFile(work.File("fonts/test.tga"), GlyphImage()));
    }

    // Clears the canvas and draws `text` in red.
    void DrawRed(OpenGLFont& font, const HudRect& rect, int xsize, int ysize, const wxString& text,
                 bool monospace, wxChar align)
    {
        gl.Clear();
        glColor4f(1, 0, 0, 1);
        font.DrawXY(nullptr, rect, xsize, ysize, text, monospace, align);
    }

    // Whether the pixels at (x, y) for each x are red (true) or black (false).
    void ExpectRow(int y, const std::vector<std::pair<int, bool>>& expected)
    {
        for (const auto& [x, red] : expected)
            EXPECT_TRUE(Near(gl.Pixel(x, y), red ? kRed : kBlack)) << "x = " << x;
    }

    GlTestCanvas gl{128, 64};
    Prefs prefs;
    Pk3Index archives{wxString()};
    TextureLoader textures{prefs, archives, ZORVEX_BUILD_DIR, nullptr};
    TempHome home;
    TempDir game;
    TempDir work;
    wxString previousDir;
};
} // namespace

TEST_F(OpenGLFontTest, FullCellsWithoutWidthFile)
{
    GlyphImageOnDisk();
    OpenGLFont font("test", textures);
    ASSERT_TRUE(font.Load(archives));
    ASSERT_NE(font.GetTexture(), 0u);

    DrawRed(font, HudRect{8, 8, 200, 20}, 16, 16, "AA", false, 'L');
    ExpectRow(16, {{4, false}, {12, true}, {28, true}, {44, false}});
    // Codes above 255 are neither drawn nor advanced.
    DrawRed(font, HudRect{8, 8, 200, 20}, 16, 16, wxString(L"A\u0100A\u20AC"), false, 'L');
    ExpectRow(16, {{4, false}, {12, true}, {28, true}, {44, false}});
    // The text hangs from the top edge; the x and y sizes are independent.
    DrawRed(font, HudRect{8, 8, 200, 40}, 8, 24, "A", false, 'L');
    ExpectRow(12, {{12, true}, {20, false}});
    ExpectRow(28, {{12, true}});
    ExpectRow(36, {{12, false}});
}

TEST_F(OpenGLFontTest, AlignmentWithinTheRectangle)
{
    GlyphImageOnDisk();
    OpenGLFont font("test", textures);
    ASSERT_TRUE(font.Load(archives));
    // A 16-pixel glyph in a rectangle from x = 0 to 100.
    DrawRed(font, HudRect{0, 8, 100, 20}, 16, 16, "A", false, 'R');
    ExpectRow(16, {{80, false}, {90, true}, {104, false}});
    DrawRed(font, HudRect{0, 8, 100, 20}, 16, 16, "A", false, 'C');
    ExpectRow(16, {{38, false}, {50, true}, {62, false}});
}

TEST_F(OpenGLFontTest, WidthFileNarrowsGlyphs)
{
    Bytes widths(256, 32);
    widths['a'] = 16;
    UseArchive({{"fonts/test.tga", GlyphImage()},
                {"fonts/test.cw", std::string(widths.begin(), widths.end())}});
    OpenGLFont font("test", textures);
    ASSERT_TRUE(font.Load(archives));
    EXPECT_EQ(font.Measure("aA", 16, false), 24);

    // 'a' takes 8 pixels, drawn from the left (opaque) half of its cell; 'A' follows at once.
    DrawRed(font, HudRect{8, 8, 200, 20}, 16, 16, "aA", false, 'L');
    ExpectRow(16, {{10, true}, {14, true}, {20, true}, {30, true}, {36, false}});
    // Monospace: 'a' takes its whole cell, whose right half is transparent.
    DrawRed(font, HudRect{8, 8, 200, 20}, 16, 16, "aA", true, 'L');
    ExpectRow(16, {{10, true}, {20, false}, {30, true}, {38, true}, {44, false}});
}

TEST_F(OpenGLFontTest, LoadFailures)
{
    {
        // No glyph image anywhere.
        OpenGLFont font("test", textures);
        EXPECT_FALSE(font.Load(archives));
        EXPECT_EQ(font.GetTexture(), 0u);
        // Nothing is drawn without a texture.
        DrawRed(font, HudRect{8, 8, 200, 20}, 16, 16, "AA", false, 'L');
        ExpectRow(16, {{12, false}, {28, false}});
    }
    GlyphImageOnDisk();
    UseArchive({{"fonts/test.cw", std::string(257, '\x10')}});
    OpenGLFont font("test", textures);
    LogCapture log;
    EXPECT_FALSE(font.Load(archives));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Fontwidth file test.cw has more entries "
                                                  "than expected: 257 > 256"});
}

TEST_F(OpenGLFontTest, DemoGameFontsLoadAndDraw)
{
    // The demo game directory the build generates.
    archives.FindArchives(Pk3Settings{ZORVEX_BUILD_DIR "/demo"});
    for (const char* name : {"vrel", "id", "threewave", "idblock"})
    {
        SCOPED_TRACE(name);
        LogCapture log;
        OpenGLFont font(name, textures);
        ASSERT_TRUE(font.Load(archives));
        EXPECT_TRUE(log.Entries().empty());
        // Some pixel of the drawn digits is lit (every demo font has digits).
        DrawRed(font, HudRect{4, 8, 120, 32}, 24, 32, "80", false, 'L');
        const int width = font.Measure("80", 24, false);
        ASSERT_GT(width, 0);
        bool lit = false;
        for (int y = 8; y < 40 && !lit; y += 2)
            for (int x = 4; x < 4 + width && !lit; ++x)
                lit = gl.Pixel(x, y)[0] > 128;
        EXPECT_TRUE(lit);
    }
}
