#pragma once

#include "hud/HudRect.h"

#include <cstdint>
#include <wx/cmdproc.h>

class IHudItem;

// The part every move and resize shares: Do takes the element's own rectangle and has mask,
// and Undo puts both back exactly, so an element that inherited its rectangle inherits it
// again. The element is not owned; the undo history is cleared when the document's elements
// are replaced.
class RectCommand : public wxCommand
{
public:
    RectCommand(IHudItem& element, const wxString& name);

    bool Do() override;
    bool Undo() override;

    IHudItem& Element() const { return element; }

protected:
    // The change itself, after the rectangle was saved.
    virtual void Apply() = 0;

private:
    IHudItem& element;
    HudRect saved;
    uint32_t savedHas = 0;
};
