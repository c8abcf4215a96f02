/*
 * Tests Pk3Index on archives written to temporary folders, with and without its cache on disk.
 * Start builds a new index on the same folders, so whatever a second Start knows from the first
 * came through the cache files. With caching on, Init takes a listing from a cache file that still
 * matches its archive, or lists the archive anew and writes that file. Read and Exists then answer
 * by member path. RecordingProgress keeps the messages, which tell the two ways apart, and can
 * cancel at a chosen one.
 */
#include "gamedata/Pk3Index.h"

#include "gamedata/Pk3Progress.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "support/ZipWriter.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/dir.h>
#include <wx/filename.h>

namespace
{
// Records what the index shows and cancels at a chosen message.
class RecordingProgress : public Pk3Progress
{
public:
    void Open(const wxString& dialogTitle, const wxString& message, int dialogRange) override
    {
        ++opened;
        title = dialogTitle;
        firstMessage = message;
        range = dialogRange;
    }
    // Returning false asks the index to stop. The message is stored first, so the one that cancels
    // is in the record too.
    bool Update(int value, const wxString& message) override
    {
        values.push_back(value);
        messages.push_back(message);
        // An empty `cancelAt` has to be tested for by itself: every message starts with the empty
        // text, so the run would otherwise stop at once.
        return cancelAt.empty() || !message.StartsWith(cancelAt);
    }
    void Close() override { ++closed; }

    // Messages that start with `prefix`.
    std::vector<wxString> Starting(const wxString& prefix) const
    {
        std::vector<wxString> found;
        for (const wxString& message : messages)
            if (message.StartsWith(prefix))
                found.push_back(message);
        return found;
    }

    wxString cancelAt;
    int opened = 0;
    int closed = 0;
    wxString title;
    wxString firstMessage;
    int range = 0;
    std::vector<int> values;
    std::vector<wxString> messages;
};

class Pk3IndexTest : public ::testing::Test
{
protected:
    void SetUp() override { settings.gameDir = game.Path(); }

    // A new index as at program start, its cache in the program folder; the one before goes.
    Pk3Index& Start(bool caching, Pk3Progress* progress = nullptr, bool* result = nullptr)
    {
        // The old index goes before the new one is made, so two never work on the same cache
        // folder at once. References returned by an earlier Start are dead from here on.
        current.reset();
        settings.caching = caching;
        current = std::make_unique<Pk3Index>(program.Path() + "/cache");
        Pk3Index& index = *current;
        const bool ok = index.Init(settings, progress);
        if (result)
            *result = ok;
        // Valid until the next Start or the end of the test.
        return index;
    }

    // The member's bytes as text, or "<none>" when it cannot be read.
    static std::string ReadText(Pk3Index& index, const wxString& path)
    {
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        if (!index.Read(path, bytes, size))
            return "<none>";
        // The bytes belong to the index, so they are copied; the explicit size keeps zero bytes in
        // the content.
        return std::string(reinterpret_cast<const char*>(bytes), size);
    }

    wxString Archive(const wxString& relative) const { return game.Path() + "/" + relative; }
    wxString CacheFile(const wxString& name) const { return program.Path() + "/cache/" + name; }

    // pak1 overrides the font widths of pak0; both have an empty picture.
    void MakeGame()
    {
        // The text in gfx/empty.tga tells the two archives apart: it appears when a search goes
        // past the empty member of pak1 and reaches pak0.
        ASSERT_TRUE(
            WriteZip(Archive("basekelmar/pak0.pk3"), {{"fonts/vrel.cw", "widths from pak0"},
                                                      {"icons/health.tga", "health"},
                                                      {"gfx/empty.tga", "empty only in pak1"}}));
        ASSERT_TRUE(WriteZip(Archive("basekelmar/pak1.pk3"),
                             {{"gfx/empty.tga", ""}, {"fonts/vrel.cw", "widths from pak1"}}));
        ASSERT_TRUE(WriteZip(Archive("vrel/z-vrel-pak0.pk3"), {{"icons/vrel.tga", "mod icon"}}));
        ASSERT_TRUE(wxFileName::Mkdir(game.Path() + "/vrel/hud", 0777, wxPATH_MKDIR_FULL));
    }

