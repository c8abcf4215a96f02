/*
 * Every edit of the dialog runs through Edit, which submits it to the undo history while `editing`
 * is raised and then lets `refreshAll` refill the controls. Filling scopes raise a second flag
 * that handlers read through Quiet. AcceptValue and ClearRefusal share the list of refused fields,
 * so a field is marked and reported once until it is cleared.
 */
#include "edit/PropertyContext.h"

#include "hud/CommandValue.h"
#include "hud/HudItem.h"
#include "prefs/OptionalMessageDialog.h"

#include <algorithm>
#include <wx/log.h>
#include <wx/window.h>

PropertyContext::PropertyContext(wxWindow& window, Hud& document, Prefs& settings,
                                 PropertyServices app)
    : dialog(window), hud(document), prefs(settings), services(std::move(app))
{
}

wxCommandProcessor* PropertyContext::History() const
{
    return services.history ? services.history() : nullptr;
}

IRenderer* PropertyContext::Renderer() const
{
    return services.renderer ? services.renderer() : nullptr;
}

PropertyContext::Filling::Filling(PropertyContext& owner) : context(owner), before(owner.filling)
{
    // Scopes may nest. An inner one finds the flag true and leaves it true when it ends; the
    // outermost puts back false.
    context.filling = true;
}

PropertyContext::Filling::~Filling()
{
    context.filling = before;
}

void PropertyContext::Edit(const wxString& action, int field, ElementStateCommand::Change change,
                           bool refresh)
{
    wxCommandProcessor* history = History();
    if (!item || !history)
        return;
    // Raised only around Submit, so notifications sent meanwhile see Editing() as true while the
    // refill below sees it as false again. A counter lets edits nest.
    ++editing;
    // The action comes first and the name last: "tick fill of" becomes "tick fill of NAME".
    ElementStateCommand::Submit(*history, *item, action + " " + item->GetName(), field,
                                std::move(change));
    --editing;
    if (refresh && refreshAll)
        refreshAll();
}

bool PropertyContext::AcceptValue(wxWindow* field, const wxString& what, const wxString& value,
                                  bool quoted)
{
    const wxString problem = zorvex::ValueProblem(value, quoted ? zorvex::ValueQuoting::Quoted
                                                                : zorvex::ValueQuoting::Bare);
    if (problem.empty())
    {
        ClearRefusal(field);
        return true;
    }
    // A field already marked is refused silently, or each further keystroke would log another
    // warning. Its tool tip keeps quoting the value that was refused first.
    if (std::find(refusedFields.begin(), refusedFields.end(), field) != refusedFields.end())
        return false;
    refusedFields.push_back(field);
    const wxString message = "The " + what + " `" + value +
                             "' cannot be written to a HUD file: " + problem +
                             ". The element keeps its " + what + ".";
    field->SetBackgroundColour(wxColour(255, 200, 200));
    field->SetToolTip(message);
    field->Refresh();
    // The message holds typed text, so it goes in as an argument: a percent sign in it must not be
    // read as a format.
    wxLogWarning("%s", message);
    return false;
}

void PropertyContext::ClearRefusal(wxWindow* field)
{
    const auto found = std::find(refusedFields.begin(), refusedFields.end(), field);
    // A field without a mark is left untouched, so this can be called for every field that is
    // refilled or accepted.
    if (found == refusedFields.end())
        return;
    refusedFields.erase(found);
    field->SetBackgroundColour(wxNullColour);
    field->UnsetToolTip();
    field->Refresh();
}

void PropertyContext::ShowInheriterNotice(const wxString& name, const wxString& message) const
{
    OptionalMessageDialog notice(prefs, name);
    notice.AddButton("Okay");
    notice.Create(dialog.GetParent(), message, wxString());
    notice.ShowModal();
}
