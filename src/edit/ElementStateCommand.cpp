#include "edit/ElementStateCommand.h"

#include "hud/HudItem.h"

ElementStateCommand::ElementStateCommand(HudItem& item, const wxString& name, Change edit)
    : wxCommand(true, name), element(item), change(std::move(edit))
{
}

ElementStateCommand::~ElementStateCommand() = default;

bool ElementStateCommand::Do()
{
    if (after)
    {
        element.CopyFrom(*after);
        return true;
    }
    // The copies belong to no document: they tell no one and answer no inheritance question.
    before = std::make_unique<HudItem>(element);
    before->SetHud(nullptr);
    change(element);
    after = std::make_unique<HudItem>(element);
    after->SetHud(nullptr);
    return true;
}

bool ElementStateCommand::Undo()
{
    element.CopyFrom(*before);
    return true;
}
