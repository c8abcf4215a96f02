/*
 * Saves the drawn back buffer in a texture and paints it back as the start of a later frame.
 * Allocate must succeed first; Store then copies parts in, and Restore draws the whole view out. A
 * texture name of 0 means nothing is held, and Store and Restore then do nothing. The view lies in
 * the lower-left corner of a texture whose sides are rounded up.
 */
#include "render/GlFrameCache.h"

namespace
{
// The smallest power of two not below `value`: older implementations take no other
// texture sizes.
GLsizei PowerOfTwo(int value)
{
    GLsizei size = 1;
    while (size < value)
        size *= 2;
    return size;
}
} // namespace

bool GlFrameCache::Allocate(const HudSize& view)
{
    if (view.width <= 0 || view.height <= 0)
        return false;
    if (texture != 0 && textureSize.width >= view.width && textureSize.height >= view.height)
        return true;
    // Release also zeroes the name, so a failed return below leaves the cache empty instead of
    // holding a texture that is too small.
    Release();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const GLsizei width = PowerOfTwo(view.width);
    const GLsizei height = PowerOfTwo(view.height);
    if (width > largest || height > largest)
        return false;
    // Errors of earlier calls must not be taken for this one's.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        continue;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR)
    {
        Release();
        return false;
    }
    textureSize = HudSize{width, height};
    return true;
}

void GlFrameCache::Store(const HudRect& area, const HudSize& view)
{
    if (texture == 0 || area.width <= 0 || area.height <= 0)
        return;
    // OpenGL counts rows from the bottom; the texture keeps the buffer's rows as they are.
    const GLint row = view.height - (area.y + area.height);
    glBindTexture(GL_TEXTURE_2D, texture);
    glReadBuffer(GL_BACK);
    // Texture and buffer offsets are the same, so a part lands where Restore looks for it. In a
    // view 600 high, an area at y 100 and 50 high is copied from row 450 upwards.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, area.x, row, area.x, row, area.width, area.height);
}

void GlFrameCache::Restore(const HudSize& view)
{
    if (texture == 0)
        return;
    // One texel per pixel, sampled at pixel centres, replacing what is there.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, view.width, 0, view.height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Stored alpha must not mix the copy with the buffer, nor the current colour tint it: hence no
    // blending here and GL_REPLACE below.
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The view may cover only part of the texture: 800 pixels of 1024 end at s = 0.78125.
    const GLfloat s = static_cast<GLfloat>(view.width) / static_cast<GLfloat>(textureSize.width);
    const GLfloat t = static_cast<GLfloat>(view.height) / static_cast<GLfloat>(textureSize.height);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(s, 0);
    glVertex2i(view.width, 0);
    glTexCoord2f(s, t);
    glVertex2i(view.width, view.height);
    glTexCoord2f(0, t);
    glVertex2i(0, view.height);
    glEnd();
    // TexturedRect tints through GL_MODULATE and needs blending, so both are put back; each matrix
    // is popped in its own mode.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void GlFrameCache::Release()
{
    if (texture != 0)
        glDeleteTextures(1, &texture);
    texture = 0;
    textureSize = HudSize{0, 0};
}
