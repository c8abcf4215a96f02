#include "hud/HudFileReader.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudItemUnknown.h"
#include "hud/HudSpecs.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <unordered_map>
#include <wx/log.h>

hudfilereader_parse_error::hudfilereader_parse_error(const wxString& text)
    : std::runtime_error(text.utf8_string()), message(text)
{
}

namespace zorvex
{
wxString JoinHudLines(const std::vector<wxString>& lines, size_t first)
{
    wxString text;
    for (size_t i = first; i < lines.size(); ++i)
    {
        const wxString line = Trim(lines[i], kTrimSet);
        if (line.empty() || line[0] == '#')
            continue;
        text += line.substr(0, line.find('#'));
        text += '\n';
    }
    return text;
}

std::vector<wxString> CutBlocks(const wxString& text)
{
    const wxString stripped = Trim(text, kTrimSet);
    // Text remains from a position on exactly when the position is at or before the last
    // character that is not a closing brace.
    const size_t last = stripped.find_last_not_of('}');
    std::vector<wxString> blocks;
    size_t start = 0;
    while (last != wxString::npos && start <= last)
    {
        if (blocks.size() == kMaxHudBlocks)
            throw hudfilereader_parse_error(wxString::Format(
                "More than %zu element blocks; no HUD has that many.", kMaxHudBlocks));
        size_t end = stripped.find('}', start);
        if (end == wxString::npos)
            end = stripped.length();
        blocks.push_back(stripped.substr(start, end - start));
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

bool ParseCommands(IHudItem& item, const wxString& body)
{
    HudItem* keeper = dynamic_cast<HudItem*>(&item);
    size_t start = 0;
    while (start < body.length())
    {
        size_t end = body.find_first_of(zorvex::kCommandSeparators, start);
        if (end == wxString::npos)
            end = body.length();
        const wxString piece = zorvex::Trim(body.substr(start, end - start), zorvex::kTrimSet);
        start = end + 1;
        if (piece.empty())
            continue;
        const size_t separator = piece.find_first_of(zorvex::kWhitespace);
        const wxString keyword = piece.substr(0, separator);
        const wxString arguments = separator == wxString::npos
                                       ? wxString()
                                       : zorvex::NormaliseArguments(piece.substr(separator + 1));
        if (!item.ParseCommand(keyword, arguments))
        {
            wxLogWarning("%s", "Invalid command `" + keyword + "' found in element `" +
                                   item.GetName() + "'.");
            if (keeper)
                keeper->AddUnknownCommand(piece);
        }
    }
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
    if (!zorvex::ReadTextFile(path, text))
    {
        NewDocument(true);
        return false;
    }
    return ReadHudText(text, path);
}

bool HudSpecs::ReadHudText(const wxString& text, const wxString& path)
{
    // Observers hear of the new content once, when it is complete.
    Hud::Replacing replacing(hud);
    FillNewDocument(true);
    try
    {
        ReadBlocks(zorvex::CutBlocks(zorvex::JoinHudLines(zorvex::SplitLines(text))));
    }
    catch (const hudfilereader_parse_error& error)
    {
        wxLogError("%s", "ERROR while parsing `" + path + "':\n " + error.Message());
        FillNewDocument(false);
        return false;
    }
    return true;
}

IHudItem* HudSpecs::ElementForBlock(const wxString& name, NameIndex& index, bool& unknownElements)
{
    const ElementSpec* spec = FindSpec(name);
    if (!spec)
    {
        unknownElements = true;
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
        wxLogWarning("%s", "You have more than one instance of `" + name +
                               "' in your hudfile\nwhich might doesn't have the effect you "
                               "desire.");
    return found;
}

void HudSpecs::ReadBlocks(const std::vector<wxString>& blocks)
{
    NameIndex index(hud.Items());
    // Each element goes right after the one placed last; so the placed elements end up in
    // the order of their last placement, in front of all others.
    std::vector<IHudItem*> placements;
    std::unordered_map<const IHudItem*, size_t> lastPlacement;
    IHudItem* lastPlaced = nullptr;
    bool unknownElements = false;
    for (const wxString& block : blocks)
    {
        const wxString name = zorvex::BlockName(block);
        const wxString body = zorvex::BlockBody(block);
        if (body.find('{') != wxString::npos)
            throw hudfilereader_parse_error("Missing closing brace in element `" + name + "'");
        IHudItem* item = ElementForBlock(name, index, unknownElements);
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
        ParseCommands(*item, body);
    }

    std::vector<IHudItem*> front;
    for (size_t i = 0; i < placements.size(); ++i)
        if (lastPlacement[placements[i]] == i)
            front.push_back(placements[i]);
    hud.MoveToFront(front);

    // Instances of multi-instance elements that the file does not use.
    for (IHudItem* item : hud.ItemsCopy())
        if (item->HasOption(HIO_NOTUNIQ) && !item->IsEnabled())
            hud.Remove(item);

    if (unknownElements)
        wxLogWarning("You had unknown elements in your hudfile. This could be due to\n"
                     "misspellings or an outdated hudspecs file. \nTry updating your hudspecs "
                     "file by visiting the website: 'Help->Visit website'");
}
