/*
 * Keeps the document's modified mark and the command processor's saved step in agreement,
 * whichever of the two changes first.
 */
#include "app/UndoHistory.h"

#include "hud/Hud.h"

UndoHistory::UndoHistory(Hud& document) : wxCommandProcessor(-1), hud(document)
{
    savedConnection = hud.modifiedChanged.Connect(
        [this](bool modified)
        {
            if (!modified)
                MarkAsSaved();
        });
}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::Undo()
{
    const bool done = wxCommandProcessor::Undo();
    // Also runs when nothing was undone; the mark then simply matches the history again.
    hud.SetModified(IsDirty());
    return done;
}

bool UndoHistory::Redo()
{
    const bool done = wxCommandProcessor::Redo();
    hud.SetModified(IsDirty());
    return done;
}
