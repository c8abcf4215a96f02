/*
 * Table tests for reading numbers from text. The methods of NumberScanner take a number from the
 * front and leave the rest for the next call, while ReadIntToken and ReadFloatToken accept a token
 * only if all of it is the number. A failed scan returns false and leaves the caller's value as it
 * was.
 */
#include "hud/NumberScanner.h"

#include <gtest/gtest.h>

TEST(NumberScannerTest, IntegersReadLikePercentI)
{
    // The prefix chooses the base: 0x1A is 26 and 010 is octal 8. Values out of range are clamped
    // to the nearest int and still succeed.
    const struct
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},
        {"  -7", true, -7},
        {"+7", true, 7},
        {"0x1A", true, 26},
        {"010", true, 8},
        {"12px", true, 12},
        {"1.9", true, 1},
        {"99999999999", true, 2147483647},
        {"-99999999999", true, -2147483647 - 1},
        {"", false, -1},
        {"x", false, -1},
        {"-", false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The preset -1 comes back in the rows that fail, which shows that nothing was stored.
        int value = -1;
        EXPECT_EQ(NumberScanner(c.text).Int(value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NumberScannerTest, HudIntegersAreDecimal)
{
    // Unlike Int, leading zeros mean nothing, 0x1A stops at the x and gives 0, and a value beyond
    // the int range fails instead of being clamped.
    const struct
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"08", true, 8},
        {" -010", true, -10},
        {"0x1A", true, 0},
        {"12px", true, 12},
        {"1.9", true, 1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, -1},
        {"99999999999999999999", false, -1},
        {"1e309", false, -1},
        {"-1e309", false, -1},
        {"nan", false, -1},
        {"inf", false, -1},
        {"", false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        int value = -1;
        EXPECT_EQ(NumberScanner(c.text).Decimal(value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NumberScannerTest, FloatsReadLikePercentF)
{
    // A comma is no decimal point, so 0,5 gives 0. 1e40 is too large for a float and fails.
    const struct
    {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"0.5", true, 0.5f},   {" -2.25", true, -2.25f}, {".5", true, 0.5f},  {"3.", true, 3.0f},
        {"1e2", true, 100.0f}, {"7abc", true, 7.0f},     {"0,5", true, 0.0f}, {"inf", false, -1.0f},
        {"nan", false, -1.0f}, {"1e40", false, -1.0f},   {"", false, -1.0f},  {"abc", false, -1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        float value = -1;
        EXPECT_EQ(NumberScanner(c.text).Float(value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NumberScannerTest, ScannerContinuesAfterEachNumber)
{
    NumberScanner scanner("1 2.5\t0x10 rest");
    int i = 0;
    float f = 0;
    ASSERT_TRUE(scanner.Int(i));
    EXPECT_EQ(i, 1);
    ASSERT_TRUE(scanner.Float(f));
    EXPECT_EQ(f, 2.5f);
    ASSERT_TRUE(scanner.Int(i));
    EXPECT_EQ(i, 16);
    EXPECT_FALSE(scanner.AtEnd());
    // The scanner stands before "rest": this fails without touching `i`, which keeps the 16 read
    // from 0x10.
    EXPECT_FALSE(scanner.Int(i));
    EXPECT_EQ(i, 16);
}

TEST(NumberScannerTest, TokensMustBeWholeNumbers)
{
    // A blank on either side is enough to refuse a token, although the scanner skips leading ones.
    const struct
    {
        const char* token;
        bool isInt;
        bool isFloat;
    } cases[] = {
        {"12", true, true},    {"-0x10", true, true},  {"1.5", false, true},
        {"1e3", false, true},  {"12px", false, false}, {" 12", false, false},
        {"12 ", false, false}, {"", false, false},     {"nan", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.token);
        int i = 0;
        float f = 0;
        EXPECT_EQ(ReadIntToken(c.token, i), c.isInt);
        EXPECT_EQ(ReadFloatToken(c.token, f), c.isFloat);
    }
}
