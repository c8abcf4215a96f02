#pragma once

#include <memory>
#include <wx/cmdproc.h>

class Hud;
class IHudItem;

// Puts a new element into the document at an index (paste, insert, a preset's new instance).
// While the element is not in the document (before Do, after Undo) the command owns it.
class InsertCommand : public wxCommand
{
public:
    InsertCommand(Hud& document, std::unique_ptr<IHudItem> element, size_t index,
                  const wxString& name);
    ~InsertCommand() override;

    bool Do() override;
    bool Undo() override;

    IHudItem& Element() const { return *element; }

private:
    Hud& hud;
    IHudItem* element;
    std::unique_ptr<IHudItem> owned;
    size_t index;
};
