#pragma once

#include "edit/RectCommand.h"

// Moves an element by an offset (the arrow keys): "move NAME".
class MoveCommand : public RectCommand
{
public:
    MoveCommand(IHudItem& element, int dx, int dy);

protected:
    void Apply() override;

private:
    int dx;
    int dy;
};
