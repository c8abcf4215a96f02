#pragma once

#include "edit/PropertyPage.h"

class wxCheckBox;
class wxSizer;
class wxSpinCtrl;
class wxWindow;

// The Visibility group above the pages: whether the element is in the HUD at all, and for
// how long it shows.
class VisibilityGroup : public PropertyPage
{
public:
    // Adds the group to `sizer` of the dialog `parent`.
    VisibilityGroup(PropertyContext& context, wxWindow* parent, wxSizer& sizer);

    void ShowValues(const HudItem& item) override;
    void DecideEnabled(const HudItem& item, bool byType, const EnableRule& set) override;

private:
    void OnEnable();
    void OnDuration(int field);

    wxCheckBox* enableBox = nullptr;
    wxCheckBox* durationBox = nullptr;
    wxSpinCtrl* durationSpin = nullptr;
};
