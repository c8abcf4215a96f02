/*
 * Keeps a sorted list of problem rows from two sources: a reader's messages about the file, and
 * what the live checks find for each element. New messages, new options and a replaced document
 * set a flag; Update then either rebuilds all rows or swaps those of the changed elements. The
 * swap inserts by binary search, so the rows must stay in the current sort order between calls.
 * Rows point at elements without owning them, so ElementOf looks the pointer up in the document
 * first.
 */
#include "hud/ProblemList.h"

#include "hud/Hud.h"
#include "hud/IHudItem.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace zorvex
{
int LevelRank(ProblemLevel level)
{
    switch (level)
    {
    case ProblemLevel::Error:
        return 0;
    case ProblemLevel::Warning:
        return 1;
    case ProblemLevel::Info:
        break;
    }
    return 2;
}

namespace
{

// A negative, zero or positive number as `a` stands before, with or after `b`; a place not
// known comes after every known one.
int ComparePlaces(const SourcePlace& a, const SourcePlace& b)
{
    // An unknown place takes the largest line number, so 3:9 comes before 12:1, and both come
    // before it.
    constexpr size_t kLast = std::numeric_limits<size_t>::max();
    const size_t lineA = a.Known() ? a.line : kLast;
    const size_t lineB = b.Known() ? b.line : kLast;
    if (lineA != lineB)
        return lineA < lineB ? -1 : 1;
    if (a.column != b.column)
        return a.column < b.column ? -1 : 1;
    return 0;
}

int CompareBy(ProblemColumn column, const Problem& a, const Problem& b)
{
    switch (column)
    {
    case ProblemColumn::Level:
        return LevelRank(a.level) - LevelRank(b.level);
    case ProblemColumn::Code:
        return a.code.Cmp(b.code);
    case ProblemColumn::Element:
        return a.element.CmpNoCase(b.element);
    case ProblemColumn::Line:
        return ComparePlaces(a.place, b.place);
    case ProblemColumn::Message:
        break;
    }
    return a.message.Cmp(b.message);
}
} // namespace

ProblemList::ProblemList(Hud& document, CheckOptions options)
    : hud(document), checks(document, std::move(options))
{
    // The read messages and their element pointers belong to the document that went, so new ones
    // must be set after the replacement, not before it. The old rows stay until the next Update.
    replacedAll = hud.replaced.Connect(
        [this]
        {
            readMessages.clear();
            readElements.clear();
            rebuild = true;
        });
}

void ProblemList::SetReadMessages(std::vector<Problem> messages)
{
    messages.erase(std::remove_if(messages.begin(), messages.end(), LiveChecks::Repeats),
                   messages.end());
    // The elements of each name in document order, and those read from the file by where
    // their first block starts.
    struct Named
    {
        const IHudItem* first = nullptr;
        std::vector<const IHudItem*> placed;
    };
    std::unordered_map<wxString, Named> byName;
    for (const Hud::ItemPtr& item : hud.Items())
    {
        Named& named = byName[item->GetName().Lower()];
        if (!named.first)
            named.first = item.get();
        if (item->GetSourcePlace().Known())
            named.placed.push_back(item.get());
    }
    const auto byPlace = [](const IHudItem* a, const IHudItem* b)
    { return ComparePlaces(a->GetSourcePlace(), b->GetSourcePlace()) < 0; };
    for (auto& entry : byName)
        std::sort(entry.second.placed.begin(), entry.second.placed.end(), byPlace);
    readElements.clear();
    for (const Problem& message : messages)
    {
        const IHudItem* element = nullptr;
        const auto same = byName.find(message.element.Lower());
        if (same != byName.end())
        {
            const std::vector<const IHudItem*>& placed = same->second.placed;
            const auto after =
                std::upper_bound(placed.begin(), placed.end(), message.place,
                                 [](const SourcePlace& place, const IHudItem* item)
                                 { return ComparePlaces(place, item->GetSourcePlace()) < 0; });
            element = after == placed.begin() ? same->second.first : *(after - 1);
        }
        // Added even when null, as AddReaderRows pairs both lists by index.
        readElements.push_back(element);
    }
    readMessages = std::move(messages);
    rebuild = true;
}

void ProblemList::SetOptions(CheckOptions newOptions)
{
    checks.SetOptions(std::move(newOptions));
    rebuild = true;
}

bool ProblemList::Before(const Row& a, const Row& b) const
{
    const Problem& first = ascending ? a.problem : b.problem;
    const Problem& second = ascending ? b.problem : a.problem;
    const ProblemColumn order[] = {column, ProblemColumn::Line, ProblemColumn::Message,
                                   ProblemColumn::Code, ProblemColumn::Element};
    for (const ProblemColumn by : order)
        if (const int c = CompareBy(by, first, second); c != 0)
            return c < 0;
    return false;
}

void ProblemList::AddReaderRows()
{
    const auto& disabled = checks.Options().disabled;
    for (size_t i = 0; i < readMessages.size(); ++i)
    {
        const Problem& message = readMessages[i];
        if (message.level != ProblemLevel::Error && disabled.count(message.code) != 0)
            continue;
        rows.push_back(std::make_unique<Row>(Row{message, readElements[i], true}));
    }
}

void ProblemList::Rebuild()
{
    rows.clear();
    AddReaderRows();
    for (const Hud::ItemPtr& item : hud.Items())
        for (const Problem& problem : checks.ProblemsOf(*item))
            rows.push_back(std::make_unique<Row>(Row{problem, item.get(), false}));
    // Stable, so rows equal in every compared column keep reader rows ahead of live ones, and live
    // ones in document order.
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b)
                     { return Before(*a, *b); });
}

