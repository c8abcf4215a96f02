#pragma once

// Textures loaded from pictures on disk and in archives, and the fixture their tests share.

#include "GlTestCanvas.h"
#include "gamedata/Pk3Index.h"
#include "prefs/Prefs.h"
#include "render/GlTexture.h"
#include "render/TextureLoader.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "support/TgaBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/statusbr.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

using tgatest::Bytes;

inline std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A 4 x 4 opaque blue picture as a 24-bit TGA file.
inline std::string BlueTga()
{
    return AsText(tgatest::MakeTga(4, 4, 24, 0x20, [](int, int) { return Bytes{255, 0, 0}; }));
}

// An image in a format the toolkit writes, as file bytes.
inline std::string ToolkitImage(int width, int height, wxBitmapType type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 0, 0, 255);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A zip archive at `path` holding `members` (name, bytes).
inline void WriteArchive(const wxString& path,
                         const std::vector<std::pair<wxString, std::string>>& members)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : members)
    {
        zip.PutNextEntry(name);
        zip.Write(bytes.data(), bytes.size());
    }
    ASSERT_TRUE(zip.Close());
}

// A game directory with one archive, made known to the archive index, and the program data
// directory set to an empty folder; the toolkit's image handlers are installed.
class TextureLoaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        ASSERT_TRUE(gl.IsReady());
        ASSERT_TRUE(wxMkdir(game.File("basekelmar")));
        ASSERT_TRUE(wxMkdir(game.File("vrel")));
    }

    // Writes the archive and lets the index find it.
    void UseArchive(const std::vector<std::pair<wxString, std::string>>& members)
    {
        WriteArchive(game.File("basekelmar/pak0.pk3"), members);
        archives.FindArchives(Pk3Settings{game.Path()});
    }

    GlTestCanvas gl{64, 64};
    Prefs prefs;
    Pk3Index archives{wxString()};
    TempDir data; // the program data folder
    TextureLoader loader{prefs, archives, data.Path(), nullptr};
    TempHome home;
    TempDir game;
    TempDir files;
};
