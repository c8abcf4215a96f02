/*
 * Edits an element's image, model and skin names, its angles and its offset. A typed name goes
 * into the element through the shared context at once, while a timer for each name field delays
 * the lookup in the active renderer, whose answer then picks the status picture. One table
 * describes the three name fields, and the same index reaches a field's table row and its
 * controls. The handlers for typing and clicking do nothing while the context is quiet. A pending
 * lookup counts only as long as the element it waits for is still the one shown.
 */
#include "edit/ModelPage.h"

#include "hud/ElementOptions.h"
#include "hud/HudItem.h"
#include "hud/NumberScanner.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace
{
// What each name field names: its keyword (the file's, and the start of its controls'
// names), its label, where the element keeps the name, in which mode it is used, and how
// the view looks it up.
struct NameKind
{
    const char* keyword;
    const char* label;
    uint32_t bit;
    const wxString& (HudItem::*get)() const;
    bool (HudItem::*set)(const wxString&);
    bool modelMode;
    GameFile file;
    void (IRenderer::*load)(HudItem&);
};

// Indexed by NameField and by the position in nameFields, so the rows must stay in the order
// image, model, skin.
const NameKind kNames[] = {
    {"image", "Image", HIH_IMAGE, &HudItem::GetImage, &HudItem::SetImage, false, GameFile::Image,
     &IRenderer::LoadItemImage},
    {"model", "Model", HIH_MODEL, &HudItem::GetModel, &HudItem::SetModel, true, GameFile::Model,
     &IRenderer::LoadItemModel},
    {"skin", "Skin", HIH_SKIN, &HudItem::GetSkin, &HudItem::SetSkin, true, GameFile::Skin,
     &IRenderer::LoadItemSkin},
};

// Indexed by LoadState, like the tips below, so both lists must keep the order of that enum.
const char* const kStatusIcons[] = {"image_none.png", "image_editing.png", "image_loading.png",
                                    "image_loaded.png", "image_notfound.png"};
const char* const kStatusTips[] = {"", "Waiting a few seconds before loading...",
                                   "Loading image...", "Image successfully loaded.",
                                   "Image not found!"};

// The control's name, then its label. ShowValues fills the spins and OnAngles reads them by
// position, in this same order.
const char* const kAngles[][2] = {
    {"pitch", "Pitch"}, {"yaw", "Yaw"}, {"roll", "Roll"}, {"pan", "+Pan/-Rotate"}};

// FromCDouble writes a point as the decimal separator whatever the locale, so 1.5 shows as 1.50.
wxString Decimals(float value)
{
    return wxString::FromCDouble(value, 2);
}

// The longest leading decimal number of the text, or 0.
float LeadingNumber(const wxString& text)
{
    NumberScanner scanner(text);
    float value = 0;
    // When the scanner finds no number the result is 0, so an offset field without one sets that
    // axis to 0 and the edit still goes through.
    return scanner.Float(value) ? value : 0.0f;
}
} // namespace

ModelPage::ModelPage(PropertyContext& shared, wxWindow* book)
    : PropertyPage(shared), page(new wxPanel(book))
{
    // The pictures must be loaded before the groups are built, because BuildNameField creates each
    // status control with the LOAD_NONE one.
    for (size_t i = 0; i < statusImages.size(); ++i)
        statusImages[i] = Icon(kStatusIcons[i]);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(BuildImageGroup(), 0, wxEXPAND | wxALL, 5);
    sizer->Add(BuildModelGroup(), 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
}

ModelPage::~ModelPage()
{
    // The timer handlers use this page, so no wait may outlive it.
    for (NameFieldControls& field : nameFields)
        field.timer.Stop();
}

wxSizer* ModelPage::BuildImageGroup()
{
    auto* image = new wxStaticBoxSizer(wxVERTICAL, page, "Image");
    wxWindow* box = image->GetStaticBox();
    imageModeRadio = Editable(new wxRadioButton(
        box, wxID_ANY, "You can use any image or shader found in pk3s.", wxDefaultPosition,
        wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "image_mode"));
    imageModeRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMode(false); });
    image->Add(imageModeRadio, 0, wxALL, 3);
    auto* imageRow = new wxBoxSizer(wxHORIZONTAL);
    BuildNameField(box, *imageRow, NAME_IMAGE);
    image->Add(imageRow, 0, wxEXPAND | wxALL, 3);
    return image;
}

