#pragma once

#include "edit/RectCommand.h"

// Changes an element's size by an offset (Alt + arrow keys): "resize NAME". The element
// keeps sizes at 0 or more; undo restores the size from before exactly.
class ResizeCommand : public RectCommand
{
public:
    ResizeCommand(IHudItem& element, int dw, int dh);

protected:
    void Apply() override;

private:
    int dw;
    int dh;
};
