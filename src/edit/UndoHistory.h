#pragma once

#include <wx/cmdproc.h>

class Hud;

// The undo history of the document, and the owner of its save point: the step at which the
// document was last read, saved or made new. The document's modified mark follows it: set
// by every change, cleared when an undo or a redo comes back to the save point. New work
// that cuts the step of the save point out of the history (typing after an undo past it)
// loses the save point for good: the document stays modified until the next save.
//
// Only the history and the document's own operations write the modified mark.
class UndoHistory : public wxCommandProcessor
{
public:
    explicit UndoHistory(Hud& document);
    ~UndoHistory() override;

    // A command done but not stored has changed the document beyond the reach of any step:
    // the save point is lost.
    bool Submit(wxCommand* command, bool storeIt = true) override;
    void Store(wxCommand* command) override;
    bool Undo() override;
    bool Redo() override;
    // The steps go; the document is at the save point only when it is unmodified.
    void ClearCommands() override;
    // True unless the document stands at the save point.
    bool IsDirty() const override;

    // The document now holds what its file holds (read, saved, new): the current step
    // becomes the save point, no further edit merges into it, and the mark is cleared.
    void SetSavePoint();
    // What the save point matched is gone (the file was deleted or moved away): no step
    // matches a file any more, and the document is modified until the next save.
    void LoseSavePoint();
    // Sets the mark from the save point again after changes made beside the history were
    // all taken back (a cancelled drag).
    void SettleMark();

private:
    Hud& hud;
    // The step current at the save point; none when it was before the first step.
    const wxCommand* savedAt = nullptr;
    // The save point was cut away (or never known): no step matches the file.
    bool savePointLost = false;
    bool storing = false;
};
