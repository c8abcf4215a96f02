#pragma once

#include <wx/string.h>

namespace zorvex
{
// How a text value stands after its keyword in a HUD file: as it is (font), or between double
// quotes (image, model, skin), where blanks at its ends survive.
enum class ValueQuoting
{
    Bare,
    Quoted,
};

// Empty when the text reads back from a HUD file exactly as it was written in that form;
// otherwise why it would not, for a message. The reader ends a comment at "#", a command at
// ";" and at a line break, a block at "}", refuses "{" inside a block, reads a comma as a
// blank, makes runs of blanks one and strips blanks (and, of a quoted value, quotes) at the
// ends.
wxString ValueProblem(const wxString& value, ValueQuoting quoting);

// The same for a whole command kept as it was read (one no element knows): it is written as
// it is, so only what ends or splits it, and blanks at its ends, change it.
wxString CommandProblem(const wxString& command);
} // namespace zorvex
