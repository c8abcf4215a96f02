/*
 * Checks how a semicolon-separated pattern text becomes a list of archive paths, and how the game
 * directory is cut off a path. The expansion tests build a small file tree with Touch in a
 * temporary directory, then compare results through Relative, so the expected lists do not depend
 * on that directory's random name.
 */
#include "gamedata/ArchivePatterns.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace
{
void Touch(const TempDir& dir, const wxString& relative)
{
    const wxFileName file(dir.File(relative));
    wxFileName::Mkdir(file.GetPath(), 0777, wxPATH_MKDIR_FULL);
    // A failed ASSERT leaves just this helper; the calling test goes on with the failure recorded.
    ASSERT_TRUE(WriteTextFile(file.GetFullPath(), "x"));
}

std::vector<wxString> Relative(const TempDir& dir, const std::vector<wxString>& paths)
{
    std::vector<wxString> relative;
    for (const wxString& path : paths)
    {
        wxString rest;
        // A path outside the directory fails the test and leaves an empty entry in the list, so
        // the positions of the others still match.
        EXPECT_TRUE(path.StartsWith(dir.Path() + "/", &rest)) << path;
        relative.push_back(rest);
    }
    return relative;
}
} // namespace

TEST(ArchivePatternsTest, SplitsAtSemicolonsKeepingInnerEmptyPieces)
{
    struct Case
    {
        const char* text;
        std::vector<wxString> pieces;
    };
    // A semicolon ends a piece, so one at the end adds no empty piece: "a;" gives one piece, while
    // "a;;" gives "a" and an empty one. White space around a piece is dropped, line breaks
    // included.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;", {"a"}},
        {";a", {"", "a"}},
        {"a;;b", {"a", "", "b"}},
        {"a;;", {"a", ""}},
        {" a/b*.pk3\t;\r\n c ", {"a/b*.pk3", "c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitPatterns(c.text), c.pieces);
    }
}

TEST(ArchivePatternsTest, ExpandsPatternsIntoASortedPrecedenceList)
{
    TempDir game;
    // Several names are near misses for "pak*.pk3": PAK2.pk3 differs in case, pak0.pk3.bak has
    // text after the match, and sub/pak3.pk3 lies one directory deeper. None of them may be
    // listed.
    for (const char* file :
         {"basekelmar/pak1.pk3", "basekelmar/pak0.pk3", "basekelmar/PAK2.pk3",
          "basekelmar/map_vrel_q.pk3", "basekelmar/pak0.pk3.bak", "basekelmar/sub/pak3.pk3",
          "vrel/z-vrel-pak0.pk3", "readme.txt", ".hidden"})
        Touch(game, file);
    // A directory whose name fits the pattern must not be taken for an archive.
    wxFileName::Mkdir(game.File("basekelmar/pakdir.pk3"), 0777);

    // The order is that of the sorted paths, not of the patterns: map_vrel_q.pk3 comes first
    // although the second pattern finds it.
    EXPECT_EQ(Relative(game, ExpandArchivePatterns(game.Path(),
                                                   "basekelmar/pak*.pk3;basekelmar/map_vrel*.pk3;"
                                                   "vrel/z-vrel-pak*.pk3")),
              (std::vector<wxString>{"basekelmar/map_vrel_q.pk3", "basekelmar/pak0.pk3",
                                     "basekelmar/pak1.pk3", "vrel/z-vrel-pak0.pk3"}));
    // The directory part may be written with a back-slash; "?" is one character.
    EXPECT_EQ(Relative(game, ExpandArchivePatterns(game.Path(), "basekelmar\\pak?.pk3")),
              (std::vector<wxString>{"basekelmar/pak0.pk3", "basekelmar/pak1.pk3"}));
    // Two ";" in a row: the empty piece lists every file of the game directory itself.
    EXPECT_EQ(Relative(game, ExpandArchivePatterns(game.Path(), "vrel/*.pk3;;")),
              (std::vector<wxString>{".hidden", "readme.txt", "vrel/z-vrel-pak0.pk3"}));
    // A trailing directory separator: every file of that directory.
    EXPECT_EQ(Relative(game, ExpandArchivePatterns(game.Path(), "vrel/")),
              (std::vector<wxString>{"vrel/z-vrel-pak0.pk3"}));
}

TEST(ArchivePatternsTest, NothingToFindGivesNoArchives)
{
    TempDir game;
    Touch(game, "basekelmar/pak0.pk3");
    // Covers a missing directory and an existing one in which no name matches; the next check uses
    // a game directory that does not exist.
    EXPECT_TRUE(ExpandArchivePatterns(game.Path(), "missing/*.pk3;basekelmar/*.zip").empty());
    EXPECT_TRUE(ExpandArchivePatterns(game.File("absent"), ";basekelmar/*").empty());
    // Without a game directory nothing is searched, least of all the file system's root.
    EXPECT_TRUE(ExpandArchivePatterns("", ";basekelmar/*").empty());
}

TEST(ArchivePatternsTest, StripGameDirMakesPathsRelativeToTheGameDirectory)
{
    struct Case
    {
        const char* gameDir;
        const char* path;
        const char* expected;
    };
    // Separators are compared as equal and come out as "/", even where nothing is stripped. A game
    // directory written without a final separator leaves the leading "/" in the result; one
    // written with it does not. The prefix must end at a directory boundary, so "/games/kel"
    // leaves "/games/kelmar/vrel/x.tga" whole.
    const Case cases[] = {
        {"C:\\games\\kelmar", "C:/games/kelmar/vrel/hud/a.cfg", "/vrel/hud/a.cfg"},
        {"C:\\games\\kelmar", "C:\\games\\kelmar\\vrel\\x.tga", "/vrel/x.tga"},
        {"/games/kelmar/", "/games/kelmar/basekelmar/pak0.pk3", "basekelmar/pak0.pk3"},
        {"/games/kelmar", "/games/kelmar", ""},
        {"/games/kelmar", "D:\\other\\file.tga", "D:/other/file.tga"},
        {"/games/kel", "/games/kelmar/vrel/x.tga", "/games/kelmar/vrel/x.tga"},
        {"", "a\\b.tga", "a/b.tga"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.gameDir) + " | " + c.path);
        EXPECT_EQ(c.expected, StripGameDir(c.gameDir, c.path));
    }
}
