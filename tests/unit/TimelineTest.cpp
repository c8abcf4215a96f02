// The messages timeline: what an element with a time shows at each moment, and where the
// timeline ends.

#include "render/Timeline.h"

#include "app/CommandLine.h"
#include "hud/HudItemUnknown.h"
#include "support/ElementBuilder.h"

#include <gtest/gtest.h>

namespace
{
// Starting colour of the fade cases. It differs from the clear blue in red, blue and alpha, so a
// channel left out of the mix shows up.
const ColourValue kRed(1, 0, 0, 1);
const ColourValue kClearBlue(0, 0, 1, 0);

// Compares the channels with a small tolerance, since a faded colour comes out of float
// arithmetic, but the kind exactly: a team colour and a plain one can have equal channels and
// still differ.
void ExpectNear(const ColourValue& c, const ColourValue& expected)
{
    const float tolerance = 1e-5f;
    EXPECT_NEAR(c.r, expected.r, tolerance);
    EXPECT_NEAR(c.g, expected.g, tolerance);
    EXPECT_NEAR(c.b, expected.b, tolerance);
    EXPECT_NEAR(c.a, expected.a, tolerance);
    EXPECT_EQ(c.kind, expected.kind);
}
} // namespace

// The fade is linear in moment / time and covers alpha as well. At 500 of 2000 a quarter of the
// way is done, so red falls from 1 to 0.75, blue rises to 0.25 and alpha drops to 0.75. The end is
// exclusive: 1999 still shows a trace of red, 2000 shows nothing, with or without a fade colour.
TEST(TimelineTest, ColourMovesToTheFadeColourAndVanishesAtTheTime)
{
    const ColourValue team(0.2f, 0.3f, 0.4f, 1, ColourValue::Team);
    const struct
    {
        const char* what;
        ColourValue colour;
        std::optional<ColourValue> fade;
        // Both nullopt and 0 mean that the element has no end and does not fade.
        std::optional<int> time;
        // An empty moment asks for the element whatever its time, in its unfaded colour.
        Moment moment;
        // Empty when the element must be gone at that moment.
        std::optional<ColourValue> expected;
    } cases[] = {
        {"at 0", kRed, kClearBlue, 2000, 0, kRed},
        {"before 0 counts as 0", kRed, kClearBlue, 2000, -50, kRed},
        {"halfway, alpha too", kRed, kClearBlue, 2000, 1000, ColourValue(0.5f, 0, 0.5f, 0.5f)},
        {"a quarter", kRed, kClearBlue, 2000, 500, ColourValue(0.75f, 0, 0.25f, 0.75f)},
        {"just before the time", kRed, kClearBlue, 2000, 1999,
         ColourValue(0.0005f, 0, 0.9995f, 0.0005f)},
        {"at the time it is gone", kRed, kClearBlue, 2000, 2000, std::nullopt},
        {"after the time", kRed, kClearBlue, 2000, 90000, std::nullopt},
        {"without fade it keeps its colour", kRed, std::nullopt, 2000, 1000, kRed},
        {"without fade it still vanishes", kRed, std::nullopt, 2000, 2000, std::nullopt},
        {"a team colour does not fade", team, kClearBlue, 2000, 1000, team},
        {"nor towards a team colour", kRed, team, 2000, 1000, kRed},
        {"without time always shown", kRed, kClearBlue, std::nullopt, 90000, kRed},
        {"time 0 is no time", kRed, kClearBlue, 0, 90000, kRed},
        {"show all draws the colour", kRed, kClearBlue, 2000, std::nullopt, kRed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::optional<ColourValue> shown = ColourAtMoment(c.colour, c.fade, c.time, c.moment);
        // Leaves the test on a mismatch, because the comparison below dereferences both optionals.
        ASSERT_EQ(shown.has_value(), c.expected.has_value());
        if (shown)
            ExpectNear(*shown, *c.expected);
    }
}

TEST(TimelineTest, ElementsTakeTimeAndFadeFromTheirInheriter)
{
    Hud hud;
    // The HIH flags name the properties an element states itself; Chat1 states none and takes all
    // three from here.
    HudItem* defaults = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_TIME | HIH_FADE | HIH_COLOR);
    defaults->SetTime(1000);
    defaults->SetFade(kClearBlue);
    defaults->SetColor(kRed);
    HudItem* chat = AddItem(hud, "Chat1");
    // States only its time, so colour and fade are still inherited: 2000 of its 4000 is halfway
    // from red to clear blue.
    HudItem* own = AddItem(hud, "FragMessage", 0, HIH_TIME);
    own->SetTime(4000);
    // Stating time 0 switches the inherited time off.
    HudItem* always = AddItem(hud, "Score_OWN", 0, HIH_TIME);
    always->SetTime(0);
    HudItem* hidden = AddItem(hud, "Chat2", 0, HIH_TIME);
    hidden->SetTime(9000);
    hidden->SetEnabled(false);
    const HudItemUnknown unknown("Mystery");

    ExpectNear(*ItemColourAt(*chat, 500), ColourValue(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FALSE(ItemColourAt(*chat, 1000));
    EXPECT_FALSE(ShownAt(*chat, 1000));
    EXPECT_TRUE(ShownAt(*chat, std::nullopt));
    ExpectNear(*ItemColourAt(*own, 2000), ColourValue(0.5f, 0, 0.5f, 0.5f));
    EXPECT_TRUE(ShownAt(*own, 3999));
    EXPECT_FALSE(ShownAt(*own, 4000));
    EXPECT_TRUE(ShownAt(*always, 90000));
    ExpectNear(*ItemColourAt(*always, 90000), kRed);
    EXPECT_TRUE(ShownAt(unknown, 90000));

    // The disabled element is not drawn, so the timeline ends with the frag message.
    EXPECT_EQ(LongestTime(hud), 4000);
    // Without the time flag its own 4000 no longer counts, and the inherited 1000 becomes the
    // longest time.
    own->SetHas(0);
    EXPECT_EQ(LongestTime(hud), 1000);
    // Chat1 and FragMessage now have no time to inherit, Score_OWN states 0 and Chat2 is disabled,
    // so no end is left.
    defaults->SetHas(HIH_COLOR);
    EXPECT_EQ(LongestTime(hud), 0);
}

// Accepts 0 up to 2147483647, the largest 32-bit int, at either place among the options. One more,
// a negative number or a unit suffix is refused with the text as typed, and format does not know
// the option at all.
TEST(TimelineTest, RenderTakesTheMomentFromTheCommandLine)
{
    const struct
    {
        std::vector<wxString> args;
        Moment moment;
        // An empty text means that parsing must succeed; the expected mode is derived from this.
        const char* error;
    } cases[] = {
        {{"render", "a.cfg", "-o", "a.png"}, std::nullopt, ""},
        {{"render", "a.cfg", "-o", "a.png", "--time", "1500"}, 1500, ""},
        {{"render", "a.cfg", "--time", "0", "-o", "a.png"}, 0, ""},
        {{"render", "a.cfg", "-o", "a.png", "--time", "2147483647"}, 2147483647, ""},
        {{"render", "a.cfg", "-o", "a.png", "--time", "-1"},
         std::nullopt,
         "--time needs a whole number of milliseconds from 0 on, not -1"},
        {{"render", "a.cfg", "-o", "a.png", "--time", "2147483648"},
         std::nullopt,
         "--time needs a whole number of milliseconds from 0 on, not 2147483648"},
        {{"render", "a.cfg", "-o", "a.png", "--time", "1.5s"},
         std::nullopt,
         "--time needs a whole number of milliseconds from 0 on, not 1.5s"},
        {{"render", "a.cfg", "-o", "a.png", "--time"}, std::nullopt, "option --time needs a value"},
        {{"format", "a.cfg", "--time", "10"}, std::nullopt, "unknown option --time"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.back().utf8_string());
        const CommandLine cmd = ParseCommandLine(c.args);
        EXPECT_EQ(cmd.error.utf8_string(), c.error);
        // The first character of the expected text decides: the terminating zero of an empty one
        // selects Render.
        EXPECT_EQ(cmd.mode, *c.error ? CommandLine::Mode::Error : CommandLine::Mode::Render);
        EXPECT_EQ(cmd.moment, c.moment);
    }
}
