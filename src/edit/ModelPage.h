#pragma once

#include "edit/PropertyPage.h"

#include <array>
#include <wx/timer.h>

class IHudItem;
class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxSpinCtrl;
class wxStaticBitmap;
class wxTextCtrl;
class wxWindow;

// The Model/Image page: whether the element shows an image or a model, the image, model and
// skin names with what each finds in the game's files, and the model's angles and offset.
//
// A typed name is the element's at once; the status beside its field shows what the name
// finds once the user pauses (or at Enter).
class ModelPage : public PropertyPage
{
public:
    // The state of a name field.
    enum LoadState
    {
        LOAD_NONE,
        LOAD_EDITING,
        LOAD_LOADING,
        LOAD_LOADED,
        LOAD_NOTFOUND,
    };

    // The three name fields.
    enum NameField
    {
        NAME_IMAGE,
        NAME_MODEL,
        NAME_SKIN,
    };

    ModelPage(PropertyContext& context, wxWindow* book);
    ~ModelPage() override;

    wxWindow* Window() const { return page; }
    void ShowValues(const HudItem& item) override;
    void DecideEnabled(const HudItem& item, bool byType, const EnableRule& set) override;

    // No status waits any longer (another element is shown, the document was replaced).
    void StopLookups();
    // The element is gone from the document: no status waits for it.
    void Forget(const IHudItem& removed);
    LoadState GetLoadState(NameField field) const { return nameFields[field].state; }

private:
    struct NameFieldControls
    {
        wxCheckBox* box = nullptr;
        wxTextCtrl* text = nullptr;
        wxStaticBitmap* status = nullptr;
        // Runs from a keystroke until the status shows what the name finds.
        wxTimer timer;
        LoadState state = LOAD_NONE;
    };

    wxSizer* BuildImageGroup();
    wxSizer* BuildModelGroup();
    // The check box, the field and its status of `field`, added to `sizer`.
    void BuildNameField(wxWindow* parent, wxSizer& sizer, NameField field);
    void SetNameStatus(NameField field, LoadState state);
    // Shows in the field's status what the active view found for the element's name; looks
    // it up first when `again`, or when the view has not looked that name up yet.
    void ShowLookup(NameField field, bool again);

    void OnMode(bool modelMode);
    void OnNameTyped(NameField field);
    void OnNameEnter(NameField field);
    void OnNameTimer(NameField field);
    void OnAngles(int field);
    void OnOffset(int field);

    wxWindow* page = nullptr;
    std::array<wxBitmap, 5> statusImages;
    // The element whose name fields wait to show their status.
    const IHudItem* waitingItem = nullptr;

    wxRadioButton* imageModeRadio = nullptr;
    wxRadioButton* modelModeRadio = nullptr;
    std::array<NameFieldControls, 3> nameFields;
    wxCheckBox* anglesBox = nullptr;
    std::array<wxSpinCtrl*, 4> angleSpins{};
    wxCheckBox* offsetBox = nullptr;
    std::array<wxTextCtrl*, 3> offsetTexts{};
};
