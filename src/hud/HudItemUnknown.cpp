/*
 * Passes the base constructor a name and otherwise empty values.
 */
#include "hud/HudItemUnknown.h"

HudItemUnknown::HudItemUnknown(const wxString& itemName)
    : HudItem(itemName, wxString(), 0, HIT_NONE, wxString(), wxString())
{
}
