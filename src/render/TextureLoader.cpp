/*
 * Turns picture files into textures while keeping their total memory under a budget. Load finds
 * and reads the file, then DecodeAndUpload picks a decoder by the name's extension: ReadTga for
 * TGA files, the toolkit through DecodePicture for the others. Both branches ask FitsBudget before
 * the texture is made, and the GlTextures member makes and counts it. A texture name of 0 means
 * failure all the way up; the background and program images go through Load too and add an error
 * of their own.
 */
#include "render/TextureLoader.h"

#include "prefs/Prefs.h"
#include "render/GlTexture.h"
#include "render/ImageFile.h"
#include "render/TgaReader.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace
{
// Shows a text in field 0 of the window's status line while it lives, then restores the text
// it replaced. Does nothing without a window or when it has no status line.
class StatusText
{
public:
    StatusText(wxFrame* window, const wxString& text) : frame(window)
    {
        // Dropping the window here keeps push and pop paired: the destructor tests the same
        // pointer, so it pops only what the constructor pushed.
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
    // A copy would pop the field a second time for a single push.
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;

    void Replace(const wxString& text)
    {
        // This overwrites the pushed text in place, so the text underneath is still there for the
        // destructor to restore.
        if (frame != nullptr)
            frame->SetStatusText(text, 0);
    }

private:
    wxFrame* frame = nullptr;
};

// Tga leaves the switch and takes the final return, which also gives the function a value on every
// path.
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
        // The message goes in as an argument of "%s" because a file name may contain percent
        // signs, which must not be read as format directives.
        wxLogWarning("%s", "Failed loading image: " + file.Name() +
                               " (not a PNG, JPEG, BMP, GIF, PNM, TIFF or TGA picture)");
        return wxImage();
    }
    const uint32_t maxSide = static_cast<uint32_t>(kMaxTgaSide);
    // Checked per side, so 8193 x 1 is refused although it holds few pixels.
    if (header.width > maxSide || header.height > maxSide)
    {
        wxLogWarning("%s", wxString::Format("Picture too large to load (%u x %u pixels, at most "
                                            "%d per side): ",
                                            header.width, header.height, kMaxTgaSide) +
                               file.Name());
        return wxImage();
    }
    // The sides alone do not bound an animation. 68 frames of 1000 x 1000 make 68,000,000 pixels,
    // more than the 8192 x 8192 = 67,108,864 allowed, although each frame is small.
    if (header.pixels > uint64_t{maxSide} * maxSide)
    {
        wxLogWarning("%s", wxString::Format("Picture too large to load (its frames hold %llu "
                                            "pixels, at most %d x %d): ",
                                            static_cast<unsigned long long>(header.pixels),
                                            kMaxTgaSide, kMaxTgaSide) +
                               file.Name());
        return wxImage();
    }
    // A refusal is not logged here. The filter that DecodeAndUpload passes is FitsBudget, which
    // does its own reporting.
    if (accept && !accept(header))
        return wxImage();
    wxImage image;
    // The stream reads the file's bytes in place, so `file` has to outlive the decoding.
    wxMemoryInputStream stream(file.Data(), file.Size());
    bool decoded = false;
    {
        // The toolkit's own complaints would only repeat the warning below.
        wxLogNull quiet;
        // The format comes from the header and not from the file name, so a PNG named .jpg still
        // decodes.
        decoded = image.LoadFile(stream, ToolkitType(header.format));
    }
    if (!decoded)
        wxLogWarning("%s", "Failed loading image: " + file.Name() +
                               " (its picture data is damaged or of a kind that cannot be read)");
    return image;
}

TextureLoader::TextureLoader(const Prefs& settings, Pk3Index& index, const wxString& programDataDir,
                             wxFrame* window)
    : prefs(settings), archives(index), dataDir(programDataDir), statusWindow(window)
{
}