void ProblemList::ReplaceRowsOf(const std::vector<const IHudItem*>& changed)
{
    // Sorted by address for the lookup below, which compares the pointers without following them,
    // since a removed element may be among them.
    std::vector<const IHudItem*> sorted(changed);
    std::sort(sorted.begin(), sorted.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&sorted](const std::unique_ptr<Row>& row) {
                                  return !row->fromReader &&
                                         std::binary_search(sorted.begin(), sorted.end(),
                                                            row->element);
                              }),
               rows.end());
    const auto before = [this](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b)
    { return Before(*a, *b); };
    for (const IHudItem* item : changed)
    {
        // A removed element has no problems left; it is not looked at.
        if (hud.IndexOf(item) == Hud::npos)
            continue;
        for (const Problem& problem : checks.ProblemsOf(*item))
        {
            auto row = std::make_unique<Row>(Row{problem, item, false});
            // Removing rows kept the others in order, so a binary search finds the place;
            // upper_bound puts the row after its equals. An element listed twice in `changed`
            // would get its rows twice.
            const auto at = std::upper_bound(rows.begin(), rows.end(), row, before);
            rows.insert(at, std::move(row));
        }
    }
}

bool ProblemList::Update()
{
    // The checks must catch up first, even before a full rebuild, since their results are read
    // afterwards. The flag is tested before `any` because new reader messages need a rebuild even
    // when the checks report nothing.
    const bool any = checks.Update();
    if (rebuild || checks.ChangedAll())
    {
        rebuild = false;
        Rebuild();
        return true;
    }
    if (!any)
        return false;
    ReplaceRowsOf(checks.Changed());
    return !checks.Changed().empty();
}

void ProblemList::SortBy(ProblemColumn by, bool up)
{
    column = by;
    ascending = up;
    // Done at once, since ReplaceRowsOf relies on this order at the next update.
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b)
                     { return Before(*a, *b); });
}

IHudItem* ProblemList::ElementOf(const Row& row) const
{
    // The element may have gone since, or its place been taken by another one.
    const size_t index = row.element ? hud.IndexOf(row.element) : Hud::npos;
    if (index == Hud::npos)
        return nullptr;
    // Taken from the document's own list, not through the row's pointer. A reader's row keeps the
    // name from its message, so it yields none once the element has a different name.
    IHudItem* item = hud.Items()[index].get();
    return item->GetName().CmpNoCase(row.problem.element) == 0 ? item : nullptr;
}
} // namespace zorvex
