/*
 * Tests the helpers under the pk3 cache: CacheFileName turns an archive path into a flat file
 * name, SplitLines cuts text at any line end, and ReadCacheFile and ReadCacheFirstLine load a
 * cache file in whole or just its first line. Both readers return false for a file that is absent
 * or too large.
 */
#include "gamedata/Pk3Cache.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/file.h>

TEST(Pk3CacheTest, CacheFileNameKeepsLowerCaseDigitsAndUnderscores)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    // The slash or backslash becomes a dash and other characters outside the kept set are dropped:
    // in the third row M, X, the blank, the dot and PK vanish, leaving "aps_13" after the dash.
    // Different paths can therefore share a name.
    const Case cases[] = {
        {"basekelmar/pak0.pk3", "basekelmar-pak0pk3"},
        {"vrel/z-vrel-pak0.pk3", "vrel-zvrelpak0pk3"},
        {"vrel\\Maps_X 1.PK3", "vrel-aps_13"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CacheFileName(c.path), c.name);
    }
    EXPECT_EQ(CacheFileName(wxString::FromUTF8("bäse/pak.pk3")), "bse-pakpk3");
}

TEST(Pk3CacheTest, SplitLinesAcceptsEveryLineEnd)
{
    struct Case
    {
        const char* text;
        std::vector<wxString> lines;
    };
    // A line end closes a line, so a final one adds no empty line, while "\n" alone is one empty
    // line. CRLF counts once.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
}

TEST(Pk3CacheTest, ReadsWithEncodingDetectionAndRefusesWhatIsNoCache)
{
    TempDir dir;
    // UTF-8 with a byte-order mark, CRLF line ends.
    ASSERT_TRUE(WriteTextFile(dir.File("bom.dat"),
                              "\xEF\xBB\xBF"
                              "basekelmar/p\xC3\xA4k.pk3\r\nfonts/vrel.cw\r\n"));
    std::vector<wxString> lines;
    ASSERT_TRUE(ReadCacheFile(dir.File("bom.dat"), lines));
    // The byte-order mark must not stick to the first line, which has to match an archive path.
    EXPECT_EQ(lines,
              (std::vector<wxString>{wxString::FromUTF8("basekelmar/päk.pk3"), "fonts/vrel.cw"}));
    wxString first;
    ASSERT_TRUE(ReadCacheFirstLine(dir.File("bom.dat"), first));
    EXPECT_EQ(first, wxString::FromUTF8("basekelmar/päk.pk3"));

    // Bytes that are not UTF-8 still give lines (through the toolkit's fallback).
    ASSERT_TRUE(WriteTextFile(dir.File("latin.dat"), std::string("\xC0\xC1\xF5\n\x80x\n")));
    ASSERT_TRUE(ReadCacheFile(dir.File("latin.dat"), lines));
    // The fallback decides which characters come out, so just the number of lines is checked.
    EXPECT_EQ(lines.size(), 2u);

    EXPECT_FALSE(ReadCacheFile(dir.File("absent.dat"), lines));
    EXPECT_FALSE(ReadCacheFirstLine(dir.File("absent.dat"), first));

    // A file beyond the size limit is not read at all (sparse, so it costs no disk space).
    {
        wxFile big(dir.File("big.dat"), wxFile::write);
        ASSERT_TRUE(big.IsOpened());
        // Writing one byte at this offset makes the file one byte longer than the limit.
        ASSERT_NE(big.Seek(static_cast<wxFileOffset>(kMaxCacheFileSize)), wxInvalidOffset);
        ASSERT_TRUE(big.Write("x", 1));
    }
    EXPECT_FALSE(ReadCacheFile(dir.File("big.dat"), lines));
    EXPECT_FALSE(ReadCacheFirstLine(dir.File("big.dat"), first));
}
