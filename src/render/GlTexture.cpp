/*
 * Makes OpenGL textures from decoded pictures and keeps account of the memory they take. FromTga
 * and FromImage bring a picture to packed RGB or RGBA with power-of-two sides, then both hand it
 * to Upload, which creates the texture and checks for errors. Upload and Delete change `live` and
 * `liveBytes` together, so the total stays the sum of the entries. A failure gives the name 0 and,
 * if asked for, a reason.
 */
#include "render/GlTexture.h"

#include "render/TexturePixels.h"
#include "render/TgaReader.h"

#include <GL/glu.h>
#include <wx/image.h>

// Each side is rounded down to a power of two: 300 x 200 counts as 256 x 128 x 4 = 131072 bytes,
// or 174762 with mipmaps. A side of 0 gives 0, tested first because __builtin_clz is undefined for
// it.
uint64_t TextureBytes(uint32_t width, uint32_t height, bool mipmaps)
{
    const auto floor = [](uint32_t side)
    { return side == 0 ? 0 : uint64_t{1} << (31 - __builtin_clz(side)); };
    const uint64_t bytes = floor(width) * floor(height) * 4;
    // Each smaller level has a quarter of the pixels of the one before, and 1/4 + 1/16 + ...
    // approaches a third.
    return mipmaps ? bytes + bytes / 3 : bytes;
}

namespace
{
// The smaller levels of the bound texture, down to 1 x 1, each halved from the one before.
void UploadMipmaps(const uint8_t* pixels, int width, int height, int channels)
{
    const GLenum format = channels == 3 ? GL_RGB : GL_RGBA;
    // A copy of the caller's pixels, since each round replaces the buffer with its halved version.
    PixelBuffer level{width, height, channels,
                      std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(width) *
                                                                static_cast<size_t>(height) *
                                                                static_cast<size_t>(channels))};
    // Level 0 is already uploaded. The chain must reach 1 x 1, as OpenGL treats a texture with
    // missing levels as incomplete under a mipmap filter; 8 x 8 needs levels 1 to 3.
    for (GLint number = 1; level.width > 1 || level.height > 1; ++number)
    {
        level = HalvedForMipmap(level);
        glTexImage2D(GL_TEXTURE_2D, number, channels, level.width, level.height, 0, format,
                     GL_UNSIGNED_BYTE, level.pixels.data());
    }
}
} // namespace

GLuint GlTextures::Upload(const uint8_t* pixels, int width, int height, int channels, bool mipmaps,
                          wxString* why)
{
    // Drops errors left by earlier calls, so that the check after the upload reports only this
    // texture's.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0)
    {
        if (why)
            *why = "OpenGL gave no texture name";
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows are packed without padding: an RGB row two pixels wide has 6 bytes, where the default
    // alignment of 4 would step 8. The settings after it undo whatever other code on this context
    // may have left.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    const GLenum format = channels == 3 ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, channels, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    if (mipmaps)
        UploadMipmaps(pixels, width, height, channels);
    // One check covers the base level and the mipmaps; if any was refused, the whole texture goes
    // before it is entered in the accounts.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        glDeleteTextures(1, &texture);
        if (why)
            *why = wxString::Format("OpenGL refused a texture of %d x %d pixels (%s)", width,
                                    height, reinterpret_cast<const char*>(gluErrorString(error)));
        return 0;
    }
    const uint64_t bytes =
        TextureBytes(static_cast<uint32_t>(width), static_cast<uint32_t>(height), mipmaps);
    live[texture] = bytes;
    liveBytes += bytes;
    return texture;
}

GLuint GlTextures::FromTga(TgaImage& image, bool mipmaps, wxString* why)
{
    if (!FitTgaForTexture(image))
    {
        if (why)
            *why = wxString::Format("only TGA pictures of 24 or 32 bits per pixel can be used, "
                                    "this one has %d",
                                    image.bitsPerPixel);
        return 0;
    }
    // Size, depth and data are read only now because FitTgaForTexture may have changed the
    // picture.
    return Upload(image.pixels.data(), image.width, image.height, image.bitsPerPixel / 8, mipmaps,
                  why);
}

GLuint GlTextures::FromImage(const wxImage& image, bool mipmaps, wxString* why)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
    {
        if (why)
            *why = "the picture is empty";
        return 0;
    }
    PixelBuffer buffer;
    buffer.width = image.GetWidth();
    buffer.height = image.GetHeight();
    buffer.channels = image.HasAlpha() ? 4 : 3;
    const size_t count = static_cast<size_t>(buffer.width) * static_cast<size_t>(buffer.height);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    // wxImage keeps alpha in an array apart from the colours, or none at all, while OpenGL wants
    // the four bytes of a pixel side by side.
    if (alpha == nullptr)
        buffer.pixels.assign(rgb, rgb + count * 3);
    else
    {
        buffer.pixels.resize(count * 4);
        for (size_t i = 0; i < count; ++i)
        {
            buffer.pixels[i * 4] = rgb[i * 3];
            buffer.pixels[i * 4 + 1] = rgb[i * 3 + 1];
            buffer.pixels[i * 4 + 2] = rgb[i * 3 + 2];
            buffer.pixels[i * 4 + 3] = alpha[i];
        }
    }
    // Scaled after the alpha is woven in, so colour and alpha shrink together.
    if (!IsPowerOfTwo(buffer.width) || !IsPowerOfTwo(buffer.height))
        buffer = ScaleToPowerOfTwo(buffer);
    return Upload(buffer.pixels.data(), buffer.width, buffer.height, buffer.channels, mipmaps, why);
}

void GlTextures::Delete(GLuint texture)
{
    if (texture == 0)
        return;
    glDeleteTextures(1, &texture);
    // A name not entered here is still deleted in OpenGL, but the accounts stay as they are.
    const auto known = live.find(texture);
    if (known == live.end())
        return;
    liveBytes -= known->second;
    live.erase(known);
}
