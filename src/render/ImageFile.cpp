/*
 * Fetches the bytes of an image file and reads the picture's format and size from its header
 * without decoding it. Read tries the disk first and the archives second, and leaves `data`
 * pointing either into `diskBytes` or into memory the archive index owns, with `fromArchive`
 * telling which. ReadPictureHeader then offers such bytes to one reader per format until one
 * accepts them. The readers check offsets against the size before they read, since a file may be
 * cut short or state false lengths.
 */
#include "render/ImageFile.h"

#include "gamedata/Pk3Index.h"
#include "hud/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

ImageFile::~ImageFile()
{
    Release();
}

void ImageFile::Release()
{
    // Only archive bytes are handed back. The flag is cleared afterwards, so a second Release,
    // such as the destructor's after a failed Read, returns nothing twice.
    if (fromArchive)
        archives.ReleaseLast();
    fromArchive = false;
    diskBytes.clear();
    data = nullptr;
    size = 0;
    found = false;
}

bool ImageFile::Read(const wxString& path)
{
    // Earlier bytes go first, so one object can read several files in turn and holds at most one
    // at a time.
    Release();
    name = path;
    // A pipe or a device would block the reading.
    if (!zorvex::CheckRegularFile(path))
    {
        // A path refused here counts as found, and the archives are not asked for it.
        found = true;
        return false;
    }
    if (wxFileExists(path))
    {
        // Set before opening, so a file that exists but cannot be read is told apart from a
        // missing one.
        found = true;
        wxFFile file(path, "rb");
        if (!file.IsOpened())
            return false;
        const wxFileOffset length = file.Length();
        if (length < 0)
            return false;
        // Files on disk have the limit of archive members.
        if (static_cast<uint64_t>(length) > kMaxMemberSize)
        {
            // The text goes through "%s" because a path may contain percent signs, which would
            // otherwise be taken as format directives.
            wxLogError("%s", "Image file too large to load: " + path + " (" +
                                 wxString::Format("%lld", static_cast<long long>(length)) +
                                 " bytes)");
            return false;
        }
        diskBytes.resize(static_cast<size_t>(length));
        if (file.Read(diskBytes.data(), diskBytes.size()) != diskBytes.size())
            return false;
        data = diskBytes.data();
        size = diskBytes.size();
        return true;
    }
    if (!archives.Read(path, data, size))
    {
        name = path + ".tga";
        if (!archives.Read(name, data, size))
        {
            // Neither name exists, so the name asked for is put back for the caller's messages.
            name = path;
            return false;
        }
    }
    found = true;
    fromArchive = true;
    return true;
}

