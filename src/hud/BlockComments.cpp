/*
 * Merges the comments of HUD commands and blocks when a later one joins an earlier.
 * BlockComments::Take passes each later command to AddCommand, which either appends an entry or
 * hands the comments to CommandComments::Take, so a repeated keyword keeps its first position.
 */
#include "hud/BlockComments.h"

#include <algorithm>
#include <iterator>

namespace
{
void Append(std::vector<wxString>& lines, std::vector<wxString>&& more)
{
    if (lines.empty())
        lines = std::move(more);
    else
        lines.insert(lines.end(), std::make_move_iterator(more.begin()),
                     std::make_move_iterator(more.end()));
}
} // namespace

void CommandComments::Take(CommandComments later)
{
    // Goes before the append to keep reading order: above {A}, after B, then above {C}, after D
    // give above {A, B, C}, after D.
    if (!later.after.empty() && !after.empty())
        above.push_back(std::move(after));
    Append(above, std::move(later.above));
    if (!later.after.empty())
        after = std::move(later.after);
}

void BlockComments::AddCommand(const wxString& keyword, CommandComments comments)
{
    const auto own = std::find_if(commands.begin(), commands.end(),
                                  [&keyword](const auto& entry) { return entry.first == keyword; });
    if (own != commands.end())
        own->second.Take(std::move(comments));
    else
        commands.emplace_back(keyword, std::move(comments));
}

void BlockComments::AddUnknown(size_t index, CommandComments comments)
{
    unknown.emplace_back(index, std::move(comments));
}

void BlockComments::Take(BlockComments later)
{
    if (empty())
    {
        *this = std::move(later);
        return;
    }
    Append(before, std::move(later.before));
    for (auto& [keyword, comments] : later.commands)
        AddCommand(keyword, std::move(comments));
    // Indexes are not shifted, so the later block's must already count across the whole element.
    for (auto& entry : later.unknown)
        unknown.push_back(std::move(entry));
    Append(end, std::move(later.end));
}
