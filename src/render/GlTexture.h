#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <wx/string.h>

struct TgaImage;
class wxImage;

// Turns decoded pictures into textures of the OpenGL context that is current, and counts the
// textures it made that are not deleted yet. Nothing here may run without a current context.
class GlTextures
{
public:
    GlTextures() = default;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // A texture of `width` x `height` power-of-two pixels, `channels` bytes each (3 RGB,
    // 4 RGBA), rows from top to bottom, so texture coordinate t = 0 is the top row. 0 when
    // OpenGL refuses; then `why`, when given, says what it refused and why.
    GLuint Upload(const uint8_t* pixels, int width, int height, int channels, bool mipmaps,
                  wxString* why = nullptr);

    // Shrinks the picture to power-of-two sides when needed and uploads it; 0 for depths other
    // than 24 and 32 bits. `why` as for Upload.
    GLuint FromTga(TgaImage& image, bool mipmaps, wxString* why = nullptr);

    // Uploads a picture decoded by the toolkit, shrunk to power-of-two sides when needed. Its
    // alpha channel is kept when it has one. `why` as for Upload.
    GLuint FromImage(const wxImage& image, bool mipmaps, wxString* why = nullptr);

    // Deletes a texture made here; 0 is ignored.
    void Delete(GLuint texture);

    // How many textures made here are not deleted yet.
    size_t LiveCount() const { return live.size(); }
    // The memory those textures take, counted as four bytes a pixel (what the drivers keep
    // for three channels too) and a third more with mipmaps.
    uint64_t LiveBytes() const { return liveBytes; }

private:
    // The bytes of every live texture, by name.
    std::map<GLuint, uint64_t> live;
    uint64_t liveBytes = 0;
};

// What a texture of a picture of `width` x `height` pixels would add to LiveBytes once
// shrunk to power-of-two sides.
uint64_t TextureBytes(uint32_t width, uint32_t height, bool mipmaps);
