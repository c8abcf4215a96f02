#pragma once

#include "edit/PropertyContext.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <wx/bitmap.h>

class HudItem;
class wxCheckBox;
class wxSpinCtrl;
class wxTextEntry;
class wxWindow;

// One part of the properties dialog (the Visibility group or a page of the notebook). It owns
// its controls, fills them from the shown element, decides which of them can be used, and
// turns what the user does in them into edits through the shared context.
//
// Every control has a window name of its own (the keyword of the property it shows where
// there is one), by which it can be found in the dialog.
class PropertyPage
{
public:
    // Called with each control's state; later calls for the same control win.
    using EnableRule = std::function<void(wxWindow*, bool)>;

    explicit PropertyPage(PropertyContext& context);
    virtual ~PropertyPage();
    PropertyPage(const PropertyPage&) = delete;
    PropertyPage& operator=(const PropertyPage&) = delete;

    // Fills the controls from the element (under the filling flag).
    virtual void ShowValues(const HudItem& item) = 0;
    // The rules for the shown element; `byType` adds what the element's type rules out.
    virtual void DecideEnabled(const HudItem& item, bool byType, const EnableRule& set) = 0;

    // The controls that edit something: none of them can be used without an element.
    const std::vector<wxWindow*>& Editable() const { return editable; }
    // Ticks each property box when the element states its property.
    void ShowPropertyBoxes(const HudItem& item);
    // Each property box's tool tip says where the element's value comes from.
    void ShowOrigins(const HudItem& item);

    // A picture below the program's data directory, or an empty 16 x 16 one when it is missing
    // (the dialog works without its icons).
    wxBitmap Icon(const wxString& name) const;

protected:
    // The flags an element passes on to later elements together with their has-mask bit.
    enum Flag
    {
        FLAG_MONOSPACE,
        FLAG_FILL,
        FLAG_DOUBLEBAR,
        FLAG_DRAW3D,
    };

    // Takes `control` into the editable controls and answers it.
    template <class Control> Control* Editable(Control* control)
    {
        editable.push_back(control);
        return control;
    }
    // A check box that says whether the element states the property of `bit`, named after the
    // property's `keyword`; ticking or unticking it is an edit.
    wxCheckBox* PropertyBox(wxWindow* parent, const wxString& label, uint32_t bit,
                            const char* keyword);
    // A check box for one flag, named after the flag's keyword; ticking or unticking it is
    // an edit.
    wxCheckBox* FlagBox(wxWindow* parent, const wxString& label, Flag flag);
    // Ticks the flag's box when the element has the flag and states it.
    void ShowFlag(const HudItem& item, Flag flag);

    // An editable spin field as wide as the longest number of its range.
    wxSpinCtrl* Spin(wxWindow* parent, const wxString& name, int low, int high);
    // An editable check box.
    wxCheckBox* Check(wxWindow* parent, const wxString& name, const wxString& label);
    // Calls `handler` with the field's window id at each step of its arrows and each keystroke.
    static void OnTyped(wxSpinCtrl* spin, const std::function<void(int field)>& handler);
    static wxWindow* Label(wxWindow* parent, const wxString& text);
    // Set a field only when its value differs: rewriting it would move the caret of a field
    // the user types in.
    static void SetSpin(wxSpinCtrl* spin, int value);
    static void SetText(wxTextEntry* text, const wxString& value);

    PropertyContext& context;

private:
    struct Box
    {
        wxCheckBox* box;
        uint32_t bit;
        const char* keyword;
    };
    void OnFlag(Flag flag, wxCheckBox* box);

    std::vector<wxWindow*> editable;
    std::vector<Box> propertyBoxes;
    std::vector<std::pair<Flag, wxCheckBox*>> flagBoxes;
};
