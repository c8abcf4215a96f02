#pragma once

#include "hud/LiveChecks.h"
#include "hud/Notifier.h"
#include "hud/ProblemList.h"

#include <functional>
#include <optional>
#include <vector>
#include <wx/panel.h>

class Hud;
class Prefs;
class wxListCtrl;
class wxListEvent;

// The Problems panel: one row per message about the document (the reader's about the file it
// came from, and the live checks' about the document as it is now) with its level's icon,
// code, element, line and text. A click on a column header sorts by it (again: the other
// way); a double-click or Enter on a row selects the row's element in the document, which the
// preview, the element list and the properties dialog follow.
//
// After any change of the document the rows are brought up to date once the events of the
// moment are handled, by the elements the change touched. The codes in the setting
// "checks_disabled" show no rows. The list is virtual: only the rows on the screen are drawn.
class ProblemsPanel : public wxPanel
{
public:
    using FileFinder = std::function<bool(zorvex::GameFileKind kind, const wxString& name)>;

    // `fileFound` says whether the game directory or its archives hold a file an element
    // names; without it no file is looked for.
    ProblemsPanel(wxWindow* parent, Hud& document, const Prefs& prefs, FileFinder fileFound);
    ~ProblemsPanel() override;

    // The reader's messages about the file just read into the document (`file`).
    void SetReadMessages(const wxString& file, std::vector<zorvex::Problem> messages);
    // Brings the rows up to the document now instead of after the events of the moment.
    void UpdateNow();
    // Runs with the number of rows whenever it changed.
    void OnCountChanged(std::function<void(size_t)> changed);

    size_t Count() const { return problems.Count(); }
    const zorvex::ProblemList& Problems() const { return problems; }
    wxListCtrl& List() const;

private:
    class Rows;

    void ScheduleUpdate();
    // The options of the checks, from the settings and the file last read.
    zorvex::CheckOptions Options() const;
    // A copy of the selected row: the rows themselves may all be made anew by an update.
    std::optional<zorvex::ProblemList::Row> SelectedRow() const;
    // Shows the rows as they are now, `keep` selected again where it still is.
    void Refill(const zorvex::ProblemList::Row* keep);
    void OnColumnClick(wxListEvent& event);
    void OnActivated(wxListEvent& event);

    Hud& hud;
    const Prefs& prefs;
    FileFinder fileFound;
    wxString file;
    wxString disabledText;
    zorvex::ProblemList problems;
    Rows* rows = nullptr;
    std::function<void(size_t)> countChanged;
    size_t shownCount = 0;
    bool pending = false;
    std::vector<Connection> connections;
};
