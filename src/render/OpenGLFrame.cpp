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
    if (swappedAt.width != viewSize.width || swappedAt.height != viewSize.height ||
        !frameCache.Allocate(viewSize))
    {
        frameValid = false;
        return false;
    }
    const bool sameView = frameSize.width == viewSize.width && frameSize.height == viewSize.height;
    // A new moment is the next frame's damage too, as long as the timeline plays: only a
    // frame of the same moment as the one before goes into the kept frame.
    const Moment moment = holder->GetMoment();
    if (frameValid && sameView && CollectDamage())
        RepairDamage(context, moment == frameMoment);
    else
        DrawWholeFrame(context);
    frameMoment = moment;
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
    unkept.Clear();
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
    for (const HudRect& area : unkept.Rects())
        damage.Add(area);
    GrowOverReachedElements();
    // Past half the view, one pass over everything costs less than the passes over the
    // damaged parts.
    return damage.Area() * 2 <= int64_t{viewSize.width} * viewSize.height;
}

void OpenGLRenderer::GrowOverReachedElements()
{
    // Each element that reaches the damage is drawn again whole; where it reaches past the
    // damage it would blend a second time over its own kept pixels, so the damage takes its
    // whole area, until no element drawn again reaches past it.
    for (int64_t area = -1; !damage.Empty() && area != damage.Area();)
    {
        area = damage.Area();
        for (const FrameElement& element : frameElements)
            if (element.inFrame && ReachesDamage(element.drawn))
                damage.Add(element.drawn);
    }
}

bool OpenGLRenderer::ReachesDamage(const HudRect& drawn) const
{
    const std::vector<HudRect>& areas = damage.Rects();
    return std::any_of(areas.begin(), areas.end(),
                       [&](const HudRect& area) { return Overlaps(drawn, area); });
}

void OpenGLRenderer::RepairDamage(void* context, bool keep)
{
    // The kept frame outside the damage; inside it the background, an opaque textured quad
    // that comes out under a scissor box exactly as drawn whole, and in document order every
    // element reaching the damage, each drawn whole as a whole frame draws it (a translucent
    // primitive cut by a scissor box may round its colours otherwise). The damage holds every
    // such element whole, so nothing outside it is drawn over. Kept, the damage goes into the
    // kept frame, which the buffer matches again.
    frameCache.Restore(viewSize);
    if (damage.Empty())
        return;
    const std::vector<HudRect>& areas = damage.Rects();
    glEnable(GL_SCISSOR_TEST);
    for (const HudRect& area : areas)
    {
        glScissor(area.x, viewSize.height - (area.y + area.height), area.width, area.height);
        DrawBackground();
    }
    glDisable(GL_SCISSOR_TEST);
    for (const FrameElement& element : frameElements)
        if (element.inFrame && ReachesDamage(element.drawn))
            RenderItem(*element.item, context);
    if (!keep)
    {
        unkept = damage;
        // What is drawn next starts a new batch, as after a copy into the kept frame: Mesa's
        // software renderer can round a translucent quad differently by what else its batch
        // holds, and the selected elements must blend as over a whole frame.
        glFlush();
        return;
    }
    for (const HudRect& area : areas)
        frameCache.Store(area, viewSize);
    unkept.Clear();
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
    const TextBackdrop backdrop = TextBackground(item, r, font, xsize);
    HudRect area = Spanning(backdrop.left, r.y, gldraw::Offset(backdrop.left, backdrop.width),
                            gldraw::Offset(r.y, r.height));
    for (const GlyphQuad& q :
         font->Layout(r, xsize, ysize, text, monospace, item.EffectiveTextAlign()))
        area = Enclose(area, Spanning(q.x, q.y, int64_t{q.x} + q.width, int64_t{q.y} + q.height));
    return area;
}

OpenGLRenderer::TextBackdrop OpenGLRenderer::TextBackground(const HudItem& item, const HudRect& r,
                                                            const IFont* font, int xsize) const
{
    // The background covers the text only, unless the element fills its whole width.
    const bool fill = item.EffectiveFill();
    int width = 0;
    if (fill)
        width = r.width;
    else if (font)
        width = font->Measure(item.GetText(), xsize, item.EffectiveMonospace());
    int left = r.x;
    const wxChar align = item.EffectiveTextAlign();
    if (!fill && align == 'C')
        left = gldraw::Offset(left, (int64_t{r.width} - width) / 2);
    else if (!fill && align == 'R')
        left = gldraw::Offset(left, int64_t{r.width} - width);
    return TextBackdrop{left, width};
}
