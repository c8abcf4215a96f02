/*
 * Stores the target coordinates themselves, not the distance moved, and hands them to the element
 * when the step is applied.
 */
#include "edit/MoveToCommand.h"

#include "hud/IHudItem.h"

MoveToCommand::MoveToCommand(IHudItem& item, const HudPoint& position)
    : MoveToCommand(item, position.x, position.y)
{
}

MoveToCommand::MoveToCommand(IHudItem& item, int targetX, int targetY)
    : RectCommand(item, "move " + item.GetName()), x(targetX), y(targetY)
{
}

void MoveToCommand::Apply()
{
    Element().MoveTo(x, y);
}
