#pragma once

#include "hud/BlockComments.h"

#include <cstddef>
#include <initializer_list>
#include <vector>
#include <wx/string.h>

// Whether a save writes the comments the file was read with.
enum class CommentMode
{
    Keep,
    Strip,
};

namespace zorvex
{
// `keyword` and each of `numbers` after a blank, the numbers as "%d" prints them.
wxString NumbersCommand(const char* keyword, std::initializer_list<int> numbers);
} // namespace zorvex

// Writes the commands of one block in its layout: each on a line of its own after two blanks
// ("\n  " + command), or all on the block's one line (command + "; "). Given the block's
// comments, each command takes its own along: the lines above it first, and the one after it
// on its line. Finish then writes what is left, the comments of commands that were not written
// and those of the block's end, so that no comment is lost. Comments need a line per command.
class CommandWriter
{
public:
    // Appends to `text`.
    CommandWriter(wxString& text, bool oneLine, const BlockComments* comments);

    // A command an element knows, its keyword (lower case) first.
    void Command(const wxString& command);
    // The index-th command of those no element knows.
    void UnknownCommand(size_t index, const wxString& command);
    void Finish();

private:
    void Write(const wxString& command, const CommandComments* own);
    void Line(const wxString& text);

    wxString& text;
    const bool oneLine;
    const BlockComments* const comments;
    // Per entry of the block's command and unknown-command comments: written yet?
    std::vector<bool> commandDone;
    std::vector<bool> unknownDone;
};
