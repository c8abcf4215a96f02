/*
 * Keeps a virtual list control in step with the problems found in a document. The document's
 * signals go to ScheduleUpdate, which folds a burst of them into one deferred UpdateNow. That
 * brings the problems up to date and, if the rows are affected, calls Refill to set the row count,
 * restore the selection and report a changed count. Sorting by a column goes through Refill too,
 * while activating a row selects its element in the document.
 */
#include "app/ProblemsPanel.h"

#include "hud/Hud.h"
#include "hud/IHudItem.h"
#include "prefs/Prefs.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
using zorvex::ProblemColumn;

struct Column
{
    const char* title;
    int width;
};

// In the order of ProblemColumn.
const Column kColumns[] = {
    {"Level", 84}, {"Code", 150}, {"Element", 170}, {"Line", 44}, {"Message", 600},
};

// A row's identity across updates, which may make every row anew: the text of a row changes
// while its element is dragged, its place in the file does not.
bool SameProblem(const zorvex::ProblemList::Row& a, const zorvex::ProblemList::Row& b)
{
    return a.element == b.element && a.fromReader == b.fromReader &&
           a.problem.code == b.problem.code && a.problem.place == b.problem.place;
}
} // namespace

// The rows, drawn from the list of problems as they come into view.
class ProblemsPanel::Rows : public wxListCtrl
{
public:
    Rows(wxWindow* parent, const zorvex::ProblemList& list)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL, wxDefaultValidator,
                     "problems_list"),
          problems(list)
    {
        const wxSize iconSize(16, 16);
        auto* images = new wxImageList(iconSize.x, iconSize.y);
        // The order sets the indices that OnGetItemImage returns as ranks: error 0, warning 1,
        // information 2.
        for (const char* art : {wxART_ERROR, wxART_WARNING, wxART_INFORMATION})
            images->Add(wxArtProvider::GetBitmap(art, wxART_LIST, iconSize));
        // Assigning, unlike setting, makes the control the owner that deletes the image list.
        AssignImageList(images, wxIMAGE_LIST_SMALL);
        for (size_t i = 0; i < std::size(kColumns); ++i)
            AppendColumn(kColumns[i].title,
                         i == static_cast<size_t>(ProblemColumn::Line) ? wxLIST_FORMAT_RIGHT
                                                                       : wxLIST_FORMAT_LEFT,
                         FromDIP(kColumns[i].width));
    }

protected:
    // The list may ask for a row that went before it learns the new count.
    wxString OnGetItemText(long item, long column) const override
    {
        if (item < 0 || static_cast<size_t>(item) >= problems.Count())
            return wxString();
        const zorvex::Problem& problem = problems.At(static_cast<size_t>(item)).problem;
        switch (static_cast<ProblemColumn>(column))
        {
        case ProblemColumn::Level:
            return zorvex::LevelName(problem.level);
        case ProblemColumn::Code:
            return problem.code;
        case ProblemColumn::Element:
            return problem.element;
        case ProblemColumn::Line:
            // A problem without a known place gets an empty cell rather than a line number of 0.
            return problem.place.Known() ? wxString::Format("%zu", problem.place.line) : wxString();
        case ProblemColumn::Message:
            break;
        }
        // A message of several lines shows as one.
        wxString text = problem.message;
        text.Replace("\n", " ");
        return text;
    }

    int OnGetItemImage(long item) const override
    {
        if (item < 0 || static_cast<size_t>(item) >= problems.Count())
            return -1;
        // The image list holds the level icons from the gravest.
        return zorvex::LevelRank(problems.At(static_cast<size_t>(item)).problem.level);
    }

    // A report list asks for an image per column; only the first, the level, has one.
    int OnGetItemColumnImage(long item, long column) const override
    {
        return column == 0 ? OnGetItemImage(item) : -1;
    }

private:
    const zorvex::ProblemList& problems;
};

// Options() already runs in the initialiser list, so fileFound, file and disabledText must stay
// declared before problems in the class. Otherwise it would read members that are not constructed
// yet.
ProblemsPanel::ProblemsPanel(wxWindow* parent, Hud& document, const Prefs& settings,
                             FileFinder finder)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
              "problems_panel"),
      hud(document), prefs(settings), fileFound(std::move(finder)),
      disabledText(settings.checks_disabled), problems(document, Options())
{
    rows = new Rows(this, problems);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(rows, 1, wxEXPAND);
    SetSizer(sizer);
    rows->ShowSortIndicator(static_cast<int>(problems.SortColumn()), problems.Ascending());
    rows->Bind(wxEVT_LIST_COL_CLICK, &ProblemsPanel::OnColumnClick, this);
    rows->Bind(wxEVT_LIST_ITEM_ACTIVATED, &ProblemsPanel::OnActivated, this);

    connections.push_back(
        hud.itemInserted.Connect([this](IHudItem&, size_t) { ScheduleUpdate(); }));
    connections.push_back(hud.itemRemoved.Connect([this](IHudItem&, size_t) { ScheduleUpdate(); }));
    connections.push_back(
        hud.itemChanged.Connect([this](IHudItem&, uint32_t, const HudRect&) { ScheduleUpdate(); }));
    connections.push_back(hud.itemMoved.Connect([this](IHudItem&) { ScheduleUpdate(); }));
    connections.push_back(hud.replaced.Connect([this] { ScheduleUpdate(); }));
    UpdateNow();
}

