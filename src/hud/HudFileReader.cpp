#include "hud/HudFileReader.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudItem.h"
#include "hud/HudItemUnknown.h"
#include "hud/HudSpecs.h"
#include "hud/Problem.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <wx/log.h>

hudfilereader_parse_error::hudfilereader_parse_error(const wxString& text)
    : std::runtime_error(text.utf8_string()), message(text)
{
}

namespace zorvex
{
wxString JoinHudLines(const std::vector<wxString>& lines, size_t first,
                      std::vector<SourceComment>* comments, std::vector<JoinedLine>* origins)
{
    wxString text;
    for (size_t i = first; i < lines.size(); ++i)
    {
        const wxString line = Trim(lines[i], kTrimSet);
        if (line.empty())
            continue;
        if (origins && line[0] != '#')
            origins->push_back(JoinedLine{
                text.length(), SourcePlace{i + 1, lines[i].find_first_not_of(kTrimSet) + 1}});
        const size_t hash = line.find('#');
        if (hash == 0)
        {
            if (comments)
                comments->push_back(SourceComment{line, text.length(), wxString::npos});
            continue;
        }
        const size_t lineStart = text.length();
        if (hash == wxString::npos)
            text += line;
        else
        {
            text += line.substr(0, hash);
            if (comments)
                comments->push_back(SourceComment{
                    line.substr(hash), lineStart + line.find_last_not_of(kTrimSet, hash - 1),
                    lineStart});
        }
        text += '\n';
    }
    return text;
}

SourcePlace PlaceInFile(const std::vector<JoinedLine>& origins, size_t at)
{
    const auto after =
        std::upper_bound(origins.begin(), origins.end(), at,
                         [](size_t pos, const JoinedLine& line) { return pos < line.start; });
    if (after == origins.begin())
        return SourcePlace();
    const JoinedLine& line = *(after - 1);
    return SourcePlace{line.place.line, line.place.column + (at - line.start)};
}

size_t WrittenHeaderLines(const std::vector<wxString>& lines)
{
    if (lines.empty() || !Trim(lines[0], kTrimSet).StartsWith(kWrittenByStart))
        return 0;
    return lines.size() > 1 && Trim(lines[1], kTrimSet) == kWebsiteLine ? 2 : 1;
}

std::vector<BlockSpan> CutBlocks(const wxString& text)
{
    std::vector<BlockSpan> blocks;
    const size_t first = text.find_first_not_of(kTrimSet);
    if (first == wxString::npos)
        return blocks;
    const size_t stripped = text.find_last_not_of(kTrimSet) + 1;
    // Text remains from a position on exactly when the position is at or before the last
    // character that is not a closing brace.
    const size_t last = text.find_last_not_of('}', stripped - 1);
    size_t start = first;
    while (last != wxString::npos && start <= last)
    {
        if (blocks.size() == kMaxHudBlocks)
            throw hudfilereader_parse_error(wxString::Format(
                "More than %zu element blocks; no HUD has that many.", kMaxHudBlocks));
        size_t end = text.find('}', start);
        if (end == wxString::npos)
            end = stripped;
        blocks.push_back(BlockSpan{start, end});
        start = end + 1;
    }
    return blocks;
}

wxString BlockName(const wxString& block)
{
    const size_t start = block.find_first_not_of(kTrimSet);
    if (start == wxString::npos)
        return wxString();
    const size_t end = block.find_first_of(" {\n\t\r", start);
    return block.substr(start, end == wxString::npos ? wxString::npos : end - start);
}

wxString BlockBody(const wxString& block)
{
    const size_t brace = block.find('{');
    return Trim(brace == wxString::npos ? block : block.substr(brace + 1), kTrimSet);
}

wxString NormaliseArguments(const wxString& text)
{
    const wxString stripped = Trim(text, kTrimSet);
    wxString arguments;
    arguments.reserve(stripped.length());
    for (wxUniChar c : stripped)
    {
        if (c == ',')
            c = ' ';
        if (c == ' ' && (arguments.empty() || arguments.Last() == ' '))
            continue;
        arguments += c;
    }
    if (!arguments.empty() && arguments.Last() == ' ')
        arguments.RemoveLast();
    return arguments;
}
} // namespace zorvex

