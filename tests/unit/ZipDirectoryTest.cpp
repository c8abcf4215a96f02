/*
 * Checks the reader of zip directories and the order in which their members are listed. Archives
 * are written to disk or built in memory, some are then damaged byte by byte, and the reader
 * returns a result together with the entries it found. OrderForListing groups those entries into
 * directories, which the tests flatten again to compare plain file lists. The expected order comes
 * from the toolkit's own archive file system, so the two have to agree on which names exist as
 * well as on their sequence.
 */
#include "gamedata/ZipDirectory.h"

#include "gamedata/Pk3Index.h"
#include "support/TempHome.h"
#include "support/ZipWriter.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>

namespace
{
// Joins the files of the directories in listing order. Directories without files, such as empty/,
// leave no trace here.
std::vector<wxString> ListedFiles(const std::vector<ZipEntryName>& entries)
{
    std::vector<wxString> files;
    for (const ListedDirectory& dir : OrderForListing(entries))
        files.insert(files.end(), dir.files.begin(), dir.files.end());
    return files;
}

// The member paths a recursive walk through the toolkit's virtual file system finds: the
// files of a directory, then each of its subdirectories in the order found.
void WalkWithFileSystem(wxFileSystem& fs, const wxString& archive, const wxString& dir,
                        std::vector<wxString>& files)
{
    // The directory has to end in a slash, as the wildcard is appended directly to it.
    const wxString spec = archive + "#zip:" + dir + "*";
    // What follows "#zip:" is the member path, so "walk.pk3#zip:textures/sky.jpg" gives
    // "textures/sky.jpg".
    for (wxString found = fs.FindFirst(spec, wxFILE); !found.empty(); found = fs.FindNext())
        files.push_back(found.AfterFirst('#').AfterFirst(':'));
    // Collected before descending, because fs keeps a single running search and a FindFirst in the
    // recursion would replace it.
    std::vector<wxString> subdirs;
    for (wxString found = fs.FindFirst(spec, wxDIR); !found.empty(); found = fs.FindNext())
        subdirs.push_back(found.AfterFirst('#').AfterFirst(':') + "/");
    for (const wxString& sub : subdirs)
        WalkWithFileSystem(fs, archive, sub, files);
}

// The entries come back even when the result is a failure, so that tests can count what was read
// before the damage.
std::vector<ZipEntryName> ReadFromMemory(const std::string& bytes, ZipDirectoryResult& result)
{
    std::vector<ZipEntryName> entries;
    MemoryZipSource source(bytes.data(), bytes.size());
    result = ReadZipDirectory(source, entries);
    return entries;
}

// Offset of the central directory and of the end record in an archive built by BuildZip.
size_t CentralOffset(const std::string& zip)
{
    // The first directory record starts the directory. This holds as long as no member's content
    // contains the same four bytes.
    return zip.find(std::string("PK\x01\x02", 4));
}
size_t EndOffset(const std::string& zip)
{
    // Searched from the back, as the end record is the last one in the archive.
    return zip.rfind(std::string("PK\x05\x06", 4));
}
// Writes the lowest byte first, as zip fields are stored, whatever the byte order of the machine:
// 0x7FFFFFF0 becomes F0 FF FF 7F.
void Poke32(std::string& zip, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        zip[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
} // namespace

// A directory's own files come before its subdirectories, and directories follow in the order they
// first appear, so textures precedes gfx. A leading "./" or "/" is dropped from the name.
TEST(ZipDirectoryTest, ListsInTheOrderOfARecursiveFileSystemWalk)
{
    // The file system can search inside "#zip:" paths only once a handler for archives is
    // registered.
    EnsureArchiveHandler();
    TempDir dir;
    const wxString archive = dir.File("walk.pk3");
    ASSERT_TRUE(WriteZip(archive, {{"textures/wall/brick.tga", "1"},
                                   {"root.txt", "2"},
                                   {"gfx/", ""},
                                   {"fonts/vrel.tga", "3"},
                                   {"textures/sky.jpg", "4"},
                                   {"./dotted.cfg", "5"},
                                   {"/leading.cfg", "6"},
                                   {"gfx/2d/crosshair.tga", "7"},
                                   {"textures/wall/stone.tga", "8"},
                                   {"fonts/vrel.cw", "9"},
                                   {"ümlaut/ß.tga", "10"},
                                   {"empty/", ""}}));

    std::vector<ZipEntryName> entries;
    ASSERT_EQ(ReadZipDirectory(archive, entries), ZipDirectoryResult::Ok);
    wxFileSystem fs;
    std::vector<wxString> walked;
    WalkWithFileSystem(fs, archive, "/", walked);

    EXPECT_EQ(ListedFiles(entries), walked);
    // Spelled out as well, since two empty lists would also agree above.
    EXPECT_EQ(ListedFiles(entries),
              (std::vector<wxString>{"root.txt", "dotted.cfg", "leading.cfg", "textures/sky.jpg",
                                     "textures/wall/brick.tga", "textures/wall/stone.tga",
                                     "gfx/2d/crosshair.tga", "fonts/vrel.tga", "fonts/vrel.cw",
                                     wxString::FromUTF8("ümlaut/ß.tga")}));
}

TEST(ZipDirectoryTest, LeavesOutNamesTheFileSystemCannotOpen)
{
    TempDir dir;
    const wxString archive = dir.File("names.pk3");
    // Names with a backslash, colon or hash, or with a "." or ".." step, are left out. Only a "./"
    // at the very start is tolerated, as the walk test shows.
    const std::vector<std::string> unreachable = {"back\\slash.tga", "colon:name.tga",
                                                  "hash#name.tga",   "up/../escape.tga",
                                                  "../outside.tga",  "a/./b.tga"};
    std::vector<ZipMemberSpec> members{{"kept/one.tga", "x"}, {"kept two.tga", "y"}};
    for (const std::string& name : unreachable)
        members.push_back({name, "z"});
    ASSERT_TRUE(WriteZip(archive, members));

    std::vector<ZipEntryName> entries;
    ASSERT_EQ(ReadZipDirectory(archive, entries), ZipDirectoryResult::Ok);
    const std::vector<wxString> files = ListedFiles(entries);
    // The root file comes first although it was stored second.
    EXPECT_EQ(files, (std::vector<wxString>{"kept two.tga", "kept/one.tga"}));
    EnsureArchiveHandler();
    wxFileSystem fs;
    // Each name that was kept must really open through the file system.
    for (const wxString& file : files)
        EXPECT_TRUE(ArchiveHasMember(fs, archive, file)) << file;
}

TEST(ZipDirectoryTest, BrokenArchivesGiveAResultInsteadOfACrash)
{
    const std::string good =
        BuildZip({{"a/one.tga", "1111"}, {"a/two.tga", "22"}, {"three.cfg", "333"}});
    struct Case
    {
        const char* what;
        std::string bytes;
        ZipDirectoryResult expected;
        // Complete records read before the damage is met stay in the list; damage to the first
        // record or to the bounds leaves none.
        size_t entriesKept;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", "", ZipDirectoryResult::NotZip, 0});
    cases.push_back({"text file", "just some text\n", ZipDirectoryResult::NotZip, 0});
    cases.push_back({"intact", good, ZipDirectoryResult::Ok, 3});
    {
        std::string zip = good;
        // In the end record the directory's offset is at byte 16, its size at 12 and the two entry
        // counts at 8 and 10.
        Poke32(zip, EndOffset(zip) + 16, 0x7FFFFFF0); // directory offset past the end
        cases.push_back({"offset out of bounds", zip, ZipDirectoryResult::Damaged, 0});
    }
    {
        std::string zip = good;
        Poke32(zip, EndOffset(zip) + 12, 0xFFFFFFF0); // absurd directory size
        cases.push_back({"size out of bounds", zip, ZipDirectoryResult::Damaged, 0});
    }
    {
        std::string zip = good;
        // Both counts are raised so that they still agree. Three records are read, then the fourth
        // is not there.
        zip[EndOffset(zip) + 8] = 5; // five entries claimed, three present
        zip[EndOffset(zip) + 10] = 5;
        cases.push_back({"too many entries claimed", zip, ZipDirectoryResult::Damaged, 3});
    }
    {
        std::string zip = good;
        // The name length is the two-byte field at 28 of a directory record; both bytes at FF make
        // it 65535.
        zip[CentralOffset(zip) + 28] = '\xFF'; // name length runs past the directory
        zip[CentralOffset(zip) + 29] = '\xFF';
        cases.push_back({"name past the directory", zip, ZipDirectoryResult::Damaged, 0});
    }
    {
        std::string zip = good;
        zip[CentralOffset(zip)] = 'X'; // first directory record has no signature
        cases.push_back({"bad record signature", zip, ZipDirectoryResult::Damaged, 0});
    }
    {
        std::string zip = good;
        // The end record keeps the old size, now 20 bytes more than the directory has.
        zip.erase(CentralOffset(zip) + 10, 20); // cut out of the middle of the directory
        cases.push_back({"truncated directory", zip, ZipDirectoryResult::Damaged, 0});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZipDirectoryResult result;
        const std::vector<ZipEntryName> entries = ReadFromMemory(c.bytes, result);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(entries.size(), c.entriesKept);
    }
}

// Cuts the archive at each length from 0 to one byte short. The end record comes last, so each cut
// harms it, and without it no entry may be reported. Which failure is returned is left open.
TEST(ZipDirectoryTest, EveryTruncationOfAnArchiveIsRefusedCleanly)
{
    const std::string good = BuildZip({{"fonts/vrel.cw", std::string(256, 'w')},
                                       {"fonts/vrel.tga", "tga"},
                                       {"icons/health.tga", "h"}});
    for (size_t length = 0; length < good.size(); ++length)
    {
        SCOPED_TRACE(length);
        ZipDirectoryResult result;
        const std::vector<ZipEntryName> entries = ReadFromMemory(good.substr(0, length), result);
        EXPECT_NE(result, ZipDirectoryResult::Ok);
        EXPECT_TRUE(entries.empty());
    }
}

// A file that is not there is told apart from one that exists but is empty, which gives NotZip.
TEST(ZipDirectoryTest, MissingFileIsUnreadable)
{
    TempDir dir;
    std::vector<ZipEntryName> entries;
    EXPECT_EQ(ReadZipDirectory(dir.File("absent.pk3"), entries), ZipDirectoryResult::Unreadable);
}

TEST(ZipDirectoryTest, OrderKeepsImpliedDirectoriesAndSurvivesDeepNesting)
{
    // The flag marks directory entries. Only c is stored as one; b, b/x, a and b/y exist because
    // files lie in them. The walk goes depth first, so b's subdirectories come before a.
    const std::vector<ZipEntryName> entries = {{"b/x/1", false}, {"a/2", false},   {"b/3", false},
                                               {"c", true},      {"b/y/4", false}, {"5", false}};
    const std::vector<ListedDirectory> dirs = OrderForListing(entries);
    std::vector<wxString> paths;
    for (size_t i = 0; i < dirs.size(); ++i)
        paths.push_back(DirectoryLabel(dirs, i));
    EXPECT_EQ(paths, (std::vector<wxString>{"/", "/b/", "/b/x/", "/b/y/", "/a/", "/c/"}));
    EXPECT_EQ(dirs[0].files, (std::vector<wxString>{"5"}));
    EXPECT_EQ(dirs[1].files, (std::vector<wxString>{"b/3"}));

    wxString deep;
    // 20000 levels would be likely to exhaust the stack if ordering or labelling recursed once per
    // level.
    for (int i = 0; i < 20000; ++i)
        deep += "d/";
    const std::vector<ListedDirectory> nested = OrderForListing({{deep + "file", false}});
    // The root adds one to the 20000 levels. Stops here on a mismatch, since the next lines use
    // the last element.
    ASSERT_EQ(nested.size(), 20001u);
    EXPECT_EQ(nested.back().files, (std::vector<wxString>{deep + "file"}));
    // With a limit of 10 the label keeps the last five "d/" parts, ten characters, behind ".../".
    EXPECT_EQ(DirectoryLabel(nested, nested.size() - 1, 10), wxString(".../d/d/d/d/d/"));
}
