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
