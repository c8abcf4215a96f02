/*
 * Shifts an element by a fixed offset from wherever it stands when applied.
 */
#include "edit/MoveCommand.h"

#include "hud/IHudItem.h"

MoveCommand::MoveCommand(IHudItem& item, int offsetX, int offsetY)
    : RectCommand(item, "move " + item.GetName()), dx(offsetX), dy(offsetY)
{
}

void MoveCommand::Apply()
{
    Element().MoveBy(dx, dy);
}
