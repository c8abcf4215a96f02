#pragma once

#include "hud/HudRect.h"

// Conversion between the game's virtual 640 x 480 screen and the preview of size `view`.
// Both directions truncate toward zero, so a round trip may lose up to one pixel.

// x and width scale by view.width / 640, y and height by view.height / 480.
HudRect VirtualToView(const HudRect& rect, const HudSize& view);

// A point of the preview on the virtual screen. A view without area maps everything to the
// origin instead of dividing by zero.
HudPoint ViewToVirtual(const HudPoint& point, const HudSize& view);
