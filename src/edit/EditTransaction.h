#pragma once

#include "edit/CompositeCommand.h"

#include <memory>

class wxCommandProcessor;

// Collects the changes of one gesture or operation (a preset, a paste of several elements)
// into one undo step. Each change is done at once when it is added; Commit stores the whole
// in the history as one step without doing it again. A transaction that ends without Commit
// (an error, an exception) undoes what it did, so a failure half-way leaves the document as
// it was.
class EditTransaction
{
public:
    EditTransaction(wxCommandProcessor& history, const wxString& name);
    ~EditTransaction();
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;

    // Does `command`; false (and the command is dropped) when it fails.
    bool Do(std::unique_ptr<wxCommand> command);
    // Stores the step; nothing is stored when no change was made.
    void Commit();

private:
    wxCommandProcessor& history;
    std::unique_ptr<CompositeCommand> step;
};
