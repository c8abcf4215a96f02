#pragma once

#include "hud/LiveChecks.h"
#include "hud/Notifier.h"
#include "hud/Problem.h"

#include <memory>
#include <vector>

class Hud;
class IHudItem;

namespace zorvex
{
// The columns a list of problems sorts by.
enum class ProblemColumn
{
    Level,
    Code,
    Element,
    Line,
    Message,
};

// Errors 0, warnings 1, information 2: the order of levels from the gravest.
int LevelRank(ProblemLevel level);

// The problems of a document as a list shows them: the reader's messages about the file the
// document was read from and what the live checks find in the document as it is now, each
// once, without the codes switched off (errors always stay), sorted by one column. Update
// follows an edit by the rows of the elements it changed, so a step of a drag costs about the
// same with one row or with 20,000.
class ProblemList
{
public:
    struct Row
    {
        Problem problem;
        // The element it is about, as found when the row was made; see ElementOf.
        const IHudItem* element = nullptr;
        bool fromReader = false;
    };

    ProblemList(Hud& document, CheckOptions options);
    ProblemList(const ProblemList&) = delete;
    ProblemList& operator=(const ProblemList&) = delete;

    // The reader's messages about the file just read into the document. Those the live checks
    // make again with their places (unknown elements and commands) are left out; each of the
    // others is tied to the element of its name whose first block starts last before it. A
    // replaced document drops them.
    void SetReadMessages(std::vector<Problem> messages);
    // Takes new options; every row is made again at the next update.
    void SetOptions(CheckOptions newOptions);
    const CheckOptions& Options() const { return checks.Options(); }

    // Brings the rows up to the document; true when any row came, went or changed.
    bool Update();

    size_t Count() const { return rows.size(); }
    // The row at `index` of the sorted list.
    const Row& At(size_t index) const { return *rows[index]; }

    // Sorts by `column`, then by place in the file, then by text. The level sorts errors
    // first, the line sorts problems without a place last (ascending).
    void SortBy(ProblemColumn column, bool ascending);
    ProblemColumn SortColumn() const { return column; }
    bool Ascending() const { return ascending; }

    // The element the row is about while it is in the document under that name, else none.
    IHudItem* ElementOf(const Row& row) const;

private:
    bool Before(const Row& a, const Row& b) const;
    void Rebuild();
    void AddReaderRows();
    void ReplaceRowsOf(const std::vector<const IHudItem*>& changed);

    Hud& hud;
    LiveChecks checks;
    std::vector<Problem> readMessages;
    std::vector<const IHudItem*> readElements;
    std::vector<std::unique_ptr<Row>> rows;
    ProblemColumn column = ProblemColumn::Line;
    bool ascending = true;
    bool rebuild = true;
    Connection replacedAll;
};
} // namespace zorvex
