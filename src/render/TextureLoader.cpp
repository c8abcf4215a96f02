#include "render/TextureLoader.h"

#include "hud/Paths.h"
#include "prefs/Prefs.h"
#include "render/GlTexture.h"
#include "render/ImageFile.h"
#include "render/TgaReader.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace
{
// Shows a text in field 0 of the main window's status line while it lives, then restores the
// text it replaced. Does nothing when there is no main window with a status line.
class StatusText
{
public:
    explicit StatusText(const wxString& text)
    {
        if (wxTheApp != nullptr)
            frame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
        if (frame != nullptr && frame->GetStatusBar() == nullptr)
            frame = nullptr;
        if (frame != nullptr)
            frame->PushStatusText(text, 0);
    }
    ~StatusText()
    {
        if (frame != nullptr)
            frame->PopStatusText(0);
    }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;

    void Replace(const wxString& text)
    {
        if (frame != nullptr)
            frame->SetStatusText(text, 0);
    }

private:
    wxFrame* frame = nullptr;
};

// Above this much texture memory, further pictures are drawn as placeholders: a HUD's
// pictures take a few megabytes, and every texture is held for as long as the document.
uint64_t g_textureBudget = uint64_t{256} << 20;
// Whether the warning about the budget was given since the textures last fitted in it.
bool g_budgetWarned = false;

// True when a texture of that size still fits the budget; the first one that does not is
// reported, once until textures are freed below the budget again.
bool FitsTextureBudget(const wxString& name, uint32_t width, uint32_t height, bool mipmaps)
{
    const uint64_t live = LiveTextureBytes();
    if (live + TextureBytes(width, height, mipmaps) <= g_textureBudget)
    {
        g_budgetWarned = false;
        return true;
    }
    if (!g_budgetWarned)
        wxLogWarning("%s",
                     wxString::Format("The pictures take more than %g MiB of memory: "
                                      "%s and the pictures loaded after it are drawn "
                                      "as placeholders.",
                                      static_cast<double>(g_textureBudget) / (1 << 20), name));
    g_budgetWarned = true;
    return false;
}

wxBitmapType ToolkitType(PictureFormat format)
{
    switch (format)
    {
    case PictureFormat::Png:
        return wxBITMAP_TYPE_PNG;
    case PictureFormat::Jpeg:
        return wxBITMAP_TYPE_JPEG;
    case PictureFormat::Bmp:
        return wxBITMAP_TYPE_BMP;
    case PictureFormat::Gif:
        return wxBITMAP_TYPE_GIF;
    case PictureFormat::Pnm:
        return wxBITMAP_TYPE_PNM;
    case PictureFormat::Tiff:
        return wxBITMAP_TYPE_TIFF;
    case PictureFormat::Tga:
        break;
    }
    return wxBITMAP_TYPE_TGA;
}

} // namespace

wxImage DecodePicture(const ImageFile& file, const PictureFilter& accept)
{
    PictureHeader header;
    if (!ReadPictureHeader(file.Data(), file.Size(), header))
    {
        wxLogWarning("%s", "Failed loading image: " + file.Name() +
                               " (not a PNG, JPEG, BMP, GIF, PNM, TIFF or TGA picture)");
        return wxImage();
    }
    const uint32_t maxSide = static_cast<uint32_t>(kMaxTgaSide);
    if (header.width > maxSide || header.height > maxSide)
    {
        wxLogWarning("%s", wxString::Format("Picture too large to load (%u x %u pixels, at most "
                                            "%d per side): ",
                                            header.width, header.height, kMaxTgaSide) +
                               file.Name());
        return wxImage();
    }
    if (header.pixels > uint64_t{maxSide} * maxSide)
    {
        wxLogWarning("%s", wxString::Format("Picture too large to load (its frames hold %llu "
                                            "pixels, at most %d x %d): ",
                                            static_cast<unsigned long long>(header.pixels),
                                            kMaxTgaSide, kMaxTgaSide) +
                               file.Name());
        return wxImage();
    }
    if (accept && !accept(header))
        return wxImage();
    wxImage image;
    wxMemoryInputStream stream(file.Data(), file.Size());
    bool decoded = false;
    {
        // The toolkit's own complaints would only repeat the warning below.
        wxLogNull quiet;
        decoded = image.LoadFile(stream, ToolkitType(header.format));
    }
    if (!decoded)
        wxLogWarning("%s", "Failed loading image: " + file.Name() +
                               " (its picture data is damaged or of a kind that cannot be read)");
    return image;
}

namespace
{

// The texture name; 0, with what failed and why logged once, when there is none. A TGA file
// that does not decode gives 0 without a message.
GLuint DecodeAndUpload(const ImageFile& file, bool mipmaps)
{
    wxString why;
    GLuint texture = 0;
    if (HasTgaExtension(file.Name()))
    {
        TgaImage image;
        if (!ReadTga(image, file.Data(), file.Size()) ||
            !FitsTextureBudget(file.Name(), static_cast<uint32_t>(image.width),
                               static_cast<uint32_t>(image.height), mipmaps))
            return 0;
        texture = CreateTextureFromTga(image, mipmaps, &why);
    }
    else
    {
        const wxImage image = DecodePicture(
            file, [&file, mipmaps](const PictureHeader& header)
            { return FitsTextureBudget(file.Name(), header.width, header.height, mipmaps); });
        if (!image.IsOk())
            return 0;
        texture = CreateTextureFromImage(image, mipmaps, &why);
    }
    if (texture == 0)
        wxLogWarning("%s", "Failed creating a texture of " + file.Name() + ": " + why);
    return texture;
}

// A texture from one of the program's own images, with `failure` logged when it fails.
GLuint LoadProgramImage(const wxString& relativePath, const wxString& failure)
{
    bool found = false;
    const GLuint texture = LoadTexture(zorvex::ProgramDataDir() + "/" + relativePath, false, found);
    if (texture == 0)
        wxLogError("%s", failure);
    return texture;
}
} // namespace

void SetTextureBudget(uint64_t bytes)
{
    g_textureBudget = bytes;
}

GLuint LoadTexture(const wxString& path, bool mipmaps, bool& found)
{
    StatusText status(path);
    if (MatchesIgnorePattern(path, Prefs::Get().texture_ignore_files))
    {
        found = ImageFileExists(path);
        return 0;
    }
    ImageFile file;
    const bool read = file.Read(path);
    found = file.Found();
    if (file.Name() != path)
        status.Replace(file.Name());
    if (!read)
        return 0;
    return DecodeAndUpload(file, mipmaps);
}

GLuint LoadBackgroundTexture()
{
    const wxString& chosen = Prefs::Get().background_filepath;
    const bool own = chosen.empty();
    const wxString path = own ? zorvex::ProgramDataDir() + "/images/background.jpg" : chosen;
    bool found = false;
    const GLuint texture = LoadTexture(path, false, found);
    if (texture == 0)
        wxLogError("%s%s%s",
                   own ? "Failed loading default background image "
                       : "Failed loading background image ",
                   found ? "(invalid type): " : "(not found): ", path);
    return texture;
}

GLuint LoadDefaultTexture()
{
    return LoadProgramImage("images/default.tga",
                            "Failed loading default texture: images/default.tga\nAs long as you "
                            "can load all the others the default one isn't needed.");
}

GLuint LoadModelTexture()
{
    return LoadProgramImage("images/model.tga", "Failed loading model texture: "
                                                "images/model.tga\n(the image to mark a model "
                                                "in the hudview)");
}
