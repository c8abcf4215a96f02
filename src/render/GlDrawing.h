#pragma once

#include "hud/ColourValue.h"
#include "hud/HudRect.h"
#include "render/DragState.h"
#include "render/ViewMapping.h"

#include <GL/gl.h>
#include <cstdint>

class IHudItem;
class Prefs;

// The OpenGL preview's drawing primitives, in virtual-screen coordinates on the current
// context: solid and textured rectangles, the helpers and the snap guides.
namespace gldraw
{
extern const ColourValue kWhite;

bool IsTeamOrEnemy(const ColourValue& colour);
// Makes `colour` the current colour; team and enemy stand for a red and a blue.
void SetColour(const ColourValue& colour);
// A quad from (left, top) to (right, bottom) in the current colour.
void Quad(int left, int top, int right, int bottom);
// `from` + `distance` within the int range.
int Offset(int from, int64_t distance);
void FilledRect(const HudRect& r, const ColourValue& colour);
// The whole texture over `r`, its first row at the top, tinted by `colour`.
void TexturedRect(const HudRect& r, const ColourValue& colour, GLuint texture);
// The helper background and outline of an element, as the settings ask for them.
void HelperBackground(const Prefs& prefs, const IHudItem& item, const HudRect& r);
void HelperOutline(const Prefs& prefs, const IHudItem& item, const HudRect& r, const HudSize& view);
// The snap guides of a drag under way.
void SnapGuides(const DragState& drag, const HudSize& view);
// The outline of a selection box being dragged.
void SelectionBox(const DragState& drag, const HudSize& view);
} // namespace gldraw
