#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>

struct TgaImage;
class wxImage;

// Turning decoded pictures into textures of the OpenGL context that is current. Nothing here
// may run without one.

// A texture of `width` x `height` power-of-two pixels, `channels` bytes each (3 RGB, 4 RGBA),
// rows from top to bottom, so texture coordinate t = 0 is the top row. 0 when OpenGL refuses.
GLuint UploadTexture(const uint8_t* pixels, int width, int height, int channels, bool mipmaps);

// Shrinks the picture to power-of-two sides when needed and uploads it; 0 (with the error
// logged) for depths other than 24 and 32 bits.
GLuint CreateTextureFromTga(TgaImage& image, bool mipmaps);

// Uploads a picture decoded by the toolkit, shrunk to power-of-two sides when needed. Its
// alpha channel is kept when it has one.
GLuint CreateTextureFromImage(const wxImage& image, bool mipmaps);

// Deletes a texture made by the functions above; 0 is ignored.
void DeleteTexture(GLuint texture);

// How many textures made by the functions above are not deleted yet, in every context.
size_t LiveTextureCount();
