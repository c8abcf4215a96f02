/*
 * Turns an arrange action on the selected elements into one undoable step. ArrangeSelection reads
 * the rectangles of the selection, Arranged passes them to the matching geometry function, and the
 * result is compared with the input by index. Each rectangle that differs becomes one command in a
 * composite, which is returned without having been run here.
 */
#include "edit/ArrangeCommand.h"

#include "edit/Arrange.h"
#include "edit/CompositeCommand.h"
#include "edit/RectCommand.h"
#include "hud/Hud.h"

#include <vector>

namespace
{
struct ActionInfo
{
    const char* stepName;
    size_t needs;
};

// One table for both the step's name and the required count, so ArrangeNeeds and ArrangeStepName
// cannot disagree about an action. The switch has no default; a value outside the enumeration
// falls through to an empty name and a need of zero.
ActionInfo Info(ArrangeAction action)
{
    switch (action)
    {
    case ArrangeAction::AlignLeft:
        return {"align left edges", arrange::kAlignNeeds};
    case ArrangeAction::AlignCentre:
        return {"align centres", arrange::kAlignNeeds};
    case ArrangeAction::AlignRight:
        return {"align right edges", arrange::kAlignNeeds};
    case ArrangeAction::AlignTop:
        return {"align top edges", arrange::kAlignNeeds};
    case ArrangeAction::AlignMiddle:
        return {"align middles", arrange::kAlignNeeds};
    case ArrangeAction::AlignBottom:
        return {"align bottom edges", arrange::kAlignNeeds};
    case ArrangeAction::DistributeHorizontally:
        return {"distribute horizontally", arrange::kDistributeNeeds};
    case ArrangeAction::DistributeVertically:
        return {"distribute vertically", arrange::kDistributeNeeds};
    case ArrangeAction::SameWidth:
        return {"same width", arrange::kSameSizeNeeds};
    case ArrangeAction::SameHeight:
        return {"same height", arrange::kSameSizeNeeds};
    }
    return {"", 0};
}

std::vector<HudRect> Arranged(const std::vector<HudRect>& rects, ArrangeAction action,
                              const HudRect& anchor, bool toBounds)
{
    // Only the align actions use this. Distributing takes its limits from the outermost
    // rectangles, and the size actions go straight to the anchor whatever `toBounds` says.
    const HudRect reference = toBounds ? arrange::Bounds(rects) : anchor;
    switch (action)
    {
    case ArrangeAction::AlignLeft:
        return arrange::Align(rects, arrange::Edge::Left, reference);
    case ArrangeAction::AlignCentre:
        return arrange::Align(rects, arrange::Edge::Centre, reference);
    case ArrangeAction::AlignRight:
        return arrange::Align(rects, arrange::Edge::Right, reference);
    case ArrangeAction::AlignTop:
        return arrange::Align(rects, arrange::Edge::Top, reference);
    case ArrangeAction::AlignMiddle:
        return arrange::Align(rects, arrange::Edge::Middle, reference);
    case ArrangeAction::AlignBottom:
        return arrange::Align(rects, arrange::Edge::Bottom, reference);
    case ArrangeAction::DistributeHorizontally:
        return arrange::Distribute(rects, arrange::Axis::Horizontal);
    case ArrangeAction::DistributeVertically:
        return arrange::Distribute(rects, arrange::Axis::Vertical);
    case ArrangeAction::SameWidth:
        // The bounding box's size would make every element as large as the whole group.
        return arrange::SameSize(rects, arrange::Axis::Horizontal, anchor);
    case ArrangeAction::SameHeight:
        return arrange::SameSize(rects, arrange::Axis::Vertical, anchor);
    }
    // Reached only by a value outside the enumeration: the rectangles come back unchanged, so no
    // step results.
    return rects;
}
} // namespace

size_t ArrangeNeeds(ArrangeAction action)
{
    return Info(action).needs;
}

wxString ArrangeStepName(ArrangeAction action)
{
    return Info(action).stepName;
}

std::unique_ptr<wxCommand> ArrangeSelection(Hud& hud, ArrangeAction action, bool toBounds)
{
    const std::vector<IHudItem*> selection = hud.Selection();
    const IHudItem* anchor = hud.Anchor();
    // The geometry functions do not enforce the count for aligning or sizing, so it is checked
    // here. The anchor is needed even with `toBounds`, since its rectangle is passed on in either
    // case.
    if (selection.size() < ArrangeNeeds(action) || !anchor)
        return nullptr;
    std::vector<HudRect> rects;
    rects.reserve(selection.size());
    // Index i means the same element in `selection`, `rects` and `placed`; the comparison below
    // depends on this order.
    for (const IHudItem* item : selection)
        rects.push_back(item->GetRect());
    const std::vector<HudRect> placed = Arranged(rects, action, anchor->GetRect(), toBounds);
    auto step = std::make_unique<CompositeCommand>(ArrangeStepName(action));
    // Elements already in place get no command. Aligning the left edges of three elements at x 10,
    // 10 and 14 to the first adds a single one, for the third.
    for (size_t i = 0; i < selection.size(); ++i)
        if (placed[i] != rects[i])
            step->Add(RectCommand::Place(*selection[i], placed[i]));
    // Without this an action that changes nothing would still hand back a step to undo.
    if (step->IsEmpty())
        return nullptr;
    return step;
}
