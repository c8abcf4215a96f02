#pragma once

#include "hud/HudRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <wx/cmdproc.h>

class IHudItem;

// A move or resize of one element as one undo step: "move NAME" or "resize NAME". Do takes
// the element's own rectangle and has mask before it applies the change, and Undo puts both
// back exactly, so an element that inherited its rectangle inherits it again. Only the
// rectangle is kept, for any kind of element. The element is not owned; the undo history is
// cleared when the document's elements are replaced.
class RectCommand : public wxCommand
{
public:
    // By an offset (the arrow keys).
    static std::unique_ptr<RectCommand> MoveBy(IHudItem& element, int dx, int dy);
    // To a position (the end of a drag, the alignment buttons).
    static std::unique_ptr<RectCommand> MoveTo(IHudItem& element, const HudPoint& position);
    // To a rectangle, position and size (lining elements up with each other).
    static std::unique_ptr<RectCommand> Place(IHudItem& element, const HudRect& rect);
    // The size by an offset (Alt + arrow keys); the element keeps sizes at 0 or more.
    static std::unique_ptr<RectCommand> ResizeBy(IHudItem& element, int dw, int dh);

    bool Do() override;
    bool Undo() override;

    IHudItem& Element() const { return element; }

private:
    using Change = std::function<void(IHudItem&)>;

    RectCommand(IHudItem& element, const wxString& name, Change change);

    IHudItem& element;
    Change change;
    HudRect saved;
    uint32_t savedHas = 0;
};
