/*
 * Makes the controls that edit settings, carries values between them and the settings object, and
 * runs the switches and choosers of the dialog. Each maker appends a show and a store function to
 * `bindings`; FillFromStore runs the show functions and Apply the store functions, so in between
 * the user's edits live in the controls and in `helpers`. The Update methods derive enabled states
 * and texts from what the controls hold, so the values must be filled in before them. All the
 * pages must be built before FillFromStore runs, as it uses the controls through their member
 * pointers.
 */
#include "prefs/FileChooser.h"
#include "prefs/Prefs.h"
#include "prefs/PrefsDialog.h"
#include "prefs/Settings.h"

#include <algorithm>
#include <cmath>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The controls bound to settings, filling them and "Ok", and the switches and choosers that
// act inside the dialog.

wxSpinCtrl* PrefsDialog::Spin(wxWindow* parent, int Prefs::*field)
{
    // The table row gives both the range and the window name, so a new range in the table reaches
    // this control without a change here.
    const zorvex::Setting& setting = zorvex::SettingOf(field);
    const auto& range = std::get<zorvex::IntSetting>(setting.type);
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, range.min, range.max, range.min, setting.key);
    // A stored number is fitted to the control's range before it is shown: with a range of 0 to
    // 100, a stored 250 shows as 100, and "Ok" then puts 100 in the field.
    bindings.push_back({[this, spin, field, range]
                        { spin->SetValue(std::clamp(prefs.*field, range.min, range.max)); },
                        [this, spin, field] { prefs.*field = spin->GetValue(); }});
    return spin;
}

wxCheckBox* PrefsDialog::Check(wxWindow* parent, bool Prefs::*field, const wxString& label, int id)
{
    auto* box = new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, zorvex::SettingOf(field).key);
    bindings.push_back({[this, box, field] { box->SetValue(prefs.*field); },
                        [this, box, field] { prefs.*field = box->GetValue(); }});
    return box;
}

wxTextCtrl* PrefsDialog::Text(wxWindow* parent, wxString Prefs::*field)
{
    auto* text = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, zorvex::SettingOf(field).key);
    // ChangeValue, unlike SetValue, sends no text event, so filling the field is not taken for
    // typing.
    bindings.push_back({[this, text, field] { text->ChangeValue(prefs.*field); },
                        [this, text, field] { prefs.*field = text->GetValue(); }});
    return text;
}

wxChoice* PrefsDialog::NumberChoice(wxWindow* parent, int Prefs::*field,
                                    const std::vector<wxString>& entries)
{
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                static_cast<int>(entries.size()), entries.data(), 0,
                                wxDefaultValidator, zorvex::SettingOf(field).key);
    bindings.push_back({[this, choice, field]
                        {
                            // The number is itself the index of the entry: with four entries 3
                            // selects the last one, while 4 or -1 clears the selection.
                            const int value = prefs.*field;
                            const bool listed =
                                value >= 0 && value < static_cast<int>(choice->GetCount());
                            choice->SetSelection(listed ? value : wxNOT_FOUND);
                        },
                        [this, choice, field] { prefs.*field = choice->GetSelection(); }});
    return choice;
}

wxChoice* PrefsDialog::RendererChoice(wxWindow* parent, RendererKind Prefs::*field)
{
    auto* choice = new wxChoice(parent, ID_RENDERER, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                0, wxDefaultValidator, zorvex::SettingOf(field).key);
    // Entries are appended in the order of kOfferedRenderers, because a selection index is later
    // used as an index into that array. The names are indexed by the number of the kind instead.
    for (RendererKind kind : kOfferedRenderers)
        choice->Append(zorvex::kRendererNames[static_cast<size_t>(kind)]);
    // A renderer the list does not offer shows no entry and stays as it is.
    bindings.push_back({[this, choice, field]
                        {
                            // Cleared first, so that a kind the loop does not match leaves no
                            // entry selected from an earlier fill.
                            choice->SetSelection(wxNOT_FOUND);
                            for (size_t i = 0; i < std::size(kOfferedRenderers); ++i)
                                if (kOfferedRenderers[i] == prefs.*field)
                                    choice->SetSelection(static_cast<int>(i));
                        },
                        [this, choice, field]
                        {
                            // wxNOT_FOUND is -1 and must not reach the array as an index.
                            if (choice->GetSelection() != wxNOT_FOUND)
                                prefs.*field = kOfferedRenderers[choice->GetSelection()];
                        }});
    return choice;
}

