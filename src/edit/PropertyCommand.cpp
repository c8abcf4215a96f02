/*
 * Makes an edit undoable by keeping whole copies of the element from before and after it. The
 * change function runs on the first Do; a redo copies the later state back instead. Further edits
 * of the same field are folded into the last step until an undo or EndMerging closes it.
 */
#include "edit/PropertyCommand.h"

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

PropertyCommand::PropertyCommand(HudItem& item, const wxString& name, int editedField, Change edit)
    : wxCommand(true, name), element(item), field(editedField), change(std::move(edit))
{
}

PropertyCommand::~PropertyCommand() = default;

bool PropertyCommand::Do()
{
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

bool PropertyCommand::Undo()
{
    // Nothing here reopens the step, so even after a redo the next edit makes a step of its own.
    open = false;
    element.CopyFrom(*before);
    return true;
}

bool PropertyCommand::CanMerge(const HudItem& other, int otherField) const
{
    return open && after && field != 0 && &other == &element && otherField == field;
}

void PropertyCommand::Merge(const Change& edit)
{
    edit(element);
    // Only the later copy is renewed. The earlier one still holds the state before the first edit,
    // so typing 1, 12, 120 is taken back by one undo.
    after = Snapshot(element);
}

void PropertyCommand::Submit(wxCommandProcessor& history, HudItem& element, const wxString& name,
                             int field, Change change)
{
    PropertyCommand* last = Last(history);
    if (last && last->CanMerge(element, field))
    {
        last->Merge(change);
        return;
    }
    history.Submit(new PropertyCommand(element, name, field, std::move(change)));
}

void PropertyCommand::EndMerging(wxCommandProcessor& history)
{
    if (PropertyCommand* last = Last(history))
        last->open = false;
}

PropertyCommand* PropertyCommand::Last(wxCommandProcessor& history)
{
    const wxList& commands = history.GetCommands();
    if (!commands.GetLast())
        return nullptr;
    auto* last =
        dynamic_cast<PropertyCommand*>(static_cast<wxCommand*>(commands.GetLast()->GetData()));
    // The last step must also be the current one: after an undo the next edit starts anew.
    return last && last == history.GetCurrentCommand() ? last : nullptr;
}
