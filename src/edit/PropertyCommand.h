#pragma once

#include <functional>
#include <memory>
#include <wx/cmdproc.h>

class HudItem;

// A change of one property of an element made in the properties dialog, as one undo step.
// Like ElementStateCommand it keeps the element's whole state before and after the change.
// Typing in a field changes the element at every keystroke; those changes join the step of
// the previous keystroke as long as nothing else came between (see Submit), so undo takes
// back the whole field edit at once.
class PropertyCommand : public wxCommand
{
public:
    using Change = std::function<void(HudItem&)>;

    // `field` names what is edited, for merging: edits with the same nonzero field of the same
    // element merge; 0 never merges.
    PropertyCommand(HudItem& element, const wxString& name, int field, Change change);
    ~PropertyCommand() override;

    bool Do() override;
    bool Undo() override;

    HudItem& Element() const { return element; }
    // True while this step may take a further edit of `field` of `element`: it was never
    // undone since it was done.
    bool CanMerge(const HudItem& other, int otherField) const;
    // Applies `change` as part of this step: the state after it becomes the one Redo restores.
    void Merge(const Change& change);

    // Submits `change` to `history` as a new step, or merges it into the last step when that
    // step is a PropertyCommand for the same element and field, nothing was undone since and
    // nothing was submitted after it.
    static void Submit(wxCommandProcessor& history, HudItem& element, const wxString& name,
                       int field, Change change);
    // The last step takes no further edits (the dialog shows another element).
    static void EndMerging(wxCommandProcessor& history);

private:
    static PropertyCommand* Last(wxCommandProcessor& history);

    HudItem& element;
    int field;
    Change change;
    bool open = true;
    std::unique_ptr<HudItem> before;
    std::unique_ptr<HudItem> after;
};