wxSizer* ModelPage::BuildModelGroup()
{
    auto* model = new wxStaticBoxSizer(wxVERTICAL, page, "Model");
    wxWindow* box = model->GetStaticBox();
    modelModeRadio = Editable(
        new wxRadioButton(box, wxID_ANY, "Specify any model (.md3) and a skin (.skin) from pk3s.",
                          wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "model_mode"));
    modelModeRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMode(true); });
    model->Add(modelModeRadio, 0, wxALL, 3);
    // Two columns, the check box and what it governs. A flex grid fills row by row, so whatever is
    // added must come in such pairs; the second column takes the spare width.
    auto* grid = new wxFlexGridSizer(2, 5, 8);
    grid->AddGrowableCol(1);
    BuildNameField(box, *grid, NAME_MODEL);
    BuildNameField(box, *grid, NAME_SKIN);

    anglesBox = PropertyBox(box, "Angles", HIH_ANGLES, "angles");
    // Two angles a row keep the page about as narrow as the others.
    auto* angles = new wxBoxSizer(wxVERTICAL);
    // Four columns hold label and spin twice: pitch and yaw share the first row, roll and pan the
    // second.
    auto* angleGrid = new wxFlexGridSizer(4, 3, 3);
    for (size_t i = 0; i < angleSpins.size(); ++i)
    {
        angleSpins[i] = Spin(box, kAngles[i][0], -360, 360);
        OnTyped(angleSpins[i], [this](int field) { OnAngles(field); });
        angleGrid->Add(Label(box, kAngles[i][1]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        angleGrid->Add(angleSpins[i]);
    }
    angles->Add(angleGrid);
    angles->Add(Label(box, "Pan: swings the model. (> 0)\nRotate: continuously spins the model. "
                           "(< 0)"),
                0, wxTOP | wxLEFT, 5);
    grid->Add(anglesBox, 0, wxALIGN_TOP | wxTOP, 4);
    grid->Add(angles);

    offsetBox = PropertyBox(box, "Offset", HIH_OFFSET, "offset");
    auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
    static const char* const axes[] = {"X", "Y", "Z"};
    for (size_t i = 0; i < offsetTexts.size(); ++i)
    {
        offsetTexts[i] = Editable(new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                 wxSize(70, -1), 0, wxDefaultValidator,
                                                 wxString("offset_") + wxString(axes[i]).Lower()));
        // The control's id goes along to tell context.Edit which of the three fields was typed in.
        offsetTexts[i]->Bind(wxEVT_TEXT,
                             [this](wxCommandEvent& event) { OnOffset(event.GetId()); });
        offsetRow->Add(Label(box, axes[i]), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        offsetRow->Add(offsetTexts[i], 0, wxRIGHT, 8);
    }
    grid->Add(offsetBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(offsetRow);
    model->Add(grid, 0, wxEXPAND | wxALL, 3);
    return model;
}

void ModelPage::BuildNameField(wxWindow* parent, wxSizer& sizer, NameField field)
{
    const NameKind& kind = kNames[field];
    const wxString keyword = kind.keyword;
    NameFieldControls& controls = nameFields[field];
    controls.box = PropertyBox(parent, kind.label, kind.bit, kind.keyword);
    // wxTE_PROCESS_ENTER is what makes the field send the wxEVT_TEXT_ENTER bound below.
    controls.text =
        Editable(new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER, wxDefaultValidator, keyword + "_name"));
    controls.status = new wxStaticBitmap(parent, wxID_ANY, statusImages[LOAD_NONE],
                                         wxDefaultPosition, wxDefaultSize, 0, keyword + "_status");
    controls.status->SetToolTip(wxString());
    controls.text->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnNameTyped(field); });
    controls.text->Bind(wxEVT_TEXT_ENTER, [this, field](wxCommandEvent&) { OnNameEnter(field); });
    // A timer made without an owner sends its events to itself, hence the binding on the timer and
    // not on the page.
    controls.timer.Bind(wxEVT_TIMER, [this, field](wxTimerEvent&) { OnNameTimer(field); });
    // The image's box stands before its field in the image group's row; the model's and the
    // skin's in the first column of the model group's grid, whose gap keeps them apart.
    sizer.Add(controls.box, 0, wxALIGN_CENTER_VERTICAL | (kind.modelMode ? 0 : wxRIGHT), 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The proportion of 1 gives the text all the width that the status picture leaves.
    row->Add(controls.text, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(controls.status, 0, wxALIGN_CENTER_VERTICAL);
    sizer.Add(row, 1, wxEXPAND);
}

void ModelPage::ShowValues(const HudItem& item)
{
    // Lives until the end of the function, so it spans every control filled below.
    PropertyContext::Filling filling(context);
    for (size_t i = 0; i < nameFields.size(); ++i)
    {
        SetText(nameFields[i].text, (item.*kNames[i].get)());
        // The field shows the element's own name again, so a refusal of text typed earlier no
        // longer applies.
        context.ClearRefusal(nameFields[i].text);
        // A name typed just now shows its status once the user pauses.
        if (!nameFields[i].timer.IsRunning() || waitingItem != &item)
            ShowLookup(static_cast<NameField>(i), false);
    }
    const int angles[] = {item.GetPitch(), item.GetYaw(), item.GetRoll(), item.GetPan()};
    for (size_t i = 0; i < angleSpins.size(); ++i)
        SetSpin(angleSpins[i], angles[i]);
    const float offsets[] = {item.GetOffsetX(), item.GetOffsetY(), item.GetOffsetZ()};
    for (size_t i = 0; i < offsetTexts.size(); ++i)
        SetText(offsetTexts[i], Decimals(offsets[i]));
    // The two radio buttons have different static boxes as parents, so both are set here and
    // neither is left to clear the other.
    imageModeRadio->SetValue(!item.GetModelMode());
    modelModeRadio->SetValue(item.GetModelMode());
}

void ModelPage::DecideEnabled(const HudItem& item, bool byType, const EnableRule& set)
{
    // The names, angles and offset of the mode the element is not in wait unused.
    const bool model = item.GetModelMode();
    for (size_t i = 0; i < nameFields.size(); ++i)
    {
        // An image name is used outside model mode, the model and skin names in it. The check box
        // depends on the mode alone, the text also on the box being ticked.
        const bool used = kNames[i].modelMode == model;
        set(nameFields[i].box, used);
        set(nameFields[i].text, used && nameFields[i].box->GetValue());
    }
    for (wxTextCtrl* text : offsetTexts)
        set(text, model && offsetBox->GetValue());
    for (wxSpinCtrl* spin : angleSpins)
        set(spin, model && anglesBox->GetValue());
    set(anglesBox, model);
    set(offsetBox, model);
    // Only user icons and elements of no known type show an image of the user's choice.
    const int type = item.GetType();
    // Without byType the element's type has no say, and the image field follows the mode alone.
    if (byType &&
        (type == HIT_TEXT || type == HIT_WEAPONLIST || type == HIT_ICON || type == HIT_BAR))
    {
        set(nameFields[NAME_IMAGE].box, false);
        set(nameFields[NAME_IMAGE].text, false);
    }
}

void ModelPage::StopLookups()
{
    for (NameFieldControls& field : nameFields)
        field.timer.Stop();
    // A timer event that was already on its way then finds no match in OnNameTimer and does
    // nothing.
    waitingItem = nullptr;
}

void ModelPage::Forget(const IHudItem& removed)
{
    // The timers may run on, but OnNameTimer no longer finds its element. The pointer is only ever
    // compared, never followed; clearing it also keeps a new element at the same address from
    // being taken for the removed one.
    if (&removed == waitingItem)
        waitingItem = nullptr;
}

void ModelPage::SetNameStatus(NameField field, LoadState state)
{
    NameFieldControls& controls = nameFields[field];
    // A state already on display leaves the picture and tip untouched, as on the second and later
    // keystrokes of a name.
    if (controls.state == state && controls.status->GetToolTipText() == kStatusTips[state])
        return;
    controls.state = state;
    controls.status->SetBitmap(statusImages[state]);
    controls.status->SetToolTip(kStatusTips[state]);
}

void ModelPage::ShowLookup(NameField field, bool again)
{
    const NameKind& kind = kNames[field];
    // There must be a current element here; OnNameTimer checks for one before it calls, since the
    // element may have gone during the wait.
    HudItem& item = *context.Item();
    const wxString& name = (item.*kind.get)();
    if (name.empty())
    {
        SetNameStatus(field, LOAD_NONE);
        return;
    }
    IRenderer* renderer = context.Renderer();
    // No value means the view has not looked the name up yet, true that it was found, false that
    // it was not. Without a renderer the value stays empty and the status ends as not found.
    std::optional<bool> found = renderer ? renderer->Found(kind.file, name) : std::nullopt;
    if (renderer && (again || !found))
    {
        SetNameStatus(field, LOAD_LOADING);
        // Paints the loading picture now, because the load that follows holds up the event loop
        // until it returns.
        nameFields[field].status->Update();
        (renderer->*kind.load)(item);
        // The answer fetched before the load is out of date, so the view is asked again.
        found = renderer->Found(kind.file, name);
    }
    SetNameStatus(field, found.value_or(false) ? LOAD_LOADED : LOAD_NOTFOUND);
}

void ModelPage::OnMode(bool modelMode)
{
    // Choosing the mode the element already has makes no undo step.
    if (context.Quiet() || context.Item()->GetModelMode() == modelMode)
        return;
    // PropertyCommand never merges a step whose field is 0, which is why a change of mode passes 0
    // and a typed value passes its control's id.
    context.Edit(modelMode ? "show a model on" : "show an image on", 0,
                 [modelMode](HudItem& element) { element.SetModelMode(modelMode); });
}

void ModelPage::OnNameTyped(NameField field)
{
    if (context.Quiet())
        return;
    // This refers to a row of a static table, so the edit's lambda can keep the reference after
    // the handler returns; the name is a local and has to be copied into it.
    const NameKind& kind = kNames[field];
    NameFieldControls& controls = nameFields[field];
    const wxString name = controls.text->GetValue();
    // A refused name never reaches the element, and the wait begun by an earlier keystroke ends
    // with it.
    if (!context.AcceptValue(controls.text, kind.keyword, name, true))
    {
        controls.timer.Stop();
        SetNameStatus(field, LOAD_NONE);
        return;
    }
    // The name is the element's at once, one step per field like any typed value; only the
    // status waits until the user pauses (each keystroke restarts the wait).
    context.Edit(
        wxString("change ") + kind.keyword + " of", controls.text->GetId(),
        [&kind, name](HudItem& element) { (element.*kind.set)(name); }, false);
    // One pointer serves all three timers, as the fields belong to the same shown element.
    waitingItem = context.Item();
    if (name.empty())
    {
        // An empty name has nothing to look up, so a wait from an earlier keystroke is dropped.
        controls.timer.Stop();
        SetNameStatus(field, LOAD_NONE);
        return;
    }
    SetNameStatus(field, LOAD_EDITING);
    // The setting counts seconds: 3 gives 3000 ms. A setting of 0 or less becomes 1 ms, so the
    // lookup still comes through the timer and not inside the typing event.
    controls.timer.StartOnce(std::max(1, context.Settings().image_loading_delay * 1000));
}

void ModelPage::OnNameEnter(NameField field)
{
    if (context.Quiet())
        return;
    // Enter looks the name up again at once: the file may have appeared.
    nameFields[field].timer.Stop();
    ShowLookup(field, true);
}

void ModelPage::OnNameTimer(NameField field)
{
    // If another element has been shown since the keystroke, the wait ends without a lookup.
    // Passing false means a name the view already has an answer for is not loaded a second time.
    if (context.Item() && context.Item() == waitingItem)
        ShowLookup(field, false);
}

void ModelPage::OnAngles(int field)
{
    if (context.Quiet())
        return;
    // SetAngles takes the four values together, so the three that were not typed in are passed
    // along as their fields show them.
    const int pitch = angleSpins[0]->GetValue();
    const int yaw = angleSpins[1]->GetValue();
    const int roll = angleSpins[2]->GetValue();
    const int pan = angleSpins[3]->GetValue();
    context.Edit(
        "change angles of", field,
        [=](HudItem& element) { element.SetAngles(pitch, yaw, roll, pan); }, false);
}

void ModelPage::OnOffset(int field)
{
    if (context.Quiet())
        return;
    // As with the angles, all three axes are read whichever field changed.
    const float x = LeadingNumber(offsetTexts[0]->GetValue());
    const float y = LeadingNumber(offsetTexts[1]->GetValue());
    const float z = LeadingNumber(offsetTexts[2]->GetValue());
    context.Edit(
        "change offset of", field, [=](HudItem& element) { element.SetOffset(x, y, z); }, false);
}
