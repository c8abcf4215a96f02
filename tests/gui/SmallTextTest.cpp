// Small text in the OpenGL view stays legible: drawn at 8 x 10 it looks like the same text
// drawn at 32 x 40 and scaled down, instead of a few sampled texels of each glyph.

#include "Pictures.h"
#include "app/RenderCommand.h"
#include "gamedata/Pk3Index.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "support/TempHome.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
// The green of the plain background the pictures are drawn on.
const int kBackgroundGreen = 44;

class SmallTextTest : public testing::Test
{
protected:
    void SetUp() override { UseDemoGame(scratch, prefs, archives); }

    // The `width` x `height` pixels at (100, 100) of a 640 x 480 picture of one text element.
    wxImage Text(const char* font, int xsize, int ysize, int width, int height)
    {
        const wxString file = scratch.File("text.cfg");
        // The elements the game always shows are kept out of the way: no area, their texts
        // at the origin.
        const wxString text = "GameType { rect 0 0 0 0; }\nScore_Limit { rect 0 0 0 0; }\n"
                              "Score_NME { rect 0 0 0 0; }\nScore_OWN { rect 0 0 0 0; }\n"
                              "WarmupInfo { rect 0 0 0 0; }\n" +
                              wxString::Format("FPS { rect 100 100 %d %d; font %s; fontsize %d %d; "
                                               "color 1 1 1 1; }\n",
                                               width, height, font, xsize, ysize);
        EXPECT_TRUE(WriteTextFile(file, text.utf8_string()));
        Hud hud;
        HudSpecs specs(hud);
        EXPECT_TRUE(specs.Load(ZORVEX_BUILD_DIR, wxString()));
        EXPECT_TRUE(specs.ReadHudFile(file));
        prefs.helper_enable = false;
        const wxImage picture =
            RenderHudPicture(hud, HudSize{640, 480}, prefs, archives, ZORVEX_BUILD_DIR);
        return picture.IsOk() ? picture.GetSubImage(wxRect(100, 100, width, height)) : picture;
    }

    // Each pixel the average of a `factor` x `factor` block.
    static wxImage ShrunkBy(const wxImage& big, int factor)
    {
        wxImage small(big.GetWidth() / factor, big.GetHeight() / factor);
        for (int y = 0; y < small.GetHeight(); ++y)
            for (int x = 0; x < small.GetWidth(); ++x)
            {
                int sum[3] = {0, 0, 0};
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                    {
                        sum[0] += big.GetRed(x * factor + dx, y * factor + dy);
                        sum[1] += big.GetGreen(x * factor + dx, y * factor + dy);
                        sum[2] += big.GetBlue(x * factor + dx, y * factor + dy);
                    }
                const int n = factor * factor;
                small.SetRGB(x, y, static_cast<unsigned char>(sum[0] / n),
                             static_cast<unsigned char>(sum[1] / n),
                             static_cast<unsigned char>(sum[2] / n));
            }
        return small;
    }

    // Each pixel the average of the 3 x 3 block around it (the block cut at the edges).
    static wxImage Blurred(const wxImage& picture)
    {
        wxImage out(picture.GetWidth(), picture.GetHeight());
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
            {
                int sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (x + dx >= 0 && y + dy >= 0 && x + dx < picture.GetWidth() &&
                            y + dy < picture.GetHeight())
                        {
                            sum[0] += picture.GetRed(x + dx, y + dy);
                            sum[1] += picture.GetGreen(x + dx, y + dy);
                            sum[2] += picture.GetBlue(x + dx, y + dy);
                            ++n;
                        }
                out.SetRGB(x, y, static_cast<unsigned char>(sum[0] / n),
                           static_cast<unsigned char>(sum[1] / n),
                           static_cast<unsigned char>(sum[2] / n));
            }
        return out;
    }

    // The pixels where `expected` shows the text clearly (its green channel more than halfway
    // from the background to white) and `actual` hardly (less than a quarter of the way).
    static int LostPixels(const wxImage& actual, const wxImage& expected, int background)
    {
        int lost = 0;
        for (int y = 0; y < actual.GetHeight(); ++y)
            for (int x = 0; x < actual.GetWidth(); ++x)
                if (expected.GetGreen(x, y) > background + (255 - background) / 2 &&
                    actual.GetGreen(x, y) < background + (255 - background) / 4)
                    ++lost;
        return lost;
    }

    // The mean difference of the two pictures' channels, 0 to 255.
    static double MeanDifference(const wxImage& a, const wxImage& b)
    {
        const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
        double total = 0;
        for (size_t i = 0; i < bytes; ++i)
            total += std::abs(a.GetData()[i] - b.GetData()[i]);
        return total / static_cast<double>(bytes);
    }

    TempDir scratch;
    Prefs prefs;
    Pk3Index archives{wxString()};
};
} // namespace

TEST_F(SmallTextTest, SmallTextLooksLikeLargeTextScaledDown)
{
    for (const char* font : {"vrel", "id", "threewave", "idblock"})
    {
        SCOPED_TRACE(font);
        const wxImage small = Text(font, 8, 10, 32, 10);
        const wxImage large = Text(font, 32, 40, 128, 40);
        ASSERT_TRUE(small.IsOk() && large.IsOk());
        const wxImage expected = ShrunkBy(large, 4);
        // A pixel's shift between the two layouts is forgiven; a stroke lost is not.
        EXPECT_LT(MeanDifference(Blurred(small), Blurred(expected)), 5.0);
        EXPECT_LE(LostPixels(small, expected, kBackgroundGreen), 8);
    }
}