    // A cache file with the size and time of its first line left out; "<no stamp>" when the
    // line has none.
    std::string CacheText(const wxString& name) const
    {
        std::string text = ReadFileBytes(CacheFile(name));
        const size_t end = text.find_first_of("\r\n");
        const size_t tab = text.find('\t');
        // The first line has to hold two tabs, one before the size and one before the time; a tab
        // further down belongs to a member and does not count.
        if (tab == std::string::npos || tab > end || text.find('\t', tab + 1) > end)
            return "<no stamp>";
        // Cuts from the first tab to the line end: "a.pk3\t12\t34\nx" becomes "a.pk3\nx". Tests
        // can then compare the text without knowing the archive's size or time.
        return text.erase(tab, end - tab);
    }

    std::vector<wxString> CacheFiles() const
    {
        wxArrayString files;
        // Without a cache folder the list stays empty, which tests rely on to show that nothing
        // was written.
        if (wxDirExists(program.Path() + "/cache"))
            wxDir::GetAllFiles(program.Path() + "/cache", &files, "*", wxDIR_FILES);
        std::vector<wxString> names;
        for (const wxString& file : files)
            names.push_back(wxFileName(file).GetFullName());
        // A folder is listed in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir game;
    TempDir program;
    Pk3Settings settings; // the default archive patterns
    // Declared last and so destroyed first, while both temporary folders still exist.
    std::unique_ptr<Pk3Index> current;
};

// The parameter is the caching flag: each TEST_P below has to hold both with the cache and with a
// direct search of the archives.
class Pk3IndexCachingTest : public Pk3IndexTest, public ::testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(Pk3IndexCachingTest, LaterArchivesWinAndPathsMatchExactly)
{
    MakeGame();
    Pk3Index& index = Start(GetParam());
    // This order decides which archive wins: vrel comes after basekelmar, and inside a folder the
    // names are in ascending order.
    EXPECT_EQ(index.Archives(),
              (std::vector<wxString>{Archive("basekelmar/pak0.pk3"), Archive("basekelmar/pak1.pk3"),
                                     Archive("vrel/z-vrel-pak0.pk3")}));

    EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "widths from pak1");
    EXPECT_EQ(ReadText(index, "icons/health.tga"), "health");
    EXPECT_EQ(ReadText(index, "icons/vrel.tga"), "mod icon");
    EXPECT_TRUE(index.Exists("icons/vrel.tga"));
    // One deviation per path: case in the folder, case in the name, a backslash, a trailing blank,
    // a folder instead of a member, and a name no archive has.
    for (const char* path : {"Fonts/vrel.cw", "fonts/VREL.cw", "fonts\\vrel.cw", "fonts/vrel.cw ",
                             "icons", "absent.tga"})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(index.Exists(path));
        EXPECT_EQ(ReadText(index, path), "<none>");
    }
}

