#pragma once

#include <functional>
#include <memory>
#include <wx/cmdproc.h>

class HudItem;

// Any change of an element's properties as one undo step: Do applies the change the first
// time and takes the element's state before and after it; Undo and Redo put those states
// back whole (name, selection and place in the document stay). The element is not owned.
class ElementStateCommand : public wxCommand
{
public:
    using Change = std::function<void(HudItem&)>;

    ElementStateCommand(HudItem& element, const wxString& name, Change change);
    ~ElementStateCommand() override;

    bool Do() override;
    bool Undo() override;

    HudItem& Element() const { return element; }

private:
    HudItem& element;
    Change change;
    std::unique_ptr<HudItem> before;
    std::unique_ptr<HudItem> after;
};
