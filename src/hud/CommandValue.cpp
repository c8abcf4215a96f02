#include "hud/CommandValue.h"

#include "hud/Constants.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <wx/buffer.h>

namespace
{
// Characters with a meaning of their own in HUD text.
const wxString kSyntax = "{}#;";
const wxString kQuotes = "\"'";

// What no value can hold: the characters with a meaning of their own, and line breaks.
wxString SyntaxProblem(const wxString& value)
{
    for (const wxUniChar c : value)
    {
        if (kSyntax.Find(c) != wxNOT_FOUND)
            return "`" + wxString(c) + "' has a meaning of its own in a HUD file";
        if (c == '\n' || c == '\r')
            return "a HUD file cannot hold a line break in a value";
    }
    return wxString();
}

// Whether the text survives being written as UTF-8 and read back, after something else on its
// line (so that a byte-order mark at its start stays a character).
wxString EncodingProblem(const wxString& value)
{
    const wxString line = "x" + value;
    const wxCharBuffer bytes = line.mb_str(zorvex::TextEncoding());
    wxString decoded;
    if (bytes.length() == 0 || !zorvex::DecodeText(bytes.data(), bytes.length(), decoded) ||
        decoded != line)
        return "it holds characters a HUD file cannot hold";
    return wxString();
}
} // namespace

namespace zorvex
{
wxString ValueProblem(const wxString& value, ValueQuoting quoting)
{
    if (wxString syntax = SyntaxProblem(value); !syntax.empty())
        return syntax;
    if (value.Contains(","))
        return "a comma reads back as a blank";
    if (value.Contains("  "))
        return "two blanks in a row read back as one";
    if (value.empty())
        return wxString();
    const wxUniChar first = value[0];
    const wxUniChar last = value.Last();
    if (quoting == ValueQuoting::Bare &&
        (kTrimSet.Find(first) != wxNOT_FOUND || kTrimSet.Find(last) != wxNOT_FOUND))
        return "blanks at the start or the end are lost";
    if (quoting == ValueQuoting::Quoted &&
        (kQuotes.Find(first) != wxNOT_FOUND || kQuotes.Find(last) != wxNOT_FOUND))
        return "a quote at the start or the end is lost";
    return EncodingProblem(value);
}

wxString CommandProblem(const wxString& command)
{
    if (wxString syntax = SyntaxProblem(command); !syntax.empty())
        return syntax;
    if (command.empty() || Trim(command, kTrimSet) != command)
        return "a command is never empty and has no blanks at its ends";
    return EncodingProblem(command);
}
} // namespace zorvex
