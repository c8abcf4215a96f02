#pragma once

#include "hud/Constants.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/filesys.h>
#include <wx/string.h>

class Pk3Progress;
struct ListedDirectory;

// What the index takes from the settings; the program passes them in when it starts the index.
struct Pk3Settings
{
    wxString gameDir;
    wxString archivePatterns = zorvex::kDefaultPk3Patterns; // ";"-separated, below gameDir
    bool caching = false;
};

// The game's archives and their members. Knows which .pk3 files belong to the game (from the
// archive patterns it is given), answers whether a member path exists in any of them and
// hands out a member's bytes. Members are read through the toolkit's virtual file system as
// "archive#zip:member". With caching on, Init fills the member table from one listing file
// per archive in the cache directory (writing the missing ones), so that lookups never
// search the archives.
//
// Member paths are compared exactly: relative, "/" as separator, letter case significant.
// Loose files take precedence over archives; callers test the plain file first.
class Pk3Index
{
public:
    static constexpr const char* kProgressTitle = "Reading/Updating pk3 cache";
    static constexpr const char* kProgressFirstMessage = "Looking for pk3 files...";
    static constexpr int kProgressRange = 10;

    // Ensures the archive handler. The index knows no archives until Init or FindArchives;
    // its listing cache files are kept in `cacheDir`.
    explicit Pk3Index(const wxString& cacheDir);
    Pk3Index(const Pk3Index&) = delete;
    Pk3Index& operator=(const Pk3Index&) = delete;

    // Finds the archives and, with caching on, loads and builds the listing cache, reporting
    // through `progress` when given. Returns false when the user cancelled or a cache file
    // could not be written; the index is usable either way.
    bool Init(const Pk3Settings& settings, Pk3Progress* progress = nullptr);
    // Takes the settings and fills the archive list; returns the number of archives found.
    int FindArchives(const Pk3Settings& settings);

    bool Exists(const wxString& path);
    // On success `bytes` points at the whole member (owned by the index, valid until
    // ReleaseLast or the index goes) and `size` is its length.
    bool Read(const wxString& path, const unsigned char*& bytes, size_t& size);
    // Frees the bytes of the last successful Read; the member stays known, so reading it
    // again opens its archive directly.
    void ReleaseLast();

    // Full paths of the archives in precedence order (later ones win), "/" as separator.
    const std::vector<wxString>& Archives() const { return archives; }
    bool Caching() const { return settings.caching; }

private:
    struct Member
    {
        size_t archive = 0; // index into `archives`
        std::unique_ptr<unsigned char[]> bytes;
        size_t size = 0;
    };
    enum class CacheOutcome
    {
        Written,
        Cancelled,
        NotWritable, // listed into the member table, but the cache file could not be written
        NotCached,   // unreadable: not cached
    };

    bool LoadCache();
    // False when the user cancelled; `used` tells whether the file still listed the archive.
    bool ReadCachedArchive(size_t archive, const wxString& cacheFile, const wxString& stamp,
                           bool& used);
    // Lists the archive into the member table and into the cache file `cacheName` + ".dat",
    // whose first line is `stamp`.
    CacheOutcome CacheArchive(size_t archive, const wxString& cacheName, const wxString& stamp);
    // Enters the files of one directory of the listing; false when the user cancelled.
    bool CacheDirectory(const std::vector<ListedDirectory>& listing, size_t dir);
    bool UpdateProgress(const wxString& message);
    void SetMember(const wxString& path, size_t archive);
    // Makes `member` the last read and hands out its bytes.
    bool HandOut(Member& member, const unsigned char*& bytes, size_t& size);

    // While an archive is being listed into the cache.
    wxString currentArchiveName; // relative to the game directory
    size_t currentArchive = 0;
    std::string cacheWriter; // the cache file's text, written when the listing is complete

    Pk3Progress* progress = nullptr;
    int progressCounter = 0;

    // The file system keeps its own instance of the archive handler, which keeps every archive
    // it opened open, with its directory in memory: without it, each lookup would read an
    // archive's directory again. It lives as long as the index.
    wxFileSystem fileSystem;
    std::vector<wxString> archives;
    std::map<wxString, Member> members;
    Pk3Settings settings;
    const wxString cacheDir;
    Member* lastRead = nullptr;
};

// A member larger than this is refused with an error instead of being read into memory.
inline constexpr uint64_t kMaxMemberSize = 64u * 1024 * 1024;

// Registers the toolkit's archive handler with the virtual file system unless one is there.
void EnsureArchiveHandler();

// The primitives on one archive, through the virtual file system `fs` (which needs the
// archive handler).
bool ArchiveHasMember(wxFileSystem& fs, const wxString& archive, const wxString& member);
// Fails for members that do not open, are empty, or exceed kMaxMemberSize (the last with an
// error naming member and archive).
bool ReadArchiveMember(wxFileSystem& fs, const wxString& archive, const wxString& member,
                       std::unique_ptr<unsigned char[]>& bytes, size_t& size);
