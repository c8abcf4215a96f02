/*
 * Edits an element's rectangle by typed numbers or by buttons that align it within an area of 640
 * by 480. Typed numbers change the shown element through the shared context, and each handler
 * reads both fields of its pair. The align buttons bypass that path: they build rectangle commands
 * for the whole selection and submit them to the history themselves. Fields and buttons alike are
 * offered only while the Overwrite box is ticked.
 */
#include "edit/PositionPage.h"

#include "edit/CompositeCommand.h"
#include "edit/RectCommand.h"
#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"

#include <tuple>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

namespace
{
struct AlignButton
{
    const char* name;
    const char* icon;
    const char* tip;
};

// The position in this table is the button number that OnAlign switches on, so a row cannot move
// without its case. The tip, in lower case, also names the undo step when several elements move.
const AlignButton kAlignButtons[] = {
    {"align_left", "shape_align_left.png", "Align left"},
    {"align_center", "shape_align_center.png", "Align center"},
    {"align_right", "shape_align_right.png", "Align right"},
    {"align_top", "shape_align_top.png", "Align top"},
    {"align_middle", "shape_align_middle.png", "Align middle"},
    {"align_bottom", "shape_align_bottom.png", "Align bottom"},
};
} // namespace

PositionPage::PositionPage(PropertyContext& shared, wxWindow* book)
    : PropertyPage(shared), page(new wxPanel(book))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    overwriteBox = PropertyBox(page, "Overwrite", HIH_RECT, "rect");
    sizer->Add(overwriteBox, 0, wxALL, 5);

    auto* position = new wxStaticBoxSizer(wxVERTICAL, page, "Position");
    wxWindow* box = position->GetStaticBox();
    std::tie(xSpin, ySpin) = SpinPair(*position, "X", "Y", -10000);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 6; ++i)
    {
        const AlignButton& kind = kAlignButtons[i];
        alignButtons[i] = Editable(
            new wxBitmapButton(box, wxID_ANY, Icon(kind.icon), wxDefaultPosition, wxDefaultSize,
                               wxBU_AUTODRAW, wxDefaultValidator, kind.name));
        alignButtons[i]->SetToolTip(kind.tip);
        alignButtons[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnAlign(i); });
        // The wider gap after the third button sets the horizontal alignments apart from the
        // vertical ones.
        buttons->Add(alignButtons[i], 0, wxRIGHT, i == 2 ? 12 : 2);
    }
    position->Add(buttons, 0, wxALL, 3);
    position->Add(Label(box, "You may also move an element with your arrow keys.\n"), 0, wxALL, 3);
    sizer->Add(position, 0, wxEXPAND | wxALL, 5);

    auto* size = new wxStaticBoxSizer(wxVERTICAL, page, "Size");
    box = size->GetStaticBox();
    std::tie(widthSpin, heightSpin) = SpinPair(*size, "Width", "Height", -1000);
    size->Add(Label(box, "Keep [Alt] pressed while tapping the arrow keys."), 0, wxALL, 3);
    sizer->Add(size, 0, wxEXPAND | wxALL, 5);

    // Each handler reads both fields of its pair, so typing is wired up only once both exist.
    for (wxSpinCtrl* spin : {xSpin, ySpin})
        OnTyped(spin, [this](int field) { OnPosition(field); });
    for (wxSpinCtrl* spin : {widthSpin, heightSpin})
        OnTyped(spin, [this](int field) { OnSize(field); });
    page->SetSizer(sizer);
}

