/*
 * Works out how an element looks at a given moment of its display time. ItemColourAt collects an
 * element's effective colour, fade and time and leaves the blending to ColourAtMoment, while
 * ShownAt answers visibility alone. Without a moment, time plays no part: the plain colour is
 * returned and the element counts as shown. Elements that are not a HudItem get a default colour,
 * count as shown and never change.
 */
#include "render/Timeline.h"

#include "hud/Hud.h"
#include "hud/HudItem.h"

#include <algorithm>

namespace
{
float Between(float from, float to, double part)
{
    return static_cast<float>(from + (to - from) * part);
}
} // namespace

std::optional<ColourValue> ColourAtMoment(const ColourValue& colour,
                                          const std::optional<ColourValue>& fade,
                                          std::optional<int> time, Moment moment)
{
    // Returning for a time of zero or less also keeps zero out of the division below.
    if (!time || *time <= 0 || !moment)
        return colour;
    const int at = std::max(*moment, 0);
    // The end is exclusive: with a time of 2000 the element still has a colour at 1999 and none at
    // 2000.
    if (at >= *time)
        return std::nullopt;
    // Only two explicit colours are blended; otherwise the colour holds steady until the time is
    // up.
    if (!fade || colour.kind != ColourValue::Explicit || fade->kind != ColourValue::Explicit)
        return colour;
    // At 500 of 2000 the part is 0.25, so an alpha fading from 1 to 0 is 0.75.
    const double part = static_cast<double>(at) / *time;
    return ColourValue(Between(colour.r, fade->r, part), Between(colour.g, fade->g, part),
                       Between(colour.b, fade->b, part), Between(colour.a, fade->a, part));
}

std::optional<ColourValue> ItemColourAt(const IHudItem& element, Moment moment)
{
    const auto* item = dynamic_cast<const HudItem*>(&element);
    if (!item)
        return ColourValue();
    // Without a moment nothing but the colour is asked for.
    if (!moment)
        return item->EffectiveColor();
    return ColourAtMoment(item->EffectiveColor(), item->EffectiveFade(), item->EffectiveTime(),
                          moment);
}

bool ShownAt(const IHudItem& element, Moment moment)
{
    if (!moment)
        return true;
    const auto* item = dynamic_cast<const HudItem*>(&element);
    if (!item)
        return true;
    const std::optional<int> time = item->EffectiveTime();
    // A negative moment counts as 0, the start.
    return !time || std::max(*moment, 0) < *time;
}

bool ChangesOverTime(const IHudItem& element)
{
    const auto* item = dynamic_cast<const HudItem*>(&element);
    // A time without a fade counts too, since the element disappears when it runs out.
    return item && item->EffectiveTime().has_value();
}

int LongestTime(const Hud& hud)
{
    // Starting from 0 makes the result 0 when no drawable element has a time, and keeps negative
    // times out.
    int longest = 0;
    for (const Hud::ItemPtr& element : hud.Items())
        if (const auto* item = dynamic_cast<const HudItem*>(element.get());
            item && item->IsDrawable())
            longest = std::max(longest, item->EffectiveTime().value_or(0));
    return longest;
}
