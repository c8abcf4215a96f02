/*
 * Lists the entry names of a ZIP archive from its central directory, without unpacking a member,
 * and arranges them as a directory tree. ReadZipDirectory finds the end record, loads the
 * directory it points to in one block and walks the headers, passing each name through DecodeName,
 * Normalise and IsAddressableMember. OrderForListing turns the surviving entries into a flat list
 * with parent indices, which DirectoryLabel follows upwards. Figures taken from the archive are
 * checked against the real sizes before they are used to read or allocate.
 */
#include "gamedata/ZipDirectory.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unordered_map>
#include <wx/file.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace
{
// The signatures are written as Le32 returns them: 0x06054b50 stands in the file as the bytes 50
// 4b 05 06.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
// These are the sizes of the fixed parts only; a comment may follow the end record, and name,
// extra field and comment follow a central header.
constexpr size_t kEndSize = 22;
constexpr size_t kEnd64LocatorSize = 20;
constexpr size_t kEnd64Size = 56;
constexpr size_t kCentralSize = 46;
constexpr size_t kMaxCommentSize = 0xFFFF;
constexpr uint16_t kUtf8NameFlag = 0x0800;

// Puts the bytes together one by one, so the result depends neither on the byte order of the
// machine nor on the alignment of the pointer.
uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Le32(const unsigned char* p)
{
    // Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t Le64(const unsigned char* p)
{
    return static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}

// A ZIP source on disk. The length is taken once on opening, and every later read is checked
// against it.
class FileZipSource : public ZipSource
{
public:
    explicit FileZipSource(const wxString& path)
    {
        wxLogNull quiet; // a missing or unreadable archive is reported by the result
        // Only a regular file: opening a pipe would block.
        struct stat st;
        if (stat(path.utf8_string().c_str(), &st) == 0 && S_ISREG(st.st_mode) && file.Open(path))
        {
            const wxFileOffset length = file.Length();
            // Without a usable length the file is closed again, so IsOpened is false and the
            // archive counts as unreadable.
            if (length >= 0)
                size = static_cast<uint64_t>(length);
            else
                file.Close();
        }
    }
    bool IsOpened() const { return file.IsOpened(); }
    uint64_t Size() const override { return size; }
    bool ReadAt(uint64_t offset, void* out, size_t count) override
    {
        // Comparing with the remaining space avoids the sum of offset and count, which could wrap
        // around for a huge offset from the archive.
        if (offset > size || count > size - offset)
            return false;
        wxLogNull quiet;
        // A short read is a failure, so callers never see a partly filled buffer as a success.
        return file.Seek(static_cast<wxFileOffset>(offset)) != wxInvalidOffset &&
               file.Read(out, count) == static_cast<ssize_t>(count);
    }

private:
    wxFile file;
    uint64_t size = 0;
};

// Where the central directory is and how many entries it claims.
struct DirectoryLocation
{
    uint64_t entries = 0;
    uint64_t size = 0;
    uint64_t offset = 0;
};

// Looks for the end record in the last 64 KiB + 22 bytes, from the end backwards, and takes
// the first whose comment fits into the file.
bool FindEndRecord(ZipSource& source, uint64_t& position, unsigned char (&record)[kEndSize])
{
    const uint64_t size = source.Size();
    if (size < kEndSize)
        return false;
    // A comment has at most 65535 bytes, so the record starts no more than 65557 bytes before the
    // end; a smaller file is read whole.
    const size_t tail = static_cast<size_t>(std::min<uint64_t>(size, kEndSize + kMaxCommentSize));
    std::vector<unsigned char> buffer(tail);
    if (!source.ReadAt(size - tail, buffer.data(), tail))
        return false;
    // The test comes before the decrement, so offset 0 is tried too and the unsigned index is not
    // used after wrapping. With a file of 22 bytes only offset 0 is tried.
    for (size_t i = tail - kEndSize + 1; i-- > 0;)
    {
        const unsigned char* p = buffer.data() + i;
        // The comment length is at offset 20. Bytes after the comment are tolerated, as the record
        // need not end exactly at the end of the file.
        if (Le32(p) == kEndSignature && i + kEndSize + Le16(p + 20) <= tail)
        {
            // Converts the offset in the buffer to one in the file, which the bounds of the
            // central directory are checked against.
            position = size - tail + i;
            std::memcpy(record, p, kEndSize);
            return true;
        }
    }
    return false;
}

// Archives above the limits of the end record keep the real figures in a ZIP64 end record,
// found through a locator just before the end record.
bool ReadEnd64(ZipSource& source, uint64_t endPosition, DirectoryLocation& location)
{
    if (endPosition < kEnd64LocatorSize)
        return false;
    unsigned char locator[kEnd64LocatorSize];
    if (!source.ReadAt(endPosition - kEnd64LocatorSize, locator, sizeof locator) ||
        Le32(locator) != kEnd64LocatorSignature)
        return false;
    unsigned char record[kEnd64Size];
    if (!source.ReadAt(Le64(locator + 8), record, sizeof record) || Le32(record) != kEnd64Signature)
        return false;
    // The location is changed only after both signatures have matched, so a failure leaves the
    // figures of the ordinary end record in place.
    location.entries = Le64(record + 32);
    location.size = Le64(record + 40);
    location.offset = Le64(record + 48);
    return true;
}

// Decodes a stored name the way the toolkit's ZIP reader does: UTF-8 when the entry says so,
// the local multibyte encoding otherwise. Plain ASCII, by far the most common, is the same in
// both and is copied directly.
wxString DecodeName(const unsigned char* data, size_t length, bool utf8)
{
    if (std::all_of(data, data + length, [](unsigned char c) { return c < 0x80; }))
        return wxString(std::wstring(data, data + length));
    // The name has no terminating zero, hence the explicit length. Bytes invalid in the chosen
    // encoding give an empty string, which IsAddressableMember refuses later.
    const char* text = reinterpret_cast<const char*>(data);
    if (utf8)
        return wxString::FromUTF8(text, length);
    return wxString(text, wxConvLocal, length);
}

// The toolkit's internal form of an entry name.
ZipEntryName Normalise(wxString name)
{
    ZipEntryName entry;
    // The slash at the end is the only mark of a directory, so it is noted before it is removed.
    // "//././maps/" becomes the directory "maps": the last slash goes first, then the leading
    // slashes, then each "./".
    entry.isDir = !name.empty() && name.Last() == '/';
    if (entry.isDir)
        name.RemoveLast();
    const size_t slashes = name.find_first_not_of(L'/');
    name.erase(0, slashes == wxString::npos ? name.length() : slashes);
    size_t dots = 0;
    // The offset advances only over pairs that matched, so it cannot pass the end of the name.
    while (name.compare(dots, 2, L"./") == 0)
        dots += 2;
    name.erase(0, dots);
    if (name == L"." || name == L"..")
        name.clear();
    entry.name = std::move(name);
    return entry;
}
} // namespace

// The listing and the lookups without a cache both use this test, so they refuse the same names.
bool IsAddressableMember(const wxString& name)
{
    // Emptiness is tested first, because the checks of the first and last character need one to
    // look at.
    if (name.empty() || name.find_first_of(L"\\:#") != wxString::npos || name[0] == '/' ||
        name.Last() == '/')
        return false;
    const size_t length = name.length();
    for (size_t start = 0; start <= length;)
    {
        size_t end = name.find('/', start);
        if (end == wxString::npos)
            end = length;
        const size_t size = end - start;
        // Only whole components count: "a/../b" is refused, while "a/..b" and "a/.../b" pass. An
        // empty component, as in "a//b", passes too.
        if ((size == 1 || size == 2) && name[start] == '.' && (size == 1 || name[start + 1] == '.'))
            return false;
        start = end + 1;
    }
    return true;
}

bool MemoryZipSource::ReadAt(uint64_t offset, void* out, size_t count)
{
    if (offset > length || count > length - offset)
        return false;
    // An empty source may have a null pointer, which memcpy must not get even for zero bytes.
    if (count > 0)
        std::memcpy(out, bytes + offset, count);
    return true;
}

// Appends to the entries and does not clear them. When a header proves damaged, the names read
// before it stay in the vector, and the index still uses them.
ZipDirectoryResult ReadZipDirectory(ZipSource& source, std::vector<ZipEntryName>& entries)
{
    uint64_t endPosition = 0;
    unsigned char end[kEndSize];
    if (!FindEndRecord(source, endPosition, end))
        return ZipDirectoryResult::NotZip;

    DirectoryLocation location;
    location.entries = Le16(end + 10);
    location.size = Le32(end + 12);
    location.offset = Le32(end + 16);
    // A field with all bits set says that the real figure is in the ZIP64 record. The result is
    // not needed, because the checks below apply to whichever figures are in place.
    if (location.entries == 0xFFFF || location.size == 0xFFFFFFFF || location.offset == 0xFFFFFFFF)
        ReadEnd64(source, endPosition, location);

    // The directory must end at or before the end record. The offset is compared first, so the
    // subtraction cannot wrap: with the end record at 1000 and an offset of 900, a size of 101 is
    // refused.
    if (location.size > kMaxZipDirectorySize || location.offset > endPosition ||
        location.size > endPosition - location.offset)
        return ZipDirectoryResult::Damaged;

    std::vector<unsigned char> directory(static_cast<size_t>(location.size));
    if (!source.ReadAt(location.offset, directory.data(), directory.size()))
        return ZipDirectoryResult::Damaged;

    const unsigned char* data = directory.data();
    const size_t size = directory.size();
    size_t pos = 0;
    // The claimed count is capped by what the directory can hold: 65000 entries claimed in 460
    // bytes reserve room for only 10.
    entries.reserve(entries.size() +
                    static_cast<size_t>(std::min<uint64_t>(location.entries, size / kCentralSize)));
    for (uint64_t i = 0; i < location.entries; ++i)
    {
        // The position never exceeds the size, since a record is checked to fit before it is
        // stepped over, so this subtraction cannot wrap.
        if (size - pos < kCentralSize || Le32(data + pos) != kCentralSignature)
            return ZipDirectoryResult::Damaged;
        const unsigned char* header = data + pos;
        const uint16_t flags = Le16(header + 8);
        const size_t nameLength = Le16(header + 28);
        // A name of 9 bytes with no extra field and no comment gives 55; even three full 16-bit
        // lengths stay below 200,000.
        const size_t recordLength =
            kCentralSize + nameLength + Le16(header + 30) + Le16(header + 32);
        if (size - pos < recordLength)
            return ZipDirectoryResult::Damaged;
        ZipEntryName entry =
            Normalise(DecodeName(header + kCentralSize, nameLength, (flags & kUtf8NameFlag) != 0));
        // A refused name is left out without counting as damage, and the position still moves on
        // to the next header.
        if (IsAddressableMember(entry.name))
            entries.push_back(std::move(entry));
        pos += recordLength;
    }
    return ZipDirectoryResult::Ok;
}

ZipDirectoryResult ReadZipDirectory(const wxString& path, std::vector<ZipEntryName>& entries)
{
    FileZipSource source(path);
    if (!source.IsOpened())
        return ZipDirectoryResult::Unreadable;
    return ReadZipDirectory(source, entries);
}

std::vector<ListedDirectory> OrderForListing(std::vector<ZipEntryName> entries)
{
    // A tree of path components in order of creation; each node keeps its children in order
    // of first appearance.
    struct Node
    {
        // Nodes refer to each other by index, because the growing vector may move them in memory.
        size_t parent = 0;
        wxString name;
        std::vector<wxString> files;
        std::vector<size_t> children;
        std::unordered_map<wxString, size_t> byName;
    };
    // Node 0 is the root, with an empty name and itself as parent.
    std::vector<Node> nodes(1);

    // Walks (and creates) the directories of path[0, length) one component at a time.
    auto directoryOf = [&nodes](const wxString& path, size_t length)
    {
        size_t current = 0;
        size_t start = 0;
        // The second condition adds the empty component before a double slash: for "a//b" the
        // directory part is "a/", which gives "a" and below it a directory with an empty name.
        while (start < length || (start == length && length > 0 && path[length - 1] == '/'))
        {
            size_t end = path.find('/', start);
            if (end == wxString::npos || end > length)
                end = length;
            const wxString component = path.substr(start, end - start);
            const auto found = nodes[current].byName.find(component);
            if (found != nodes[current].byName.end())
                current = found->second;
            else
            {
                // The index is taken before the push, and the parent is updated first, while the
                // new node's place is already known.
                const size_t created = nodes.size();
                nodes[current].byName.emplace(component, created);
                nodes[current].children.push_back(created);
                nodes.push_back(Node{current, component, {}, {}, {}});
                current = created;
            }
            start = end + 1;
        }
        return current;
    };

    // Archives keep the files of a directory together, so the previous file's directory is
    // usually the next one's too.
    bool havePrevious = false;
    size_t previousLength = 0;
    size_t previousDir = 0;
    for (ZipEntryName& entry : entries)
    {
        // A directory entry creates its nodes even when no file follows, so empty directories
        // appear in the listing as well.
        if (entry.isDir)
        {
            directoryOf(entry.name, entry.name.length());
            continue;
        }
        const size_t slash = entry.name.rfind('/');
        const size_t length = slash == wxString::npos ? 0 : slash;
        // The last file of the previous directory is the previous file itself, so its name can
        // stand in for the directory path. After "maps/a.bsp", "maps/b.bsp" has the same length 4
        // and the same text "maps", and the tree is not walked again.
        if (!havePrevious || length != previousLength ||
            entry.name.compare(0, length, nodes[previousDir].files.back(), 0, length) != 0)
        {
            previousDir = directoryOf(entry.name, length);
            previousLength = length;
            havePrevious = true;
        }
        // The full path is kept, not just the last component, since it is the key of the member
        // table. The name is moved last, after its directory has been determined.
        nodes[previousDir].files.push_back(std::move(entry.name));
    }

    std::vector<ListedDirectory> ordered;
    ordered.reserve(nodes.size());
    // Maps a node to its place in the result. A parent leaves the stack before its children are
    // pushed, so its place is known when they need it.
    std::vector<size_t> position(nodes.size(), 0);
    std::vector<size_t> stack{0};
    while (!stack.empty())
    {
        const size_t current = stack.back();
        stack.pop_back();
        position[current] = ordered.size();
        Node& node = nodes[current];
        ordered.push_back(
            ListedDirectory{position[node.parent], std::move(node.name), std::move(node.files)});
        // Pushed in reverse, the first child is on top. With "maps" and "sound" below the root,
        // "maps" and everything under it come out before "sound".
        stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
    }
    return ordered;
}

// Builds the label from the inside out, going from parent to parent up to the root: "old" below
// "maps" gives "/old/" and then "/maps/old/". The root, or an index outside the list, gives "/".
wxString DirectoryLabel(const std::vector<ListedDirectory>& dirs, size_t index, size_t maxLength)
{
    wxString label = "/";
    while (index != 0 && index < dirs.size())
    {
        // The length is tested before a parent is added, so the result can exceed the limit. With
        // a limit of 4 the example ends as ".../old/", with 5 it is still "/maps/old/".
        if (label.length() > maxLength)
            return "..." + label;
        label = "/" + dirs[index].name + label;
        index = dirs[index].parent;
    }
    return label;
}
