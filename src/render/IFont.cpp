#include "render/IFont.h"

#include "gamedata/Pk3Index.h"

#include <cstring>
#include <wx/log.h>

namespace
{
constexpr size_t kCodes = 256;
// A width of 32 is one full cell.
constexpr uint8_t kFullCell = 32;
constexpr int kGridCells = 16;

// The glyph of a character: its code below 256, and for a byte of a file that is not UTF-8
// (which the text reader keeps as U+100000 + byte) that byte, as the game draws it.
size_t GlyphOf(wxUniChar c)
{
    const size_t value = c.GetValue();
    return value >= 0x100000 && value < 0x100000 + kCodes ? value - 0x100000 : value;
}

bool HasGlyph(wxUniChar c)
{
    return GlyphOf(c) < kCodes;
}
} // namespace

IFont::IFont(const wxString& fontName) : name(fontName)
{
    widths.fill(kFullCell);
}

bool IFont::Load(Pk3Index& archives)
{
    const wxString path = "fonts/" + name + ".cw";
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (!archives.Read(path, bytes, size))
    {
        widths.fill(kFullCell);
        return true;
    }
    const bool taken = SetWidths(bytes, size);
    archives.ReleaseLast();
    return taken;
}

bool IFont::SetWidths(const uint8_t* bytes, size_t size)
{
    const wxString file = "Fontwidth file " + name + ".cw";
    if (size > kCodes)
    {
        wxLogError("%s has more entries than expected: %i > %i", file, static_cast<int>(size),
                   static_cast<int>(kCodes));
        return false;
    }
    if (size < kCodes)
        wxLogWarning("%s has less entries than expected: %i < %i", file, static_cast<int>(size),
                     static_cast<int>(kCodes));
    widths.fill(kFullCell);
    if (size > 0)
        std::memcpy(widths.data(), bytes, size);
    return true;
}

int IFont::Measure(const wxString& text, int size, bool monospace) const
{
    int64_t total = 0;
    for (wxUniChar c : text)
        if (HasGlyph(c))
            total += monospace ? kFullCell : widths[GlyphOf(c)];
    return TruncToInt(static_cast<double>(total) * size * 0.03125);
}

HudPoint IFont::TextOrigin(const HudRect& rect, int xsize, const wxString& text, bool monospace,
                           wxChar align) const
{
    HudPoint origin{rect.x, rect.y};
    if (align == 'C')
        origin.x =
            ClampToInt(int64_t{rect.width} / 2 + rect.x - Measure(text, xsize, monospace) / 2);
    else if (align == 'R')
        origin.x = ClampToInt(int64_t{rect.x} + rect.width - Measure(text, xsize, monospace));
    return origin;
}

std::vector<GlyphQuad> IFont::Layout(const HudRect& rect, int xsize, int ysize,
                                     const wxString& text, bool monospace, wxChar align) const
{
    const HudPoint origin = TextOrigin(rect, xsize, text, monospace, align);
    const float cell = 1.0f / kGridCells;
    std::vector<GlyphQuad> quads;
    int64_t x = origin.x;
    for (wxUniChar c : text)
    {
        if (!HasGlyph(c))
            continue;
        const int code = static_cast<int>(GlyphOf(c));
        GlyphQuad quad;
        quad.x = ClampToInt(x);
        quad.y = origin.y;
        quad.height = ysize;
        quad.s = static_cast<float>(code % kGridCells) * cell;
        quad.t = static_cast<float>(code / kGridCells) * cell;
        quad.tHeight = cell;
        if (monospace)
        {
            quad.width = xsize;
            quad.sWidth = cell;
        }
        else
        {
            // A glyph starts at the left edge of its cell and is as wide as its advance, so
            // widths above 32 reach into the next cell.
            const uint8_t w = widths[static_cast<size_t>(code)];
            quad.width = TruncToInt(static_cast<float>(xsize) * 0.03125f * w);
            quad.sWidth = w / 512.0f;
        }
        x += quad.width;
        quads.push_back(quad);
    }
    return quads;
}
