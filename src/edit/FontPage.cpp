/*
 * Builds the page for an element's font, size, shadow, alignment and monospacing, and turns what
 * the user enters there into edits of the element. ShowValues copies the element's values into the
 * controls under a Filling guard. In the other direction a handler reads its controls and gives
 * context.Edit a function that changes whichever element it is called with. The value handlers
 * first ask context.Quiet() and do nothing when it says so. DecideEnabled ties each control to the
 * check box of its property, so those boxes must show the element's state before it runs.
 */
#include "edit/FontPage.h"

#include "hud/ElementOptions.h"
#include "hud/HudItem.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>

namespace
{
struct TextAlign
{
    wxChar letter;
    const char* name;
    const char* icon;
};

// The order is that of the radio buttons: OnTextAlign takes the letter at the index of the chosen
// button, while ShowValues has the indexes 0, 1 and 2 for L, C and R written into it. A change of
// order here must be made there too.
const TextAlign kTextAligns[] = {
    {'L', "textalign_left", "text_align_left.png"},
    {'C', "textalign_center", "text_align_center.png"},
    {'R', "textalign_right", "text_align_right.png"},
};
} // namespace

// The panel is created as a child of the notebook but not added to it as a page; the dialog does
// that with Window().
FontPage::FontPage(PropertyContext& shared, wxWindow* book)
    : PropertyPage(shared), page(new wxPanel(book))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxString());
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 5, 8);
    grid->AddGrowableCol(1);

    typeBox = PropertyBox(box, "Type", HIH_FONT, "font");
    const wxString fonts[] = {"vrel", "id", "idblock", "threewave"};
    // The list only offers names, since the combo box is not read-only and takes typed text too.
    // Without wxTE_PROCESS_ENTER the Enter key would not arrive as wxEVT_TEXT_ENTER.
    fontCombo = Editable(new wxComboBox(
        box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 4, fonts,
        wxCB_DROPDOWN | wxCB_SORT | wxTE_PROCESS_ENTER, wxDefaultValidator, "font_name"));
    // Room for the longest of the game's font names; the field grows with the dialog.
    fontCombo->SetInitialSize(
        fontCombo->GetSizeFromTextSize(fontCombo->GetTextExtent("threewave000").x));
    fontCombo->SetSelection(wxNOT_FOUND);
    // Picking a name, pressing Enter and each keystroke all lead to OnFont. The control's id goes
    // along as the field of the edit.
    for (const auto& type : {wxEVT_COMBOBOX, wxEVT_TEXT_ENTER, wxEVT_TEXT})
        fontCombo->Bind(type, [this](wxCommandEvent& event) { OnFont(event.GetId()); });
    grid->Add(typeBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(fontCombo, 1, wxEXPAND);

    sizeBox = PropertyBox(box, "Size", HIH_FONTSIZE, "fontsize");
    sizeModeButton = Editable(new wxButton(box, wxID_ANY, "pointsize:", wxDefaultPosition,
                                           wxDefaultSize, 0, wxDefaultValidator, "fontsize_mode"));
    sizeModeButton->SetToolTip("Toggle between pointsize and xy-size");
    sizeModeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFontSizeMode(); });
    size1Spin = Spin(box, "fontsize_1", 0, 100);
    size2Spin = Spin(box, "fontsize_2", 0, 100);
    for (wxSpinCtrl* spin : {size1Spin, size2Spin})
        OnTyped(spin, [this](int field) { OnFontSize(field); });
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(sizeModeButton, 0, wxRIGHT, 5);
    sizeRow->Add(size1Spin, 0, wxRIGHT, 5);
    sizeRow->Add(size2Spin);
    grid->Add(sizeBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(sizeRow);

    styleBox = PropertyBox(box, "Style", HIH_TEXTSTYLE, "textstyle");
    shadowBox = Check(box, "shadow", "shadow");
    shadowBox->SetToolTip("Dropshadowed text");
    shadowBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnShadow(); });
    grid->Add(styleBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(shadowBox);

    alignBox = PropertyBox(box, "Align", HIH_TEXTALIGN, "textalign");
    auto* alignRow = new wxBoxSizer(wxHORIZONTAL);
    alignRow->AddSpacer(5);
    for (size_t i = 0; i < alignRadios.size(); ++i)
    {
        // Only the first button carries wxRB_GROUP; the following ones join its group, so choosing
        // one clears the others.
        alignRadios[i] = Editable(new wxRadioButton(box, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0,
                                                    wxDefaultValidator, kTextAligns[i].name));
        alignRadios[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnTextAlign(); });
        alignRow->Add(alignRadios[i], 0, wxALIGN_CENTER_VERTICAL);
        alignRow->Add(new wxStaticBitmap(box, wxID_ANY, Icon(kTextAligns[i].icon)), 0,
                      wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    }
    grid->Add(alignBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(alignRow);

    monospaceBox = FlagBox(box, "Monospace", FLAG_MONOSPACE);
    monospaceBox->SetToolTip("Monospacing forces every character\nto take up the same amount of "
                             "space");
    grid->Add(monospaceBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);

    group->Add(grid, 1, wxEXPAND | wxALL, 5);
    sizer->Add(group, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
}

void FontPage::ShowValues(const HudItem& item)
{
    // Setting a control can raise the same event as typing in it. The guard lives until the end of
    // the method, so it covers every control filled below.
    PropertyContext::Filling filling(context);
    SetText(fontCombo, item.GetFont());
    context.ClearRefusal(fontCombo);
    const bool xySize = item.GetFontsizeMode() == 1;
    const wxString sizeLabel = xySize ? "pixel:" : "pointsize:";
    if (sizeModeButton->GetLabel() != sizeLabel)
        sizeModeButton->SetLabel(sizeLabel);
    // The first field serves both modes. With mode 1 and a size of 12 by 16 the fields show 12 and
    // 16; in another mode the first shows the point size and the second, hidden, keeps its old
    // number.
    SetSpin(size1Spin, xySize ? item.GetFontsizeX() : item.GetPointsize());
    if (xySize)
        SetSpin(size2Spin, item.GetFontsizeY());
    if (size2Spin->IsShown() != xySize)
    {
        size2Spin->Show(xySize);
        // Showing or hiding a window does not move its neighbours; the sizers have to be run
        // again.
        size2Spin->GetParent()->Layout();
    }
    shadowBox->SetValue((item.GetTextstyle() & 1) != 0);
    ShowFlag(item, FLAG_MONOSPACE);
    const wxChar align = wxToupper(item.GetTextalign());
    // The letter is compared in upper case, so 'c' selects index 1 as 'C' does. A letter other
    // than C or R selects the left button.
    alignRadios[align == 'C' ? 1 : align == 'R' ? 2 : 0]->SetValue(true);
}

void FontPage::DecideEnabled(const HudItem& item, bool byType, const EnableRule& set)
{
    set(fontCombo, typeBox->GetValue());
    for (wxWindow* window : {static_cast<wxWindow*>(sizeModeButton),
                             static_cast<wxWindow*>(size1Spin), static_cast<wxWindow*>(size2Spin)})
        set(window, sizeBox->GetValue());
    set(shadowBox, styleBox->GetValue());
    for (wxRadioButton* radio : alignRadios)
        set(radio, alignBox->GetValue());
    // Icons and bars show no text.
    const int type = item.GetType();
    // This comes last because a later call of `set` overrides an earlier one: for these types the
    // controls end up disabled even when their property box is checked.
    if (byType && (type == HIT_ICON || type == HIT_USERICON || type == HIT_BAR))
        for (wxWindow* window : Editable())
            set(window, false);
}

void FontPage::OnFont(int field)
{
    if (context.Quiet())
        return;
    const wxString font = fontCombo->GetValue();
    // A refused name ends here, so the element keeps the font it had.
    if (!context.AcceptValue(fontCombo, "font", font, false))
        return;
    context.Edit(
        "change font of", field, [font](HudItem& element) { element.SetFont(font); }, false);
}

void FontPage::OnFontSize(int field)
{
    if (context.Quiet())
        return;
    const int first = size1Spin->GetValue();
    const int second = size2Spin->GetValue();
    // The mode is read from the element before the edit and captured, as are both numbers, so the
    // function does not depend on the controls. In x/y mode a change of either field writes both
    // sizes.
    const bool xySize = context.Item()->GetFontsizeMode() == 1;
    context.Edit(
        "change font size of", field,
        [first, second, xySize](HudItem& element)
        {
            if (xySize)
            {
                element.SetFontsizeX(first);
                element.SetFontsizeY(second);
            }
            else
                element.SetPointsize(first);
        },
        false);
}

void FontPage::OnFontSizeMode()
{
    if (!context.Item())
        return;
    // The button toggles the mode the fields show: the element's own.
    const bool toXy = context.Item()->GetFontsizeMode() != 1;
    // Field 0 never merges, so each toggle is an undo step of its own.
    context.Edit(toXy ? "use x/y font size on" : "use point size on", 0,
                 [toXy](HudItem& element)
                 {
                     element.SetFontsizeMode(toXy ? 1 : 0);
                     if (toXy)
                     {
                         // -1 counts as a size not yet set and becomes 12; other values stay.
                         // Switching to x/y with a width of -1 and a height of 20 gives 12 by 20.
                         if (element.GetFontsizeX() == -1)
                             element.SetFontsizeX(12);
                         if (element.GetFontsizeY() == -1)
                             element.SetFontsizeY(12);
                     }
                     else if (element.GetPointsize() == -1)
                         element.SetPointsize(12);
                 });
}

void FontPage::OnShadow()
{
    if (context.Quiet())
        return;
    const bool shadow = shadowBox->GetValue();
    // Only the lowest bit is the shadow; the others are kept. A style of 6 becomes 7 when the
    // shadow is switched on, and 7 becomes 6 when it is switched off.
    context.Edit("change text style of", 0,
                 [shadow](HudItem& element)
                 { element.SetTextstyle((element.GetTextstyle() & ~1) | (shadow ? 1 : 0)); });
}

void FontPage::OnTextAlign()
{
    if (context.Quiet())
        return;
    wxChar align = 'L';
    for (size_t i = 0; i < alignRadios.size(); ++i)
        if (alignRadios[i]->GetValue())
            align = kTextAligns[i].letter;
    context.Edit("change alignment of", 0,
                 [align](HudItem& element) { element.SetTextalign(align); });
}
