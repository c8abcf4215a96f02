#pragma once

#include <cstddef>
#include <memory>
#include <wx/string.h>

class Hud;
class wxCommand;

// What the Arrange menu does to the selected elements.
enum class ArrangeAction
{
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignTop,
    AlignMiddle,
    AlignBottom,
    DistributeHorizontally,
    DistributeVertically,
    SameWidth,
    SameHeight,
};

// How many selected elements the action needs.
size_t ArrangeNeeds(ArrangeAction action);
// The name of its undo step ("align left edges").
wxString ArrangeStepName(ArrangeAction action);

// One undo step that lines the selected elements up: edges and centres go where the element
// chosen first has them, or with `toBounds` where the selection's bounding box has them;
// distributing keeps the outermost elements in place; the same width or height is that of the
// element chosen first. None when fewer elements are selected than the action needs or when
// no rectangle would change.
std::unique_ptr<wxCommand> ArrangeSelection(Hud& hud, ArrangeAction action, bool toBounds);
