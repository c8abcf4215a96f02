#pragma once

#include <GL/gl.h>
#include <wx/string.h>

// Loading image files as textures of the OpenGL context that is current.

// The texture of the image file `path`, looked up on disk, then in the game archives (also
// as `path` + ".tga"); 0 when there is none. `found` tells whether the file exists. Files
// matching texture_ignore_files are never made into textures. The path shows in the main
// window's status line while it loads.
GLuint LoadTexture(const wxString& path, bool mipmaps, bool& found);

// The preview background: background_filepath, or the program's own background image when
// that is empty. 0, with an error naming the file, when no texture came of it.
GLuint LoadBackgroundTexture();

// The program's fallback images: the texture drawn for user icons whose image gave none, and
// the marker of elements that show a model. 0, with an error, when they cannot be loaded.
GLuint LoadDefaultTexture();
GLuint LoadModelTexture();
