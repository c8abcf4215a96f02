/*
 * Shows and edits the three colours of an element through one table, kColours, which gives each
 * colour its names, accessors and property bit. BuildRow creates the same controls for each entry,
 * ShowValues fills them from the element, and DecideEnabled derives which are usable from the tick
 * boxes. The handlers go the other way: they read the controls or a colour dialog and pass a small
 * change function to the context's Edit. Such a function reads the colour of the element it is
 * given and replaces only the parts being edited.
 */
#include "edit/ColourPage.h"

#include "hud/ElementOptions.h"
#include "hud/HudItem.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

namespace
{
// What each colour is: its keyword (the file's, and the start of its controls' names), how
// the edits name it, and how it is read and set.
struct ColourKind
{
    const char* keyword;
    const char* noun;
    const ColourValue& (HudItem::*get)() const;
    void (HudItem::*set)(const ColourValue&);
    uint32_t bit;
};

// Indexed by ColourPage::Which and in step with the `colours` array, so the order of the entries
// must match that enumeration.
const ColourKind kColours[] = {
    {"color", "colour", &HudItem::GetColor, &HudItem::SetColor, HIH_COLOR},
    {"bgcolor", "background colour", &HudItem::GetBgcolor, &HudItem::SetBgcolor, HIH_BGCOLOR},
    {"fade", "fade colour", &HudItem::GetFade, &HudItem::SetFade, HIH_FADE},
};

// Truncated: an alpha of 0.29 (as a float, a little less) shows 28 %.
int Percent(float alpha)
{
    return static_cast<int>(static_cast<double>(alpha) * 100);
}
} // namespace

wxColour ColourPage::ToColour(const ColourValue& colour)
{
    // Clamped first, since converting a float outside the range of unsigned char is undefined. A
    // component of 0.5 becomes 127.
    auto byte = [](float component)
    { return static_cast<unsigned char>(std::clamp(component, 0.0f, 1.0f) * 255); };
    return wxColour(byte(colour.r), byte(colour.g), byte(colour.b));
}

ColourPage::ColourPage(PropertyContext& shared, wxWindow* book)
    : PropertyPage(shared), page(new wxPanel(book))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // One grid for the three colours, so their buttons and opacity fields line up; the second
    // row of a colour sits under its button.
    auto* grid = new wxGridBagSizer(4, 12);

    BuildRow(*grid, 0, "Foreground", FOREGROUND);
    specialBox = Check(page, "special", "Special?");
    // wxRB_GROUP starts a new radio group, and the Enemy button, created next without the flag,
    // joins it. Creating another radio button between them or swapping the two would break the
    // pair.
    teamRadio = Editable(new wxRadioButton(page, wxID_ANY, "Team", wxDefaultPosition, wxDefaultSize,
                                           wxRB_GROUP, wxDefaultValidator, "team"));
    enemyRadio = Editable(new wxRadioButton(page, wxID_ANY, "Enemy", wxDefaultPosition,
                                            wxDefaultSize, 0, wxDefaultValidator, "enemy"));
    // The tick box and both radio buttons share one handler, which works out the kind from their
    // combined state.
    specialBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSpecial(); });
    for (wxRadioButton* radio : {teamRadio, enemyRadio})
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSpecial(); });
    auto* special = new wxBoxSizer(wxHORIZONTAL);
    special->Add(specialBox, 0, wxRIGHT, 8);
    special->Add(teamRadio, 0, wxRIGHT, 8);
    special->Add(enemyRadio);
    grid->Add(special, wxGBPosition(1, 1), wxGBSpan(1, 2));

    BuildRow(*grid, 2, "Background", BACKGROUND);
    fillBox = FlagBox(page, "Fill background", FLAG_FILL);
    fillBox->SetToolTip(
        "If the element has a background color,\nthis fills the area it occupies with that color");
    grid->Add(fillBox, wxGBPosition(3, 1), wxGBSpan(1, 2));

    BuildRow(*grid, 4, "Fade", FADE);
    sizer->Add(grid, 0, wxALL, 8);
    sizer->Add(Label(page, "If you have set Duration the text will fade from\nForeground to Fade "
                           "linearly over given ms."),
               0, wxALL, 8);
    page->SetSizer(sizer);
}

