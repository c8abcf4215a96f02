#pragma once

#include "hud/HudItem.h"

// An element the catalog does not know: kept so that reading and writing loses nothing.
// Empty desc, text and icon, no options, empty has mask, type none, disabled.
class HudItemUnknown : public HudItem
{
public:
    explicit HudItemUnknown(const wxString& name);
};