TEST_P(Pk3IndexCachingTest, EmptyMemberIsNotReadable)
{
    MakeGame();
    LogCapture log;
    Pk3Index& index = Start(GetParam());
    if (GetParam())
    {
        // The cache assigns the member to the last archive that lists it.
        EXPECT_EQ(ReadText(index, "gfx/empty.tga"), "<none>");
        EXPECT_EQ(log.Errors(), (std::vector<wxString>{"Failed loading pk3 content: gfx/empty.tga"
                                                       "\nfrom file: " +
                                                       Archive("basekelmar/pak1.pk3")}));
    }
    else
    {
        // Without the cache the search goes on to the earlier archive.
        EXPECT_EQ(ReadText(index, "gfx/empty.tga"), "empty only in pak1");
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_P(Pk3IndexCachingTest, ReleasedMemberIsReadAgainFromItsArchive)
{
    MakeGame();
    Pk3Index& index = Start(GetParam());
    const unsigned char* first = nullptr;
    size_t firstSize = 0;
    ASSERT_TRUE(index.Read("fonts/vrel.cw", first, firstSize));
    const unsigned char* again = nullptr;
    size_t againSize = 0;
    ASSERT_TRUE(index.Read("fonts/vrel.cw", again, againSize));
    EXPECT_EQ(again, first) << "a member still held is handed out without reading it again";

    index.ReleaseLast();
    index.ReleaseLast(); // nothing left to release
    EXPECT_TRUE(index.Exists("fonts/vrel.cw"));
    // Compared by content and not by pointer, because the bytes behind `first` may be gone after
    // the release.
    EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "widths from pak1");
}

// A member name with a line break lists as one name in the archive; in the cache it must not
// turn into several names that hide the members of earlier archives.
TEST_P(Pk3IndexCachingTest, NamesWithLineBreaksHideNoOtherMembers)
{
    ASSERT_TRUE(WriteZip(Archive("basekelmar/pak0.pk3"),
                         {{"gfx/a.tga", "a from pak0"}, {"gfx/c.tga", "c from pak0"}}));
    // Written unchanged into the cache, the first name would become the lines "junk" and
    // "gfx/a.tga". As pak1 is the later archive, that second line would take gfx/a.tga away from
    // pak0.
    ASSERT_TRUE(WriteZip(Archive("basekelmar/pak1.pk3"), {{"junk\ngfx/a.tga", "phantom"},
                                                          {"odd\rgfx/c.tga", "phantom"},
                                                          {"gfx/b.tga", "b from pak1"}}));
    ASSERT_TRUE(wxMkdir(game.Path() + "/vrel"));
    // The second start reads what the first cached.
    for (int start = 0; start < (GetParam() ? 2 : 1); ++start)
    {
        SCOPED_TRACE(start);
        Pk3Index& index = Start(GetParam());
        EXPECT_EQ(ReadText(index, "gfx/a.tga"), "a from pak0");
        EXPECT_EQ(ReadText(index, "gfx/c.tga"), "c from pak0");
        EXPECT_EQ(ReadText(index, "gfx/b.tga"), "b from pak1");
        for (const char* phantom : {"junk", "odd"})
            EXPECT_FALSE(index.Exists(phantom)) << phantom;
    }
}

// Bool() supplies false and true, so every case runs twice.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutCache, Pk3IndexCachingTest, ::testing::Bool());

TEST_F(Pk3IndexTest, RefusesMembersWithAbsurdSizes)
{
    MakeGame();
    // The third value is the size the archive states for a member that really holds four bytes. 3
    // * 1024 * 1024 * 1024 = 3221225472 does not fit an int, hence the int64_t on the first
    // factor.
    ASSERT_TRUE(WriteZip(Archive("vrel/z-vrel-pak1.pk3"),
                         {{"icons/huge.tga", "tiny", int64_t{3} * 1024 * 1024 * 1024}}));
    LogCapture log;
    Pk3Index& index = Start(false);
    // The size matters when the member is read; the listing still knows it.
    EXPECT_TRUE(index.Exists("icons/huge.tga"));
    EXPECT_EQ(ReadText(index, "icons/huge.tga"), "<none>");
    EXPECT_EQ(log.Errors(),
              (std::vector<wxString>{"Pk3 content too large to load: icons/huge.tga (3221225472 "
                                     "bytes)\nfrom file: " +
                                     Archive("vrel/z-vrel-pak1.pk3")}));
}

TEST_F(Pk3IndexTest, FilesThatAreNoSoundArchivesYieldNothing)
{
    MakeGame();
    ASSERT_TRUE(WriteTextFile(Archive("basekelmar/pak2.pk3"), "not an archive"));
    ASSERT_TRUE(WriteTextFile(Archive("basekelmar/pak3.pk3"), ""));
    std::string damaged = BuildZip({{"icons/one.tga", "1"}, {"icons/two.tga", "2"}});
    // Cuts ten bytes out of the central directory. Its first record takes 46 bytes plus the 13 of
    // "icons/one.tga", 59 without extra fields, so a cut at 60 falls just inside the second record
    // and leaves the first one whole.
    damaged.erase(damaged.find(std::string("PK\x01\x02", 4)) + 60, 10);
    ASSERT_TRUE(WriteTextFile(Archive("basekelmar/pak4.pk3"), damaged));

    for (const bool caching : {false, true})
    {
        SCOPED_TRACE(caching);
        LogCapture log;
        Pk3Index& index = Start(caching);
        // Three archives from MakeGame and the three bad files: Archives lists what was found by
        // name, whether or not it can be opened.
        EXPECT_EQ(index.Archives().size(), 6u);
        // The bad files come later in the order than pak0 and pak1, yet they must not hide what
        // those contain.
        EXPECT_EQ(ReadText(index, "icons/health.tga"), "health");
        EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "widths from pak1");
        if (caching)
        {
            // A file that is no archive is cached as empty; a damaged one is reported once and
            // cached with what could be listed, so the next start says nothing.
            EXPECT_EQ(
                log.Warnings(),
                (std::vector<wxString>{"Damaged pk3 file, only part of its contents can be used: " +
                                       Archive("basekelmar/pak4.pk3")}));
            EXPECT_EQ(CacheText("basekelmar-pak2pk3.dat"), "basekelmar/pak2.pk3\n");
            EXPECT_TRUE(wxFileExists(CacheFile("basekelmar-pak4pk3.dat")));
            // How much of the damaged archive can be listed is left open here; what counts is that
            // the next start gives the same answer from the cache. The text is a copy, as the next
            // Start destroys `index`.
            const std::string listed = ReadText(index, "icons/one.tga");
            log.Clear();
            Pk3Index& again = Start(true);
            EXPECT_TRUE(log.Entries().empty());
            EXPECT_EQ(ReadText(again, "icons/one.tga"), listed);
        }
        else
            for (const auto& entry : log.Entries())
                ADD_FAILURE() << entry.text;
    }
}

