#pragma once

#include <wx/cmdproc.h>

class Hud;
class IHudItem;

// Puts an element at another place in the document's order (the element list's up and down
// buttons, a row dropped on another); Undo puts it back where it was. The element is not
// owned.
class ReorderCommand : public wxCommand
{
public:
    // The element ends at `index` of the order (at the end when it is past the end).
    ReorderCommand(Hud& document, IHudItem& element, size_t index, const wxString& name);

    bool Do() override;
    bool Undo() override;

private:
    // Moves the element so that it stands at `target`; false when it is not in the document.
    bool PlaceAt(size_t target);

    Hud& hud;
    IHudItem& element;
    size_t index;
    size_t from = 0;
};
