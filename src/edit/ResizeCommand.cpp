/*
 * Supplies a resize by fixed offsets as the change a RectCommand step applies.
 */
#include "edit/ResizeCommand.h"

#include "hud/IHudItem.h"

ResizeCommand::ResizeCommand(IHudItem& item, int widthChange, int heightChange)
    : RectCommand(item, "resize " + item.GetName()), dw(widthChange), dh(heightChange)
{
}

void ResizeCommand::Apply()
{
    Element().ResizeBy(dw, dh);
}