// Fills one grid row: the property's tick box, the change button and the opacity field. Callers
// use rows 0, 2 and 4, because the row below a colour is where its extra controls go. The keyword
// prefixes the control names, as in "fade_change" and "fade_opacity".
void ColourPage::BuildRow(wxGridBagSizer& grid, int row, const wxString& label, Which which)
{
    const ColourKind& kind = kColours[which];
    ColourControls& controls = colours[which];
    const wxString keyword = kind.keyword;
    controls.box = PropertyBox(page, label, kind.bit, kind.keyword);
    controls.change =
        Editable(new wxButton(page, wxID_ANY, "Change", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, keyword + "_change"));
    controls.change->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent&) { OnChangeColour(which); });
    controls.opacity = Spin(page, keyword + "_opacity", 0, 100);
    OnTyped(controls.opacity, [this, which](int) { OnOpacity(which); });
    // Each colour's group starts with a gap above it.
    const int gap = row == 0 ? 0 : 10;
    grid.Add(controls.box, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP,
             gap);
    grid.Add(controls.change, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP,
             gap);
    auto* opacity = new wxBoxSizer(wxHORIZONTAL);
    opacity->Add(Label(page, "Opaque"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    opacity->Add(controls.opacity, 0, wxRIGHT, 3);
    opacity->Add(Label(page, "%"), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(opacity, wxGBPosition(row, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP, gap);
}

void ColourPage::ShowValues(const HudItem& item)
{
    // Lives until the function returns, so every control below is filled while it is in force.
    PropertyContext::Filling filling(context);
    for (size_t i = 0; i < colours.size(); ++i)
    {
        const ColourValue& value = (item.*kColours[i].get)();
        const wxColour colour = ToColour(value);
        // Setting the background only when it differs spares the button needless changes each time
        // values are shown.
        if (colours[i].change->GetBackgroundColour() != colour)
            colours[i].change->SetBackgroundColour(colour);
        SetSpin(colours[i].opacity, Percent(value.a));
    }
    // Only the foreground's kind is looked at; the background and fade colours have no team or
    // enemy controls.
    const int kind = item.GetColor().kind;
    specialBox->SetValue(kind == ColourValue::Team || kind == ColourValue::Enemy);
    // An explicit colour shows Team, the choice that ticking "Special?" makes.
    if (kind == ColourValue::Enemy)
        enemyRadio->SetValue(true);
    else
        teamRadio->SetValue(true);
    ShowFlag(item, FLAG_FILL);
}

// Works from the state of the tick boxes, not the element's values, so ShowValues and the property
// boxes must be up to date before it runs. The rule for bars comes last because it overrides what
// was set for the background controls above.
void ColourPage::DecideEnabled(const HudItem& item, bool byType, const EnableRule& set)
{
    for (const ColourControls& colour : colours)
    {
        set(colour.change, colour.box->GetValue());
        set(colour.opacity, colour.box->GetValue());
    }
    const bool foreground = colours[FOREGROUND].box->GetValue();
    set(specialBox, foreground);
    set(teamRadio, foreground && specialBox->GetValue());
    set(enemyRadio, foreground && specialBox->GetValue());
    // A bar draws no background.
    if (byType && item.GetType() == HIT_BAR)
    {
        const ColourControls& background = colours[BACKGROUND];
        // The casts give the list a single element type; the controls are of different classes and
        // it could not be deduced otherwise.
        for (wxWindow* window :
             {static_cast<wxWindow*>(background.box), static_cast<wxWindow*>(background.change),
              static_cast<wxWindow*>(background.opacity), static_cast<wxWindow*>(fillBox)})
            set(window, false);
    }
}

void ColourPage::OnChangeColour(Which which)
{
    const ColourKind& kind = kColours[which];
    HudItem* item = context.Item();
    if (!item)
        return;
    wxColourData data;
    data.SetChooseFull(true);
    // Fills the dialog's sixteen custom slots with greys from 0 to 240 in steps of 16.
    for (int i = 0; i < 16; ++i)
        data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i));
    data.SetColour(ToColour((item->*kind.get)()));
    wxColourDialog dialog(&context.Dialog(), &data);
    // The element may be gone when the dialog closes.
    if (dialog.ShowModal() != wxID_OK || !context.Item())
        return;
    // Fetched again because the pointer from before the dialog may no longer be the current
    // element.
    item = context.Item();
    const wxColour chosen = dialog.GetColourData().GetColour();
    // Compared as 8-bit colours, so confirming the dialog unchanged does not rewrite the stored
    // floats. A component of 0.5 shows as 127 and would otherwise come back as 127 / 255, about
    // 0.498.
    if (chosen == ToColour((item->*kind.get)()))
        return;
    context.Edit(wxString("change ") + kind.noun + " of", 0,
                 [&kind, chosen](HudItem& element)
                 {
                     // Starting from the element's own colour keeps its alpha and kind, which the
                     // dialog does not supply. Capturing `kind` by reference is fine even if the
                     // function is kept, as it refers to an entry of the static table.
                     ColourValue colour = (element.*kind.get)();
                     colour.r = chosen.Red() / 255.0f;
                     colour.g = chosen.Green() / 255.0f;
                     colour.b = chosen.Blue() / 255.0f;
                     (element.*kind.set)(colour);
                 });
}

void ColourPage::OnOpacity(Which which)
{
    // Values set by the program and not by the user must not turn into edits.
    if (context.Quiet())
        return;
    const ColourKind& kind = kColours[which];
    const int percent = colours[which].opacity->GetValue();
    // The field holds whole percent and the colour a fraction, so 50 becomes 0.5.
    const float alpha = percent > 100 ? 1.0f : percent / 100.0f;
    context.Edit(
        wxString("change opacity of the ") + kind.noun + " of", colours[which].opacity->GetId(),
        [&kind, alpha](HudItem& element)
        {
            ColourValue colour = (element.*kind.get)();
            colour.a = alpha;
            (element.*kind.set)(colour);
        },
        false);
}

void ColourPage::OnSpecial()
{
    if (context.Quiet())
        return;
    // An unticked box means an explicit colour whichever radio button is set; otherwise Enemy is
    // chosen only if its button is set, and Team in the remaining case.
    const bool special = specialBox->GetValue();
    const int kind = !special                 ? ColourValue::Explicit
                     : enemyRadio->GetValue() ? ColourValue::Enemy
                                              : ColourValue::Team;
    context.Edit("change colour of", 0,
                 [kind](HudItem& element)
                 {
                     // Only the kind is replaced; the colour components and the alpha go back as
                     // they were.
                     ColourValue colour = element.GetColor();
                     colour.kind = kind;
                     element.SetColor(colour);
                 });
}
