#pragma once

#include "edit/PropertyPage.h"

#include <array>
#include <utility>

class wxBitmapButton;
class wxCheckBox;
class wxSpinCtrl;
class wxStaticBoxSizer;
class wxWindow;

// The Position page: whether the element states its own rectangle, the rectangle, and the
// buttons that align the selected elements on the screen.
class PositionPage : public PropertyPage
{
public:
    PositionPage(PropertyContext& context, wxWindow* book);

    wxWindow* Window() const { return page; }
    void ShowValues(const HudItem& item) override;
    void DecideEnabled(const HudItem& item, bool byType, const EnableRule& set) override;

private:
    // Two number fields with their labels in a row of `group`, named after the labels; each
    // ranges from `low` to 10000.
    std::pair<wxSpinCtrl*, wxSpinCtrl*> SpinPair(wxStaticBoxSizer& group, const wxString& first,
                                                 const wxString& second, int low);
    void OnPosition(int field);
    void OnSize(int field);
    // Moves every selected element (or the shown one) to the side or middle of the screen
    // that `button` names, as one undo step.
    void OnAlign(int button);

    wxWindow* page = nullptr;
    wxCheckBox* overwriteBox = nullptr;
    wxSpinCtrl* xSpin = nullptr;
    wxSpinCtrl* ySpin = nullptr;
    wxSpinCtrl* widthSpin = nullptr;
    wxSpinCtrl* heightSpin = nullptr;
    std::array<wxBitmapButton*, 6> alignButtons{};
};
