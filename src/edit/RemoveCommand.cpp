/*
 * Do moves the element's ownership from the document into the command, and Undo hands it back.
 */
#include "edit/RemoveCommand.h"

#include "hud/Hud.h"

RemoveCommand::RemoveCommand(Hud& document, IHudItem& item, const wxString& name)
    : wxCommand(true, name), hud(document), element(item)
{
}

RemoveCommand::~RemoveCommand() = default;

bool RemoveCommand::Do()
{
    // Read before the removal, while the element still has an index.
    index = hud.IndexOf(&element);
    owned = hud.Remove(&element);
    return owned != nullptr;
}

bool RemoveCommand::Undo()
{
    if (!owned)
        return false;
    hud.Insert(std::move(owned), index);
    return true;
}