TEST_F(Pk3IndexTest, FirstStartCachesEveryArchiveAndTheSecondOnlyReadsTheCache)
{
    MakeGame();
    std::vector<ZipMemberSpec> many;
    for (int i = 0; i < 300; ++i)
        many.push_back({"icons/many/" + std::to_string(i) + ".tga", "m"});
    many.push_back({"fonts/id.cw", "id widths"});
    ASSERT_TRUE(WriteZip(Archive("basekelmar/map_vrel_many.pk3"), many));

    RecordingProgress first;
    bool result = false;
    Pk3Index& index = Start(true, &first, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(first.opened, 1);
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(first.title, "Reading/Updating pk3 cache");
    EXPECT_EQ(first.firstMessage, "Looking for pk3 files...");
    EXPECT_EQ(first.range, 10);
    EXPECT_EQ(CacheFiles(),
              (std::vector<wxString>{"basekelmar-map_vrel_manypk3.dat", "basekelmar-pak0pk3.dat",
                                     "basekelmar-pak1pk3.dat", "vrel-zvrelpak0pk3.dat"}));
    // Members stand in the order of the archive, not sorted.
    EXPECT_EQ(CacheText("basekelmar-pak0pk3.dat"),
              "basekelmar/pak0.pk3\nfonts/vrel.cw\nicons/health.tga\ngfx/empty.tga\n");
    // Four messages for three members: one for the root and one for each of the folders, in the
    // order in which the members lead to them.
    EXPECT_EQ(first.Starting("Caching basekelmar/pak0.pk3:"),
              (std::vector<wxString>{
                  "Caching basekelmar/pak0.pk3:\n/", "Caching basekelmar/pak0.pk3:\n/fonts/",
                  "Caching basekelmar/pak0.pk3:\n/icons/", "Caching basekelmar/pak0.pk3:\n/gfx/"}));
    // On the first start there is no cache file to read, so a listing just made is not read back
    // from disk.
    EXPECT_TRUE(first.Starting("Reading from cache:").empty());
    // The counter advances by one at every update and wraps after 9.
    for (size_t i = 0; i < first.values.size(); ++i)
        EXPECT_EQ(first.values[i], static_cast<int>((i + 1) % 10));
    EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "widths from pak1");
    EXPECT_EQ(ReadText(index, "icons/many/299.tga"), "m");

    RecordingProgress second;
    Pk3Index& again = Start(true, &second, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(second.Starting("Caching").empty());
    // Per archive: its name, then an empty message before member line 1, 129, 257, ...
    EXPECT_EQ(
        second.messages,
        (std::vector<wxString>{"Reading from cache:\n" + Archive("basekelmar/map_vrel_many.pk3"),
                               "", "", "", "Reading from cache:\n" + Archive("basekelmar/pak0.pk3"),
                               "", "Reading from cache:\n" + Archive("basekelmar/pak1.pk3"), "",
                               "Reading from cache:\n" + Archive("vrel/z-vrel-pak0.pk3"), ""}));
    EXPECT_EQ(ReadText(again, "fonts/vrel.cw"), "widths from pak1");
    // This member stands behind 300 others, so it shows that the cache file was read to its end.
    EXPECT_EQ(ReadText(again, "fonts/id.cw"), "id widths");
    EXPECT_TRUE(again.Exists("icons/vrel.tga"));
}

TEST_F(Pk3IndexTest, ArchiveAddedBetweenStartsIsListedAndTheOthersReused)
{
    MakeGame();
    Start(true);
    ASSERT_TRUE(WriteZip(Archive("vrel/z-vrel-pak1.pk3"), {{"fonts/vrel.cw", "widths from mod"}}));

    RecordingProgress progress;
    Pk3Index& index = Start(true, &progress);
    // Root and fonts folder of the new archive are all that is listed; the three older ones come
    // from their cache files.
    EXPECT_EQ(progress.Starting("Caching"),
              (std::vector<wxString>{"Caching vrel/z-vrel-pak1.pk3:\n/",
                                     "Caching vrel/z-vrel-pak1.pk3:\n/fonts/"}));
    EXPECT_EQ(progress.Starting("Reading from cache:").size(), 3u);
    // The new archive is last in the order, so its member replaces the one in pak1 although that
    // listing was reused.
    EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "widths from mod");
}

