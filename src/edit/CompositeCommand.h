#pragma once

#include <memory>
#include <vector>
#include <wx/cmdproc.h>

// Several commands as one undo step with one name (a drag of several elements, a preset).
// Do runs them in order and Undo in reverse; when one of them fails, those done before it
// are undone, so the step happens whole or not at all.
class CompositeCommand : public wxCommand
{
public:
    explicit CompositeCommand(const wxString& name);

    // Takes `command` into the step; it is run by the next Do.
    void Add(std::unique_ptr<wxCommand> command);
    // Takes a command that was done already; the step counts as done up to it.
    void AddDone(std::unique_ptr<wxCommand> command);
    bool IsEmpty() const { return commands.empty(); }

    bool Do() override;
    bool Undo() override;

private:
    std::vector<std::unique_ptr<wxCommand>> commands;
    // How many of `commands`, from the front, are done.
    size_t done = 0;
};
