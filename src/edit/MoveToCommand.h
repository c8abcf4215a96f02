#pragma once

#include "edit/RectCommand.h"

// Moves an element to a position (the end of a drag, the alignment buttons): "move NAME".
class MoveToCommand : public RectCommand
{
public:
    MoveToCommand(IHudItem& element, const HudPoint& position);
    MoveToCommand(IHudItem& element, int x, int y);

protected:
    void Apply() override;

private:
    int x;
    int y;
};
