/*
 * Scales each axis by its own factor, so a view that is not 4:3 stretches the picture; no state is
 * kept between calls.
 */
#include "render/ViewMapping.h"

#include "hud/Constants.h"

namespace
{
int Scale(int value, double factor)
{
    return static_cast<int>(value * factor);
}

int Unscale(int value, int virtualExtent, int viewExtent)
{
    if (viewExtent == 0)
        return 0;
    // Multiplying before dividing drops the fraction only once: x 333 in a view 1000 wide gives
    // 213120 / 1000, so 213.
    return static_cast<int>(static_cast<double>(value * virtualExtent) / viewExtent);
}
} // namespace

HudRect VirtualToView(const HudRect& rect, const HudSize& view)
{
    const double fx = view.width / static_cast<double>(zorvex::kVirtualWidth);
    const double fy = view.height / static_cast<double>(zorvex::kVirtualHeight);
    return HudRect{Scale(rect.x, fx), Scale(rect.y, fy), Scale(rect.width, fx),
                   Scale(rect.height, fy)};
}

HudPoint ViewToVirtual(const HudPoint& point, const HudSize& view)
{
    return HudPoint{Unscale(point.x, zorvex::kVirtualWidth, view.width),
                    Unscale(point.y, zorvex::kVirtualHeight, view.height)};
}