TEST_F(Pk3IndexTest, CancelledListingLeavesNoCacheFileAndIsListedAgain)
{
    MakeGame();
    RecordingProgress cancelling;
    // pak1 reports its root, then gfx, then fonts, so this stops it at the third message with a
    // part of its members already listed.
    cancelling.cancelAt = "Caching basekelmar/pak1.pk3:\n/fonts/";
    bool result = true;
    Pk3Index& index = Start(true, &cancelling, &result);
    EXPECT_FALSE(result);
    // The dialog is closed on the cancelled path as well, or it would stay open.
    EXPECT_EQ(cancelling.closed, 1);
    // pak0 was finished before the cancel and keeps its file. pak1 leaves none, since a partial
    // listing would pass for a complete one at the next start.
    EXPECT_EQ(CacheFiles(), (std::vector<wxString>{"basekelmar-pak0pk3.dat"}));
    // The archives after the cancelled one contribute nothing in this run.
    EXPECT_FALSE(index.Exists("icons/vrel.tga"));

    RecordingProgress progress;
    Pk3Index& again = Start(true, &progress, &result);
    EXPECT_TRUE(result);
    // All three messages come again, so pak1 is listed from its beginning, while pak0 is served
    // from the cache.
    EXPECT_EQ(progress.Starting("Caching basekelmar/pak1.pk3:").size(), 3u);
    EXPECT_TRUE(progress.Starting("Caching basekelmar/pak0.pk3").empty());
    EXPECT_TRUE(again.Exists("icons/vrel.tga"));

    // Cancelling while reading the cache changes nothing on disk.
    RecordingProgress reading;
    reading.cancelAt = "Reading from cache:\n" + Archive("basekelmar/pak1.pk3");
    Pk3Index& third = Start(true, &reading, &result);
    EXPECT_FALSE(result);
    // Archives read before the cancel stay usable: pak0 is in, the one in vrel was not reached.
    EXPECT_TRUE(third.Exists("icons/health.tga"));
    EXPECT_FALSE(third.Exists("icons/vrel.tga"));
    // The start before this one completed all three files, and a cancel while reading removes
    // none.
    EXPECT_EQ(CacheFiles().size(), 3u);
}

