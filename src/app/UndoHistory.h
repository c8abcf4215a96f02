#pragma once

#include "hud/Notifier.h"

#include <wx/cmdproc.h>

class Hud;

// The undo history of the document. It knows which step the file was last saved at: when
// the document's modified mark is cleared (save, open, new) that step is marked, and after
// an undo or a redo the mark follows the history, so undoing back to the saved state clears
// it and a further edit sets it again.
class UndoHistory : public wxCommandProcessor
{
public:
    explicit UndoHistory(Hud& document);
    ~UndoHistory() override;

    bool Undo() override;
    bool Redo() override;

private:
    Hud& hud;
    Connection savedConnection;
};