std::pair<wxSpinCtrl*, wxSpinCtrl*> PositionPage::SpinPair(wxStaticBoxSizer& group,
                                                           const wxString& first,
                                                           const wxString& second, int low)
{
    wxWindow* box = group.GetStaticBox();
    wxSpinCtrl* one = Spin(box, first.Lower(), low, 10000);
    wxSpinCtrl* other = Spin(box, second.Lower(), low, 10000);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label(box, first), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(one, 0, wxRIGHT, 10);
    row->Add(Label(box, second), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(other);
    group.Add(row, 0, wxALL, 3);
    return {one, other};
}

void PositionPage::ShowValues(const HudItem& item)
{
    PropertyContext::Filling filling(context);
    SetSpin(xSpin, item.GetX());
    SetSpin(ySpin, item.GetY());
    SetSpin(widthSpin, item.GetWidth());
    SetSpin(heightSpin, item.GetHeight());
}

void PositionPage::DecideEnabled(const HudItem&, bool, const EnableRule& set)
{
    // One box governs the rectangle as a whole; there is no separate switch for position and size.
    const bool overwrite = overwriteBox->GetValue();
    for (wxSpinCtrl* spin : {xSpin, ySpin, widthSpin, heightSpin})
        set(spin, overwrite);
    for (wxBitmapButton* button : alignButtons)
        set(button, overwrite);
}

void PositionPage::OnPosition(int field)
{
    if (context.Quiet())
        return;
    // MoveTo takes both coordinates, so the one that was not typed in goes along as its field
    // shows it.
    const int x = xSpin->GetValue();
    const int y = ySpin->GetValue();
    context.Edit(
        "move", field, [x, y](HudItem& element) { element.MoveTo(x, y); }, false);
}

void PositionPage::OnSize(int field)
{
    if (context.Quiet())
        return;
    const int width = widthSpin->GetValue();
    const int height = heightSpin->GetValue();
    context.Edit(
        "resize", field, [width, height](HudItem& element) { element.Resize(width, height); },
        false);
}

void PositionPage::OnAlign(int button)
{
    // The moves exist only as commands, so without a history nothing is aligned.
    wxCommandProcessor* history = context.History();
    if (!history)
        return;
    // The selection comes first; the shown element stands in only when nothing is selected.
    std::vector<IHudItem*> targets = context.Document().Selection();
    if (targets.empty() && context.Item())
        targets.push_back(context.Item());
    const wxString name = wxString(kAlignButtons[button].tip).Lower();
    // Collects the moves when there are several targets. With one target the move goes into single
    // and this stays empty.
    auto step = std::make_unique<CompositeCommand>(name);
    // The history takes over the command it is given, hence the release at the end. If no element
    // needs moving, nothing is submitted.
    std::unique_ptr<wxCommand> single;
    for (IHudItem* element : targets)
    {
        // The rectangle the element shows, not multiplied: an element that inherits its
        // rectangle is aligned where it is seen.
        const HudRect rect =
            (element->GetHas() & HIH_RECT) ? element->GetRawRect() : element->IHudItem::GetRect();
        // Each button changes one coordinate and keeps the other.
        int x = rect.x;
        int y = rect.y;
        switch (button)
        {
        case 0:
            x = 0;
            break;
        case 1:
            // A width of 100 gives (640 - 100) / 2 = 270. The 64-bit subtraction cannot overflow,
            // even for a hugely negative width, and the result is brought back to int afterwards.
            x = ClampToInt((int64_t{640} - rect.width) / 2);
            break;
        case 2:
            // A width of 100 gives 540, which puts the right edge at 640.
            x = ClampToInt(int64_t{640} - rect.width);
            break;
        case 3:
            y = 0;
            break;
        case 4:
            // A height of 80 gives (480 - 80) / 2 = 200.
            y = ClampToInt((int64_t{480} - rect.height) / 2);
            break;
        default:
            y = ClampToInt(int64_t{480} - rect.height);
            break;
        }
        // An element already in place adds no step, unless it inherits its rectangle: then the
        // move is made even though the numbers agree.
        if (x == rect.x && y == rect.y && (element->GetHas() & HIH_RECT))
            continue;
        auto move = RectCommand::MoveTo(*element, {x, y});
        if (targets.size() == 1)
            single = std::move(move);
        else
            step->Add(std::move(move));
    }
    // One click is one undo step, whatever the number of elements it moves.
    if (single)
        history->Submit(single.release());
    else if (!step->IsEmpty())
        history->Submit(step.release());
}
