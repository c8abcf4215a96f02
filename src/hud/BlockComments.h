#pragma once

#include <cstddef>
#include <utility>
#include <vector>
#include <wx/string.h>

// Comments as the author of a HUD file wrote them: each from "#" to the end of its line, with
// the blanks at its end removed. Saving writes them back next to what they belong to.

// The comments of one command: lines of their own before it, and the one after it on its line.
struct CommandComments
{
    std::vector<wxString> above;
    wxString after;

    bool empty() const { return above.empty() && after.empty(); }
    // Takes the comments of a later command of the same keyword, which replaced this one; they
    // follow the own ones. Of two comments after the command the later stays there and the
    // earlier becomes the last line above.
    void Take(CommandComments later);

    bool operator==(const CommandComments& other) const
    {
        return above == other.above && after == other.after;
    }
    bool operator!=(const CommandComments& other) const { return !(*this == other); }
};

// The comments of an element's blocks.
struct BlockComments
{
    // Lines before the block.
    std::vector<wxString> before;
    // Of the commands the element knows, by lower-case keyword, in the order first read.
    std::vector<std::pair<wxString, CommandComments>> commands;
    // Of the commands no element knows, by their index among the element's unknown commands.
    std::vector<std::pair<size_t, CommandComments>> unknown;
    // Lines before the closing brace: after the last command, or of commands not written.
    std::vector<wxString> end;

    bool empty() const { return before.empty() && !HasInner(); }
    // Whether any comment stands between the braces; such a block needs a line per command.
    bool HasInner() const { return !commands.empty() || !unknown.empty() || !end.empty(); }

    // Adds the comments of a command; a keyword that has some already takes them over.
    void AddCommand(const wxString& keyword, CommandComments comments);
    void AddUnknown(size_t index, CommandComments comments);
    // Takes the comments of a later block of the same element, after the own ones.
    void Take(BlockComments later);

    bool operator==(const BlockComments& other) const
    {
        return before == other.before && commands == other.commands && unknown == other.unknown &&
               end == other.end;
    }
    bool operator!=(const BlockComments& other) const { return !(*this == other); }
};