namespace
{
uint32_t BigEndian(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    // The first byte is the most significant: 01 02 gives 1 * 256 + 2 = 258, where LittleEndian
    // gives 513. Four bytes are the most that fit the result.
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | p[i];
    return value;
}

uint32_t LittleEndian(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

bool StartsWith(const uint8_t* data, size_t size, const char* text, size_t length)
{
    return size >= length && std::memcmp(data, text, length) == 0;
}

bool ReadPngSize(const uint8_t* data, size_t size, PictureHeader& header)
{
    // The 24 bytes cover the signature (8), the chunk's length and type (8) and both sides (4
    // each), so the later reads stay inside the data.
    if (size < 24 || !StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8) ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    header.width = BigEndian(data + 16, 4);
    header.height = BigEndian(data + 20, 4);
    return true;
}

// Walks the segments up to the first frame header, which holds the size.
bool ReadJpegSize(const uint8_t* data, size_t size, PictureHeader& header)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    size_t pos = 2;
    while (pos + 4 <= size)
    {
        if (data[pos] != 0xFF)
            return false;
        const uint8_t marker = data[pos + 1];
        if (marker == 0xFF)
        {
            ++pos; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            pos += 2; // no length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return false; // the end, or the picture data, without a frame header
        // The length counts its own two bytes but not the marker's two. A segment at 2 with length
        // 16 therefore ends at 2 + 2 + 16 = 20, where the next marker is expected.
        const size_t length = BigEndian(data + pos + 2, 2);
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame, so they
        // are skipped like other segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            // Length (2), precision (1), height (2) and width (2) make 7 bytes; with the marker
            // the last one read is at pos + 8.
            if (length < 7 || pos + 9 > size)
                return false;
            header.height = BigEndian(data + pos + 5, 2);
            header.width = BigEndian(data + pos + 7, 2);
            return true;
        }
        if (length < 2)
            return false;
        pos += 2 + length;
    }
    return false;
}

// The file header is followed by an info header: the old 12-byte one with 16-bit sides, or a
// later one with 32-bit sides, the height negative for pictures stored top down.
bool ReadBmpSize(const uint8_t* data, size_t size, PictureHeader& header)
{
    if (!StartsWith(data, size, "BM", 2) || size < 18)
        return false;
    const uint32_t infoSize = LittleEndian(data + 14, 4);
    if (size < (infoSize == 12 ? 22u : 26u))
        return false;
    if (infoSize == 12)
    {
        header.width = LittleEndian(data + 18, 2);
        header.height = LittleEndian(data + 20, 2);
        return true;
    }
    // Widened to 64 bits before the sign is dropped, because the lowest 32-bit value has no
    // positive counterpart in 32 bits.
    const int64_t width = static_cast<int32_t>(LittleEndian(data + 18, 4));
    const int64_t height = static_cast<int32_t>(LittleEndian(data + 22, 4));
    header.width = static_cast<uint32_t>(width < 0 ? -width : width);
    header.height = static_cast<uint32_t>(height < 0 ? -height : height);
    return true;
}

// Skips a run of data sub-blocks (a length byte, that many bytes, ..., a zero length).
bool SkipGifSubBlocks(const uint8_t* data, size_t size, size_t& pos)
{
    while (pos < size)
    {
        const size_t length = data[pos++];
        if (length == 0)
            return true;
        // This may move past the end of the data; the loop condition then stops the walk and the
        // run counts as unfinished.
        pos += length;
    }
    return false;
}

// The decoder reads every frame of the file and allocates each at its own size: every image
// descriptor counts, up to the trailer or the end of the bytes.
bool ReadGifSize(const uint8_t* data, size_t size, PictureHeader& header)
{
    if (!(StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) || size < 13)
        return false;
    size_t pos = 13;
    if (data[10] & 0x80)
        pos += 3u << ((data[10] & 7) + 1); // global colour table
    bool framed = false;
    while (pos < size && data[pos] != 0x3B)
    {
        if (data[pos] == 0x21) // extension: label, then sub-blocks
        {
            pos += 2;
            if (!SkipGifSubBlocks(data, size, pos))
                break;
            continue;
        }
        // An unknown block or a cut descriptor ends the walk, but frames counted before it still
        // make the result valid.
        if (data[pos] != 0x2C || pos + 10 > size)
            break;
        const uint32_t width = LittleEndian(data + pos + 5, 2);
        const uint32_t height = LittleEndian(data + pos + 7, 2);
        // Sides keep the largest value while pixels add up: frames of 10 x 20 and 30 x 5 give 30 x
        // 20 with 350 pixels. The header must therefore start at zero.
        header.width = std::max(header.width, width);
        header.height = std::max(header.height, height);
        header.pixels += static_cast<uint64_t>(width) * height;
        framed = true;
        const uint8_t flags = data[pos + 9];
        pos += 10;
        if (flags & 0x80)
            pos += 3u << ((flags & 7) + 1); // local colour table
        ++pos;                              // smallest code size
        if (!SkipGifSubBlocks(data, size, pos))
            break;
    }
    return framed;
}

// "P1" to "P7", then width and height as decimal numbers between blanks and "#" comments.
bool ReadPnmSize(const uint8_t* data, size_t size, PictureHeader& header)
{
    if (size < 3 || data[0] != 'P' || data[1] < '1' || data[1] > '7')
        return false;
    size_t pos = 2;
    uint32_t sides[2] = {0, 0};
    for (uint32_t& side : sides)
    {
        while (pos < size && (std::isspace(data[pos]) || data[pos] == '#'))
        {
            if (data[pos] == '#')
                while (pos < size && data[pos] != '\n' && data[pos] != '\r')
                    ++pos;
            else
                ++pos;
        }
        if (pos >= size || !std::isdigit(data[pos]))
            return false;
        uint64_t value = 0;
        // Capping after each digit keeps a long run of digits from wrapping round to a small,
        // plausible side.
        for (; pos < size && std::isdigit(data[pos]); ++pos)
            value = std::min<uint64_t>(value * 10 + (data[pos] - '0'), UINT32_MAX);
        side = static_cast<uint32_t>(value);
    }
    header.width = sides[0];
    header.height = sides[1];
    return true;
}

// The sides are entries 256 and 257 of the first directory, which is the picture decoded.
bool ReadTiffSize(const uint8_t* data, size_t size, PictureHeader& header)
{
    // The length is passed explicitly because the signature contains a zero byte, at which a
    // string comparison would stop.
    const bool little = StartsWith(data, size, "II*\0", 4);
    if (!little && !StartsWith(data, size, "MM\0*", 4))
        return false;
    const auto read = [data, little](size_t pos, int bytes)
    { return little ? LittleEndian(data + pos, bytes) : BigEndian(data + pos, bytes); };
    if (size < 8)
        return false;
    const size_t directory = read(4, 4);
    // Comparing by subtraction cannot wrap, since the first test has made sure that the directory
    // lies within the data.
    if (directory > size || size - directory < 2)
        return false;
    const size_t entries = read(directory, 2);
    bool width = false;
    bool height = false;
    for (size_t i = 0; i < entries; ++i)
    {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 0 starts
        // at 10 and entry 1 at 22.
        const size_t entry = directory + 2 + i * 12;
        if (entry + 12 > size)
            break;
        const uint32_t tag = read(entry, 2);
        const uint32_t type = read(entry + 2, 2);
        if ((tag != 256 && tag != 257) || (type != 3 && type != 4))
            continue;
        // Type 3 is a 16-bit value stored in the first two bytes of the four-byte field, so
        // reading all four would give a wrong side in big-endian files.
        const uint32_t value = type == 3 ? read(entry + 8, 2) : read(entry + 8, 4);
        (tag == 256 ? header.width : header.height) = value;
        (tag == 256 ? width : height) = true;
    }
    return width && height;
}

// TGA files have no signature: a header whose colour map and image type are ones the format
// defines is taken as one.
bool ReadTgaSize(const uint8_t* data, size_t size, PictureHeader& header)
{
    if (size < 18 || data[1] > 1)
        return false;
    const uint8_t type = data[2];
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11)
        return false;
    header.width = LittleEndian(data + 12, 2);
    header.height = LittleEndian(data + 14, 2);
    return true;
}
} // namespace

