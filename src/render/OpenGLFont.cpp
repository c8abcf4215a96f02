#include "render/OpenGLFont.h"

#include "render/GlTexture.h"
#include "render/TextureLoader.h"

OpenGLFont::OpenGLFont(const wxString& fontName, TextureLoader& loader)
    : IFont(fontName), textures(loader)
{
}

OpenGLFont::~OpenGLFont()
{
    Unload();
}

bool OpenGLFont::Load(Pk3Index& archives)
{
    if (!IFont::Load(archives))
        return false;
    Unload();
    bool found = false;
    // With mipmaps a glyph drawn much smaller than its cell in the atlas is averaged from
    // a smaller copy instead of sampled from four texels, so small text stays legible.
    texture = textures.Load("fonts/" + name + ".tga", true, found);
    return texture != 0;
}

void OpenGLFont::DrawXY(void* /*context*/, const HudRect& rect, int xsize, int ysize,
                        const wxString& text, bool monospace, wxChar align)
{
    if (texture == 0)
        return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    for (const GlyphQuad& q : Layout(rect, xsize, ysize, text, monospace, align))
    {
        // Edges in double: a glyph at the end of the int range must not wrap around.
        const double left = q.x;
        const double top = q.y;
        const double right = left + q.width;
        const double bottom = top + q.height;
        glTexCoord2f(q.s, q.t);
        glVertex2d(left, top);
        glTexCoord2f(q.s + q.sWidth, q.t);
        glVertex2d(right, top);
        glTexCoord2f(q.s + q.sWidth, q.t + q.tHeight);
        glVertex2d(right, bottom);
        glTexCoord2f(q.s, q.t + q.tHeight);
        glVertex2d(left, bottom);
    }
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void OpenGLFont::Draw(void* context, const HudRect& rect, int size, const wxString& text,
                      bool monospace, wxChar align)
{
    DrawXY(context, rect, size, size, text, monospace, align);
}

void OpenGLFont::Unload()
{
    textures.Delete(texture);
    texture = 0;
}
