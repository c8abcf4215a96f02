#include "render/GlTexture.h"

#include "render/TexturePixels.h"
#include "render/TgaReader.h"

#include <GL/glu.h>
#include <wx/image.h>

namespace
{
size_t g_liveTextures = 0;
} // namespace

size_t LiveTextureCount()
{
    return g_liveTextures;
}

GLuint UploadTexture(const uint8_t* pixels, int width, int height, int channels, bool mipmaps)
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0)
        return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    const GLenum format = channels == 3 ? GL_RGB : GL_RGBA;
    if (mipmaps)
        gluBuild2DMipmaps(GL_TEXTURE_2D, channels, width, height, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, channels, width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteTextures(1, &texture);
        return 0;
    }
    ++g_liveTextures;
    return texture;
}

GLuint CreateTextureFromTga(TgaImage& image, bool mipmaps)
{
    if (!FitTgaForTexture(image))
        return 0;
    return UploadTexture(image.pixels.data(), image.width, image.height, image.bitsPerPixel / 8,
                         mipmaps);
}

GLuint CreateTextureFromImage(const wxImage& image, bool mipmaps)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return 0;
    PixelBuffer buffer;
    buffer.width = image.GetWidth();
    buffer.height = image.GetHeight();
    buffer.channels = image.HasAlpha() ? 4 : 3;
    const size_t count = static_cast<size_t>(buffer.width) * static_cast<size_t>(buffer.height);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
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
    if (!IsPowerOfTwo(buffer.width) || !IsPowerOfTwo(buffer.height))
        buffer = ScaleToPowerOfTwo(buffer);
    return UploadTexture(buffer.pixels.data(), buffer.width, buffer.height, buffer.channels,
                         mipmaps);
}

void DeleteTexture(GLuint texture)
{
    if (texture == 0)
        return;
    glDeleteTextures(1, &texture);
    --g_liveTextures;
}
