#pragma once

#include "edit/ElementStateCommand.h"
#include "edit/IHudItemDlg.h"
#include "hud/Notifier.h"

#include <array>
#include <functional>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/timer.h>

class Hud;
class HudItem;
class IHudItem;
class IRenderer;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGridBagSizer;
class wxCommandProcessor;
class wxNotebook;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticBitmap;
class wxTextCtrl;
struct ColourValue;

// The element properties dialog: the Visibility group, the pages Position, Font, Color,
// Model/Image and Misc, and the description of the document's current element.
//
// It observes the document: a new current element is shown (ShowProperties), a change of
// the shown element made anywhere refreshes the controls that show it (NotifyDialog), a
// replaced document leaves it empty. Every edit made in it is a command in the history; the
// edits of one field of one element in a row are one step. Filling the controls runs under
// the updating flag, so showing an element never writes into it.
class HudItemDlg : public IHudItemDlg
{
public:
    // Where the dialog reaches the application: the undo history and the active renderer may
    // be gone while the program shuts down (answer none then).
    struct Services
    {
        std::function<wxCommandProcessor*()> history;
        std::function<IRenderer*()> renderer;
        // Called after the close handler hid the dialog.
        std::function<void()> hidden;
    };

    // The pages, in notebook order.
    enum Page
    {
        PAGE_POSITION,
        PAGE_FONT,
        PAGE_COLOR,
        PAGE_MODEL,
        PAGE_MISC,
    };

    // The state of an image, model or skin name field.
    enum LoadState
    {
        LOAD_NONE,
        LOAD_EDITING,
        LOAD_LOADING,
        LOAD_LOADED,
        LOAD_NOTFOUND,
    };

    // The three name fields, whose status shows what the name finds once the user pauses.
    enum NameField
    {
        NAME_IMAGE,
        NAME_MODEL,
        NAME_SKIN,
    };

    HudItemDlg(wxWindow* parent, Hud& document, Services services);
    ~HudItemDlg() override;

    int DialogKind() const override { return 1; }
    int SelectPage(int index) override;

    // Shows `item` (none leaves the dialog empty and disabled).
    void ShowProperties(HudItem* item);
    // The shown element changed (HudChange bits): refreshes what shows it.
    void NotifyDialog(const IHudItem& item, uint32_t what);
    HudItem* GetItem() const { return item; }

    void RefreshAll();
    void RefreshVisibility();
    void RefreshFlags();
    void RefreshPosition();
    void UpdateEnabledStates();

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
    struct ColourControls
    {
        wxCheckBox* box = nullptr;
        wxButton* change = nullptr;
        wxSpinCtrl* opacity = nullptr;
    };
    // The property check boxes with their has-mask bit and command keyword.
    struct PropertyBox
    {
        wxCheckBox* box;
        uint32_t bit;
        const char* keyword;
    };

    // Construction, one part of the window each.
    void BuildVisibility(wxSizer& sizer);
    wxWindow* BuildPositionPage(wxNotebook& book);
    wxWindow* BuildFontPage(wxNotebook& book);
    wxWindow* BuildColorPage(wxNotebook& book);
    wxWindow* BuildModelPage(wxNotebook& book);
    wxWindow* BuildMiscPage(wxNotebook& book);
    void BuildColourRow(wxWindow* page, wxGridBagSizer& grid, int row, const wxString& label,
                        ColourControls& controls, int which);
    void BuildNameField(wxWindow* page, wxSizer& sizer, NameField field);
    void LoadStatusImages();
    void BindKeys();
    void ObserveDocument(Hud& document);

    // Partial refreshes, each under the updating flag.
    void RefreshFont();
    void RefreshColours();
    void RefreshModel();
    void RefreshOrigins();
    void SetNameStatus(NameField field, LoadState state);
    // The enabling rules: `set` is called with each control's state, later calls winning.
    void ComputeEnabledStates(const std::function<void(wxWindow*, bool)>& set);
    // A colour as the toolkit's 8-bit colour (each component x 255, truncated).
    static wxColour ToColour(const ColourValue& colour);

