#pragma once

#include <array>
#include <cstdint>
#include <vector>
#include <wx/glcanvas.h>

class wxFrame;

// A shown frame with an OpenGL canvas of a fixed size whose context is current, set up as
// the renderer sets up its view: one unit per pixel, y growing downwards, blending with
// source alpha, texturing off. Read pixels back after drawing.
class GlTestCanvas
{
public:
    using Rgba = std::array<int, 4>;

    GlTestCanvas(int width, int height);
    ~GlTestCanvas();
    GlTestCanvas(const GlTestCanvas&) = delete;
    GlTestCanvas& operator=(const GlTestCanvas&) = delete;

    // False when the window system gave no usable OpenGL context.
    bool IsReady() const { return ready; }
    // Clears to opaque black.
    void Clear();
    // Colour of the pixel at (x, y), y counted from the top, after the drawing so far.
    Rgba Pixel(int x, int y);

private:
    int width;
    int height;
    wxFrame* frame = nullptr;
    wxGLCanvas* canvas = nullptr;
    wxGLContext* context = nullptr;
    bool ready = false;
};

// Size of level 0 of a texture, as the current context holds it.
wxSize TextureSize(GLuint texture);

// True when every channel of `actual` is within `tolerance` of `expected`.
bool Near(const GlTestCanvas::Rgba& actual, const GlTestCanvas::Rgba& expected, int tolerance = 2);
