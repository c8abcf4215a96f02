#include "render/TextureLoader.h"

#include "hud/Paths.h"
#include "prefs/Prefs.h"
#include "render/GlTexture.h"
#include "render/ImageFile.h"
#include "render/TgaReader.h"

#include <optional>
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

// The texture name, possibly 0 when OpenGL or the depth refused it; nothing when the bytes
// could not be decoded.
std::optional<GLuint> DecodeAndUpload(const ImageFile& file, bool mipmaps)
{
    if (HasTgaExtension(file.Name()))
    {
        TgaImage image;
        if (!ReadTga(image, file.Data(), file.Size()))
            return std::nullopt;
        return CreateTextureFromTga(image, mipmaps);
    }
    // Decoding allocates what the header claims: refuse a size no picture of a HUD has.
    uint32_t width = 0;
    uint32_t height = 0;
    if (ReadPictureSize(file.Data(), file.Size(), width, height) &&
        (width > static_cast<uint32_t>(kMaxTgaSide) || height > static_cast<uint32_t>(kMaxTgaSide)))
    {
        wxLogWarning("%s", wxString::Format("Picture too large to load (%u x %u pixels, at most "
                                            "%d per side): ",
                                            width, height, kMaxTgaSide) +
                               file.Name());
        return std::nullopt;
    }
    wxImage image;
    wxMemoryInputStream stream(file.Data(), file.Size());
    bool decoded = false;
    {
        // The toolkit's own complaints would only repeat the warning below.
        wxLogNull quiet;
        decoded = image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    }
    if (!decoded)
    {
        wxLogWarning("Failed loading image: %s", file.Name());
        return std::nullopt;
    }
    return CreateTextureFromImage(image, mipmaps);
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
    const std::optional<GLuint> texture = DecodeAndUpload(file, mipmaps);
    if (!texture)
        return 0;
    if (*texture == 0)
        wxLogWarning("%s", file.Name());
    return *texture;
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
