#include "gamedata/Pk3Index.h"

#include "gamedata/ArchivePatterns.h"
#include "gamedata/Pk3Cache.h"
#include "gamedata/Pk3Progress.h"
#include "gamedata/ZipDirectory.h"
#include "hud/StringUtil.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/textbuf.h>

namespace
{
// The progress dialog is open exactly as long as this lives.
class ProgressScope
{
public:
    explicit ProgressScope(Pk3Progress* p) : progress(p)
    {
        if (progress)
            progress->Open(Pk3Index::kProgressTitle, Pk3Index::kProgressFirstMessage,
                           Pk3Index::kProgressRange);
    }
    ~ProgressScope()
    {
        if (progress)
            progress->Close();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Pk3Progress* progress;
};

// The location of a member for the virtual file system. The archive goes in as a file URL,
// so that "#", "%" and blanks in the game directory do not end or garble the archive part.
wxString MemberLocation(const wxString& archive, const wxString& member)
{
    return wxFileSystem::FileNameToURL(wxFileName(archive)) + "#zip:" + member;
}

// The toolkit's ZIP reader logs its own errors for files that are no archives; those never
// reach the user: such files simply have no members.
std::unique_ptr<wxFSFile> OpenMember(wxFileSystem& fs, const wxString& archive,
                                     const wxString& member)
{
    wxLogNull quiet;
    return std::unique_ptr<wxFSFile>(fs.OpenFile(MemberLocation(archive, member)));
}

void AppendLine(std::string& text, const wxString& line)
{
    static const std::string eol = wxString(wxTextBuffer::GetEOL()).ToStdString();
    const wchar_t* chars = line.wc_str();
    const size_t length = line.length();
    if (std::all_of(chars, chars + length, [](wchar_t c) { return c < 0x80; }))
        text.append(chars, chars + length);
    else
    {
        const wxScopedCharBuffer utf8 = line.utf8_str();
        text.append(utf8.data(), utf8.length());
    }
    text += eol;
}

// What the first line of a cache file says about the archive it lists: the path relative to
// the game directory, the size and the modification time, separated by tabs. A cache file
// with another first line lists another archive, or this one before it changed.
wxString ArchiveStamp(const wxString& relative, const wxString& path)
{
    struct stat st;
    if (stat(path.utf8_string().c_str(), &st) != 0)
        return relative;
    return relative + wxString::Format("\t%lld\t%lld.%09ld", static_cast<long long>(st.st_size),
                                       static_cast<long long>(st.st_mtim.tv_sec),
                                       static_cast<long>(st.st_mtim.tv_nsec));
}

// The cache file name of each archive. Names that CacheFileName gives to several archives get
// a hash of the archive's path, so that the archives do not take turns rewriting one file.
std::vector<wxString> CacheNames(const std::vector<wxString>& relativePaths)
{
    std::map<wxString, int> uses;
    for (const wxString& relative : relativePaths)
        ++uses[CacheFileName(relative)];
    std::vector<wxString> names;
    for (const wxString& relative : relativePaths)
    {
        wxString name = CacheFileName(relative);
        if (uses[name] > 1)
        {
            uint32_t hash = 2166136261u; // FNV-1a
            for (const char c : relative.utf8_string())
                hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
            name += wxString::Format("-%08x", hash);
        }
        names.push_back(name);
    }
    return names;
}

// Creates or truncates a cache file, creating the cache directory first when needed. A
// failure leaves `out` closed; the toolkit's own messages are kept back, the index reports.
void CreateCacheFile(const wxString& path, wxFile& out)
{
    wxLogNull quiet;
    const wxString dir = wxFileName(path).GetPath();
    if (!wxDirExists(dir))
        wxFileName::Mkdir(dir, 0777, wxPATH_MKDIR_FULL);
    out.Create(path, true);
}

bool FinishCacheFile(wxFile& out, const std::string& text)
{
    wxLogNull quiet;
    return out.IsOpened() && out.Write(text.data(), text.size()) == text.size() && out.Close();
}

// A partly written cache file would hide members at the next start: it goes.
void DiscardCacheFile(const wxString& path, wxFile& out)
{
    wxLogNull quiet;
    if (out.IsOpened())
        out.Close();
    if (wxFileExists(path))
        wxRemoveFile(path);
}
} // namespace

void EnsureArchiveHandler()
{
    if (!wxFileSystem::HasHandlerForPath("file:///x.pk3#zip:x"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
}

bool ArchiveHasMember(wxFileSystem& fs, const wxString& archive, const wxString& member)
{
    return OpenMember(fs, archive, member) != nullptr;
}

bool ReadArchiveMember(wxFileSystem& fs, const wxString& archive, const wxString& member,
                       std::unique_ptr<unsigned char[]>& bytes, size_t& size)
{
    const std::unique_ptr<wxFSFile> file = OpenMember(fs, archive, member);
    if (!file)
        return false;
    wxInputStream* stream = file->GetStream();
    const wxFileOffset length = stream ? stream->GetLength() : wxInvalidOffset;
    if (length <= 0)
        return false;
    if (static_cast<uint64_t>(length) > kMaxMemberSize)
    {
        wxLogError("%s", "Pk3 content too large to load: " + member + " (" +
                             wxString::Format("%lld", static_cast<long long>(length)) +
                             " bytes)\nfrom file: " + archive);
        return false;
    }
    const size_t count = static_cast<size_t>(length);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[count]);
    wxLogNull quiet;
    wxBufferedInputStream buffered(*stream);
    if (!buffered.ReadAll(buffer.get(), count))
        return false;
    bytes = std::move(buffer);
    size = count;
    return true;
}

Pk3Index::Pk3Index(const wxString& cache) : cacheDir(cache)
{
    EnsureArchiveHandler();
}

bool Pk3Index::Init(const Pk3Settings& given, Pk3Progress* reporter)
{
    const ProgressScope scope(reporter);
    progress = reporter;
    progressCounter = 0;
    FindArchives(given);
    const bool result = settings.caching ? LoadCache() : true;
    progress = nullptr;
    return result;
}

int Pk3Index::FindArchives(const Pk3Settings& given)
{
    settings = given;
    archives = ExpandArchivePatterns(settings.gameDir, settings.archivePatterns);
    return static_cast<int>(archives.size());
}

bool Pk3Index::LoadCache()
{
    // Cache files by their first line. Files are taken in name order, so that of two files
    // with the same line the same one wins at every start.
    std::map<wxString, wxString> cacheFileOf;
    if (wxDirExists(cacheDir))
    {
        wxArrayString files;
        wxDir::GetAllFiles(cacheDir, &files, "*.dat", wxDIR_FILES | wxDIR_HIDDEN);
        files.Sort();
        for (const wxString& file : files)
        {
            wxString line;
            if (ReadCacheFirstLine(file, line))
                cacheFileOf[line] = file;
        }
    }

    std::vector<wxString> relativePaths;
    for (const wxString& archive : archives)
        relativePaths.push_back(zorvex::Trim(StripGameDir(settings.gameDir, archive), "\\/"));
    const std::vector<wxString> cacheNames = CacheNames(relativePaths);

    bool allWritten = true;
    for (size_t i = 0; i < archives.size(); ++i)
    {
        const wxString stamp = ArchiveStamp(relativePaths[i], archives[i]);
        const auto cached = cacheFileOf.find(stamp);
        if (cached != cacheFileOf.end())
        {
            bool used = false;
            if (!ReadCachedArchive(i, cached->second, stamp, used))
                return false;
            if (used)
                continue;
        }
        switch (CacheArchive(i, cacheNames[i], stamp))
        {
        case CacheOutcome::Written:
        case CacheOutcome::NotCached:
            break;
        case CacheOutcome::Cancelled:
            return false;
        case CacheOutcome::NotWritable:
            allWritten = false;
            break;
        }
    }
    // Without a cache file the archive was still listed into the member table, so lookups
    // work in this run; the user learns once why the cache does not fill.
    if (!allWritten)
        wxLogWarning("%s", "Could not write the pk3 cache files in " + cacheDir);
    return allWritten;
}

bool Pk3Index::ReadCachedArchive(size_t archive, const wxString& cacheFile, const wxString& stamp,
                                 bool& used)
{
    if (!UpdateProgress("Reading from cache:\n" + archives[archive]))
        return false;
    std::vector<wxString> lines;
    // A file rewritten since it was looked at lists another archive.
    used = ReadCacheFile(cacheFile, lines) && !lines.empty() && lines[0] == stamp;
    if (!used)
        return true;
    for (size_t line = 1; line < lines.size(); ++line)
    {
        if ((line - 1) % 128 == 0 && !UpdateProgress(wxString()))
            return false;
        if (!lines[line].empty())
            SetMember(lines[line], archive);
    }
    return true;
}

Pk3Index::CacheOutcome Pk3Index::CacheArchive(size_t archive, const wxString& cacheName,
                                              const wxString& stamp)
{
    currentArchiveName = zorvex::Trim(StripGameDir(settings.gameDir, archives[archive]), "\\/");
    currentArchive = archive;

    const wxString cacheFile = cacheDir + "/" + cacheName + ".dat";
    wxFile out;
    CreateCacheFile(cacheFile, out);

    std::vector<ZipEntryName> entries;
    const ZipDirectoryResult listed = ReadZipDirectory(archives[archive], entries);
    if (listed == ZipDirectoryResult::Damaged)
        wxLogWarning("%s", "Damaged pk3 file, only part of its contents can be used: " +
                               archives[archive]);

    cacheWriter.clear();
    AppendLine(cacheWriter, stamp);
    bool cancelled = false;
    const std::vector<ListedDirectory> listing = OrderForListing(std::move(entries));
    for (size_t dir = 0; dir < listing.size(); ++dir)
    {
        if (!CacheDirectory(listing, dir))
        {
            cancelled = true;
            break;
        }
    }

    // A file that is not an archive at all is cached with no members, a damaged one with what
    // could be listed: its warning is said when it is listed, not again at every start, and a
    // changed archive no longer matches its cache file. An unreadable one is not cached, so
    // that it is listed again at the next start.
    const bool cacheable = listed == ZipDirectoryResult::Ok ||
                           listed == ZipDirectoryResult::NotZip ||
                           listed == ZipDirectoryResult::Damaged;
    const bool written = !cancelled && cacheable && FinishCacheFile(out, cacheWriter);
    cacheWriter.clear();
    if (!written)
        DiscardCacheFile(cacheFile, out);

    if (cancelled)
        return CacheOutcome::Cancelled;
    if (!cacheable)
        return CacheOutcome::NotCached;
    return written ? CacheOutcome::Written : CacheOutcome::NotWritable;
}

bool Pk3Index::CacheDirectory(const std::vector<ListedDirectory>& listing, size_t dir)
{
    if (!UpdateProgress("Caching " + currentArchiveName + ":\n" + DirectoryLabel(listing, dir)))
        return false;
    for (const wxString& file : listing[dir].files)
    {
        // A cache file holds one name a line: a name with a line break would come back as
        // several names, each hiding the real member of an earlier archive. No HUD can ask for
        // such a name, so it is left out.
        if (file.find_first_of(L"\r\n") != wxString::npos)
            continue;
        AppendLine(cacheWriter, file);
        SetMember(file, currentArchive);
    }
    return true;
}

bool Pk3Index::UpdateProgress(const wxString& message)
{
    progressCounter = (progressCounter + 1) % kProgressRange;
    return !progress || progress->Update(progressCounter, message);
}

void Pk3Index::SetMember(const wxString& path, size_t archive)
{
    Member& member = members[path];
    if (&member == lastRead)
        lastRead = nullptr;
    member.archive = archive;
    member.bytes.reset();
    member.size = 0;
}

bool Pk3Index::Exists(const wxString& path)
{
    if (members.count(path) != 0)
        return true;
    // Paths the file system would rewrite are not member paths: they stay unknown, as they
    // are with the cache.
    if (settings.caching || !IsAddressableMember(path))
        return false;
    return std::any_of(archives.rbegin(), archives.rend(),
                       [&](const wxString& archive)
                       { return ArchiveHasMember(fileSystem, archive, path); });
}

bool Pk3Index::Read(const wxString& path, const unsigned char*& bytes, size_t& size)
{
    const auto found = members.find(path);
    if (found == members.end())
    {
        if (settings.caching || !IsAddressableMember(path))
            return false;
        for (size_t i = archives.size(); i-- > 0;)
        {
            Member member;
            if (ReadArchiveMember(fileSystem, archives[i], path, member.bytes, member.size))
            {
                member.archive = i;
                return HandOut(members[path] = std::move(member), bytes, size);
            }
        }
        return false;
    }

    Member& member = found->second;
    if (!member.bytes)
    {
        const wxString& archive = archives[member.archive];
        if (!ReadArchiveMember(fileSystem, archive, path, member.bytes, member.size))
        {
            wxLogError("%s", "Failed loading pk3 content: " + path + "\nfrom file: " + archive);
            return false;
        }
    }
    return HandOut(member, bytes, size);
}

bool Pk3Index::HandOut(Member& member, const unsigned char*& bytes, size_t& size)
{
    lastRead = &member;
    bytes = member.bytes.get();
    size = member.size;
    return true;
}

void Pk3Index::ReleaseLast()
{
    if (!lastRead)
        return;
    lastRead->bytes.reset();
    lastRead->size = 0;
    lastRead = nullptr;
}
