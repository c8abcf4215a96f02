#pragma once

#include "hud/HudRect.h"

#include <optional>

class IHudItem;

// The mouse handling's memory of a press and the drag that may follow it.
struct DragState
{
    enum Phase
    {
        Idle = 0,
        Pressed = 1,
        Dragging = 2,
        // A left drag that began where nothing can be picked spans a selection box.
        Boxing = 3,
    };

    IHudItem* element = nullptr; // under the mouse at the last left press
    HudPoint mouseStart;         // view pixels
    HudPoint elementStart;       // the element's own position, virtual pixels
    HudPoint target;             // where the drag puts the element, virtual pixels
    int phase = Idle;
    // The edges a snapped drag was put against, as lines between virtual pixels (a vertical
    // line at guideX, a horizontal one at guideY); the OpenGL view draws them.
    std::optional<int> guideX;
    std::optional<int> guideY;
    // While Boxing: the box the drag spans, in virtual pixels; both views draw its outline.
    HudRect box;

    // Forgets the element, for when the document's elements are replaced.
    void Reset()
    {
        element = nullptr;
        phase = Idle;
        guideX.reset();
        guideY.reset();
    }
};
