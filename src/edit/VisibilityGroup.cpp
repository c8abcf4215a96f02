/*
 * Builds a "Visibility" group whose controls show one element's enabled state and duration, and
 * turns changes to them into edits. ShowValues carries values from the element to the controls;
 * OnEnable and OnDuration carry them back through the shared context, and do nothing while it is
 * quiet.
 */
#include "edit/VisibilityGroup.h"

#include "hud/ElementOptions.h"
#include "hud/HudItem.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

VisibilityGroup::VisibilityGroup(PropertyContext& shared, wxWindow* parent, wxSizer& sizer)
    : PropertyPage(shared)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, "Visibility");
    // The controls are children of the static box, not of `parent`, as wxWidgets advises for a
    // wxStaticBoxSizer.
    wxWindow* box = group->GetStaticBox();
    enableBox = Check(box, "enable", "Enable");
    enableBox->SetToolTip("Do you want this element to be included in the Hud");
    enableBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnable(); });
    group->Add(enableBox, 0, wxALL, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    durationBox = PropertyBox(box, "Duration", HIH_TIME, "time");
    // The range starts at 0, so a negative time cannot be entered; OnDuration derives it from 0.
    durationSpin = Spin(box, "duration", 0, 100000);
    OnTyped(durationSpin, [this](int field) { OnDuration(field); });
    row->Add(durationBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(durationSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(Label(box, "ms"), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(row, 0, wxALL, 3);
    sizer.Add(group, 0, wxEXPAND | wxALL, 5);
}

void VisibilityGroup::ShowValues(const HudItem& item)
{
    // Lives until the end of the function, so it spans both writes below.
    PropertyContext::Filling filling(context);
    enableBox->SetValue(item.HasOption(HIO_ENABLEALWAYS) || item.IsEnabled());
    // A negative time shows as 3000 without changing the element; 500 shows as 500.
    SetSpin(durationSpin, item.GetTime() < 0 ? 3000 : item.GetTime());
}

// An element with HIO_ENABLEALWAYS shows a ticked box that cannot be changed; the duration field
// follows its own tick box.
void VisibilityGroup::DecideEnabled(const HudItem& item, bool, const EnableRule& set)
{
    set(enableBox, !item.HasOption(HIO_ENABLEALWAYS));
    set(durationSpin, durationBox->GetValue());
}

void VisibilityGroup::OnEnable()
{
    if (context.Quiet())
        return;
    const bool enabled = enableBox->GetValue();
    // The state is captured by value, so the edit sets it rather than toggling it.
    context.Edit(enabled ? "enable" : "disable", 0,
                 [enabled](HudItem& element) { element.SetEnabled(enabled); });
}

void VisibilityGroup::OnDuration(int field)
{
    if (context.Quiet())
        return;
    // 0 ms means no time at all.
    const int value = durationSpin->GetValue();
    // 0 is stored as -1, which ShowValues displays as 3000; 250 stays 250.
    const int time = value == 0 ? -1 : value;
    context.Edit(
        "change duration of", field, [time](HudItem& element) { element.SetTime(time); }, false);
}
