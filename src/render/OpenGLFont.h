#pragma once

#include "render/IFont.h"

#include <GL/gl.h>

class TextureLoader;

// A bitmap font drawn with OpenGL: its glyph image "fonts/<name>.tga" becomes a texture of
// the context that is current while the font is loaded, drawn and destroyed.
class OpenGLFont : public IFont
{
public:
    // The glyph image is loaded through `textures`.
    OpenGLFont(const wxString& fontName, TextureLoader& textures);
    ~OpenGLFont() override;

    // The width table, then the glyph texture; true when both are there.
    bool Load(Pk3Index& archives) override;
    // Draws in the current OpenGL colour; `context` is not used. Without a texture nothing
    // is drawn.
    void DrawXY(void* context, const HudRect& rect, int xsize, int ysize, const wxString& text,
                bool monospace, wxChar align) override;
    void Draw(void* context, const HudRect& rect, int size, const wxString& text, bool monospace,
              wxChar align) override;
    void Unload() override;

    GLuint GetTexture() const { return texture; }

private:
    TextureLoader& textures;
    GLuint texture = 0;
};
