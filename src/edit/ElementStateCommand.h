#pragma once

#include <functional>
#include <memory>
#include <wx/cmdproc.h>

class HudItem;

// Any change of an element's properties as one undo step: Do applies the change the first
// time and takes the element's state before and after it; Undo and Redo put those states
// back whole (name, selection and place in the document stay). The element is not owned.
//
// A step made for a field (typing in the properties dialog changes the element at every
// keystroke) takes the next change of the same field of the same element as long as nothing
// else came between (see Submit), so undo takes back the whole field edit at once.
class ElementStateCommand : public wxCommand
{
public:
    using Change = std::function<void(HudItem&)>;

    // `field` names what is edited, for merging: steps with the same nonzero field of the same
    // element merge; 0 never merges.
    ElementStateCommand(HudItem& element, const wxString& name, Change change, int field = 0);
    ~ElementStateCommand() override;

    bool Do() override;
    bool Undo() override;

    HudItem& Element() const { return element; }
    // True while this step may take a further change of `field` of `element`: it was never
    // undone since it was done and no one ended its merging.
    bool CanMerge(const HudItem& other, int otherField) const;
    // Applies `change` as part of this step: the state after it becomes the one Redo restores.
    void Merge(const Change& change);

    // Submits `change` to `history` as a new step, or merges it into the last step when that
    // step is one for the same element and field, nothing was undone since and nothing was
    // submitted after it.
    static void Submit(wxCommandProcessor& history, HudItem& element, const wxString& name,
                       int field, Change change);
    // The last step takes no further changes (a save, another element shown).
    static void EndMerging(wxCommandProcessor& history);

private:
    static ElementStateCommand* Last(wxCommandProcessor& history);

    HudItem& element;
    int field;
    Change change;
    bool open = true;
    std::unique_ptr<HudItem> before;
    std::unique_ptr<HudItem> after;
};
