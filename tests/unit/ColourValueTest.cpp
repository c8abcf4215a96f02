/*
 * Checks the text form of colours in both directions. FormatColour writes four numbers in the
 * style of FormatNumber, or one letter for a team or enemy colour, and ParseColour reads such text
 * into an existing colour. That colour is input as well as output, because a letter changes the
 * kind and leaves the numbers alone.
 */
#include "hud/ColourValue.h"

#include <gtest/gtest.h>

// At most three decimals are written, without trailing zeros or a bare point. 2.0625 is an exact
// tie and goes to the even digit, 2.062, whereas the float nearest to 0.0005 lies slightly above
// it and becomes 0.001.
TEST(ColourValueTest, FormatNumber)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},        {0.5f, "0.5"},      {-0.25f, "-0.25"}, {12.125f, "12.125"},
        {0.0f, "0"},        {100.0f, "100"},    {0.0004f, "0"},    {0.0005f, "0.001"},
        {2.0625f, "2.062"}, {1e7f, "10000000"}, {-3.0f, "-3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatNumber(c.value), c.text);
    }
}

// Explicit numbers are each followed by a blank, the last one too. The kinds 0 and 4 lie outside
// the known ones and give the error text instead of numbers.
TEST(ColourValueTest, FormatColour)
{
    const struct
    {
        ColourValue colour;
        const char* text;
    } cases[] = {
        {ColourValue(1, 1, 1, 1), "1 1 1 1 "},
        {ColourValue(0.5f, 0, 0.25f, 0.125f), "0.5 0 0.25 0.125 "},
        {ColourValue(0.3f, 0.3f, 0.3f, 1, ColourValue::Team), "T"},
        {ColourValue(0.3f, 0.3f, 0.3f, 1, ColourValue::Enemy), "E"},
        {ColourValue(1, 1, 1, 1, 0), "<error>"},
        {ColourValue(1, 1, 1, 1, 4), "<error>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatColour(c.colour), c.text);
    }
}

TEST(ColourValueTest, ParseColour)
{
    // Values that occur in no input, so a result equal to this shows that a failed parse left the
    // colour untouched. Blanks are skipped before numbers but not before a letter, and 1e39 is
    // refused because it exceeds the range of a float.
    const ColourValue start(0.1f, 0.2f, 0.3f, 0.4f);
    const struct
    {
        const char* text;
        bool ok;
        ColourValue result;
    } cases[] = {
        {"1 0 0.5 1", true, ColourValue(1, 0, 0.5f, 1)},
        {"  1 0 0.5 1", true, ColourValue(1, 0, 0.5f, 1)},
        {"1 0 0.5 1 trailing", true, ColourValue(1, 0, 0.5f, 1)},
        {".5 -1 2e-1 1.", true, ColourValue(0.5f, -1, 0.2f, 1)},
        {"T", true, ColourValue(0.1f, 0.2f, 0.3f, 0.4f, ColourValue::Team)},
        {"team", true, ColourValue(0.1f, 0.2f, 0.3f, 0.4f, ColourValue::Team)},
        {"e", true, ColourValue(0.1f, 0.2f, 0.3f, 0.4f, ColourValue::Enemy)},
        // Three numbers starting with a digit: neither four numbers nor a letter.
        {"1 0 0", false, start},
        {"", false, start},
        {" T", false, start},
        {"red", false, start},
        {"nan 1 1 1", false, start},
        {"1e39 1 1 1", false, start},
        // Decimal commas are not numbers; the reader turns commas into blanks beforehand.
        {"0,5 0,5 0,5 1", false, start},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A fresh copy for each case, since ParseColour changes it in place.
        ColourValue colour = start;
        EXPECT_EQ(ParseColour(c.text, colour), c.ok);
        EXPECT_EQ(colour, c.result);
    }
}

TEST(ColourValueTest, ParsedColourWritesBack)
{
    ColourValue colour;
    ASSERT_TRUE(ParseColour("0.25 0.5 0.75 1", colour));
    EXPECT_EQ(FormatColour(colour), "0.25 0.5 0.75 1 ");
    // A team colour keeps its numbers for when it becomes explicit again.
    ASSERT_TRUE(ParseColour("T", colour));
    // Changing the kind back is enough to get the earlier numbers, as reading "T" did not
    // overwrite them.
    colour.kind = ColourValue::Explicit;
    EXPECT_EQ(FormatColour(colour), "0.25 0.5 0.75 1 ");
}