namespace
{
// Calls apply(start, length) for each command of a body: the pieces between ";" and line
// feeds, stripped, empty ones skipped; `start` is where the piece begins in the body.
template <typename Apply> void ForEachCommand(const wxString& body, Apply apply)
{
    size_t start = 0;
    while (start < body.length())
    {
        size_t end = body.find_first_of(zorvex::kCommandSeparators, start);
        if (end == wxString::npos)
            end = body.length();
        size_t first = start;
        while (first < end && zorvex::kTrimSet.find(body[first]) != wxString::npos)
            ++first;
        if (first < end)
        {
            size_t last = end - 1;
            while (zorvex::kTrimSet.find(body[last]) != wxString::npos)
                --last;
            apply(first, last - first + 1);
        }
        start = end + 1;
    }
}

// Applies one command, which starts at `start` of the body, to the element; one it does not
// know is reported and kept by it, as written. False for such a command.
bool ApplyCommand(IHudItem& item, HudItem* keeper, const wxString& piece, wxString& keyword,
                  const zorvex::CommandSource* source, size_t start)
{
    const size_t separator = piece.find_first_of(zorvex::kWhitespace);
    keyword = piece.substr(0, separator);
    const wxString arguments = separator == wxString::npos
                                   ? wxString()
                                   : zorvex::NormaliseArguments(piece.substr(separator + 1));
    if (source)
    {
        const zorvex::SourcePlace place =
            zorvex::PlaceInFile(source->origins, source->bodyStart + start);
        item.SetCommandPlace(keyword, place);
        if (source->collector)
            source->collector->SetPlace(place, item.GetName(), "bad-value");
    }
    if (item.ParseCommand(keyword, arguments))
        return true;
    if (source && source->collector)
        source->collector->SetCode("unknown-command");
    wxLogWarning("%s",
                 "Invalid command `" + keyword + "' found in element `" + item.GetName() + "'.");
    if (keeper)
        keeper->AddUnknownCommand(piece);
    return false;
}

using CommentIter = std::vector<zorvex::SourceComment>::iterator;

// ParseCommands for a body with comments between its braces. `bodyStart` is where the body
// begins in the joined text, `blockEnd` where the block's closing brace stands. A comment
// after a command on its line belongs to the last command of that line; any other belongs to
// the next command, or to the block's end when none follows.
void ParseCommentedCommands(IHudItem& item, const wxString& body, size_t bodyStart, size_t blockEnd,
                            CommentIter first, CommentIter last, BlockComments& comments,
                            const zorvex::CommandSource* source)
{
    std::vector<size_t> starts;
    ForEachCommand(body, [&](size_t start, size_t) { starts.push_back(bodyStart + start); });
    std::vector<CommandComments> own(starts.size());
    for (CommentIter comment = first; comment != last; ++comment)
    {
        // Extra closing braces after the last block still end its line.
        const size_t at = std::min(comment->at, blockEnd);
        size_t next = 0;
        if (comment->OwnLine())
            next = static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), at) -
                                       starts.begin());
        else
        {
            next = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), at) -
                                       starts.begin());
            if (next > 0 && starts[next - 1] >= comment->lineStart)
            {
                own[next - 1].after = std::move(comment->text);
                continue;
            }
        }
        if (next < own.size())
            own[next].above.push_back(std::move(comment->text));
        else
            comments.end.push_back(std::move(comment->text));
    }

    HudItem* keeper = dynamic_cast<HudItem*>(&item);
    size_t index = 0;
    ForEachCommand(
        body,
        [&](size_t start, size_t length)
        {
            CommandComments& mine = own[index++];
            wxString keyword;
            const bool known =
                ApplyCommand(item, keeper, body.substr(start, length), keyword, source, start);
            if (mine.empty())
                return;
            if (known)
                comments.AddCommand(keyword.Lower(), std::move(mine));
            else if (keeper)
                comments.AddUnknown(keeper->GetUnknownCommands().size() - 1, std::move(mine));
            else
            {
                comments.end.insert(comments.end.end(), mine.above.begin(), mine.above.end());
                if (!mine.after.empty())
                    comments.end.push_back(mine.after);
            }
        });
    item.PostLoad();
}
} // namespace

bool ParseCommands(IHudItem& item, const wxString& body, const zorvex::CommandSource* source)
{
    HudItem* keeper = dynamic_cast<HudItem*>(&item);
    wxString keyword;
    ForEachCommand(
        body, [&](size_t start, size_t length)
        { ApplyCommand(item, keeper, body.substr(start, length), keyword, source, start); });
    item.PostLoad();
    return true;
}

