/*
 * Checks how a font turns text into pixel widths, starting points and textured quads. Each test
 * builds a font whose drawing methods do nothing, may load a width table through SetWidths, and
 * then queries it. Widths count in 32nds of a cell, so a glyph of width w at size s takes w * s /
 * 32 pixels; without a table it takes the whole cell. The same widths then decide where TextOrigin
 * starts a line and how far Layout steps from glyph to glyph.
 */
#include "render/IFont.h"
#include "support/LogCapture.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Measuring and layout only; nothing is drawn.
class TestFont : public IFont
{
public:
    // The name comes back in the messages about the width table as "vrel.cw", so the log texts
    // expected below depend on it.
    TestFont() : IFont("vrel") {}
    void DrawXY(void*, const HudRect&, int, int, const wxString&, bool, wxChar) override {}
    void Draw(void*, const HudRect&, int, const wxString&, bool, wxChar) override {}
    void Unload() override {}
};

// Width 16 (half a cell) for 'a', 'b' and 'c', full cells elsewhere.
std::vector<uint8_t> HalfWidthAbc()
{
    std::vector<uint8_t> table(256, 32);
    table['a'] = table['b'] = table['c'] = 16;
    return table;
}
} // namespace

TEST(Font, MeasureWithAndWithoutWidthTable)
{
    TestFont full;
    TestFont half;
    const std::vector<uint8_t> table = HalfWidthAbc();
    ASSERT_TRUE(half.SetWidths(table.data(), table.size()));
    struct Case
    {
        // A reference, so the rows share the two fonts above, which must outlive the table.
        const TestFont& font;
        const wchar_t* text;
        int size;
        bool monospace;
        int width;
    };
    // Monospace ignores the width table: three glyphs at size 12 give 3 * 12 = 36 with either
    // font. In the last row 'a' takes 16 * 10 / 32 = 5 and U+1000FF a full cell of 10, together
    // 15.
    const Case cases[] = {
        {full, L"abc", 12, false, 36},
        {full, L"abc", 12, true, 36},
        // trunc(48 * 12 / 32)
        {half, L"abc", 12, false, 18},
        {half, L"abc", 12, true, 36},
        // 16 * 7 / 32 = 3.5 truncates to 3
        {half, L"a", 7, false, 3},
        {half, L"", 12, false, 0},
        // Codes above 255 have no glyph: neither drawn nor measured.
        {half, L"a\u0100b\u20ACc", 12, false, 18},
        {half, L"a\u0100b\u20ACc", 12, true, 36},
        {half, L"\u00FF", 10, false, 10},
        // A byte of a file that is not UTF-8 is measured as its glyph.
        {half, L"a\U001000FF", 10, false, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.text) + (c.monospace ? " mono" : ""));
        EXPECT_EQ(c.font.Measure(c.text, c.size, c.monospace), c.width);
    }
}

TEST(Font, AlignmentOrigins)
{
    TestFont font;
    // "abcdefghij" at size 3 with full cells is 30 pixels wide.
    const HudRect rect{100, 40, 200, 20};
    struct Case
    {
        wxChar align;
        int x;
    };
    // Right is 100 + 200 - 30 = 270 and centre is 100 + 100 - 15 = 185. A letter other than these
    // three aligns left.
    const Case cases[] = {{'L', 100}, {'R', 270}, {'C', 185}, {'x', 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.align));
        const HudPoint origin = font.TextOrigin(rect, 3, "abcdefghij", false, c.align);
        EXPECT_EQ(origin.x, c.x);
        EXPECT_EQ(origin.y, 40);
        const std::vector<GlyphQuad> quads = font.Layout(rect, 3, 5, "abcdefghij", false, c.align);
        // An assertion that ends the test, because front() and back() on an empty vector are
        // undefined.
        ASSERT_EQ(quads.size(), 10u);
        EXPECT_EQ(quads.front().x, c.x);
        EXPECT_EQ(quads.back().x + quads.back().width, c.x + 30);
    }
    // Both halvings truncate: width 201 / 2 = 100, text 31 / 2 = 15.
    EXPECT_EQ(font.TextOrigin(HudRect{0, 0, 201, 10}, 31, "a", false, 'C').x, 85);
}

