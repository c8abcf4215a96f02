// The OpenGL view's frame: the kept picture of the background and the unselected elements,
// repaired where notifications said something changed, and what is drawn over it.
#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "render/GlDrawing.h"
#include "render/IFont.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"
#include "render/Timeline.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The rectangle between two corners given in any order, within the int range.
HudRect Spanning(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    const int64_t left = std::min(x0, x1);
    const int64_t top = std::min(y0, y1);
    return HudRect{ClampToInt(left), ClampToInt(top), ClampToInt(std::max(x0, x1) - left),
                   ClampToInt(std::max(y0, y1) - top)};
}

HudRect Enclose(const HudRect& a, const HudRect& b)
{
    return Spanning(std::min<int64_t>(a.x, b.x), std::min<int64_t>(a.y, b.y),
                    std::max(int64_t{a.x} + a.width, int64_t{b.x} + b.width),
                    std::max(int64_t{a.y} + a.height, int64_t{b.y} + b.height));
}
} // namespace

void OpenGLRenderer::DrawBackground()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, backgroundTexture);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(1, 0);
    glVertex2i(zorvex::kVirtualWidth, 0);
    glTexCoord2f(1, 1);
    glVertex2i(zorvex::kVirtualWidth, zorvex::kVirtualHeight);
    glTexCoord2f(0, 1);
    glVertex2i(0, zorvex::kVirtualHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
}

void OpenGLRenderer::DrawScene(void* context)
{
    if (holder && DrawUnselected(context))
    {
        for (IHudItem* item : selectedElements)
            if (ShownNow(*item))
            {
                PrepareItem(*item);
                RenderItem(*item, context);
            }
    }
    else
    {
        PrepareAll();
        DrawBackground();
        IRenderer::RenderAll(context);
    }
    if (holder)
    {
        gldraw::SnapGuides(holder->GetDragState(), viewSize);
        gldraw::SelectionBox(holder->GetDragState(), viewSize);
    }
    glFlush();
}

bool OpenGLRenderer::DrawUnselected(void* context)
{
    if (!drawableSettled || !frameCache.Allocate(viewSize))
    {
        frameValid = false;
        return false;
    }
    const bool sameView = frameSize.width == viewSize.width && frameSize.height == viewSize.height;
    if (frameValid && sameView && CollectDamage())
        RepairDamage(context);
    else
        DrawWholeFrame(context);
    changedItems.clear();
    damage.Clear();
    selectionChanged = false;
    frameValid = true;
    frameSize = viewSize;
    return true;
}

bool OpenGLRenderer::ShownNow(const IHudItem& item) const
{
    return item.IsDrawable() && ShownAt(item, holder->GetMoment());
}

bool OpenGLRenderer::InFrame(const IHudItem& item) const
{
    return ShownNow(item) && !item.IsSelected();
}

void OpenGLRenderer::DrawWholeFrame(void* context)
{
    PrepareAll();
    DrawBackground();
    const auto& items = holder->GetHud().Items();
    frameElements.clear();
    frameElements.reserve(items.size());
    selectedElements.clear();
    for (const Hud::ItemPtr& item : items)
    {
        if (item->IsSelected())
            selectedElements.push_back(item.get());
        FrameElement element;
        element.item = item.get();
        element.inFrame = InFrame(*item);
        if (element.inFrame)
        {
            element.drawn = DrawnArea(*item);
            RenderItem(*item, context);
        }
        frameElements.push_back(element);
    }
    frameCache.Store(HudRect{0, 0, viewSize.width, viewSize.height}, viewSize);
}

void OpenGLRenderer::Redamage(FrameElement& element)
{
    IHudItem& item = *element.item;
    const bool inFrame = InFrame(item);
    // The pixels it covered and the ones it covers now.
    if (element.inFrame)
        damage.Add(element.drawn);
    element.inFrame = inFrame;
    if (inFrame)
    {
        PrepareItem(item);
        element.drawn = DrawnArea(item);
        damage.Add(element.drawn);
    }
}

bool OpenGLRenderer::CollectDamage()
{
    // Every change of the element list draws everything, so the kept elements are the
    // document's as long as their number is.
    const Hud& hud = holder->GetHud();
    const auto& items = hud.Items();
    if (items.size() != frameElements.size())
        return false;
    for (const IHudItem* item : changedItems)
    {
        const size_t at = hud.IndexOf(item);
        if (at == Hud::npos || frameElements[at].item != item)
            return false;
        Redamage(frameElements[at]);
    }
    // Only a changed selection takes a pass over every element.
    if (selectionChanged)
    {
        selectedElements.clear();
        for (FrameElement& element : frameElements)
        {
            if (element.item->IsSelected())
                selectedElements.push_back(element.item);
            if (element.inFrame != InFrame(*element.item))
                Redamage(element);
        }
    }
    // Past half the view, one pass over everything costs less than the passes over the
    // damaged parts.
    return damage.Area() * 2 <= int64_t{viewSize.width} * viewSize.height;
}

void OpenGLRenderer::RepairDamage(void* context)
{
    // The background and, in document order, every element reaching a damaged part, each
    // drawn whole as a whole frame draws it: then every pixel of the damage comes out as it
    // would there (a primitive cut by a scissor box may round its colours otherwise). The
    // damage goes into the kept frame, and the buffer becomes the kept frame again.
    const std::vector<HudRect>& areas = damage.Rects();
    DrawBackground();
    for (const FrameElement& element : frameElements)
        if (element.inFrame &&
            std::any_of(areas.begin(), areas.end(),
                        [&](const HudRect& area) { return Overlaps(element.drawn, area); }))
            RenderItem(*element.item, context);
    for (const HudRect& area : areas)
        frameCache.Store(area, viewSize);
    frameCache.Restore(viewSize);
}

HudRect OpenGLRenderer::DrawnArea(const IHudItem& element) const
{
    const HudRect r = element.GetRect();
    HudRect drawn = DrawnAreaInView(r, viewSize);
    const auto* item = dynamic_cast<const HudItem*>(&element);
    if (item && item->GetType() == HIT_TEXT)
        drawn = drawn.Union(DrawnAreaInView(TextArea(*item, r), viewSize));
    return drawn;
}

HudRect OpenGLRenderer::TextArea(const HudItem& item, const HudRect& r) const
{
    const IFont* font = FindFont(item.EffectiveFont());
    if (!font)
        return HudRect{};
    const wxString& text = item.GetText();
    const FontSize size = item.EffectiveFontSize();
    const bool xy = size.mode == 1;
    const int xsize = xy ? size.sizeX : size.pointsize;
    const int ysize = xy ? size.sizeY : size.pointsize;
    const bool monospace = item.EffectiveMonospace();
    // The background is as wide as the text, wherever the alignment puts it, and as high as
    // the rectangle.
    const int64_t width = std::abs(int64_t{font->Measure(text, xsize, monospace)});
    HudRect area =
        Spanning(int64_t{r.x} - std::abs(int64_t{r.width}) - width, r.y,
                 int64_t{r.x} + std::abs(int64_t{r.width}) + width, int64_t{r.y} + r.height);
    for (const GlyphQuad& q :
         font->Layout(r, xsize, ysize, text, monospace, item.EffectiveTextAlign()))
        area = Enclose(area, Spanning(q.x, q.y, int64_t{q.x} + q.width, int64_t{q.y} + q.height));
    return area;
}
