#pragma once

#include "hud/ElementSpec.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"

#include <memory>

// Small documents for tests: catalog-like entries and elements appended to a document.
inline ElementSpec MakeSpec(const wxString& name, uint32_t options = 0, ElementType type = HIT_TEXT)
{
    ElementSpec spec;
    spec.name = name;
    spec.desc = name + " description";
    spec.options = options;
    spec.type = type;
    spec.enable = true;
    return spec;
}

// Appends a new enabled element with the given options and has mask; the document owns it.
inline HudItem* AddItem(Hud& hud, const wxString& name, uint32_t options = 0, uint32_t has = 0,
                        ElementType type = HIT_TEXT)
{
    auto item = std::make_unique<HudItem>(MakeSpec(name, options, type));
    item->SetHas(has);
    return static_cast<HudItem*>(&hud.Append(std::move(item)));
}