TEST(Font, LayoutUsesAdvanceWidthsAndGridCells)
{
    TestFont font;
    const std::vector<uint8_t> table = HalfWidthAbc();
    ASSERT_TRUE(font.SetWidths(table.data(), table.size()));
    // U+0101 yields no quad and takes no room, so 'c' starts at 10 + 2 * 6 = 22, right after 'b'.
    const std::vector<GlyphQuad> quads =
        font.Layout(HudRect{10, 20, 100, 30}, 12, 14, wxString(L"ab\u0101c"), false, 'L');
    ASSERT_EQ(quads.size(), 3u);
    const int codes[] = {'a', 'b', 'c'};
    for (size_t i = 0; i < quads.size(); ++i)
    {
        SCOPED_TRACE(i);
        const GlyphQuad& q = quads[i];
        // Half cells: 6 pixels wide, the left half of the cell in the texture.
        EXPECT_EQ(q.x, 10 + 6 * static_cast<int>(i));
        EXPECT_EQ(q.y, 20);
        EXPECT_EQ(q.width, 6);
        EXPECT_EQ(q.height, 14);
        // The texture is a grid of 16 by 16 cells in code order: 'a' is 97, which is column 1 of
        // row 6, so s is 1/16 and t is 6/16.
        EXPECT_FLOAT_EQ(q.s, (codes[i] % 16) / 16.0f);
        EXPECT_FLOAT_EQ(q.t, (codes[i] / 16) / 16.0f);
        EXPECT_FLOAT_EQ(q.sWidth, 16 / 512.0f);
        EXPECT_FLOAT_EQ(q.tHeight, 1 / 16.0f);
    }
}

TEST(Font, MonospaceLayoutTakesWholeCells)
{
    TestFont font;
    const std::vector<uint8_t> table = HalfWidthAbc();
    ASSERT_TRUE(font.SetWidths(table.data(), table.size()));
    const std::vector<GlyphQuad> quads =
        font.Layout(HudRect{0, 0, 100, 30}, 9, 11, wxString(L"a\u00FF"), true, 'L');
    ASSERT_EQ(quads.size(), 2u);
    // By the table 'a' would get 16 * 9 / 32 = 4 pixels; monospace gives it all 9, and the next
    // glyph starts there.
    EXPECT_EQ(quads[0].width, 9);
    EXPECT_EQ(quads[1].x, 9);
    EXPECT_FLOAT_EQ(quads[1].s, 15 / 16.0f);
    EXPECT_FLOAT_EQ(quads[1].t, 15 / 16.0f);
    EXPECT_FLOAT_EQ(quads[1].sWidth, 1 / 16.0f);
}

TEST(Font, WideGlyphReachesIntoTheNextCell)
{
    TestFont font;
    std::vector<uint8_t> table(256, 32);
    table['W'] = 48;
    ASSERT_TRUE(font.SetWidths(table.data(), table.size()));
    const std::vector<GlyphQuad> quads =
        font.Layout(HudRect{0, 0, 100, 30}, 16, 16, "W", false, 'L');
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].width, 24);
    // 48 / 32 is one and a half cells, both on the screen (24 pixels at size 16) and in the
    // texture.
    EXPECT_FLOAT_EQ(quads[0].sWidth, 1.5f / 16.0f);
}

TEST(Font, WidthFileOfWrongLength)
{
    TestFont font;
    std::vector<uint8_t> shortTable(100, 8);
    {
        // This capture ends with the block, so the warning does not mix with the messages of the
        // capture below.
        LogCapture log;
        EXPECT_TRUE(font.SetWidths(shortTable.data(), shortTable.size()));
        EXPECT_EQ(log.Warnings(), std::vector<wxString>{"Fontwidth file vrel.cw has less "
                                                        "entries than expected: 100 < 256"});
        EXPECT_TRUE(log.Errors().empty());
    }
    // Codes the short file does not reach stay one full cell wide.
    EXPECT_EQ(font.Width(99), 8);
    EXPECT_EQ(font.Width(100), 32);
    EXPECT_EQ(font.Width(255), 32);

    std::vector<uint8_t> longTable(257, 4);
    LogCapture log;
    EXPECT_FALSE(font.SetWidths(longTable.data(), longTable.size()));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Fontwidth file vrel.cw has more entries "
                                                  "than expected: 257 > 256"});
    // A rejected table changes nothing: code 0 keeps the 8 of the short table instead of taking
    // the 4.
    EXPECT_EQ(font.Width(0), 8);
}

TEST(Font, ExtremeSizesAndRectanglesStayInRange)
{
    TestFont font;
    const wxString text(wxString::FromAscii("abcdefgh"));
    // Eight cells of INT_MAX pixels do not fit an int; the result must stop at the limit instead
    // of wrapping round.
    EXPECT_EQ(font.Measure(text, INT_MAX, false), INT_MAX);
    EXPECT_EQ(font.Measure(text, INT_MIN, true), INT_MIN);
    EXPECT_EQ(font.TextOrigin(HudRect{INT_MAX, 0, INT_MAX, 10}, 1, "a", false, 'R').x, INT_MAX);
    EXPECT_EQ(font.TextOrigin(HudRect{INT_MIN, 0, 10, 10}, INT_MAX, text, false, 'C').x, INT_MIN);
    // The first glyph starts at INT_MAX - 10 and the next would already start past the range. All
    // eight quads still come back, with the later positions held at INT_MAX.
    const std::vector<GlyphQuad> quads =
        font.Layout(HudRect{INT_MAX - 10, 0, 10, 10}, INT_MAX, INT_MAX, text, false, 'L');
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_EQ(quads.back().x, INT_MAX);
}
