#pragma once

#include "render/GlTexture.h"
#include "render/ImageFile.h"

#include <GL/gl.h>
#include <cstdint>
#include <functional>
#include <wx/image.h>
#include <wx/string.h>

class Pk3Index;
class Prefs;
class wxFrame;

// Whether a picture may still be decoded, from what its header says.
using PictureFilter = std::function<bool(const PictureHeader& header)>;

// The picture in the bytes of `file`, decoded by the toolkit once the header shows one of the
// formats ReadPictureHeader knows and at most 8192 pixels per side (and, for a GIF, in all its
// frames together), and `accept`, when given, takes it: decoding allocates what the header
// claims, and a few bytes can claim gigabytes. An invalid image, with the reason logged as a
// warning naming the file, otherwise.
wxImage DecodePicture(const ImageFile& file, const PictureFilter& accept = {});

// Loads image files as textures of the OpenGL context that is current, and owns them: they
// are deleted through it. It reads
// texture_ignore_files and background_filepath from the settings at each load, looks files up
// on disk and then in `archives`, the program's own pictures in the program data folder
// `dataDir`, and shows the path it loads in field 0 of the status line of `statusWindow`
// (none: nowhere).
class TextureLoader
{
public:
    TextureLoader(const Prefs& prefs, Pk3Index& archives, const wxString& dataDir,
                  wxFrame* statusWindow);

    Pk3Index& Archives() const { return archives; }

    // The texture of the image file `path`, looked up on disk, then in the game archives
    // (also as `path` + ".tga"); 0 when there is none. `found` tells whether the file exists.
    // Files matching texture_ignore_files are never made into textures. A picture that would
    // take the textures past the texture budget gives none either: the first one to do so is
    // reported, and the pictures are drawn as placeholders. A picture that fails is reported
    // once, with what failed and why.
    GLuint Load(const wxString& path, bool mipmaps, bool& found);

    // Deletes a texture that Load or one of the Load functions below made; 0 is ignored.
    void Delete(GLuint texture) { made.Delete(texture); }
    // The textures made here that are not deleted yet.
    const GlTextures& Made() const { return made; }

    // The texture memory (as Made().LiveBytes() counts it) up to which Load makes textures;
    // 256 MiB unless changed.
    void SetBudget(uint64_t bytes) { budget = bytes; }

    // The preview background: background_filepath, or the program's own background image
    // when that is empty. 0, with an error naming the file, when no texture came of it.
    GLuint LoadBackground();

    // The program's fallback images: the texture drawn for user icons whose image gave none,
    // and the marker of elements that show a model. 0, with an error, when they cannot be
    // loaded.
    GLuint LoadDefault();
    GLuint LoadModel();

private:
    // True when a texture of that size still fits the budget; the first one that does not is
    // reported, once until textures are freed below the budget again.
    bool FitsBudget(const wxString& name, uint32_t width, uint32_t height, bool mipmaps);
    GLuint DecodeAndUpload(const ImageFile& file, bool mipmaps);
    GLuint LoadProgramImage(const wxString& relativePath, const wxString& failure);

    const Prefs& prefs;
    Pk3Index& archives;
    const wxString dataDir;
    wxFrame* statusWindow;
    GlTextures made;
    // Above this much texture memory, further pictures are drawn as placeholders: a HUD's
    // pictures take a few megabytes, and every texture is held for as long as the document.
    uint64_t budget = uint64_t{256} << 20;
    // Whether the warning about the budget was given since the textures last fitted in it.
    bool budgetWarned = false;
};
