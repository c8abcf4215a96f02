#pragma once

#include "hud/HudItem.h"

// An element drawn several times side by side or stacked (a weapon list): its rectangle
// grows by the counts, with copies 4 virtual pixels apart.
class HudItemMult : public HudItem
{
public:
    explicit HudItemMult(const ElementSpec& spec);

    HudRect GetRect() const override;

    int GetMultWidth() const { return multwidth; }
    int GetMultHeight() const { return multheight; }

private:
    int multwidth = 1;
    int multheight = 1;
};
