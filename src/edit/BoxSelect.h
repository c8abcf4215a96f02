#pragma once

#include "hud/HudRect.h"

#include <vector>

class Hud;
class IHudItem;

// Choosing elements with a rectangle dragged over the virtual screen.
namespace boxselect
{
// The box a drag from `from` to `to` spans: both corner pixels belong to it, whichever way the
// drag went.
HudRect Between(const HudPoint& from, const HudPoint& to);

// Whether the element's rectangle `r` shares a pixel with the box, or lies wholly inside it.
// An element without width or height still covers the pixels of its line or dot, as the
// preview shows it.
bool Touches(const HudRect& box, const HudRect& r);
bool Encloses(const HudRect& box, const HudRect& r);

// The drawable elements the box touches (or, with `enclosedOnly`, holds wholly), in document
// order.
std::vector<IHudItem*> ItemsIn(const Hud& hud, const HudRect& box, bool enclosedOnly);
} // namespace boxselect