// `row` must lie in 0..kHelperRows - 1: it indexes `helpers` and is added to the button's id. The
// check box of the row is not made here, yet UpdateHelperRow needs it.
void PrefsDialog::HelperColour(wxWindow* parent, int row, ColourValue Prefs::*field)
{
    const wxString key = zorvex::SettingOf(field).key;
    HelperRow& helper = helpers[row];
    helper.colourButton = new wxButton(parent, ID_HELPER_COLOUR + row, "Change", wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, key);
    // The opacity field has no setting of its own, so its name is derived from the colour's key:
    // "helper_bg_color" gives "helper_bg_opacity".
    helper.opacity = new wxSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 0, 100, 0, key.BeforeLast('_') + "_opacity");
    bindings.push_back(
        {[this, row, field]
         {
             // The store takes any numbers from the file; the controls show them inside 0..1.
             const ColourValue colour = zorvex::ColourSetting::Clamp(prefs.*field);
             // The clamp above keeps the product within 0..255; a float outside the range of
             // unsigned char has no defined conversion to it.
             const auto byte = [](float unit) { return static_cast<unsigned char>(unit * 255); };
             helpers[row].colour = wxColour(byte(colour.r), byte(colour.g), byte(colour.b));
             ShowHelperColour(row);
             // Rounded: the stored fraction is a float, and 0.29 must show as 29, not 28.
             helpers[row].opacity->SetValue(static_cast<int>(std::lround(colour.a * 100.0)));
         },
         [this, row, field]
         {
             const HelperRow& shown = helpers[row];
             ColourValue& colour = prefs.*field;
             colour.r = shown.colour.Red() / 255.0f;
             colour.g = shown.colour.Green() / 255.0f;
             colour.b = shown.colour.Blue() / 255.0f;
             // The percentage goes back to a fraction, so 29 is stored as 0.29.
             const int opacity = shown.opacity->GetValue();
             colour.a = opacity > 100 ? 1.0f : opacity / 100.0f;
         }});
}

void PrefsDialog::FillFromStore()
{
    // All values go in before the updates below, which read the controls and not the settings.
    for (const Binding& binding : bindings)
        binding.show();
    UpdateRendererDescription();
    UpdateBackgroundControls();
    // UpdateDryRunControls is not used here, because it would also untick the box and so lose a
    // stored "overwrite" before the user sees it.
    overwrite->Enable(dryRun->GetValue());
    UpdateProxyControls();
    for (int row = 0; row < kHelperRows; ++row)
        UpdateHelperRow(row);
}

void PrefsDialog::UpdateRendererDescription()
{
    // The list position is first turned into a kind and then into that kind's number, since the
    // descriptions follow the numbering of RendererKind and not the shorter list.
    const int chosen = renderer->GetSelection();
    rendererDescription->SetLabel(
        chosen == wxNOT_FOUND
            ? wxString()
            : zorvex::kRendererDescriptions[static_cast<size_t>(kOfferedRenderers[chosen])]);
}

void PrefsDialog::UpdateBackgroundControls()
{
    // Disabling leaves the path in the field, so it is there again when the default is switched
    // off.
    const bool own = !backgroundDefault->GetValue();
    background->Enable(own);
    backgroundBrowse->Enable(own);
}

void PrefsDialog::UpdateDryRunControls()
{
    // A disabled box still takes part in "Ok", so it is unticked as well as disabled.
    if (!dryRun->GetValue())
        overwrite->SetValue(false);
    overwrite->Enable(dryRun->GetValue());
}

void PrefsDialog::UpdateProxyControls()
{
    proxyHost->Enable(proxy->GetValue());
    proxyPort->Enable(proxy->GetValue());
}

void PrefsDialog::UpdateHelperRow(int row)
{
    const bool on = helpers[row].check->GetValue();
    helpers[row].colourButton->Enable(on);
    helpers[row].opacity->Enable(on);
}

void PrefsDialog::ShowHelperColour(int row)
{
    helpers[row].colourButton->SetBackgroundColour(helpers[row].colour);
    helpers[row].colourButton->Refresh();
}

void PrefsDialog::ChooseBackground()
{
    wxFileDialog chooser(this, "Select background image", prefs.GetFileDialogPath(), wxString(),
                         "Image Files (*.png;*.jpg;*.jpeg;*.tga)|*.png;*.jpg;*.jpeg;*.tga|All "
                         "Files (*.*)|*.*",
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // An empty result leaves the field as it was, just as a cancelled chooser does.
    const wxString chosen = ChosenPath(chooser);
    if (!chosen.empty())
        background->ChangeValue(chosen);
}

void PrefsDialog::ChooseGameDir()
{
    // The store changes only through "Ok": the chooser's result goes to the field.
    const wxString stored = prefs.kelmar_data_dir;
    // CheckGameDir leaves its result in the setting itself, so the field is emptied for the call
    // and the result is picked up from there.
    prefs.kelmar_data_dir.clear();
    if (prefs.CheckGameDir())
        gameDir->ChangeValue(prefs.kelmar_data_dir);
    // Runs after success and failure alike; an early return above would leave the setting changed
    // without "Ok".
    prefs.kelmar_data_dir = stored;
}

void PrefsDialog::ChooseHelperColour(int row)
{
    wxColourData data;
    data.SetChooseFull(true);
    // Fills the 16 custom slots with greys from 0 to 240 in steps of 16.
    for (int i = 0; i < 16; ++i)
        data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i));
    data.SetColour(helpers[row].colour);
    wxColourDialog chooser(this, &data);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // Kept in the row, from where the store function of HelperColour takes it on "Ok".
    helpers[row].colour = chooser.GetColourData().GetColour();
    ShowHelperColour(row);
}

void PrefsDialog::Apply()
{
    // Every field must be stored before Save, which would otherwise write the old values.
    for (const Binding& binding : bindings)
        binding.store();
    prefs.Save(true);
    EndDialog(wxID_OK);
}
