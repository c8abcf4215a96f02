/*
 * Passes one element between the command and the document on each do and undo.
 */
#include "edit/InsertCommand.h"

#include "hud/Hud.h"

// The raw pointer is taken before the move empties item, so element must stay declared before
// owned.
InsertCommand::InsertCommand(Hud& document, std::unique_ptr<IHudItem> item, size_t at,
                             const wxString& name)
    : wxCommand(true, name), hud(document), element(item.get()), owned(std::move(item)), index(at)
{
}

InsertCommand::~InsertCommand() = default;

bool InsertCommand::Do()
{
    if (!owned)
        return false;
    hud.Insert(std::move(owned), index);
    return true;
}

bool InsertCommand::Undo()
{
    owned = hud.Remove(element);
    return owned != nullptr;
}
