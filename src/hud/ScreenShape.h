#pragma once

#include "hud/HudRect.h"

#include <optional>
#include <wx/string.h>

// The shape of the player's screen, width : height. The game stretches its virtual
// 640 x 480 screen over the whole of it, so the preview takes the same shape.
struct ScreenShape
{
    int width = 4;
    int height = 3;

    bool operator==(const ScreenShape& o) const { return width == o.width && height == o.height; }
    bool operator!=(const ScreenShape& o) const { return !(*this == o); }
};

// The shape the virtual screen was made for.
inline constexpr ScreenShape kVirtualShape{4, 3};

// "W:H" with both sides whole numbers from 1 to 100; none for anything else.
std::optional<ScreenShape> ParseScreenShape(const wxString& text);
wxString FormatScreenShape(const ScreenShape& shape);

// The preview of a window configured at `configured` for the 4:3 screen, at `shape`: its
// height stays, its width follows the shape (rounded, at least 1 pixel when it had any).
HudSize WidenToShape(const HudSize& configured, const ScreenShape& shape);

// The largest size of `shape` inside `area`, as a full-screen preview shows it.
HudSize FitShape(const HudSize& area, const ScreenShape& shape);
