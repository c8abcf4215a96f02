/*
 * Computes new rectangles from old ones without touching a document. Align, Distribute and
 * SameSize copy their input, change one coordinate or one size per rectangle and return the copy
 * at the same indices, so a caller can compare old and new by index. The axis selects x and width
 * or y and height in the small helpers, which lets one body serve both directions. Sums run in 64
 * bits, and ClampToInt brings computed positions back to int only when they are stored.
 */
#include "edit/Arrange.h"

#include <algorithm>
#include <numeric>

namespace arrange
{
namespace
{
// Rounds towards minus infinity, where plain division rounds towards zero: 3 gives 1, and -3 gives
// -(4 / 2) = -2.
int64_t FloorHalf(int64_t value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// Floor division for a positive divisor: -7 by 2 has quotient -3 and a remainder, so the result is
// -4.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The position and the size of a rectangle along one axis.
int64_t Start(const HudRect& r, Axis axis)
{
    return axis == Axis::Horizontal ? r.x : r.y;
}

int64_t Length(const HudRect& r, Axis axis)
{
    return axis == Axis::Horizontal ? r.width : r.height;
}

void SetStart(HudRect& r, Axis axis, int64_t value)
{
    (axis == Axis::Horizontal ? r.x : r.y) = ClampToInt(value);
}
} // namespace

HudRect Bounds(const std::vector<HudRect>& rects)
{
    if (rects.empty())
        return HudRect{};
    // Starting from the first rectangle and not from zero keeps a group far from the origin from
    // being stretched to it.
    int64_t left = rects.front().x;
    int64_t top = rects.front().y;
    int64_t right = left;
    int64_t bottom = top;
    for (const HudRect& r : rects)
    {
        left = std::min<int64_t>(left, r.x);
        top = std::min<int64_t>(top, r.y);
        right = std::max(right, int64_t{r.x} + r.width);
        bottom = std::max(bottom, int64_t{r.y} + r.height);
    }
    return HudRect{ClampToInt(left), ClampToInt(top), ClampToInt(right - left),
                   ClampToInt(bottom - top)};
}

std::vector<HudRect> Align(const std::vector<HudRect>& rects, Edge edge, const HudRect& reference)
{
    const Axis axis = edge == Edge::Left || edge == Edge::Centre || edge == Edge::Right
                          ? Axis::Horizontal
                          : Axis::Vertical;
    const int64_t refStart = Start(reference, axis);
    const int64_t refLength = Length(reference, axis);
    std::vector<HudRect> result = rects;
    for (HudRect& r : result)
    {
        const int64_t length = Length(r, axis);
        switch (edge)
        {
        case Edge::Left:
        case Edge::Top:
            SetStart(r, axis, refStart);
            break;
        case Edge::Centre:
        case Edge::Middle:
            // The difference is negative when the rectangle is larger than the reference. With a
            // reference at 10 of length 10, length 5 starts at 10 + 2 = 12 and length 13 at 10 - 2
            // = 8.
            SetStart(r, axis, refStart + FloorHalf(refLength - length));
            break;
        case Edge::Right:
        case Edge::Bottom:
            SetStart(r, axis, refStart + refLength - length);
            break;
        }
    }
    return result;
}

std::vector<HudRect> Distribute(const std::vector<HudRect>& rects, Axis axis)
{
    std::vector<HudRect> result = rects;
    if (rects.size() < kDistributeNeeds)
        return result;
    const Axis across = axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Ties keep the input order, so the result does not depend on the sort's whims.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b)
                     {
                         const int64_t sa = Start(rects[a], axis);
                         const int64_t sb = Start(rects[b], axis);
                         return sa != sb ? sa < sb
                                         : Start(rects[a], across) < Start(rects[b], across);
                     });
    // The last is the one that starts furthest along, not the one that ends there. A long
    // rectangle before it may reach past it.
    const HudRect& first = rects[order.front()];
    const HudRect& last = rects[order.back()];
    int64_t inner = 0;
    for (size_t i = 1; i + 1 < order.size(); ++i)
        inner += Length(rects[order[i]], axis);
    // Negative when the rectangles need more room than there is; the gaps then become equal
    // overlaps.
    const int64_t space = Start(last, axis) - (Start(first, axis) + Length(first, axis)) - inner;
    const auto gaps = static_cast<int64_t>(order.size() - 1);
    int64_t position = Start(first, axis) + Length(first, axis);
    // With a space of 10 and three gaps, `used` is 4 and then 7, so the gaps are 4, 3 and the 3
    // that remain before the last rectangle.
    int64_t given = 0;
    for (size_t i = 1; i + 1 < order.size(); ++i)
    {
        // Gap i ends where i / gaps of the space is used up, rounded up, so the first gaps
        // take the remainder.
        const int64_t used = -FloorDiv(-space * static_cast<int64_t>(i), gaps);
        position += used - given;
        given = used;
        SetStart(result[order[i]], axis, position);
        position += Length(rects[order[i]], axis);
    }
    return result;
}

std::vector<HudRect> SameSize(const std::vector<HudRect>& rects, Axis axis,
                              const HudRect& reference)
{
    std::vector<HudRect> result = rects;
    for (HudRect& r : result)
        (axis == Axis::Horizontal ? r.width : r.height) =
            axis == Axis::Horizontal ? reference.width : reference.height;
    return result;
}
} // namespace arrange
