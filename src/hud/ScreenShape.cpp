/*
 * Parses and prints screen shapes such as "16:9" and computes sizes from them. WidenToShape
 * stretches a width made for 4:3, while FitShape finds the largest fit inside an area; both round
 * to whole pixels.
 */
#include "hud/ScreenShape.h"

#include <cmath>

namespace
{
const unsigned long kMaxShapeSide = 100;

bool ReadSide(const wxString& digits, int& side)
{
    unsigned long value = 0;
    if (digits.empty() || !digits.IsNumber() || !digits.ToULong(&value) || value == 0 ||
        value > kMaxShapeSide)
        return false;
    side = static_cast<int>(value);
    return true;
}

int Rounded(double value)
{
    // Halves go up: 2.5 becomes 3.
    return TruncToInt(std::floor(value + 0.5));
}
} // namespace

std::optional<ScreenShape> ParseScreenShape(const wxString& text)
{
    const int colon = text.Find(':');
    if (colon == wxNOT_FOUND)
        return std::nullopt;
    ScreenShape shape;
    // The split is at the first colon, so "4:3:2" leaves "3:2" as the height, which is refused for
    // not being a number.
    if (!ReadSide(text.Left(static_cast<size_t>(colon)), shape.width) ||
        !ReadSide(text.Mid(static_cast<size_t>(colon) + 1), shape.height))
        return std::nullopt;
    return shape;
}

wxString FormatScreenShape(const ScreenShape& shape)
{
    return wxString::Format("%d:%d", shape.width, shape.height);
}

HudSize WidenToShape(const HudSize& configured, const ScreenShape& shape)
{
    if (shape == kVirtualShape || configured.width <= 0)
        return configured;
    // Width scales by the ratio of the two shapes: (W / H) / (4 / 3).
    const double factor = static_cast<double>(shape.width) * kVirtualShape.height /
                          (static_cast<double>(shape.height) * kVirtualShape.width);
    // At 16:9 the factor is 16 * 3 / (9 * 4) = 1.333, so 640 x 480 becomes 853 x 480.
    return HudSize{std::max(1, Rounded(configured.width * factor)), configured.height};
}

// For 4:3 in 1920 x 1080, 1920 * 3 is at least 1080 * 4, giving 1440 x 1080; in 600 x 800 it is
// less, giving 600 x 450. The 64-bit products cannot overflow, and an empty area comes back
// unchanged.
HudSize FitShape(const HudSize& area, const ScreenShape& shape)
{
    if (area.width <= 0 || area.height <= 0)
        return area;
    // Full height when the area is at least as wide as the shape, else full width.
    if (int64_t{area.width} * shape.height >= int64_t{area.height} * shape.width)
        return HudSize{
            std::max(1, Rounded(static_cast<double>(area.height) * shape.width / shape.height)),
            area.height};
    return HudSize{area.width, std::max(1, Rounded(static_cast<double>(area.width) * shape.height /
                                                   shape.width))};
}
