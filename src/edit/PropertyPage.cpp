/*
 * Builds the controls the pages share and ties them to the element in both directions. Creating a
 * box records it in a list that the Show functions later walk to copy the element's state into the
 * controls. In the other direction a box's handler stops when the context is quiet and otherwise
 * passes a small change function to PropertyContext::Edit.
 */
#include "edit/PropertyPage.h"

#include "hud/ElementOptions.h"
#include "hud/HudItem.h"
#include "hud/PropertyOrigin.h"

#include <algorithm>
#include <cstdlib>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textentry.h>

namespace
{
// What each flag is: how the edit and the file name it, how it is read and set, and how the
// notice for an inheriter names it.
struct FlagKind
{
    const char* keyword;
    bool (HudItem::*get)() const;
    void (HudItem::*set)(bool);
    // The has-mask bit that says the element states this flag itself, apart from the flag's value.
    uint32_t bit;
    const char* quoted;
};

// Indexed directly by PropertyPage::Flag, so the rows must stay in the order of that enum.
const FlagKind kFlags[] = {
    {"monospace", &HudItem::GetMonospace, &HudItem::SetMonospace, HIH_MONOSPACE, "`monospace`"},
    {"fill", &HudItem::GetFill, &HudItem::SetFill, HIH_FILL, "`fill`"},
    {"doublebar", &HudItem::GetDoublebar, &HudItem::SetDoublebar, HIH_DOUBLEBAR, "`doublebar`"},
    {"draw3d", &HudItem::GetDraw3d, &HudItem::SetDraw3d, HIH_DRAW3D, "`draw 3d model'"},
};
} // namespace

PropertyPage::PropertyPage(PropertyContext& shared) : context(shared) {}

PropertyPage::~PropertyPage() = default;

wxBitmap PropertyPage::Icon(const wxString& name) const
{
    wxImage image;
    {
        // Keeps the image loader from reporting a missing file. The inner block ends the silence
        // right after the load.
        wxLogNull quiet;
        image.LoadFile(context.DataDir() + "/images/icons/" + name, wxBITMAP_TYPE_PNG);
    }
    if (!image.IsOk())
    {
        image.Create(16, 16);
        // Adds an alpha channel, which is then filled with 0 so that the substitute is fully
        // transparent instead of black.
        image.SetAlpha();
        std::fill_n(image.GetAlpha(), 16 * 16, 0);
    }
    return wxBitmap(image);
}

wxSpinCtrl* PropertyPage::Spin(wxWindow* parent, const wxString& name, int low, int high)
{
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, low, high, 0, name);
    // The bound with the larger magnitude is measured, with one more digit for room. For -999 to
    // 999 that is `high`, so "9990" is measured and the extra digit also covers the minus sign.
    const wxString widest = wxString::Format("%d", std::abs(low) > high ? low : high);
    spin->SetInitialSize(spin->GetSizeFromTextSize(spin->GetTextExtent(widest + "0").x));
    return Editable(spin);
}

wxCheckBox* PropertyPage::Check(wxWindow* parent, const wxString& name, const wxString& label)
{
    return Editable(new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, name));
}

void PropertyPage::OnTyped(wxSpinCtrl* spin, const std::function<void(int)>& handler)
{
    // Arrow steps and typing arrive as different events. Both pass the same window id, so they
    // count as the same field when edits are merged. Each lambda holds its own copy of the
    // handler.
    spin->Bind(wxEVT_SPINCTRL, [handler](wxSpinEvent& event) { handler(event.GetId()); });
    spin->Bind(wxEVT_TEXT, [handler](wxCommandEvent& event) { handler(event.GetId()); });
}

wxWindow* PropertyPage::Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

void PropertyPage::SetSpin(wxSpinCtrl* spin, int value)
{
    if (spin->GetValue() != value)
        spin->SetValue(value);
}

