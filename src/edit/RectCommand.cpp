#include "edit/RectCommand.h"

#include "hud/IHudItem.h"

RectCommand::RectCommand(IHudItem& item, const wxString& name)
    : wxCommand(true, name), element(item)
{
}

bool RectCommand::Do()
{
    // Taken again at each redo: the rectangle may have been changed outside the history.
    saved = element.GetRawRect();
    savedHas = element.GetHas();
    Apply();
    return true;
}

bool RectCommand::Undo()
{
    element.RestoreRect(saved, savedHas);
    return true;
}