// A cache file names the archive with its size and time; when they no longer match, the
// archive is listed again. A cache file from before (no size and time) counts as not matching.
TEST_F(Pk3IndexTest, CacheOfAChangedArchiveIsRebuilt)
{
    MakeGame();
    Start(true);
    const wxString cache = CacheFile("vrel-zvrelpak0pk3.dat");
    ASSERT_EQ(CacheText("vrel-zvrelpak0pk3.dat"), "vrel/z-vrel-pak0.pk3\nicons/vrel.tga\n");
    // The archive loses a member and gains one.
    ASSERT_TRUE(wxRemoveFile(Archive("vrel/z-vrel-pak0.pk3")));
    // Name and content are both shorter than before, so the size differs even if the file system
    // gives both archives the same time.
    ASSERT_TRUE(WriteZip(Archive("vrel/z-vrel-pak0.pk3"), {{"icons/new.tga", "new"}}));

    LogCapture log;
    RecordingProgress progress;
    Pk3Index& index = Start(true, &progress);
    // The root and the icons folder of the changed archive; the other two add no message here.
    EXPECT_EQ(progress.Starting("Caching").size(), 2u);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    EXPECT_EQ(ReadText(index, "icons/new.tga"), "new");
    EXPECT_FALSE(index.Exists("icons/vrel.tga"));
    EXPECT_EQ(CacheText("vrel-zvrelpak0pk3.dat"), "vrel/z-vrel-pak0.pk3\nicons/new.tga\n");

    // This file has no size and time and names a member the archive does not hold. If it were
    // accepted, icons/gone.tga would exist below.
    ASSERT_TRUE(WriteTextFile(cache, "vrel/z-vrel-pak0.pk3\r\nicons/gone.tga\r\n"));
    Pk3Index& rebuilt = Start(true);
    EXPECT_FALSE(rebuilt.Exists("icons/gone.tga"));
    EXPECT_EQ(ReadText(rebuilt, "icons/new.tga"), "new");
}

// "pak-1.pk3" and "pak1.pk3" would share one cache file name.
TEST_F(Pk3IndexTest, ArchivesWhoseCacheNamesCollideKeepTheirOwnListings)
{
    // CacheFileName drops the second dash, so both paths give basekelmar-pak1pk3.
    ASSERT_TRUE(WriteZip(Archive("basekelmar/pak-1.pk3"), {{"gfx/a.tga", "from pak-1"}}));
    ASSERT_TRUE(WriteZip(Archive("basekelmar/pak1.pk3"), {{"gfx/b.tga", "from pak1"}}));
    ASSERT_TRUE(wxMkdir(Archive("vrel")));
    for (int start = 0; start < 3; ++start)
    {
        SCOPED_TRACE(start);
        RecordingProgress progress;
        Pk3Index& index = Start(true, &progress);
        // The first start lists both archives, each with its root and gfx folder, which makes
        // four. Zero later on shows that neither cache file overwrote the other; otherwise one
        // archive would be listed again at each start.
        EXPECT_EQ(progress.Starting("Caching").size(), start == 0 ? 4u : 0u);
        EXPECT_EQ(ReadText(index, "gfx/a.tga"), "from pak-1");
        EXPECT_EQ(ReadText(index, "gfx/b.tga"), "from pak1");
    }
    EXPECT_EQ(CacheFiles().size(), 2u);
}

