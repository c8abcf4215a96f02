#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Integer arithmetic on rectangles read from files may leave the int range; these keep the
// result inside it instead of overflowing.
inline int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Truncates toward zero, clamped to the int range (NaN gives 0).
inline int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp<double>(value, INT_MIN, INT_MAX)));
}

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
        const int64_t left = std::min(x, o.x);
        const int64_t top = std::min(y, o.y);
        const int64_t right = std::max(int64_t{x} + width, int64_t{o.x} + o.width);
        const int64_t bottom = std::max(int64_t{y} + height, int64_t{o.y} + o.height);
        return HudRect{ClampToInt(left), ClampToInt(top), ClampToInt(right - left),
                       ClampToInt(bottom - top)};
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
