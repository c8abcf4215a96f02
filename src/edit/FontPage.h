#pragma once

#include "edit/PropertyPage.h"

#include <array>

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxSpinCtrl;
class wxWindow;

// The Font page: the font, its size (a point size or a width and height), the shadow, the
// alignment of the text and monospacing.
class FontPage : public PropertyPage
{
public:
    FontPage(PropertyContext& context, wxWindow* book);

    wxWindow* Window() const { return page; }
    void ShowValues(const HudItem& item) override;
    void DecideEnabled(const HudItem& item, bool byType, const EnableRule& set) override;

private:
    void OnFont(int field);
    void OnFontSize(int field);
    void OnFontSizeMode();
    void OnShadow();
    void OnTextAlign();

    wxWindow* page = nullptr;
    wxCheckBox* typeBox = nullptr;
    wxComboBox* fontCombo = nullptr;
    wxCheckBox* sizeBox = nullptr;
    wxButton* sizeModeButton = nullptr;
    wxSpinCtrl* size1Spin = nullptr;
    wxSpinCtrl* size2Spin = nullptr;
    wxCheckBox* styleBox = nullptr;
    wxCheckBox* shadowBox = nullptr;
    wxCheckBox* alignBox = nullptr;
    std::array<wxRadioButton*, 3> alignRadios{};
    wxCheckBox* monospaceBox = nullptr;
};
