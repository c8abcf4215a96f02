/*
 * Turns each change a preset makes into a command run inside one transaction, so that the whole
 * preset becomes a single undo step once Commit is called. Insertions and block changes share that
 * transaction and one step name. The overwrite question stays outside it: it changes the selection
 * alone and puts it back before the answer is returned.
 */
#include "app/CommandPresetEditor.h"

#include "edit/ElementStateCommand.h"
#include "edit/InsertCommand.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"

#include <wx/msgdlg.h>

CommandPresetEditor::CommandPresetEditor(Hud& document, wxCommandProcessor& history,
                                         const wxString& label, wxWindow* window)
    : hud(document), transaction(history, "apply preset " + label),
      stepName("apply preset " + label), parent(window)
{
}

IHudItem& CommandPresetEditor::InsertBefore(std::unique_ptr<HudItem> element, IHudItem& before)
{
    auto command =
        std::make_unique<InsertCommand>(hud, std::move(element), hud.IndexOf(&before), stepName);
    // Taken before the move below, which leaves `command` null; the reference is to the element,
    // not to the command.
    IHudItem& inserted = command->Element();
    transaction.Do(std::move(command));
    return inserted;
}

// The lambda holds its own copy of `body`, so it does not depend on the caller's string.
void CommandPresetEditor::ApplyBlock(IHudItem& element, const wxString& body)
{
    // Every element of a document is a HudItem; the base class only serves the interface.
    transaction.Do(std::make_unique<ElementStateCommand>(
        dynamic_cast<HudItem&>(element), stepName,
        [body](HudItem& item) { PresetApplier::ApplyBlock(item, body); }));
}

bool AskShowingTargets(Hud& hud, wxWindow* parent, const std::vector<IHudItem*>& targets,
                       const wxString& message, const wxString& caption)
{
    // A copy, since SetSelection replaces the list while the question is open.
    const std::vector<IHudItem*> selection = hud.Selection();
    IHudItem* current = hud.Current();
    hud.SetSelection(targets);
    wxMessageDialog question(parent, message, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    const int answer = question.ShowModal();
    hud.SetSelection(selection, current);
    return answer == wxID_YES;
}

bool CommandPresetEditor::ConfirmOverwrite(const wxString& names,
                                           const std::vector<IHudItem*>& targets)
{
    return AskShowingTargets(hud, parent, targets,
                             "There are (visible) elements which will be overwritten:\n  " + names +
                                 "\n\nDo you still want to apply the preset?",
                             "Overwrite elements?");
}
