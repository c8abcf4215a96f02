#pragma once

#include "hud/HudRect.h"

#include <functional>

class Hud;
class IHudItem;

// The element under `point` (virtual pixels) among the drawable elements whose rectangle holds
// it, or none. With one such element it is the answer. With several stacked there:
// - without `cycle` (a press), the first selected one, so a selection can be dragged even
//   where others cover it; the first of the stack when none of them is selected;
// - with `cycle` (a click), the one after the last selected one in document order, wrapping
//   around to the first, so repeated clicks walk through the stack.
// Elements that `shown` refuses (those the view does not draw at the moment shown) are passed
// over; without it every drawable element counts.
IHudItem* Pick(const Hud& hud, const HudPoint& point, bool cycle,
               const std::function<bool(const IHudItem&)>& shown = {});
