#pragma once

#include "edit/ElementStateCommand.h"

#include <functional>
#include <vector>
#include <wx/string.h>

class Hud;
class HudItem;
class IRenderer;
class Prefs;
class wxCommandProcessor;
class wxWindow;

// Where the properties dialog reaches the application: the undo history and the active
// renderer may be gone while the program shuts down (answer none then).
struct PropertyServices
{
    std::function<wxCommandProcessor*()> history;
    std::function<IRenderer*()> renderer;
    // The program data folder, which holds the pictures of the dialog's buttons.
    wxString dataDir;
};

// What the pages of the properties dialog share: the shown element, the document, the
// settings and services, and the one way every page changes the element (Edit).
//
// Filling the controls from the element runs under the filling flag (a Filling scope), so
// that the handlers the toolkit calls meanwhile write nothing back.
class PropertyContext
{
public:
    PropertyContext(wxWindow& dialog, Hud& document, Prefs& prefs, PropertyServices services);

    wxWindow& Dialog() const { return dialog; }
    Hud& Document() const { return hud; }
    const Prefs& Settings() const { return prefs; }
    wxCommandProcessor* History() const;
    IRenderer* Renderer() const;
    const wxString& DataDir() const { return services.dataDir; }

    HudItem* Item() const { return item; }
    void SetItem(HudItem* shown) { item = shown; }

    // True while the controls are filled from the element, or while no element is shown:
    // a handler then changes nothing.
    bool Quiet() const { return filling || !item; }
    // True while an edit of the dialog runs: its notifications need no refresh.
    bool Editing() const { return editing > 0; }

    // Sets the filling flag for its lifetime.
    class Filling
    {
    public:
        explicit Filling(PropertyContext& context);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        PropertyContext& context;
        bool before;
    };

    // Submits an edit of the shown element as "ACTION NAME"; `field` (a window id) lets the
    // keystrokes in one field merge into one step, 0 never merges. The controls are filled
    // from the element afterwards (by `refreshAll`) unless the edit comes from typing.
    void Edit(const wxString& action, int field, ElementStateCommand::Change change,
              bool refresh = true);
    // Called after an edit that asks for it; the dialog fills every control.
    std::function<void()> refreshAll;

    // Whether `value` typed into `field` for the element's `what` ("font", "image", ...) can be
    // written to a HUD file. A value that cannot marks the field and says why, once until the
    // field holds a value that can; a value that can clears the mark.
    bool AcceptValue(wxWindow* field, const wxString& what, const wxString& value, bool quoted);
    // Clears the mark of a field that now shows the element's value.
    void ClearRefusal(wxWindow* field);

    // The notice, once unless the user asks for it again, that a ticked flag of an inheriter
    // passes on to the elements after it.
    void ShowInheriterNotice(const wxString& name, const wxString& message) const;

private:
    wxWindow& dialog;
    Hud& hud;
    Prefs& prefs;
    PropertyServices services;
    HudItem* item = nullptr;
    bool filling = false;
    int editing = 0;
    // The fields marked as holding a value a HUD file cannot carry.
    std::vector<wxWindow*> refusedFields;
};
