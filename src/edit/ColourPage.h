#pragma once

#include "edit/PropertyPage.h"

#include <array>
#include <wx/colour.h>

class wxButton;
class wxCheckBox;
class wxGridBagSizer;
class wxRadioButton;
class wxSpinCtrl;
class wxWindow;
struct ColourValue;

// The Color page: the foreground, background and fade colours with their opacities, the
// team and enemy colours, and whether the background fills the element's area.
class ColourPage : public PropertyPage
{
public:
    ColourPage(PropertyContext& context, wxWindow* book);

    wxWindow* Window() const { return page; }
    void ShowValues(const HudItem& item) override;
    void DecideEnabled(const HudItem& item, bool byType, const EnableRule& set) override;

    // A colour as the toolkit's 8-bit colour (each component x 255, truncated).
    static wxColour ToColour(const ColourValue& colour);

private:
    // The three colours, in the order of the page.
    enum Which
    {
        FOREGROUND,
        BACKGROUND,
        FADE,
    };
    struct ColourControls
    {
        wxCheckBox* box = nullptr;
        wxButton* change = nullptr;
        wxSpinCtrl* opacity = nullptr;
    };

    void BuildRow(wxGridBagSizer& grid, int row, const wxString& label, Which which);
    void OnChangeColour(Which which);
    void OnOpacity(Which which);
    void OnSpecial();

    wxWindow* page = nullptr;
    std::array<ColourControls, 3> colours;
    wxCheckBox* specialBox = nullptr;
    wxRadioButton* teamRadio = nullptr;
    wxRadioButton* enemyRadio = nullptr;
    wxCheckBox* fillBox = nullptr;
};