// Stands in for the document's FindByName while blocks are read, without a search of the
// whole list per block. The elements placed so far form the front of the document, in the
// order of their last placement, and the others follow in their order from before the read.
// So the first element of a name is the first placed one of that name, or else the first of
// that name not placed yet; and of several placed instances of one name the first placed
// stays first, since a found instance that is in use is never placed again.
class HudSpecs::NameIndex
{
public:
    explicit NameIndex(const std::vector<Hud::ItemPtr>& items)
    {
        for (const Hud::ItemPtr& item : items)
            slots[item->GetName().Lower()].waiting.push_back(item.get());
    }

    IHudItem* Find(const wxString& key) const
    {
        const auto found = slots.find(key);
        if (found == slots.end())
            return nullptr;
        const Slot& slot = found->second;
        if (slot.firstPlaced)
            return slot.firstPlaced;
        return slot.next < slot.waiting.size() ? slot.waiting[slot.next] : nullptr;
    }

    void Placed(const wxString& key, IHudItem* item)
    {
        Slot& slot = slots[key];
        if (slot.next < slot.waiting.size() && slot.waiting[slot.next] == item)
            ++slot.next;
        if (!slot.firstPlaced)
            slot.firstPlaced = item;
    }

private:
    struct Slot
    {
        IHudItem* firstPlaced = nullptr;
        std::vector<IHudItem*> waiting;
        size_t next = 0;
    };
    std::unordered_map<wxString, Slot> slots;
};

bool HudSpecs::ReadHudFile(const wxString& path)
{
    wxString text;
    if (collector)
    {
        collector->SetFile(path);
        collector->SetCode("read-error");
    }
    if (!zorvex::ReadTextFile(path, text))
    {
        NewDocument(true);
        return false;
    }
    return ReadHudText(text, path);
}

bool HudSpecs::ReadHudText(const wxString& text, const wxString& path)
{
    // Made when the reading ends, it goes after the observers heard of the new content.
    std::optional<zorvex::ProblemCollector::Aside> observersSpeak;
    // Observers hear of the new content once, when it is complete.
    Hud::Replacing replacing(hud);
    FillNewDocument(true);
    if (collector)
        collector->SetFile(path);
    try
    {
        const std::vector<wxString> lines = zorvex::SplitLines(text);
        std::vector<zorvex::SourceComment> comments;
        std::vector<zorvex::JoinedLine> origins;
        const wxString joined =
            zorvex::JoinHudLines(lines, zorvex::WrittenHeaderLines(lines), &comments, &origins);
        ReadBlocks(joined, zorvex::CutBlocks(joined), comments, origins);
    }
    catch (const hudfilereader_parse_error& error)
    {
        if (collector)
            collector->SetCode("read-error");
        wxLogError("%s", "ERROR while parsing `" + path + "':\n " + error.Message());
        FillNewDocument(false);
        observersSpeak.emplace(collector);
        return false;
    }
    observersSpeak.emplace(collector);
    return true;
}

IHudItem* HudSpecs::ElementForBlock(const wxString& name, NameIndex& index, bool& unknownElements)
{
    const ElementSpec* spec = FindSpec(name);
    if (!spec)
    {
        unknownElements = true;
        if (collector)
            collector->SetCode("unknown-element");
        wxLogWarning("%s", "Unknown elementname `" + name + "', adding it anyway.");
        return &hud.Append(std::make_unique<HudItemUnknown>(name));
    }
    const bool multiInstance = (spec->options & HIO_NOTUNIQ) != 0;
    IHudItem* found = index.Find(name.Lower());
    if (!found || (multiInstance && found->IsInUse()))
    {
        return &hud.Append(CreateItem(*spec));
    }
    if (!multiInstance && found->IsEnabled())
    {
        if (collector)
            collector->SetCode("duplicate");
        wxLogWarning("%s", "You have more than one instance of `" + name +
                               "' in your hudfile\nwhich might doesn't have the effect you "
                               "desire.");
    }
    return found;
}