bool ReadPictureHeader(const uint8_t* data, size_t size, PictureHeader& header)
{
    using Reader = bool (*)(const uint8_t*, size_t, PictureHeader&);
    // The order matters for TGA: its loose test could accept bytes of another format, so it comes
    // after the readers that check a signature.
    static const std::pair<PictureFormat, Reader> readers[] = {
        {PictureFormat::Png, ReadPngSize}, {PictureFormat::Jpeg, ReadJpegSize},
        {PictureFormat::Bmp, ReadBmpSize}, {PictureFormat::Gif, ReadGifSize},
        {PictureFormat::Pnm, ReadPnmSize}, {PictureFormat::Tiff, ReadTiffSize},
        {PictureFormat::Tga, ReadTgaSize},
    };
    for (const auto& [format, reader] : readers)
    {
        // Each reader gets a fresh header, so sides left by one that failed halfway do not leak
        // into the next, and the caller's header changes only on success.
        PictureHeader found;
        found.format = format;
        if (reader(data, size, found))
        {
            // The GIF reader has already summed its frames; for the others it is one picture,
            // multiplied in 64 bits so that large sides do not overflow.
            if (format != PictureFormat::Gif)
                found.pixels = static_cast<uint64_t>(found.width) * found.height;
            header = found;
            return true;
        }
    }
    return false;
}

bool ImageFileExists(const wxString& path, Pk3Index& archives)
{
    return wxFileExists(path) || archives.Exists(path);
}

bool MatchesIgnorePattern(const wxString& path, const wxString& patterns)
{
    // This mode also returns empty pieces, including trailing ones, so "a;;b" gives three
    // patterns.
    wxStringTokenizer pieces(patterns, ";", wxTOKEN_RET_EMPTY_ALL);
    while (pieces.HasMoreTokens())
        if (wxMatchWild(pieces.GetNextToken(), path, false))
            return true;
    return false;
}

bool HasTgaExtension(const wxString& path)
{
    // The last dot of the whole path is used, directories included: "a.b/c" yields "b/c", which is
    // not "tga". A path without a dot has no extension.
    const size_t dot = path.rfind('.');
    return dot != wxString::npos && path.substr(dot + 1) == "tga";
}
