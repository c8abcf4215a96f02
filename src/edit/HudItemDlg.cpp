#include "edit/HudItemDlg.h"

#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/PropertyOrigin.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <unordered_map>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace
{
// Sets the flag for the lifetime of the scope.
class FlagScope
{
public:
    explicit FlagScope(bool& target) : flag(target), before(target) { flag = true; }
    ~FlagScope() { flag = before; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
    bool before;
};

// Truncated: an alpha of 0.29 (as a float, a little less) shows 28 %.
int Percent(float alpha)
{
    return static_cast<int>(static_cast<double>(alpha) * 100);
}

wxString Decimals(float value)
{
    return wxString::FromCDouble(value, 2);
}

// Sets a spin field only when its value differs: rewriting it would move the caret of a
// field the user types in.
void SetSpin(wxSpinCtrl* spin, int value)
{
    if (spin->GetValue() != value)
        spin->SetValue(value);
}

void SetText(wxTextEntry* text, const wxString& value)
{
    if (text->GetValue() != value)
        text->ChangeValue(value);
}
} // namespace

wxColour HudItemDlg::ToColour(const ColourValue& colour)
{
    auto byte = [](float component)
    { return static_cast<unsigned char>(std::clamp(component, 0.0f, 1.0f) * 255); };
    return wxColour(byte(colour.r), byte(colour.g), byte(colour.b));
}

HudItemDlg::~HudItemDlg()
{
    for (NameFieldControls& field : nameFields)
        field.timer.Stop();
}

int HudItemDlg::SelectPage(int index)
{
    const int previous = notebook->GetSelection();
    if (index >= 0 && index < static_cast<int>(notebook->GetPageCount()))
        notebook->SetSelection(static_cast<size_t>(index));
    return previous;
}

void HudItemDlg::ObserveDocument(Hud& document)
{
    connections.push_back(document.selectionChanged.Connect(
        [this]
        {
            if (auto* current = dynamic_cast<HudItem*>(hud.Current()); current && current != item)
                ShowProperties(current);
        }));
    connections.push_back(document.itemChanged.Connect(
        [this](IHudItem& changed, uint32_t what, const HudRect&) { NotifyDialog(changed, what); }));
    connections.push_back(document.itemRemoved.Connect(
        [this](IHudItem& removed, size_t)
        {
            if (&removed == waitingItem)
                waitingItem = nullptr;
            if (&removed == item)
                ShowProperties(nullptr);
            else if (item)
                RefreshOrigins();
        }));
    connections.push_back(document.itemInserted.Connect(
        [this](IHudItem&, size_t)
        {
            if (item)
                RefreshOrigins();
        }));
    connections.push_back(document.itemMoved.Connect(
        [this](IHudItem&)
        {
            if (item)
                RefreshOrigins();
        }));
    connections.push_back(document.replaced.Connect(
        [this]
        {
            for (NameFieldControls& field : nameFields)
                field.timer.Stop();
            waitingItem = nullptr;
            item = nullptr;
            ShowProperties(dynamic_cast<HudItem*>(hud.Current()));
        }));
}

void HudItemDlg::ShowProperties(HudItem* shown)
{
    if (shown != item)
    {
        for (NameFieldControls& field : nameFields)
            field.timer.Stop();
        waitingItem = nullptr;
        if (wxCommandProcessor* history = services.history ? services.history() : nullptr)
            ElementStateCommand::EndMerging(*history);
    }
    item = shown;
    const wxString title = item ? "Properties: " + item->GetName() : wxString("Properties:");
    if (GetTitle() != title)
        SetTitle(title);
    RefreshAll();
}

void HudItemDlg::NotifyDialog(const IHudItem& changed, uint32_t what)
{
    if (!item)
        return;
    if (&changed != item)
    {
        // What an inheriter states decides where the shown element's values come from.
        if ((what & HC_HAS) && changed.HasOption(HIO_INHERITER))
            RefreshOrigins();
        return;
    }
    if (editing > 0)
        return;
    if (what & HC_PROPERTY)
        SetTitle("Properties: " + item->GetName());
    if (what & ~(HC_VISIBILITY | HC_PROPERTY | HC_HAS | HC_RECT))
    {
        RefreshAll();
        return;
    }
    if (what & (HC_VISIBILITY | HC_PROPERTY))
        RefreshVisibility();
    if (what & HC_HAS)
        RefreshFlags();
    if (what & HC_RECT)
        RefreshPosition();
}

void HudItemDlg::RefreshAll()
{
    {
        FlagScope guard(updating);
        SetText(descText, item ? item->GetDesc() : wxString());
    }
    if (item)
    {
        RefreshPosition();
        RefreshFont();
        RefreshColours();
        RefreshVisibility();
        RefreshModel();
        RefreshFlags();
    }
    else
        UpdateEnabledStates();
}

void HudItemDlg::RefreshPosition()
{
    if (!item)
        return;
    FlagScope guard(updating);
    SetSpin(xSpin, item->GetX());
    SetSpin(ySpin, item->GetY());
    SetSpin(widthSpin, item->GetWidth());
    SetSpin(heightSpin, item->GetHeight());
}

void HudItemDlg::RefreshFont()
{
    FlagScope guard(updating);
    SetText(fontCombo, item->GetFont());
    ClearRefusal(fontCombo);
    const bool xySize = item->GetFontsizeMode() == 1;
    const wxString sizeLabel = xySize ? "pixel:" : "pointsize:";
    if (sizeModeButton->GetLabel() != sizeLabel)
        sizeModeButton->SetLabel(sizeLabel);
    SetSpin(size1Spin, xySize ? item->GetFontsizeX() : item->GetPointsize());
    if (xySize)
        SetSpin(size2Spin, item->GetFontsizeY());
    if (size2Spin->IsShown() != xySize)
    {
        size2Spin->Show(xySize);
        size2Spin->GetParent()->Layout();
    }
    shadowBox->SetValue((item->GetTextstyle() & 1) != 0);
    monospaceBox->SetValue(item->GetMonospace() && (item->GetHas() & HIH_MONOSPACE));
    const wxChar align = wxToupper(item->GetTextalign());
    alignRadios[align == 'C' ? 1 : align == 'R' ? 2 : 0]->SetValue(true);
}

void HudItemDlg::RefreshColours()
{
    FlagScope guard(updating);
    const ColourValue* values[] = {&item->GetColor(), &item->GetBgcolor(), &item->GetFade()};
    for (size_t i = 0; i < colours.size(); ++i)
    {
        const wxColour colour = ToColour(*values[i]);
        if (colours[i].change->GetBackgroundColour() != colour)
            colours[i].change->SetBackgroundColour(colour);
        SetSpin(colours[i].opacity, Percent(values[i]->a));
    }
    const int kind = item->GetColor().kind;
    specialBox->SetValue(kind == ColourValue::Team || kind == ColourValue::Enemy);
    // An explicit colour shows Team, the choice that ticking "Special?" makes.
    if (kind == ColourValue::Enemy)
        enemyRadio->SetValue(true);
    else
        teamRadio->SetValue(true);
    fillBox->SetValue(item->GetFill() && (item->GetHas() & HIH_FILL));
}

void HudItemDlg::RefreshVisibility()
{
    if (!item)
        return;
    FlagScope guard(updating);
    enableBox->SetValue(item->HasOption(HIO_ENABLEALWAYS) || item->IsEnabled());
    SetSpin(durationSpin, item->GetTime() < 0 ? 3000 : item->GetTime());
}

void HudItemDlg::RefreshModel()
{
    FlagScope guard(updating);
    const wxString* names[] = {&item->GetImage(), &item->GetModel(), &item->GetSkin()};
    for (size_t i = 0; i < nameFields.size(); ++i)
    {
        SetText(nameFields[i].text, *names[i]);
        ClearRefusal(nameFields[i].text);
        // A name typed just now shows its status once the user pauses.
        if (!nameFields[i].timer.IsRunning() || waitingItem != item)
            ShowLookup(static_cast<NameField>(i), false);
    }
    SetSpin(pitchSpin, item->GetPitch());
    SetSpin(yawSpin, item->GetYaw());
    SetSpin(rollSpin, item->GetRoll());
    SetSpin(panSpin, item->GetPan());
    const float offsets[] = {item->GetOffsetX(), item->GetOffsetY(), item->GetOffsetZ()};
    for (size_t i = 0; i < offsetTexts.size(); ++i)
        SetText(offsetTexts[i], Decimals(offsets[i]));
    doublebarBox->SetValue(item->GetDoublebar() && (item->GetHas() & HIH_DOUBLEBAR));
    draw3dBox->SetValue(item->GetDraw3d() && (item->GetHas() & HIH_DRAW3D));
    imageModeRadio->SetValue(!item->GetModelMode());
    modelModeRadio->SetValue(item->GetModelMode());
}

void HudItemDlg::RefreshFlags()
{
    if (!item)
        return;
    {
        FlagScope guard(updating);
        for (const PropertyBox& property : propertyBoxes)
            property.box->SetValue((item->GetHas() & property.bit) != 0);
    }
    RefreshOrigins();
    UpdateEnabledStates();
}

void HudItemDlg::RefreshOrigins()
{
    if (!item)
        return;
    for (const PropertyBox& property : propertyBoxes)
    {
        const wxString origin = DescribePropertyOrigin(*item, property.bit);
        if (property.box->GetToolTipText() != origin)
            property.box->SetToolTip(origin);
    }
}

void HudItemDlg::SetNameStatus(NameField field, LoadState state)
{
    static const char* const tips[] = {"", "Waiting a few seconds before loading...",
                                       "Loading image...", "Image successfully loaded.",
                                       "Image not found!"};
    NameFieldControls& controls = nameFields[field];
    if (controls.state == state && controls.status->GetToolTipText() == tips[state])
        return;
    controls.state = state;
    controls.status->SetBitmap(statusImages[state]);
    controls.status->SetToolTip(tips[state]);
}

void HudItemDlg::UpdateEnabledStates()
{
    // The rules decide each control's state first; only the controls whose state differs
    // change, so showing another element of the same kind redraws nothing here.
    std::vector<std::pair<wxWindow*, bool>> states;
    auto set = [&states](wxWindow* window, bool enabled) { states.emplace_back(window, enabled); };
    ComputeEnabledStates(set);
    // A later rule overrides an earlier one for the same control.
    std::unordered_map<wxWindow*, bool> final;
    for (const auto& [window, enabled] : states)
        final[window] = enabled;
    std::vector<wxWindow*> changed;
    for (const auto& [window, enabled] : final)
        if (window->IsThisEnabled() != enabled)
            changed.push_back(window);
    if (changed.empty())
        return;
    wxWindowUpdateLocker freeze(this);
    for (wxWindow* window : changed)
        window->Enable(final[window]);
}

void HudItemDlg::ComputeEnabledStates(const std::function<void(wxWindow*, bool)>& set)
{
    const Prefs& prefs = Prefs::Get();
    if (prefs.debug_keepwindowenabled == 2)
        return;

    std::vector<wxWindow*> all{
        enableBox,    durationBox, durationSpin, overwriteBox, xSpin,          ySpin,
        widthSpin,    heightSpin,  typeBox,      fontCombo,    sizeBox,        sizeModeButton,
        size1Spin,    size2Spin,   styleBox,     shadowBox,    alignBox,       monospaceBox,
        specialBox,   teamRadio,   enemyRadio,   fillBox,      imageModeRadio, modelModeRadio,
        anglesBox,    pitchSpin,   yawSpin,      rollSpin,     panSpin,        offsetBox,
        doublebarBox, draw3dBox};
    all.insert(all.end(), alignButtons.begin(), alignButtons.end());
    all.insert(all.end(), alignRadios.begin(), alignRadios.end());
    all.insert(all.end(), offsetTexts.begin(), offsetTexts.end());
    for (const ColourControls& colour : colours)
        all.insert(all.end(), {colour.box, colour.change, colour.opacity});
    for (const NameFieldControls& field : nameFields)
        all.insert(all.end(), {field.box, field.text});
    // Without an element there is nothing to edit.
    for (wxWindow* window : all)
        set(window, item != nullptr);
    if (!item)
        return;

    set(enableBox, !item->HasOption(HIO_ENABLEALWAYS));
    set(durationSpin, durationBox->GetValue());
    const bool overwrite = overwriteBox->GetValue();
    for (wxWindow* window : {static_cast<wxWindow*>(xSpin), static_cast<wxWindow*>(ySpin),
                             static_cast<wxWindow*>(widthSpin), static_cast<wxWindow*>(heightSpin)})
        set(window, overwrite);
    for (wxBitmapButton* button : alignButtons)
        set(button, overwrite);
    set(fontCombo, typeBox->GetValue());
    for (wxWindow* window : {static_cast<wxWindow*>(sizeModeButton),
                             static_cast<wxWindow*>(size1Spin), static_cast<wxWindow*>(size2Spin)})
        set(window, sizeBox->GetValue());
    set(shadowBox, styleBox->GetValue());
    for (wxRadioButton* radio : alignRadios)
        set(radio, alignBox->GetValue());

    const bool foreground = colours[0].box->GetValue();
    for (const ColourControls& colour : colours)
    {
        set(colour.change, colour.box->GetValue());
        set(colour.opacity, colour.box->GetValue());
    }
    set(specialBox, foreground);
    set(teamRadio, foreground && specialBox->GetValue());
    set(enemyRadio, foreground && specialBox->GetValue());

    const bool model = item->GetModelMode();
    set(nameFields[NAME_MODEL].text, model && nameFields[NAME_MODEL].box->GetValue());
    set(nameFields[NAME_SKIN].text, model && nameFields[NAME_SKIN].box->GetValue());
    for (wxTextCtrl* text : offsetTexts)
        set(text, model && offsetBox->GetValue());
    for (wxSpinCtrl* spin : {pitchSpin, yawSpin, rollSpin, panSpin})
        set(spin, model && anglesBox->GetValue());
    for (wxCheckBox* box :
         {nameFields[NAME_MODEL].box, nameFields[NAME_SKIN].box, anglesBox, offsetBox})
        set(box, model);
    set(nameFields[NAME_IMAGE].text, !model && nameFields[NAME_IMAGE].box->GetValue());
    set(nameFields[NAME_IMAGE].box, !model);

    if (prefs.debug_keepwindowenabled == 1)
        return;
    const std::vector<wxWindow*> fontGroup{
        typeBox,   fontCombo,    sizeBox,  sizeModeButton, size1Spin,      size2Spin,     styleBox,
        shadowBox, monospaceBox, alignBox, alignRadios[0], alignRadios[1], alignRadios[2]};
    const std::vector<wxWindow*> imageGroup{nameFields[NAME_IMAGE].box,
                                            nameFields[NAME_IMAGE].text};
    const std::vector<wxWindow*> backgroundGroup{colours[1].box, colours[1].change,
                                                 colours[1].opacity, fillBox};
    auto disable = [&set](const std::vector<wxWindow*>& windows)
    {
        for (wxWindow* window : windows)
            set(window, false);
    };
    switch (item->GetType())
    {
    case HIT_TEXT:
    case HIT_WEAPONLIST:
        disable(imageGroup);
        disable({doublebarBox, draw3dBox});
        break;
    case HIT_ICON:
        disable(fontGroup);
        disable(imageGroup);
        disable({doublebarBox});
        break;
    case HIT_USERICON:
        disable(fontGroup);
        disable({doublebarBox, draw3dBox});
        break;
    case HIT_BAR:
        disable(imageGroup);
        disable(backgroundGroup);
        disable(fontGroup);
        break;
    default:
        break;
    }
}
