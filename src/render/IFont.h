#pragma once

#include "hud/HudRect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/string.h>

class Pk3Index;

// One character of a laid-out text: where its quad goes on the virtual screen and which part
// of the font's 16 x 16 glyph grid it shows (texture coordinates, 0..1, row 0 at the top).
struct GlyphQuad
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float s = 0.0f;
    float t = 0.0f;
    float sWidth = 0.0f;
    float tHeight = 0.0f;
};

// A bitmap font of the game: a glyph image of 16 x 16 cells plus the advance width of every
// character code 0-255 in 1/32 of the character size. Measuring and laying out text do not
// depend on how the glyphs are drawn; drawing is up to the implementation.
class IFont
{
public:
    explicit IFont(const wxString& fontName);
    virtual ~IFont() = default;
    IFont(const IFont&) = delete;
    IFont& operator=(const IFont&) = delete;

    // Reads the width table "fonts/<name>.cw" from the game archives.
    virtual bool Load(Pk3Index& archives);
    // Draws `text` in `rect` (virtual pixels) with cells of xsize x ysize; `align` is 'L', 'C'
    // or 'R' (anything else acts as 'L'). `context` is the renderer's drawing context.
    virtual void DrawXY(void* context, const HudRect& rect, int xsize, int ysize,
                        const wxString& text, bool monospace, wxChar align) = 0;
    virtual void Draw(void* context, const HudRect& rect, int size, const wxString& text,
                      bool monospace, wxChar align) = 0;
    virtual void Unload() = 0;

    // Width of `text` in virtual pixels at character size `size`. Codes of 256 and above have
    // no glyph: they are neither drawn nor measured.
    int Measure(const wxString& text, int size, bool monospace) const;
    // Where a text drawn in `rect` starts: aligned horizontally, hanging from the top edge.
    HudPoint TextOrigin(const HudRect& rect, int xsize, const wxString& text, bool monospace,
                        wxChar align) const;
    // One quad per drawable character, left to right from TextOrigin.
    std::vector<GlyphQuad> Layout(const HudRect& rect, int xsize, int ysize, const wxString& text,
                                  bool monospace, wxChar align) const;

    // Takes the width table from the bytes of a width file (exactly 256 expected). A short
    // file sets the codes it has and leaves the rest one full cell wide, with a warning; a long
    // one is refused with an error and changes nothing.
    bool SetWidths(const uint8_t* bytes, size_t size);

    const wxString& GetName() const { return name; }
    uint8_t Width(int code) const { return widths[static_cast<size_t>(code)]; }

protected:
    wxString name;
    std::array<uint8_t, 256> widths;
};