void HudSpecs::ReadBlocks(const wxString& text, const std::vector<zorvex::BlockSpan>& blocks,
                          std::vector<zorvex::SourceComment>& comments,
                          const std::vector<zorvex::JoinedLine>& origins)
{
    NameIndex index(hud.Items());
    // Each element goes right after the one placed last; so the placed elements end up in
    // the order of their last placement, in front of all others.
    std::vector<IHudItem*> placements;
    std::unordered_map<const IHudItem*, size_t> lastPlacement;
    IHudItem* lastPlaced = nullptr;
    bool unknownElements = false;
    CommentIter nextComment = comments.begin();
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        const zorvex::BlockSpan& span = blocks[b];
        const wxString block = text.substr(span.begin, span.end - span.begin);
        const wxString name = zorvex::BlockName(block);
        const wxString body = zorvex::BlockBody(block);
        const size_t nameStart = block.find_first_not_of(zorvex::kTrimSet);
        const zorvex::SourcePlace blockPlace = zorvex::PlaceInFile(
            origins, span.begin + (nameStart == wxString::npos ? 0 : nameStart));
        if (collector)
            collector->SetPlace(blockPlace, name, "read-error");
        if (body.find('{') != wxString::npos)
            throw hudfilereader_parse_error("Missing closing brace in element `" + name + "'");
        IHudItem* item = ElementForBlock(name, index, unknownElements);
        if (!item->GetSourcePlace().Known())
            item->SetSourcePlace(blockPlace);
        // The body as BlockBody cuts it: from the first character after the opening brace (or
        // of the block, without one) that is not blank.
        const size_t brace = block.find('{');
        const size_t bodyFirst =
            block.find_first_not_of(zorvex::kTrimSet, brace == wxString::npos ? 0 : brace + 1);
        const zorvex::CommandSource source{
            origins, span.begin + (bodyFirst == wxString::npos ? block.length() : bodyFirst),
            collector};
        // An element the file names states exactly what its blocks state: the catalog's
        // defaults are for new elements, and a property the file leaves out stays inherited.
        if (!item->IsEnabled())
            item->SetHas(0);
        item->SetEnabled(true);
        if (item != lastPlaced)
        {
            lastPlacement[item] = placements.size();
            placements.push_back(item);
        }
        index.Placed(name.Lower(), item);
        lastPlaced = item;

        // The block's comments: those up to its closing brace. A block left open runs to the
        // end of the text, and the last block also takes a comment after extra closing braces
        // on its last line.
        const bool lastBlock = b + 1 == blocks.size();
        const bool closed = span.end < text.length() && text[span.end] == '}';
        const size_t end = closed ? span.end : text.length();
        const CommentIter firstComment = nextComment;
        while (nextComment != comments.end() &&
               (nextComment->at <= end ||
                (lastBlock && !nextComment->OwnLine() && nextComment->lineStart <= end)))
            ++nextComment;
        if (firstComment == nextComment)
        {
            ParseCommands(*item, body, &source);
            continue;
        }
        // Comments up to the opening brace stand before the block; a block without one is
        // all name.
        const size_t bracePos = brace == wxString::npos ? wxString::npos : span.begin + brace;
        CommentIter inside = firstComment;
        BlockComments found;
        while (inside != nextComment &&
               (inside->OwnLine() ? inside->at <= bracePos : inside->at < bracePos))
            found.before.push_back(std::move((inside++)->text));
        if (inside == nextComment)
            ParseCommands(*item, body, &source);
        else
            ParseCommentedCommands(*item, body,
                                   bodyFirst == wxString::npos ? end : source.bodyStart, end,
                                   inside, nextComment, found, &source);
        item->AddComments(std::move(found));
    }
    std::vector<wxString> endComments;
    for (; nextComment != comments.end(); ++nextComment)
        endComments.push_back(std::move(nextComment->text));
    hud.SetEndComments(std::move(endComments));

    std::vector<IHudItem*> front;
    for (size_t i = 0; i < placements.size(); ++i)
        if (lastPlacement[placements[i]] == i)
            front.push_back(placements[i]);
    hud.MoveToFront(front);

    // Instances of multi-instance elements that the file does not use.
    for (IHudItem* item : hud.ItemsCopy())
        if (item->HasOption(HIO_NOTUNIQ) && !item->IsEnabled())
            hud.Remove(item);

    // A hint for the message box; a list of problems names each unknown element already.
    if (unknownElements && !collector)
        wxLogWarning("You had unknown elements in your hudfile. This could be due to\n"
                     "misspellings or an outdated hudspecs file. \nTry updating your hudspecs "
                     "file by visiting the website: 'Help->Visit website'");
}
