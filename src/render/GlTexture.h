#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>
#include <wx/string.h>

struct TgaImage;
class wxImage;

// Turning decoded pictures into textures of the OpenGL context that is current. Nothing here
// may run without one.

// A texture of `width` x `height` power-of-two pixels, `channels` bytes each (3 RGB, 4 RGBA),
// rows from top to bottom, so texture coordinate t = 0 is the top row. 0 when OpenGL refuses;
// then `why`, when given, says what it refused and why.
GLuint UploadTexture(const uint8_t* pixels, int width, int height, int channels, bool mipmaps,
                     wxString* why = nullptr);

// Shrinks the picture to power-of-two sides when needed and uploads it; 0 for depths other
// than 24 and 32 bits. `why` as for UploadTexture.
GLuint CreateTextureFromTga(TgaImage& image, bool mipmaps, wxString* why = nullptr);

// Uploads a picture decoded by the toolkit, shrunk to power-of-two sides when needed. Its
// alpha channel is kept when it has one. `why` as for UploadTexture.
GLuint CreateTextureFromImage(const wxImage& image, bool mipmaps, wxString* why = nullptr);

// Deletes a texture made by the functions above; 0 is ignored.
void DeleteTexture(GLuint texture);

// How many textures made by the functions above are not deleted yet, in every context.
size_t LiveTextureCount();

// The memory those textures take, counted as four bytes a pixel (what the drivers keep for
// three channels too) and a third more with mipmaps.
uint64_t LiveTextureBytes();
// What a texture of a picture of `width` x `height` pixels would add to LiveTextureBytes once
// shrunk to power-of-two sides.
uint64_t TextureBytes(uint32_t width, uint32_t height, bool mipmaps);
