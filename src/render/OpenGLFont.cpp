#include "render/OpenGLFont.h"

#include "render/GlTexture.h"
#include "render/TextureLoader.h"

OpenGLFont::OpenGLFont(const wxString& fontName) : IFont(fontName) {}

OpenGLFont::~OpenGLFont()
{
    Unload();
}

bool OpenGLFont::Load()
{
    if (!IFont::Load())
        return false;
    Unload();
    bool found = false;
    texture = LoadTexture("fonts/" + name + ".tga", false, found);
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
        glTexCoord2f(q.s, q.t);
        glVertex2i(q.x, q.y);
        glTexCoord2f(q.s + q.sWidth, q.t);
        glVertex2i(q.x + q.width, q.y);
        glTexCoord2f(q.s + q.sWidth, q.t + q.tHeight);
        glVertex2i(q.x + q.width, q.y + q.height);
        glTexCoord2f(q.s, q.t + q.tHeight);
        glVertex2i(q.x, q.y + q.height);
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
    DeleteTexture(texture);
    texture = 0;
}
