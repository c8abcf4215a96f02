/*
 * Appends a block's commands to the caller's string and puts the block's comments back beside
 * them. Command and UnknownCommand find the entry belonging to a command, mark it done and let
 * Write lay out both. Finish has to be called last, because it writes whatever is still unmarked.
 * The string and the comments are not copied: both must outlive the writer, and the comments must
 * keep their entries meanwhile.
 */
#include "hud/CommandWriter.h"

#include "hud/Constants.h"
#include "hud/StringUtil.h"

#include <charconv>
#include <cstring>

namespace
{
// Made once: appending a C string to a wxString converts it first.
const wxString kLineStart = "\n  ";
const wxString kOneLineEnd = "; ";
} // namespace

namespace zorvex
{
wxString NumbersCommand(const char* keyword, std::initializer_list<int> numbers)
{
    // Keywords are short; a number takes at most 11 characters and its blank.
    char buffer[64];
    const size_t length = std::strlen(keyword);
    // Callers must stay within this bound: four numbers take up to 48 characters, as "-2147483648"
    // has 11, which leaves 16 for the keyword.
    wxASSERT(length + 12 * numbers.size() <= sizeof buffer);
    std::memcpy(buffer, keyword, length);
    char* end = buffer + length;
    for (const int number : numbers)
    {
        *end++ = ' ';
        end = std::to_chars(end, buffer + sizeof buffer, number).ptr;
    }
    return AsciiText(buffer, static_cast<size_t>(end - buffer));
}
} // namespace zorvex

CommandWriter::CommandWriter(wxString& out, bool oneLineLayout, const BlockComments* blockComments)
    : text(out), oneLine(oneLineLayout), comments(blockComments)
{
    if (comments)
    {
        commandDone.resize(comments->commands.size());
        unknownDone.resize(comments->unknown.size());
    }
}

void CommandWriter::Command(const wxString& command)
{
    const CommandComments* own = nullptr;
    if (comments)
    {
        const std::vector<std::pair<wxString, CommandComments>>& all = comments->commands;
        for (size_t i = 0; i < all.size() && !own; ++i)
        {
            const wxString& keyword = all[i].first;
            // The keyword has to end at a blank or at the command's end, otherwise an entry for
            // "font" would also match "fontsize 8". The match is case-sensitive, and an entry
            // already done is passed over, so its comments are written once.
            if (!commandDone[i] && command.StartsWith(keyword) &&
                (command.length() == keyword.length() || command[keyword.length()] == ' '))
            {
                commandDone[i] = true;
                own = &all[i].second;
            }
        }
    }
    Write(command, own);
}

void CommandWriter::UnknownCommand(size_t index, const wxString& command)
{
    const CommandComments* own = nullptr;
    if (comments)
    {
        const std::vector<std::pair<size_t, CommandComments>>& all = comments->unknown;
        for (size_t i = 0; i < all.size() && !own; ++i)
            if (!unknownDone[i] && all[i].first == index)
            {
                unknownDone[i] = true;
                own = &all[i].second;
            }
    }
    Write(command, own);
}

void CommandWriter::Finish()
{
    if (!comments)
        return;
    const auto rest = [this](const CommandComments& own)
    {
        for (const wxString& line : own.above)
            Line(line);
        // With no command to stand behind, this comment gets a line of its own.
        if (!own.after.empty())
            Line(own.after);
    };
    for (size_t i = 0; i < commandDone.size(); ++i)
        if (!commandDone[i])
            rest(comments->commands[i].second);
    for (size_t i = 0; i < unknownDone.size(); ++i)
        if (!unknownDone[i])
            rest(comments->unknown[i].second);
    for (const wxString& line : comments->end)
        Line(line);
}

void CommandWriter::Write(const wxString& command, const CommandComments* own)
{
    // A comment runs to the end of its line and would swallow the commands following it, so `own`
    // is not written in this layout.
    if (oneLine)
    {
        text += command;
        text += kOneLineEnd;
        return;
    }
    if (!own || own->empty())
    {
        text += kLineStart;
        text += command;
        return;
    }
    for (const wxString& line : own->above)
        Line(line);
    text += kLineStart;
    if (own->after.empty())
        text += command;
    else
    {
        // A colour ends in a blank; one blank is enough before the comment.
        const size_t last = command.find_last_not_of(zorvex::kTrimSet);
        // A command of nothing but blanks gives npos, and none of it is written.
        text.append(command, 0, last == wxString::npos ? 0 : last + 1);
        text += zorvex::kBlank;
        text += own->after;
    }
}

void CommandWriter::Line(const wxString& line)
{
    text += kLineStart;
    text += line;
}