TEST_F(Pk3IndexTest, UnusableCacheFilesAreIgnored)
{
    MakeGame();
    ASSERT_TRUE(wxFileName::Mkdir(program.Path() + "/cache", 0777));
    // Texts with zero bytes are given with their length, as they would end at the first zero
    // otherwise. The first entry has the name pak0 really uses; gone.dat is well formed but names
    // an archive that does not exist.
    const std::vector<std::pair<const char*, std::string>> junk = {
        {"basekelmar-pak0pk3.dat", std::string("\0\xFF\x13garbage\n\x01\x02", 13)},
        {"empty.dat", ""},
        {"nothing.dat", "\nfonts/vrel.cw\n"},
        {"gone.dat", "basekelmar/gone.pk3\nfonts/vrel.cw\n"},
        {"utf16.dat", std::string("\xFF\xFE"
                                  "b\0a\0d",
                                  7)},
    };
    for (const auto& [name, bytes] : junk)
        ASSERT_TRUE(WriteTextFile(CacheFile(name), bytes));

    LogCapture log;
    RecordingProgress progress;
    Pk3Index& index = Start(true, &progress);
    EXPECT_TRUE(log.Entries().empty());
    // pak0 gives the root and three folders, pak1 the root and two, the one in vrel the root and
    // one: 4 + 3 + 2 = 9.
    EXPECT_EQ(progress.Starting("Caching").size(), 9u); // every archive listed anew
    EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "widths from pak1");
    // The bad file under the name pak0 uses was replaced by a proper listing.
    EXPECT_EQ(CacheText("basekelmar-pak0pk3.dat"),
              "basekelmar/pak0.pk3\nfonts/vrel.cw\nicons/health.tga\ngfx/empty.tga\n");
    // A cache file whose archive is not there is left on disk as it is, and its fonts/vrel.cw does
    // not take part in the search.
    EXPECT_EQ(ReadFileBytes(CacheFile("gone.dat")), "basekelmar/gone.pk3\nfonts/vrel.cw\n");
}

TEST_F(Pk3IndexTest, UnwritableCacheStillFindsEveryMember)
{
    MakeGame();
    // With a plain file at this path the folder cannot be created, whatever rights the user has.
    ASSERT_TRUE(WriteTextFile(program.Path() + "/cache", "a file where the directory belongs"));
    LogCapture log;
    bool result = true;
    Pk3Index& index = Start(true, nullptr, &result);
    // The result reports the failed writing, not an unusable index: the listings stay in memory
    // and the lookups below work.
    EXPECT_FALSE(result);
    // One warning covers all three archives instead of one for each.
    EXPECT_EQ(log.Warnings(), (std::vector<wxString>{"Could not write the pk3 cache files in " +
                                                     program.Path() + "/cache"}));
    EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "widths from pak1");
    EXPECT_TRUE(index.Exists("icons/vrel.tga"));
}

TEST_F(Pk3IndexTest, GameDirectoryWithUrlCharactersWorks)
{
    TempDir parent;
    // In a URL # starts the fragment and %41 stands for A, so a path pasted into one unescaped
    // would lead to another place.
    const wxString odd = parent.Path() + "/my #1 game %41";
    // Replaces the folder set in SetUp; Start passes these settings to Init, so this has to come
    // first.
    settings.gameDir = odd;
    ASSERT_TRUE(WriteZip(odd + "/basekelmar/pak0.pk3", {{"fonts/vrel.cw", "odd"}}));
    for (const bool caching : {false, true})
    {
        SCOPED_TRACE(caching);
        Pk3Index& index = Start(caching);
        EXPECT_EQ(ReadText(index, "fonts/vrel.cw"), "odd");
    }
}

TEST_F(Pk3IndexTest, WithoutCachingInitOnlyFindsArchives)
{
    MakeGame();
    RecordingProgress progress;
    bool result = false;
    Pk3Index& index = Start(false, &progress, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(progress.opened, 1);
    EXPECT_EQ(progress.closed, 1);
    // No archive is opened for listing at this point, so the dialog opens and closes without a
    // single update.
    EXPECT_TRUE(progress.messages.empty());
    // Holds whether the folder is absent or empty, since CacheFiles treats both alike.
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_EQ(index.Archives().size(), 3u);
}
