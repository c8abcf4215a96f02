#pragma once

#include "edit/EditTransaction.h"
#include "hud/PresetApplier.h"

class Hud;
class wxCommandProcessor;
class wxWindow;

// Asks `message` (Yes or No, No the default) while the elements `targets`, about to be
// changed, are shown selected in the preview; the selection is put back afterwards. True
// for Yes.
bool AskShowingTargets(Hud& hud, wxWindow* parent, const std::vector<IHudItem*>& targets,
                       const wxString& message, const wxString& caption);

// Applies a preset in the editor: every change is an undoable command of one step, "apply
// preset LABEL", and the overwrite question is asked in a message box while the elements it
// names are shown selected in the preview.
class CommandPresetEditor : public IPresetEditor
{
public:
    CommandPresetEditor(Hud& document, wxCommandProcessor& history, const wxString& label,
                        wxWindow* parent);

    IHudItem& InsertBefore(std::unique_ptr<HudItem> element, IHudItem& before) override;
    void ApplyBlock(IHudItem& element, const wxString& body) override;
    bool ConfirmOverwrite(const wxString& names, const std::vector<IHudItem*>& targets) override;

    // Stores what was done as one undo step: the whole preset, or the blocks before the
    // error that stopped it. Without a call everything done is undone.
    void Commit() { transaction.Commit(); }

private:
    Hud& hud;
    EditTransaction transaction;
    wxString stepName;
    wxWindow* parent;
};
