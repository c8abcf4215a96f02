#include "render/GlDrawing.h"

#include "hud/Constants.h"
#include "hud/IHudItem.h"
#include "prefs/Prefs.h"
#include "render/ViewMapping.h"

#include <algorithm>

namespace gldraw
{
bool IsTeamOrEnemy(const ColourValue& colour)
{
    return colour.kind == ColourValue::Team || colour.kind == ColourValue::Enemy;
}

// Team and enemy colours stand for the player's team: a red and a blue, with the colour's
// own alpha.
void SetColour(const ColourValue& colour)
{
    switch (colour.kind)
    {
    case ColourValue::Team:
        glColor4f(1.0f, 0.2f, 0.2f, colour.a);
        break;
    case ColourValue::Enemy:
        glColor4f(0.2f, 0.2f, 1.0f, colour.a);
        break;
    default:
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        break;
    }
}

const ColourValue kWhite(1, 1, 1, 1);

// A quad from (left, top) to (right, bottom) on the virtual screen in the current colour,
// wound from the bottom-left corner.
void Quad(int left, int top, int right, int bottom)
{
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glVertex2i(left, top);
    glEnd();
}

// `from` + `distance` within the int range: a rectangle near INT_MAX must not wrap around.
int Offset(int from, int64_t distance)
{
    return ClampToInt(int64_t{from} + distance);
}

void FilledRect(const HudRect& r, const ColourValue& colour)
{
    SetColour(colour);
    Quad(r.x, r.y, Offset(r.x, r.width), Offset(r.y, r.height));
}

// The whole texture over `r`, its first row at the top, tinted by `colour`.
void TexturedRect(const HudRect& r, const ColourValue& colour, GLuint texture)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetColour(colour);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2i(r.x, Offset(r.y, r.height));
    glTexCoord2f(1, 1);
    glVertex2i(Offset(r.x, r.width), Offset(r.y, r.height));
    glTexCoord2f(1, 0);
    glVertex2i(Offset(r.x, r.width), r.y);
    glTexCoord2f(0, 0);
    glVertex2i(r.x, r.y);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The helper background marks an element that shows nothing of its own over its area.
void HelperBackground(const Prefs& prefs, const IHudItem& item, const HudRect& r)
{
    if (!prefs.helper_enable)
        return;
    if (item.IsSelected() ? prefs.helper_selbg_enable : prefs.helper_bg_enable)
        FilledRect(r, item.IsSelected() ? prefs.helper_selbg_color : prefs.helper_bg_color);
}

namespace
{
// A line loop in the current colour along the outermost pixels of `r`'s area in the view.
// The corners lie on pixel centres, where every OpenGL implementation puts a line on the same
// pixels; an area of nothing still shows as a line or a dot.
void OutlinePixels(const HudRect& r, const HudSize& view)
{
    const HudRect pixels = VirtualToView(r, view);
    const double unitsX = zorvex::kVirtualWidth / static_cast<double>(view.width);
    const double unitsY = zorvex::kVirtualHeight / static_cast<double>(view.height);
    const auto x = [&](double column) { return static_cast<GLfloat>((column + 0.5) * unitsX); };
    const auto y = [&](double row) { return static_cast<GLfloat>((row + 0.5) * unitsY); };
    const GLfloat left = x(pixels.x);
    const GLfloat right = x(pixels.x + (std::max(pixels.width, 1) - 1.0));
    const GLfloat top = y(pixels.y);
    const GLfloat bottom = y(pixels.y + (std::max(pixels.height, 1) - 1.0));
    glBegin(GL_LINE_LOOP);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}
} // namespace

// The helper outline, drawn over everything else of the element, along the outermost pixels
// of the element's area in the view.
void HelperOutline(const Prefs& prefs, const IHudItem& item, const HudRect& r, const HudSize& view)
{
    if (!prefs.helper_enable || view.width <= 0 || view.height <= 0)
        return;
    if (!(item.IsSelected() ? prefs.helper_selol_enable : prefs.helper_ol_enable))
        return;
    SetColour(item.IsSelected() ? prefs.helper_selol_color : prefs.helper_ol_color);
    OutlinePixels(r, view);
}

// The snap guides of a drag: thin lines across the whole view along the edges the dragged
// element was put against, in a colour of their own (helpers are white and red by default).
// A line between two virtual pixels is drawn on the view pixels just after it, and on the last
// ones at the screen's right or bottom edge.
void SnapGuides(const DragState& drag, const HudSize& view)
{
    if (drag.phase != DragState::Dragging || view.width <= 0 || view.height <= 0)
        return;
    const double unitsX = zorvex::kVirtualWidth / static_cast<double>(view.width);
    const double unitsY = zorvex::kVirtualHeight / static_cast<double>(view.height);
    glColor4f(0.0f, 0.9f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    if (drag.guideX)
    {
        const int column =
            std::clamp(VirtualToView(HudRect{*drag.guideX, 0, 0, 0}, view).x, 0, view.width - 1);
        const auto x = static_cast<GLfloat>((column + 0.5) * unitsX);
        glVertex2f(x, 0);
        glVertex2f(x, static_cast<GLfloat>(zorvex::kVirtualHeight));
    }
    if (drag.guideY)
    {
        const int row =
            std::clamp(VirtualToView(HudRect{0, *drag.guideY, 0, 0}, view).y, 0, view.height - 1);
        const auto y = static_cast<GLfloat>((row + 0.5) * unitsY);
        glVertex2f(0, y);
        glVertex2f(static_cast<GLfloat>(zorvex::kVirtualWidth), y);
    }
    glEnd();
}

// One view pixel wide along the box's outermost pixels, like a helper outline, in the guides'
// colour.
void SelectionBox(const DragState& drag, const HudSize& view)
{
    if (drag.phase != DragState::Boxing || view.width <= 0 || view.height <= 0)
        return;
    glColor4f(0.0f, 0.9f, 1.0f, 1.0f);
    OutlinePixels(drag.box, view);
}
} // namespace gldraw
