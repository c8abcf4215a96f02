#pragma once

#include "hud/ElementOptions.h"

#include <cstdint>
#include <wx/string.h>

// One catalog entry: how elements of this name are created, drawn, written and inherited.
struct ElementSpec
{
    wxString name;
    wxString desc;
    uint32_t options = 0;
    uint32_t overwrites = 0;
    bool enable = false;
    ElementType type = HIT_NONE;
    wxString text;
    wxString icon;
    int multwidth = 1;
    int multheight = 1;
};
