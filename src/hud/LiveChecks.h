#pragma once

#include "hud/Notifier.h"
#include "hud/Problem.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <wx/string.h>

class Hud;
class IHudItem;

namespace zorvex
{
// The codes of the checks on a document; a user switches a check off by its code.
inline constexpr const char* kCheckOffscreen = "offscreen";
inline constexpr const char* kCheckSize = "bad-size";
inline constexpr const char* kCheckMissingFile = "missing-file";
inline constexpr const char* kCheckUnknownElement = "unknown-element";
inline constexpr const char* kCheckUnknownCommand = "unknown-command";
inline constexpr const char* kCheckDuplicate = "duplicate";
inline constexpr const char* kCheckFontSize = "font-too-big";
inline constexpr const char* kCheckAlwaysDrawnHidden = "always-drawn-hidden";

// The kinds of game file an element names.
enum class GameFileKind
{
    Image,
    Model,
    Skin,
    Font,
};

struct CheckOptions
{
    // Codes of the checks switched off.
    std::unordered_set<wxString> disabled;
    // Whether the game directory or its archives hold a file of that kind and name; without
    // it the files are not checked.
    std::function<bool(GameFileKind kind, const wxString& name)> fileFound;
    // The file the document was read from, named in every problem.
    wxString file;
};

// The codes of a setting that lists them, separated by blanks or commas, in lower case.
std::unordered_set<wxString> ParseCheckCodes(const wxString& text);

// The problems of one element on its own: all but the duplicate check, which needs the
// others.
void CheckElement(const IHudItem& item, const CheckOptions& options, std::vector<Problem>& out);

// Keeps the problems of a document up to date while it is edited: a change marks only the
// elements it touches (every element when an element others inherit from changes, comes or
// goes, when the order changes, or the document is replaced), and Update checks those again.
class LiveChecks
{
public:
    LiveChecks(Hud& document, CheckOptions options);
    LiveChecks(const LiveChecks&) = delete;
    LiveChecks& operator=(const LiveChecks&) = delete;

    // Checks the elements changed since the last update; true when any problem came or went.
    bool Update();
    // What the last update changed: every element's problems, or only those of Changed().
    bool ChangedAll() const { return changedAll; }
    // The elements whose problems came, went or differ after the last update, removed ones
    // among them; each once.
    const std::vector<const IHudItem*>& Changed() const { return changedItems; }
    // Whether the live checks report this message of the reader again, with its place, on the
    // document it read (unknown elements and commands, which are kept as written).
    static bool Repeats(const Problem& readerMessage);
    // Every problem, in the order of the document's elements, after Update.
    std::vector<Problem> Problems() const;
    // The problems of one element, after Update.
    const std::vector<Problem>& ProblemsOf(const IHudItem& item) const;

    const CheckOptions& Options() const { return options; }
    // Takes new options and checks the whole document again at the next update.
    void SetOptions(CheckOptions newOptions);

private:
    void MarkAll();
    void Mark(const IHudItem& item);
    // Marks every element of the name (in its lower-case form).
    void MarkName(const wxString& key);
    void Forget(const IHudItem& item);
    void CheckDuplicate(const IHudItem& item, std::vector<Problem>& out) const;

    Hud& hud;
    CheckOptions options;
    std::unordered_map<const IHudItem*, std::vector<Problem>> found;
    // The lower-case name each element had when it was last checked and whether it was a
    // single element in use then, and the elements of a name in the document.
    struct NameState
    {
        wxString key;
        bool single = false;
    };
    std::unordered_map<const IHudItem*, NameState> names;
    std::unordered_map<wxString, std::unordered_set<const IHudItem*>> byName;
    std::unordered_set<const IHudItem*> dirty;
    // Removed since the last update while they had problems.
    std::unordered_set<const IHudItem*> gone;
    std::vector<const IHudItem*> changedItems;
    bool all = true;
    bool changedAll = true;
    Connection inserted;
    Connection removed;
    Connection changed;
    Connection movedAny;
    Connection replacedAll;
};
} // namespace zorvex
