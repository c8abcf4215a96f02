#include "render/ImageFile.h"

#include "gamedata/Pk3Index.h"
#include "hud/TextFile.h"

#include <cstring>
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
    if (fromArchive)
        Pk3Index::Get().ReleaseLast();
    fromArchive = false;
    diskBytes.clear();
    data = nullptr;
    size = 0;
    found = false;
}

bool ImageFile::Read(const wxString& path)
{
    Release();
    name = path;
    // A pipe or a device would block the reading.
    if (!zorvex::CheckRegularFile(path))
    {
        found = true;
        return false;
    }
    if (wxFileExists(path))
    {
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
    Pk3Index& archives = Pk3Index::Get();
    if (!archives.Read(path, data, size))
    {
        name = path + ".tga";
        if (!archives.Read(name, data, size))
        {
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
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | p[i];
    return value;
}

bool ReadPngSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height)
{
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(data, signature, sizeof signature) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    width = BigEndian(data + 16, 4);
    height = BigEndian(data + 20, 4);
    return true;
}

// Walks the segments up to the first frame header, which holds the size.
bool ReadJpegSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height)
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
        const size_t length = BigEndian(data + pos + 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (length < 7 || pos + 9 > size)
                return false;
            height = BigEndian(data + pos + 5, 2);
            width = BigEndian(data + pos + 7, 2);
            return true;
        }
        if (length < 2)
            return false;
        pos += 2 + length;
    }
    return false;
}
} // namespace

bool ReadPictureSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height)
{
    return ReadPngSize(data, size, width, height) || ReadJpegSize(data, size, width, height);
}

bool ImageFileExists(const wxString& path)
{
    return wxFileExists(path) || Pk3Index::Get().Exists(path);
}

bool MatchesIgnorePattern(const wxString& path, const wxString& patterns)
{
    wxStringTokenizer pieces(patterns, ";", wxTOKEN_RET_EMPTY_ALL);
    while (pieces.HasMoreTokens())
        if (wxMatchWild(pieces.GetNextToken(), path, false))
            return true;
    return false;
}

bool HasTgaExtension(const wxString& path)
{
    const size_t dot = path.rfind('.');
    return dot != wxString::npos && path.substr(dot + 1) == "tga";
}
