#pragma once

#include <memory>
#include <wx/cmdproc.h>

class Hud;
class IHudItem;

// Takes an element out of the document (delete); Undo puts it back at its place with every
// property. While it is out, the command owns it.
class RemoveCommand : public wxCommand
{
public:
    RemoveCommand(Hud& document, IHudItem& element, const wxString& name);
    ~RemoveCommand() override;

    bool Do() override;
    bool Undo() override;

private:
    Hud& hud;
    IHudItem& element;
    std::unique_ptr<IHudItem> owned;
    size_t index = 0;
};
