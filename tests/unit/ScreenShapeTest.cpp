/*
 * Checks the arithmetic of screen shapes with tables of cases: reading and formatting
 * "width:height", widening a configured size, fitting a shape into an area, and the --shape option
 * of the command line. The loops name the current case with SCOPED_TRACE, so a failure tells which
 * row it belongs to. Sizes are compared as text such as "853x480", which keeps the failure
 * messages readable.
 */
#include "hud/ScreenShape.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
std::string Text(const HudSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}
} // namespace

TEST(ScreenShape, ReadsWidthColonHeightAndRefusesTheRest)
{
    // A width of 100 is accepted and 101 is not, and 0 is refused on either side. Signs,
    // fractions, a missing side and a third part are refused as well.
    const struct
    {
        const char* text;
        std::optional<ScreenShape> shape;
    } cases[] = {
        {"16:9", ScreenShape{16, 9}}, {"21:9", ScreenShape{21, 9}}, {"100:1", ScreenShape{100, 1}},
        {"4:3", ScreenShape{4, 3}},   {"0:9", std::nullopt},        {"16:0", std::nullopt},
        {"101:9", std::nullopt},      {"16x9", std::nullopt},       {"16:", std::nullopt},
        {":9", std::nullopt},         {"-16:9", std::nullopt},      {"16:9:1", std::nullopt},
        {"1.5:1", std::nullopt},      {"", std::nullopt},           {"custom", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseScreenShape(c.text), c.shape);
        // Only accepted shapes have a value to format; they must give back the very text they were
        // read from.
        if (c.shape)
        {
            EXPECT_EQ(FormatScreenShape(*c.shape), c.text);
        }
    }
}

// The configured size is the 4:3 preview: its height stays and the width follows the shape,
// so a configured size that is not 4:3 keeps its own proportion at 4:3.
TEST(ScreenShape, WideningKeepsTheHeight)
{
    // The width is multiplied by the shape over 4:3. 640 at 16:9 is 640 * 16 * 3 / (9 * 4) =
    // 853.3, so 853; 800 gives 1066.7, so 1067, rounded to nearest and not cut off. 1 at 1:100
    // would round to 0 but stays 1, while a width of 0 stays 0.
    const struct
    {
        HudSize configured;
        ScreenShape shape;
        HudSize widened;
    } cases[] = {
        {{640, 480}, {4, 3}, {640, 480}},    {{640, 480}, {16, 9}, {853, 480}},
        {{640, 480}, {16, 10}, {768, 480}},  {{640, 480}, {21, 9}, {1120, 480}},
        {{1024, 768}, {16, 9}, {1365, 768}}, {{800, 480}, {4, 3}, {800, 480}},
        {{800, 480}, {16, 9}, {1067, 480}},  {{640, 480}, {5, 4}, {600, 480}},
        {{0, 480}, {16, 9}, {0, 480}},       {{1, 480}, {1, 100}, {1, 480}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Text(c.configured) + " at " + FormatScreenShape(c.shape).utf8_string());
        EXPECT_EQ(Text(WidenToShape(c.configured, c.shape)), Text(c.widened));
    }
}

TEST(ScreenShape, FittingTakesTheLargestOfTheShapeInTheArea)
{
    // Here the shape is the plain ratio, without the 4:3 base. 1280 wide at 16:9 needs 720 lines,
    // which fit into 1024, so the width decides. 1920 wide at 4:3 would need 1440 of 1080 lines,
    // so the height decides and the width is 1080 * 4 / 3 = 1440. 1920 at 21:9 gives 822.9,
    // rounded to 823.
    const struct
    {
        HudSize area;
        ScreenShape shape;
        HudSize fitted;
    } cases[] = {
        {{1280, 1024}, {16, 9}, {1280, 720}},
        {{1280, 1024}, {4, 3}, {1280, 960}},
        {{1920, 1080}, {4, 3}, {1440, 1080}},
        {{1920, 1080}, {16, 9}, {1920, 1080}},
        {{1920, 1080}, {21, 9}, {1920, 823}},
        {{1366, 768}, {16, 10}, {1229, 768}},
        {{0, 0}, {16, 9}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Text(c.area) + " at " + FormatScreenShape(c.shape).utf8_string());
        EXPECT_EQ(Text(FitShape(c.area, c.shape)), Text(c.fitted));
    }
}

// Without --size the shape widens the 640 x 480 picture; --size gives the picture exactly.
TEST(ScreenShape, RenderTakesTheShapeFromTheCommandLine)
{
    // The order of --shape and --size makes no difference. 100:1 is a valid shape, yet it widens
    // 640 to 640 * 100 * 3 / 4 = 48000 and is refused; the format command takes no shape at all.
    const struct
    {
        std::vector<wxString> args;
        CommandLine::Mode mode;
        int width;
        int height;
    } cases[] = {
        {{"render", "a.cfg", "-o", "a.png", "--shape", "16:9"},
         CommandLine::Mode::Render,
         853,
         480},
        {{"render", "a.cfg", "--shape", "16:9", "--size", "1280x720", "-o", "a.png"},
         CommandLine::Mode::Render,
         1280,
         720},
        {{"render", "a.cfg", "--size", "320x240", "--shape", "21:9", "-o", "a.png"},
         CommandLine::Mode::Render,
         320,
         240},
        {{"render", "a.cfg", "-o", "a.png", "--shape", "16x9"}, CommandLine::Mode::Error, 640, 480},
        {{"render", "a.cfg", "-o", "a.png", "--shape"}, CommandLine::Mode::Error, 640, 480},
        {{"render", "a.cfg", "-o", "a.png", "--shape", "100:1"},
         CommandLine::Mode::Error,
         48000,
         480},
        {{"format", "a.cfg", "--shape", "16:9"}, CommandLine::Mode::Error, 640, 480},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.back().utf8_string());
        const CommandLine cmd = ParseCommandLine(c.args);
        EXPECT_EQ(cmd.mode, c.mode) << cmd.error;
        // The sizes in the Error rows are not compared; those rows only need a message.
        if (c.mode == CommandLine::Mode::Render)
        {
            EXPECT_EQ(Text(HudSize{cmd.width, cmd.height}), Text(HudSize{c.width, c.height}));
        }
        else
        {
            EXPECT_FALSE(cmd.error.empty());
        }
    }
}