    // Submits an edit of the shown element; `field` lets keystrokes in one field merge.
    // Controls are refreshed from the element afterwards unless the edit comes from typing.
    void Edit(const wxString& action, int field, ElementStateCommand::Change change,
              bool refresh = true);
    // Whether `value` typed into `field` for the element's `what` ("font", "image", ...) can be
    // written to a HUD file. A value that cannot marks the field and says why, once until the
    // field holds a value that can; a value that can clears the mark.
    bool AcceptValue(wxWindow* field, const wxString& what, const wxString& value, bool quoted);
    // Clears the mark of a field that now shows the element's value.
    void ClearRefusal(wxWindow* field);
    // "untick rect of NAME"-style names.
    wxString ActionName(const wxString& action) const;
    void ShowInheriterNotice(const wxString& name, const wxString& message);

    // Handlers.
    void OnEnable(wxCommandEvent& event);
    void OnDuration(wxCommandEvent& event);
    void OnPropertyBox(wxCommandEvent& event);
    void OnPosition(wxCommandEvent& event);
    void OnSize(wxCommandEvent& event);
    void OnAlign(int button);
    void OnFont(wxCommandEvent& event);
    void OnFontSize(wxCommandEvent& event);
    void OnFontSizeMode(wxCommandEvent& event);
    void OnShadow(wxCommandEvent& event);
    void OnTextAlign(wxCommandEvent& event);
    void OnChangeColour(int which);
    void OnOpacity(int which);
    void OnSpecial(wxCommandEvent& event);
    void OnMode(bool modelMode);
    void OnNameTyped(NameField field);
    void OnNameEnter(NameField field);
    void OnNameTimer(NameField field);
    void OnAngles(wxCommandEvent& event);
    // The check boxes that tick or untick one flag of the element.
    enum Flag
    {
        FLAG_MONOSPACE,
        FLAG_FILL,
        FLAG_DOUBLEBAR,
        FLAG_DRAW3D
    };
    void OnFlag(Flag which);
    void OnOffset(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Ctrl+Z and Ctrl+Y in the dialog.
    void UndoOrRedo(bool undo);

    // Shows in the field's status what the active view found for the element's name; looks
    // it up first when `again`, or when the view has not looked that name up yet.
    void ShowLookup(NameField field, bool again);

    Hud& hud;
    Services services;
    HudItem* item = nullptr;
    // The element whose name fields wait to show their status.
    HudItem* waitingItem = nullptr;
    bool updating = false;
    // Set while an edit of this dialog runs: its notifications need no refresh.
    int editing = 0;
    std::vector<Connection> connections;
    // The fields marked as holding a value a HUD file cannot carry.
    std::vector<wxWindow*> refusedFields;

    std::array<wxBitmap, 5> statusImages;

    wxCheckBox* enableBox = nullptr;
    wxCheckBox* durationBox = nullptr;
    wxSpinCtrl* durationSpin = nullptr;
    wxNotebook* notebook = nullptr;
    wxTextCtrl* descText = nullptr;

    wxCheckBox* overwriteBox = nullptr;
    wxSpinCtrl* xSpin = nullptr;
    wxSpinCtrl* ySpin = nullptr;
    wxSpinCtrl* widthSpin = nullptr;
    wxSpinCtrl* heightSpin = nullptr;
    std::array<wxBitmapButton*, 6> alignButtons{};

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

    std::array<ColourControls, 3> colours;
    wxCheckBox* specialBox = nullptr;
    wxRadioButton* teamRadio = nullptr;
    wxRadioButton* enemyRadio = nullptr;
    wxCheckBox* fillBox = nullptr;

    wxRadioButton* imageModeRadio = nullptr;
    wxRadioButton* modelModeRadio = nullptr;
    std::array<NameFieldControls, 3> nameFields;
    wxCheckBox* anglesBox = nullptr;
    wxSpinCtrl* pitchSpin = nullptr;
    wxSpinCtrl* yawSpin = nullptr;
    wxSpinCtrl* rollSpin = nullptr;
    wxSpinCtrl* panSpin = nullptr;
    wxCheckBox* offsetBox = nullptr;
    std::array<wxTextCtrl*, 3> offsetTexts{};

    wxCheckBox* doublebarBox = nullptr;
    wxCheckBox* draw3dBox = nullptr;

    std::vector<PropertyBox> propertyBoxes;

    // The tests press the controls with real input.
    friend class HudItemDlgInputTest;
};
