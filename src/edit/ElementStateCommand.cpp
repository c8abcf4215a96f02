/*
 * Undoes and redoes an edit by copying whole element states instead of reversing the change. The
 * first Do takes a snapshot on either side of the change, and Undo and later Do calls copy one of
 * them back. Submit folds an edit into the latest command when CanMerge allows it, so a run of
 * edits to one field is a single step.
 */
#include "edit/ElementStateCommand.h"

#include "hud/HudItem.h"

namespace
{
// A copy that belongs to no document: it tells no one and answers no inheritance question.
std::unique_ptr<HudItem> Snapshot(const HudItem& element)
{
    auto copy = std::make_unique<HudItem>(element);
    copy->SetHud(nullptr);
    return copy;
}
} // namespace

ElementStateCommand::ElementStateCommand(HudItem& item, const wxString& name, Change edit,
                                         int editedField)
    : wxCommand(true, name), element(item), field(editedField), change(std::move(edit))
{
}

ElementStateCommand::~ElementStateCommand() = default;

bool ElementStateCommand::Do()
{
    // A redo restores the stored result and does not call `change` again, which also keeps edits
    // merged since the first Do.
    if (after)
    {
        element.CopyFrom(*after);
        return true;
    }
    before = Snapshot(element);
    change(element);
    after = Snapshot(element);
    return true;
}

bool ElementStateCommand::Undo()
{
    // An undone step takes no more merges, even after it is redone.
    open = false;
    element.CopyFrom(*before);
    return true;
}

// Field 0 never merges, so edits submitted with it remain separate steps.
bool ElementStateCommand::CanMerge(const HudItem& other, int otherField) const
{
    return open && after && field != 0 && &other == &element && otherField == field;
}

void ElementStateCommand::Merge(const Change& edit)
{
    // `before` is left alone: opacity going from 50 to 60 and then 70 in one step undoes straight
    // to 50.
    edit(element);
    after = Snapshot(element);
}

void ElementStateCommand::Submit(wxCommandProcessor& history, HudItem& element,
                                 const wxString& name, int field, Change change)
{
    ElementStateCommand* last = Last(history);
    if (last && last->CanMerge(element, field))
    {
        last->Merge(change);
        return;
    }
    history.Submit(new ElementStateCommand(element, name, std::move(change), field));
}

void ElementStateCommand::EndMerging(wxCommandProcessor& history)
{
    if (ElementStateCommand* last = Last(history))
        last->open = false;
}

ElementStateCommand* ElementStateCommand::Last(wxCommandProcessor& history)
{
    const wxList& commands = history.GetCommands();
    if (!commands.GetLast())
        return nullptr;
    // A last command of another type makes the cast null, so the edit gets its own step.
    auto* last =
        dynamic_cast<ElementStateCommand*>(static_cast<wxCommand*>(commands.GetLast()->GetData()));
    // The last step must also be the current one: after an undo the next edit starts anew.
    return last && last == history.GetCurrentCommand() ? last : nullptr;
}