// Reserves nothing: it compares the bytes of the live textures plus the new one with the budget,
// and a sum equal to the budget still fits. With 250 MiB live and a budget of 256, a texture of 8
// MiB is refused with a warning, while one of 4 MiB after it is accepted and clears the flag, so
// the next refusal is reported again.
bool TextureLoader::FitsBudget(const wxString& name, uint32_t width, uint32_t height, bool mipmaps)
{
    const uint64_t live = made.LiveBytes();
    if (live + TextureBytes(width, height, mipmaps) <= budget)
    {
        budgetWarned = false;
        return true;
    }
    if (!budgetWarned)
        wxLogWarning("%s", wxString::Format("The pictures take more than %g MiB of memory: "
                                            "%s and the pictures loaded after it are drawn "
                                            "as placeholders.",
                                            static_cast<double>(budget) / (1 << 20), name));
    budgetWarned = true;
    return false;
}

// The texture name; 0, with what failed and why logged once, when there is none. A TGA file
// that does not decode gives 0 without a message.
GLuint TextureLoader::DecodeAndUpload(const ImageFile& file, bool mipmaps)
{
    wxString why;
    GLuint texture = 0;
    if (HasTgaExtension(file.Name()))
    {
        TgaImage image;
        // The order matters: the size is known only after ReadTga, and a file that does not decode
        // never reaches FitsBudget, so it cannot use up the one budget warning.
        if (!ReadTga(image, file.Data(), file.Size()) ||
            !FitsBudget(file.Name(), static_cast<uint32_t>(image.width),
                        static_cast<uint32_t>(image.height), mipmaps))
            return 0;
        texture = made.FromTga(image, mipmaps, &why);
    }
    else
    {
        // The budget is asked from the header's size, before the toolkit allocates the decoded
        // picture.
        const wxImage image = DecodePicture(
            file, [this, &file, mipmaps](const PictureHeader& header)
            { return FitsBudget(file.Name(), header.width, header.height, mipmaps); });
        // The reason has been dealt with by DecodePicture or by FitsBudget, so a message here
        // would be a second one.
        if (!image.IsOk())
            return 0;
        texture = made.FromImage(image, mipmaps, &why);
    }
    if (texture == 0)
        wxLogWarning("%s", "Failed creating a texture of " + file.Name() + ": " + why);
    return texture;
}

// A texture from one of the program's own images, with `failure` logged when it fails.
GLuint TextureLoader::LoadProgramImage(const wxString& relativePath, const wxString& failure)
{
    bool found = false;
    // `found` is not used: a missing program image and a damaged one give the same error.
    const GLuint texture = Load(dataDir + "/" + relativePath, false, found);
    if (texture == 0)
        wxLogError("%s", failure);
    return texture;
}

GLuint TextureLoader::Load(const wxString& path, bool mipmaps, bool& found)
{
    // Lives until Load returns, so the path stays visible during decoding and upload and is taken
    // back on every return.
    StatusText status(statusWindow, path);
    // The ignored file is not read, but `found` is still answered, so the caller can tell it from
    // a missing one.
    if (MatchesIgnorePattern(path, prefs.texture_ignore_files))
    {
        found = ImageFileExists(path, archives);
        return 0;
    }
    ImageFile file(archives);
    const bool read = file.Read(path);
    found = file.Found();
    // The file may have been found under another name, such as the path with ".tga" added.
    // DecodeAndUpload goes by that name too when it chooses the decoder.
    if (file.Name() != path)
        status.Replace(file.Name());
    if (!read)
        return 0;
    return DecodeAndUpload(file, mipmaps);
}

GLuint TextureLoader::LoadBackground()
{
    const wxString& chosen = prefs.background_filepath;
    const bool own = chosen.empty();
    const wxString path = own ? dataDir + "/images/background.jpg" : chosen;
    bool found = false;
    const GLuint texture = Load(path, false, found);
    // `found` only picks the wording: a file that exists but gave no texture is reported
    // differently from one that is missing.
    if (texture == 0)
        wxLogError("%s%s%s",
                   own ? "Failed loading default background image "
                       : "Failed loading background image ",
                   found ? "(invalid type): " : "(not found): ", path);
    return texture;
}

GLuint TextureLoader::LoadDefault()
{
    return LoadProgramImage("images/default.tga",
                            "Failed loading default texture: images/default.tga\nAs long as you "
                            "can load all the others the default one isn't needed.");
}

GLuint TextureLoader::LoadModel()
{
    return LoadProgramImage("images/model.tga", "Failed loading model texture: "
                                                "images/model.tga\n(the image to mark a model "
                                                "in the hudview)");
}
