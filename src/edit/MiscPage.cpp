#include "edit/MiscPage.h"

#include "hud/ElementOptions.h"
#include "hud/HudItem.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

MiscPage::MiscPage(PropertyContext& shared, wxWindow* book)
    : PropertyPage(shared), page(new wxPanel(book))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxString());
    wxWindow* box = group->GetStaticBox();
    doublebarBox = FlagBox(box, "Double line bar", FLAG_DOUBLEBAR);
    draw3dBox = FlagBox(box, "Draw 3D model instead of flat image (if available)", FLAG_DRAW3D);
    group->Add(doublebarBox, 0, wxALL, 5);
    group->Add(draw3dBox, 0, wxALL, 5);
    sizer->Add(group, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
}

void MiscPage::ShowValues(const HudItem& item)
{
    PropertyContext::Filling filling(context);
    ShowFlag(item, FLAG_DOUBLEBAR);
    ShowFlag(item, FLAG_DRAW3D);
}

void MiscPage::DecideEnabled(const HudItem& item, bool byType, const EnableRule& set)
{
    if (!byType)
        return;
    // Of the elements with a type, bars alone draw a double line, and icons and bars alone a
    // 3D model instead of the flat image; an element without one may pass either on.
    const int type = item.GetType();
    set(doublebarBox, type == HIT_NONE || type == HIT_BAR);
    set(draw3dBox, type == HIT_NONE || type == HIT_ICON || type == HIT_BAR);
}
