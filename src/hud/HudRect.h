#pragma once

#include <algorithm>

// A rectangle in virtual (640 x 480) or view pixels.
struct HudRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const HudRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const HudRect& o) const { return !(*this == o); }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    HudRect Union(const HudRect& o) const
    {
        if (o.width <= 0 || o.height <= 0)
            return *this;
        if (width <= 0 || height <= 0)
            return o;
        const int left = std::min(x, o.x);
        const int top = std::min(y, o.y);
        const int right = std::max(x + width, o.x + o.width);
        const int bottom = std::max(y + height, o.y + o.height);
        return HudRect{left, top, right - left, bottom - top};
    }
};

struct HudPoint
{
    int x = 0;
    int y = 0;
};

struct HudSize
{
    int width = 0;
    int height = 0;
};
