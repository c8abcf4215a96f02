/*
 * Shows two element flags as check boxes and, when enabling goes by type, offers each only to
 * certain kinds of element.
 */
#pragma once

#include "edit/PropertyPage.h"

class wxCheckBox;
class wxWindow;

// The Misc page: the flags of bars and icons.
class MiscPage : public PropertyPage
{
public:
    MiscPage(PropertyContext& context, wxWindow* book);

    wxWindow* Window() const { return page; }
    void ShowValues(const HudItem& item) override;
    void DecideEnabled(const HudItem& item, bool byType, const EnableRule& set) override;

private:
    wxWindow* page = nullptr;
    wxCheckBox* doublebarBox = nullptr;
    wxCheckBox* draw3dBox = nullptr;
};
