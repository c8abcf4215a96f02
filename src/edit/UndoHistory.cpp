#include "edit/UndoHistory.h"

#include "edit/ElementStateCommand.h"
#include "hud/Hud.h"

UndoHistory::UndoHistory(Hud& document) : wxCommandProcessor(-1), hud(document)
{
    savePointLost = hud.IsModified();
}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::Submit(wxCommand* command, bool storeIt)
{
    const bool done = wxCommandProcessor::Submit(command, storeIt);
    if (done && !storeIt)
    {
        savePointLost = true;
        SettleMark();
    }
    return done;
}

void UndoHistory::Store(wxCommand* command)
{
    // Storing cuts the steps after the current one (all of them when every step is undone);
    // the save point goes with them when it stood there.
    bool cut = GetCurrentCommand() == nullptr;
    for (auto node = GetCommands().GetFirst(); node && savedAt; node = node->GetNext())
    {
        if (cut && node->GetData() == savedAt)
        {
            savePointLost = true;
            savedAt = nullptr;
        }
        cut = cut || node->GetData() == GetCurrentCommand();
    }
    // With every step undone the toolkit clears the history first: that keeps the save
    // point, which stands before the first step.
    storing = true;
    wxCommandProcessor::Store(command);
    storing = false;
    SettleMark();
}

bool UndoHistory::Undo()
{
    const bool done = wxCommandProcessor::Undo();
    SettleMark();
    return done;
}

bool UndoHistory::Redo()
{
    const bool done = wxCommandProcessor::Redo();
    SettleMark();
    return done;
}

void UndoHistory::ClearCommands()
{
    wxCommandProcessor::ClearCommands();
    if (storing)
        return;
    savedAt = nullptr;
    savePointLost = hud.IsModified();
}

bool UndoHistory::IsDirty() const
{
    return savePointLost || GetCurrentCommand() != savedAt;
}

void UndoHistory::SetSavePoint()
{
    ElementStateCommand::EndMerging(*this);
    savedAt = GetCurrentCommand();
    savePointLost = false;
    MarkAsSaved();
    hud.SetModified(false);
}

void UndoHistory::LoseSavePoint()
{
    savedAt = nullptr;
    savePointLost = true;
    hud.SetModified(true);
}

void UndoHistory::SettleMark()
{
    hud.SetModified(IsDirty());
}