ProblemsPanel::~ProblemsPanel() = default;

wxListCtrl& ProblemsPanel::List() const
{
    return *rows;
}

zorvex::CheckOptions ProblemsPanel::Options() const
{
    zorvex::CheckOptions options;
    options.disabled = zorvex::ParseCheckCodes(disabledText);
    options.fileFound = fileFound;
    options.file = file;
    return options;
}

// Reports the present count at once, because the constructor's UpdateNow ran before a callback
// could be set. An empty function turns the reports off.
void ProblemsPanel::OnCountChanged(std::function<void(size_t)> changed)
{
    countChanged = std::move(changed);
    if (countChanged)
        countChanged(problems.Count());
}

void ProblemsPanel::SetReadMessages(const wxString& path, std::vector<zorvex::Problem> messages)
{
    // The options carry the file's path, so they are built anew only when it differs; the messages
    // are replaced either way.
    if (path != file)
    {
        file = path;
        problems.SetOptions(Options());
    }
    problems.SetReadMessages(std::move(messages));
    UpdateNow();
}

void ProblemsPanel::ScheduleUpdate()
{
    // Ten signals in one event queue a single call, since the first sets the flag and the other
    // nine return here.
    if (pending)
        return;
    pending = true;
    CallAfter(
        [this]
        {
            // A direct UpdateNow may have run since this was queued. It cleared the flag, so there
            // is nothing left to do.
            if (pending)
                UpdateNow();
        });
}

void ProblemsPanel::UpdateNow()
{
    pending = false;
    // The setting is compared here instead of being watched: a change to it takes effect at the
    // next update, whatever caused that one.
    if (prefs.checks_disabled != disabledText)
    {
        disabledText = prefs.checks_disabled;
        problems.SetOptions(Options());
    }
    // Copied before Update, which may make the rows anew; afterwards the same index could stand
    // for another problem.
    const std::optional<zorvex::ProblemList::Row> kept = SelectedRow();
    // An unchanged list is left alone only if the control also has the right number of rows. If it
    // shows 5 while there are 3 problems, it is refilled all the same.
    if (!problems.Update() && rows->GetItemCount() == static_cast<long>(problems.Count()))
        return;
    Refill(kept ? &*kept : nullptr);
}

std::optional<zorvex::ProblemList::Row> ProblemsPanel::SelectedRow() const
{
    const long selected = rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected < 0 || static_cast<size_t>(selected) >= problems.Count())
        return std::nullopt;
    return problems.At(static_cast<size_t>(selected));
}

void ProblemsPanel::Refill(const zorvex::ProblemList::Row* keep)
{
    rows->SetItemCount(static_cast<long>(problems.Count()));
    // The control remembers its selection by index, which may now be another problem's row. It is
    // cleared first, so that a problem that has gone leaves nothing selected.
    const long selected = rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected >= 0)
        rows->SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // If row 4 was selected and its problem is now row 2, row 2 gets selected. Among rows that
    // compare the same, the first is taken.
    if (keep)
        for (size_t i = 0; i < problems.Count(); ++i)
            if (SameProblem(problems.At(i), *keep))
            {
                const long index = static_cast<long>(i);
                rows->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                break;
            }
    // Texts may differ though the count is the same, and the virtual control cannot know that by
    // itself.
    rows->Refresh();
    // Sorting keeps the count and so reports nothing.
    if (problems.Count() != shownCount)
    {
        shownCount = problems.Count();
        if (countChanged)
            countChanged(shownCount);
    }
}

void ProblemsPanel::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    if (column < 0 || column >= static_cast<int>(std::size(kColumns)))
        return;
    const auto by = static_cast<ProblemColumn>(column);
    // A click on the column already sorted by turns the direction; another column starts
    // ascending.
    const bool ascending = by == problems.SortColumn() ? !problems.Ascending() : true;
    const std::optional<zorvex::ProblemList::Row> kept = SelectedRow();
    problems.SortBy(by, ascending);
    rows->ShowSortIndicator(column, ascending);
    Refill(kept ? &*kept : nullptr);
}

void ProblemsPanel::OnActivated(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (index < 0 || static_cast<size_t>(index) >= problems.Count())
        return;
    // A row may have no element to go to, and then the bell answers. Otherwise the element becomes
    // both the whole selection and its current one.
    if (IHudItem* element = problems.ElementOf(problems.At(static_cast<size_t>(index))))
        hud.SetSelection({element}, element);
    else
        wxBell();
}
