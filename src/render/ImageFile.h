#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/string.h>

class Pk3Index;

// The bytes of an image file, looked up on disk first and then in the game archives. Bytes
// that come from an archive belong to the archive index and are handed back to it when this
// object goes away.
class ImageFile
{
public:
    explicit ImageFile(Pk3Index& index) : archives(index) {}
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Reads `path` as a file (absolute, or relative to the working directory); when there is
    // none, asks the archives for `path` and then for `path` + ".tga". True when bytes were
    // read. Found() tells whether the file exists at all: a file on disk that cannot be read
    // fails with Found() true.
    bool Read(const wxString& path);

    bool Found() const { return found; }
    // The name that was read: the path, or the path + ".tga" when only that was in the
    // archives.
    const wxString& Name() const { return name; }
    const uint8_t* Data() const { return data; }
    size_t Size() const { return size; }

private:
    void Release();

    Pk3Index& archives;
    wxString name;
    bool found = false;
    bool fromArchive = false;
    std::vector<uint8_t> diskBytes;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// The picture formats the toolkit is asked to decode. Each is recognised by its first bytes,
// TGA (which has no signature) by a plausible header.
enum class PictureFormat
{
    Png,
    Jpeg,
    Bmp,
    Gif,
    Pnm,
    Tiff,
    Tga,
};

// What a picture file states in its header, read without decoding the picture.
struct PictureHeader
{
    PictureFormat format = PictureFormat::Png;
    uint32_t width = 0;  // the widest frame
    uint32_t height = 0; // the tallest frame
    // Pixels of all frames the decoder allocates together (a GIF's frames all at once).
    uint64_t pixels = 0;
};

// The format and size of a picture in one of the formats above. False for other formats and
// for headers that do not hold a size; such bytes are never handed to a decoder.
bool ReadPictureHeader(const uint8_t* data, size_t size, PictureHeader& header);

// Whether the file exists on disk or in `archives`, without reading it.
bool ImageFileExists(const wxString& path, Pk3Index& archives);

// True when `path` matches one of the ";"-separated wildcard patterns ("*" and "?", letter
// case counts). Empty pieces are patterns too; they match only an empty path.
bool MatchesIgnorePattern(const wxString& path, const wxString& patterns);

// True when the text after the last "." of `path` is exactly "tga" (lower case): such files
// are decoded by the program's own TGA reader, all others by the toolkit.
bool HasTgaExtension(const wxString& path);
