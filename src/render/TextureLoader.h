#pragma once

#include "render/ImageFile.h"

#include <GL/gl.h>
#include <cstdint>
#include <functional>
#include <wx/image.h>
#include <wx/string.h>

// Loading image files as textures of the OpenGL context that is current.

// The texture of the image file `path`, looked up on disk, then in the game archives (also
// as `path` + ".tga"); 0 when there is none. `found` tells whether the file exists. Files
// matching texture_ignore_files are never made into textures. A picture that would take the
// textures past the texture budget gives none either: the first one to do so is reported,
// and the pictures are drawn as placeholders. The path shows in the main window's status line
// while it loads. A picture that fails is reported once, with what failed and why.
GLuint LoadTexture(const wxString& path, bool mipmaps, bool& found);

// Whether a picture may still be decoded, from what its header says.
using PictureFilter = std::function<bool(const PictureHeader& header)>;

// The picture in the bytes of `file`, decoded by the toolkit once the header shows one of the
// formats ReadPictureHeader knows and at most 8192 pixels per side (and, for a GIF, in all its
// frames together), and `accept`, when given, takes it: decoding allocates what the header
// claims, and a few bytes can claim gigabytes. An invalid image, with the reason logged as a
// warning naming the file, otherwise.
wxImage DecodePicture(const ImageFile& file, const PictureFilter& accept = {});

// The texture memory (as LiveTextureBytes counts it) up to which LoadTexture makes textures;
// 256 MiB unless changed.
void SetTextureBudget(uint64_t bytes);

// The preview background: background_filepath, or the program's own background image when
// that is empty. 0, with an error naming the file, when no texture came of it.
GLuint LoadBackgroundTexture();

// The program's fallback images: the texture drawn for user icons whose image gave none, and
// the marker of elements that show a model. 0, with an error, when they cannot be loaded.
GLuint LoadDefaultTexture();
GLuint LoadModelTexture();
