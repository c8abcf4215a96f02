/*
 * Keeps a list of problems per element up to date while the document is edited. The document's
 * signals only mark elements as dirty, or everything at once; the checking waits until Update is
 * called. Update first refreshes the recorded names, then runs CheckElement and CheckDuplicate on
 * the marked elements and stores what differs. Problems and ProblemsOf answer from that store, so
 * they show the state of the last Update, less the elements removed since. CheckElement needs none
 * of this state, while CheckDuplicate relies on the names that Update has recorded.
 */
#include "hud/LiveChecks.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudItemUnknown.h"
#include "hud/IHudItem.h"

#include <algorithm>

namespace zorvex
{
namespace
{
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

bool Enabled(const CheckOptions& options, const char* code)
{
    // The match is exact, and ParseCheckCodes stores codes in lower case, so a code containing
    // capitals would not be found in a set it made.
    return options.disabled.count(code) == 0;
}

Problem Make(const IHudItem& item, const CheckOptions& options, ProblemLevel level,
             const char* code, SourcePlace place, const wxString& message)
{
    Problem problem;
    problem.level = level;
    problem.code = code;
    problem.file = options.file;
    problem.place = place;
    problem.element = item.GetName();
    problem.message = message;
    return problem;
}

bool WhollyOff(const HudRect& r)
{
    // The right and bottom edges are exclusive: x -64 with width 64 ends at 0 and is off, while x
    // -63 still shows one column.
    return r.x >= kScreenWidth || r.y >= kScreenHeight || r.x + r.width <= 0 || r.y + r.height <= 0;
}

bool PartlyOff(const HudRect& r)
{
    // Also true for a rectangle wholly off, so callers test WhollyOff first. Width 64 at x 576
    // ends at exactly 640 and fits; at x 577 it is partly off.
    return r.x < 0 || r.y < 0 || r.x + r.width > kScreenWidth || r.y + r.height > kScreenHeight;
}

void CheckRect(const IHudItem& item, const CheckOptions& options, std::vector<Problem>& out)
{
    const HudRect r = item.GetRect();
    const SourcePlace place = item.CommandPlace("rect");
    const bool alwaysDrawn = item.HasOption(HIO_DRAWALWAYS);
    if ((r.width <= 0 || r.height <= 0) && Enabled(options, kCheckSize))
        out.push_back(Make(item, options, ProblemLevel::Warning, kCheckSize, place,
                           wxString::Format("`%s' has the size %d x %d: nothing of it shows.",
                                            item.GetName(), r.width, r.height)));
    // An empty rectangle ends the checks here even when the size check is disabled, because the
    // screen tests below assume something to show.
    if (r.width <= 0 || r.height <= 0)
        return;
    // Standing off the screen is a way to hide an element the game always draws, so it earns an
    // information, not a warning. The return stands outside the test of the code: disabling this
    // check must not bring up the off-screen warning instead.
    if (alwaysDrawn && WhollyOff(r))
    {
        if (Enabled(options, kCheckAlwaysDrawnHidden))
            out.push_back(Make(item, options, ProblemLevel::Info, kCheckAlwaysDrawnHidden, place,
                               "`" + item.GetName() +
                                   "' is always drawn by the game; it is hidden here only by "
                                   "standing off the screen."));
        return;
    }
    if (!Enabled(options, kCheckOffscreen))
        return;
    // The name is already quoted in the message, so only the coordinates are kept from PlaceText:
    // `NAME @ (640,0)-(703,31)` leaves `(640,0)-(703,31)`.
    if (WhollyOff(r))
        out.push_back(Make(item, options, ProblemLevel::Warning, kCheckOffscreen, place,
                           "`" + item.GetName() + "' " +
                               item.PlaceText().AfterFirst('@').Trim(false) +
                               " is off the 640 x 480 screen."));
    else if (PartlyOff(r))
        out.push_back(Make(item, options, ProblemLevel::Warning, kCheckOffscreen, place,
                           "`" + item.GetName() + "' " +
                               item.PlaceText().AfterFirst('@').Trim(false) +
                               " is partly off the 640 x 480 screen."));
}

void CheckFile(const IHudItem& item, const CheckOptions& options, GameFileKind kind,
               const char* keyword, const wxString& name, std::vector<Problem>& out)
{
    if (name.empty() || options.fileFound(kind, name))
        return;
    // Indexed by the numeric value of `kind`, so the words must stay in the order of GameFileKind.
    static const char* const kKindNames[] = {"picture", "model", "skin", "font"};
    out.push_back(
        Make(item, options, ProblemLevel::Warning, kCheckMissingFile, item.CommandPlace(keyword),
             wxString("The ") + kKindNames[static_cast<size_t>(kind)] + " `" + name + "' of `" +
                 item.GetName() + "' is not in the game directory nor in its archives."));
}

void CheckFiles(const HudItem& item, const CheckOptions& options, std::vector<Problem>& out)
{
    // Without a lookup function nothing can be said about files. CheckFile calls it untested, so
    // this guard must come first.
    if (!options.fileFound || !Enabled(options, kCheckMissingFile))
        return;
    // The mask covers only what the element states itself, so a missing file is not reported again
    // for the elements that inherit it.
    const uint32_t has = item.GetHas();
    if (has & HIH_IMAGE)
        CheckFile(item, options, GameFileKind::Image, "image", item.GetImage(), out);
    if (has & HIH_MODEL)
        CheckFile(item, options, GameFileKind::Model, "model", item.GetModel(), out);
    if (has & HIH_SKIN)
        CheckFile(item, options, GameFileKind::Skin, "skin", item.GetSkin(), out);
    if (has & HIH_FONT)
        CheckFile(item, options, GameFileKind::Font, "font", item.GetFont(), out);
}

void CheckFontSize(const HudItem& item, const CheckOptions& options, std::vector<Problem>& out)
{
    if (item.GetType() != HIT_TEXT || !Enabled(options, kCheckFontSize))
        return;
    // The size may be inherited; CommandPlace then falls back to the element's own place, as there
    // is no `fontsize` command to point at.
    const FontSize size = item.EffectiveFontSize();
    const int height = size.mode == 1 ? size.sizeY : size.pointsize;
    const HudRect r = item.GetRect();
    // Empty rectangles are CheckRect's matter. Text exactly as high as the rectangle fits: 16 in
    // 16 passes, 17 in 16 is reported.
    if (r.width <= 0 || r.height <= 0 || height <= r.height)
        return;
    out.push_back(Make(item, options, ProblemLevel::Warning, kCheckFontSize,
                       item.CommandPlace("fontsize"),
                       wxString::Format("The text of `%s' is %d pixels high; its rectangle is "
                                        "only %d high.",
                                        item.GetName(), height, r.height)));
}

void CheckUnknown(const HudItem& item, const CheckOptions& options, std::vector<Problem>& out)
{
    if (dynamic_cast<const HudItemUnknown*>(&item))
    {
        if (Enabled(options, kCheckUnknownElement))
            out.push_back(Make(item, options, ProblemLevel::Warning, kCheckUnknownElement,
                               item.GetSourcePlace(),
                               "Unknown element `" + item.GetName() +
                                   "': the catalog does not know it; it is kept as written."));
        // Leaves even when the code is disabled, so the commands inside an unknown element are not
        // reported one by one.
        return;
    }
    if (!Enabled(options, kCheckUnknownCommand))
        return;
    for (const wxString& command : item.GetUnknownCommands())
    {
        // Cuts at whichever separator comes first: a command of `abc`, a tab and `1 2` gives
        // `abc`, since BeforeFirst returns the whole string when the character is absent.
        const wxString keyword = command.BeforeFirst(' ').BeforeFirst('\t');
        out.push_back(Make(item, options, ProblemLevel::Warning, kCheckUnknownCommand,
                           item.CommandPlace(keyword),
                           "Unknown command `" + keyword + "' in `" + item.GetName() +
                               "'; it is kept as written."));
    }
}

bool SingleInUse(const IHudItem& item)
{
    // Tells whether the element counts as a repeat candidate. Elements allowed several times may
    // share a name, and for unknown ones no catalog entry says that there is only one.
    return item.IsInUse() && !item.HasOption(HIO_NOTUNIQ) &&
           !dynamic_cast<const HudItemUnknown*>(&item);
}
} // namespace

std::unordered_set<wxString> ParseCheckCodes(const wxString& text)
{
    std::unordered_set<wxString> codes;
    wxString code;
    // The added space closes the last code. `A, b` gives `a` and `b`; the empty piece between
    // comma and space is dropped.
    for (const wxUniChar c : text + " ")
    {
        if (c == ' ' || c == ',' || c == '\t')
        {
            if (!code.empty())
                codes.insert(code.Lower());
            code.clear();
        }
        else
            code += c;
    }
    return codes;
}

void CheckElement(const IHudItem& item, const CheckOptions& options, std::vector<Problem>& out)
{
    const HudItem* full = dynamic_cast<const HudItem*>(&item);
    // Runs before the tests of use, so unknown elements and commands are reported for disabled
    // elements too.
    if (full)
        CheckUnknown(*full, options, out);
    // A disabled element that the game draws anyway still goes on to the colour and rectangle
    // checks, but stops before the file and font checks.
    if (!item.IsInUse() && !item.HasOption(HIO_DRAWALWAYS))
        return;
    if (item.HasOption(HIO_DRAWNEVER))
        return;
    if (item.HasOption(HIO_DRAWALWAYS) && full && full->EffectiveColor().a <= 0.0f &&
        Enabled(options, kCheckAlwaysDrawnHidden))
        out.push_back(Make(item, options, ProblemLevel::Info, kCheckAlwaysDrawnHidden,
                           item.CommandPlace("color"),
                           "`" + item.GetName() +
                               "' is always drawn by the game; it is hidden here only by its "
                               "colour's alpha 0."));
    CheckRect(item, options, out);
    if (!item.IsInUse() || !full)
        return;
    CheckFiles(*full, options, out);
    CheckFontSize(*full, options, out);
}

LiveChecks::LiveChecks(Hud& document, CheckOptions checkOptions)
    : hud(document), options(std::move(checkOptions))
{
    // The elements after one that others inherit from take their properties from it.
    inserted = hud.itemInserted.Connect(
        [this](IHudItem& item, size_t)
        {
            if (item.HasOption(HIO_INHERITER))
                MarkAll();
            else
                Mark(item);
        });
    removed = hud.itemRemoved.Connect(
        [this](IHudItem& item, size_t)
        {
            if (item.HasOption(HIO_INHERITER))
                MarkAll();
            // The name and state recorded by the last Update count, since those are what the
            // namesakes were judged by; the element may have been renamed since. One that Update
            // never saw is taken as single under its present name. The key is copied because
            // Forget erases the record, and MarkName comes after Forget so that the removed
            // element is not marked again.
            const auto name = names.find(&item);
            const bool single = name == names.end() || name->second.single;
            const wxString key = name == names.end() ? item.GetName().Lower() : name->second.key;
            Forget(item);
            if (single)
                MarkName(key);
        });
    changed = hud.itemChanged.Connect(
        [this](IHudItem& item, uint32_t, const HudRect&)
        {
            // Later elements may take any property from one that others inherit from.
            if (item.HasOption(HIO_INHERITER))
                MarkAll();
            else
                Mark(item);
        });
    // A new order may give elements other sources to inherit from, and repeats other firsts.
    movedAny = hud.itemMoved.Connect([this](IHudItem&) { MarkAll(); });
    replacedAll = hud.replaced.Connect([this] { MarkAll(); });
}

void LiveChecks::MarkAll()
{
    all = true;
}

void LiveChecks::Mark(const IHudItem& item)
{
    // When everything is due, Update takes its elements from the document and single marks would
    // add nothing.
    if (!all)
        dirty.insert(&item);
}

void LiveChecks::MarkName(const wxString& key)
{
    const auto same = byName.find(key);
    if (same == byName.end())
        return;
    for (const IHudItem* other : same->second)
        Mark(*other);
}

void LiveChecks::Forget(const IHudItem& item)
{
    // Only an element that had problems is remembered as gone, because only then does its removal
    // change the list. The other records keyed by its address must go as well, or a later Update
    // would read an element that has left the document.
    if (found.erase(&item) != 0)
        gone.insert(&item);
    dirty.erase(&item);
    const auto name = names.find(&item);
    if (name == names.end())
        return;
    const auto same = byName.find(name->second.key);
    if (same != byName.end())
    {
        same->second.erase(&item);
        if (same->second.empty())
            byName.erase(same);
    }
    names.erase(name);
}

void LiveChecks::SetOptions(CheckOptions newOptions)
{
    options = std::move(newOptions);
    MarkAll();
}

void LiveChecks::CheckDuplicate(const IHudItem& item, std::vector<Problem>& out) const
{
    if (!SingleInUse(item) || !Enabled(options, kCheckDuplicate))
        return;
    // `names.at` throws for an element without a record, so this may run only after Update has
    // recorded the names. The size test spares the position lookups for the common case of a
    // unique name.
    const auto same = byName.find(names.at(&item).key);
    if (same == byName.end() || same->second.size() < 2)
        return;
    // The first in the document is the one the game takes; the others are the repeats.
    const size_t index = hud.IndexOf(&item);
    // With three enabled namesakes at places 2, 5 and 9, those at 5 and 9 get one problem each and
    // the one at 2 none. A disabled namesake neither counts as the first nor is reported.
    for (const IHudItem* other : same->second)
        if (other != &item && SingleInUse(*other) && hud.IndexOf(other) < index)
        {
            out.push_back(Make(item, options, ProblemLevel::Warning, kCheckDuplicate,
                               item.GetSourcePlace(),
                               "`" + item.GetName() +
                                   "' is named more than once, though the game knows only "
                                   "one of it."));
            return;
        }
}

bool LiveChecks::Update()
{
    std::vector<const IHudItem*> check;
    if (all)
    {
        // Nothing old is kept, so records of elements that left the document in a replacement
        // vanish too.
        found.clear();
        names.clear();
        byName.clear();
        for (const Hud::ItemPtr& item : hud.Items())
        {
            const wxString key = item->GetName().Lower();
            names[item.get()] = NameState{key, SingleInUse(*item)};
            byName[key].insert(item.get());
            check.push_back(item.get());
        }
    }
    else
    {
        // A single element that comes, goes, is renamed or taken in or out of use changes
        // whether its namesakes are repeats; a move changes nothing of that.
        std::unordered_set<wxString> touched;
        for (const IHudItem* item : dirty)
        {
            const wxString key = item->GetName().Lower();
            const bool single = SingleInUse(*item);
            const auto name = names.find(item);
            const bool known = name != names.end();
            // A rename touches both names: when `a` becomes `b`, the remaining `a` elements may
            // stop being repeats and the `b` elements may become some. The old name matters only
            // if the element counted as single before.
            if (known && name->second.key != key)
            {
                byName[name->second.key].erase(item);
                if (name->second.single)
                    touched.insert(name->second.key);
            }
            // The earlier state is tested as well, because an element just taken out of use can
            // free its namesakes from being repeats.
            if (single || (known && name->second.single))
                touched.insert(key);
            names[item] = NameState{key, single};
            byName[key].insert(item);
        }
        // MarkName inserts into `dirty`, which could upset the loop above if done there; by now
        // the name records are complete too. The copy into `check` has to follow, to include the
        // namesakes.
        for (const wxString& key : touched)
            MarkName(key);
        check.assign(dirty.begin(), dirty.end());
    }
    const bool wasAll = all;
    all = false;
    dirty.clear();
    changedAll = wasAll;
    changedItems.clear();
    // A removed element's problems went, whether or not it came back since.
    bool any = !gone.empty();
    // These addresses may belong to elements no longer in the document. After a full check the
    // list stays empty and `changedAll` speaks for it.
    if (!wasAll)
        changedItems.assign(gone.begin(), gone.end());
    for (const IHudItem* item : check)
    {
        std::vector<Problem> problems;
        CheckElement(*item, options, problems);
        CheckDuplicate(*item, problems);
        // Creates an empty entry for an element without problems, so that both cases compare
        // alike; the entry is erased below if it stays empty.
        std::vector<Problem>& mine = found[item];
        const bool differs =
            mine.size() != problems.size() ||
            !std::equal(mine.begin(), mine.end(), problems.begin(),
                        [](const Problem& a, const Problem& b) {
                            // The place is compared because it can move while the text stays the
                            // same. The file needs no comparison: it comes from the options, and
                            // new options lead to a full check that starts with `found` empty.
                            return a.code == b.code && a.message == b.message && a.place == b.place;
                        });
        if (differs)
        {
            any = true;
            mine = std::move(problems);
            // An element removed and inserted again is already in the list through `gone` and must
            // not appear twice.
            if (!wasAll && gone.count(item) == 0)
                changedItems.push_back(item);
        }
        if (mine.empty())
            found.erase(item);
    }
    gone.clear();
    // A full check reports a change even if the problems came out the same, since the old ones
    // were thrown away uncompared.
    return any || wasAll;
}

bool LiveChecks::Repeats(const Problem& readerMessage)
{
    // These are the two codes CheckUnknown raises itself, so a reader's message with one of them
    // says what the live list can already say.
    return readerMessage.code == kCheckUnknownElement || readerMessage.code == kCheckUnknownCommand;
}

std::vector<Problem> LiveChecks::Problems() const
{
    std::vector<Problem> list;
    // Walks the document rather than `found`, whose order is arbitrary, so problems come in
    // element order.
    for (const Hud::ItemPtr& item : hud.Items())
    {
        const auto mine = found.find(item.get());
        if (mine != found.end())
            list.insert(list.end(), mine->second.begin(), mine->second.end());
    }
    return list;
}

const std::vector<Problem>& LiveChecks::ProblemsOf(const IHudItem& item) const
{
    // An element without problems gets this shared empty list. Otherwise the reference points into
    // `found` and lasts only until Update or the element's removal erases the entry.
    static const std::vector<Problem> none;
    const auto mine = found.find(&item);
    return mine == found.end() ? none : mine->second;
}
} // namespace zorvex
