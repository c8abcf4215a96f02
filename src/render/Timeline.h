#pragma once

#include "hud/ColourValue.h"

#include <optional>

class Hud;
class IHudItem;

// A moment of the messages timeline, in ms since the messages appeared; none is "show all",
// the drawing without the timeline. The moment is view state: drawing at one never changes
// the document.
using Moment = std::optional<int>;

// The foreground colour at `moment` of an element shown for `time` ms, or none once it has
// vanished. Such an element shows from 0 until just before `time`, its colour moving in a
// straight line, red, green, blue and alpha alike, from `colour` at 0 towards `fade` at
// `time`, as the game fades messages. Without a fade colour, or when either colour is a team
// or enemy colour, it keeps `colour` until it vanishes. Without a time or without a moment it
// always shows `colour`. A moment before 0 counts as 0.
std::optional<ColourValue> ColourAtMoment(const ColourValue& colour,
                                          const std::optional<ColourValue>& fade,
                                          std::optional<int> time, Moment moment);

// The element's foreground at `moment` from its effective colour, fade and time, or none
// once it has vanished. An element of no kind the timeline knows always shows.
std::optional<ColourValue> ItemColourAt(const IHudItem& item, Moment moment);

// Whether the element is drawn at `moment`.
bool ShownAt(const IHudItem& item, Moment moment);

// Whether the element may look different at another moment: it has a time.
bool ChangesOverTime(const IHudItem& item);

// The longest time of the drawable elements in ms, 0 when none has one: where the timeline
// ends.
int LongestTime(const Hud& hud);
