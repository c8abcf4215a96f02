/*
 * Runs a list of commands as one, with `done` as the border between those in effect and those
 * still to run; Do and Undo both move it.
 */
#include "edit/CompositeCommand.h"

CompositeCommand::CompositeCommand(const wxString& name) : wxCommand(true, name) {}

void CompositeCommand::Add(std::unique_ptr<wxCommand> command)
{
    commands.push_back(std::move(command));
}

void CompositeCommand::AddDone(std::unique_ptr<wxCommand> command)
{
    commands.push_back(std::move(command));
    done = commands.size();
}

bool CompositeCommand::Do()
{
    for (; done < commands.size(); ++done)
        if (!commands[done]->Do())
        {
            // The failed command is not counted in `done`, so undoing starts with the one before
            // it.
            Undo();
            return false;
        }
    return true;
}

bool CompositeCommand::Undo()
{
    for (; done > 0; --done)
        commands[done - 1]->Undo();
    return true;
}