void PropertyPage::SetText(wxTextEntry* text, const wxString& value)
{
    // ChangeValue, unlike SetValue, sends no text event, so filling a field this way does not call
    // its handler.
    if (text->GetValue() != value)
        text->ChangeValue(value);
}

wxCheckBox* PropertyPage::PropertyBox(wxWindow* parent, const wxString& label, uint32_t bit,
                                      const char* keyword)
{
    wxCheckBox* box = Check(parent, keyword, label);
    // The keyword is kept as a pointer here and in the handler, so it must outlive the page, as a
    // string literal does.
    propertyBoxes.push_back({box, bit, keyword});
    box->Bind(wxEVT_CHECKBOX,
              [this, box, bit, keyword](wxCommandEvent&)
              {
                  if (context.Quiet())
                      return;
                  const bool ticked = box->GetValue();
                  // Field 0 keeps each tick a separate undo step. The change captures the tick
                  // state and not the box, so it does not depend on what the box shows later.
                  context.Edit(wxString(ticked ? "tick " : "untick ") + keyword + " of", 0,
                               [ticked, bit](HudItem& element)
                               {
                                   if (ticked)
                                       element.AddHas(bit);
                                   else
                                       element.RemoveHas(bit);
                               });
              });
    return box;
}

void PropertyPage::ShowPropertyBoxes(const HudItem& item)
{
    // Opens its own scope, so it can be called alone or from within a wider fill.
    PropertyContext::Filling filling(context);
    for (const Box& property : propertyBoxes)
        property.box->SetValue((item.GetHas() & property.bit) != 0);
}

void PropertyPage::ShowOrigins(const HudItem& item)
{
    for (const Box& property : propertyBoxes)
    {
        const wxString origin = DescribePropertyOrigin(item, property.bit);
        if (property.box->GetToolTipText() != origin)
            property.box->SetToolTip(origin);
    }
}

wxCheckBox* PropertyPage::FlagBox(wxWindow* parent, const wxString& label, Flag flag)
{
    wxCheckBox* box = Check(parent, kFlags[flag].keyword, label);
    flagBoxes.emplace_back(flag, box);
    box->Bind(wxEVT_CHECKBOX, [this, flag, box](wxCommandEvent&) { OnFlag(flag, box); });
    return box;
}

void PropertyPage::ShowFlag(const HudItem& item, Flag flag)
{
    const FlagKind& kind = kFlags[flag];
    // Both the value and the has bit are needed: a flag that reads true while its bit is clear
    // leaves the box unticked.
    for (const auto& [shown, box] : flagBoxes)
        if (shown == flag)
            box->SetValue((item.*kind.get)() && (item.GetHas() & kind.bit));
}

void PropertyPage::OnFlag(Flag flag, wxCheckBox* box)
{
    if (context.Quiet())
        return;
    const FlagKind& kind = kFlags[flag];
    // Quiet() has just ruled out a missing element, so the pointer can be followed.
    HudItem& item = *context.Item();
    // Box and flag are both read before the edit, which overwrites the flag and then refills the
    // controls.
    const bool ticked = box->GetValue();
    const bool before = (item.*kind.get)();
    // Value and has bit change together in one undo step. `kind` may be captured by reference
    // because it points into the static table.
    context.Edit(wxString(ticked ? "tick " : "untick ") + kind.keyword + " of", 0,
                 [&kind, ticked](HudItem& element)
                 {
                     (element.*kind.set)(ticked);
                     if (ticked)
                         element.AddHas(kind.bit);
                     else
                         element.RemoveHas(kind.bit);
                 });
    // The notice appears only when the flag really went from off to on. Ticking the box of a flag
    // that already read true changes just the has bit and shows nothing. For "fill" the notice is
    // named "inheriter_fill_notify".
    if (ticked && !before && item.HasOption(HIO_INHERITER))
        context.ShowInheriterNotice(wxString("inheriter_") + kind.keyword + "_notify",
                                    wxString("Be aware that the ") + kind.quoted +
                                        " you just ticked cannot\nbe disabled on the following "
                                        "elements.");
}
