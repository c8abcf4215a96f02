/*
 * Runs commands at once and gathers them in `step`, whose presence means the transaction is still
 * open: the destructor undoes whatever step is left.
 */
#include "edit/EditTransaction.h"

EditTransaction::EditTransaction(wxCommandProcessor& processor, const wxString& name)
    : history(processor), step(std::make_unique<CompositeCommand>(name))
{
}

EditTransaction::~EditTransaction()
{
    if (step)
        step->Undo();
}

bool EditTransaction::Do(std::unique_ptr<wxCommand> command)
{
    if (!step || !command->Do())
        return false;
    step->AddDone(std::move(command));
    return true;
}

void EditTransaction::Commit()
{
    if (!step)
        return;
    // The history owns a stored step, hence the release; an empty one is freed by the reset.
    if (!step->IsEmpty())
        history.Store(step.release());
    step.reset();
}
