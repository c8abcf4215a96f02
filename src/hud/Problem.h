#pragma once

#include "hud/SourcePlace.h"

#include <cstddef>
#include <memory>
#include <vector>
#include <wx/log.h>
#include <wx/string.h>

namespace zorvex
{

enum class ProblemLevel
{
    Error,
    Warning,
    Info,
};

// One message about a file: what is wrong, where, and in which element.
struct Problem
{
    ProblemLevel level = ProblemLevel::Warning;
    // Short and stable, so a user can switch a kind of message off ("offscreen").
    wxString code;
    wxString file;
    SourcePlace place;
    wxString element;
    wxString message;
};

// "error", "warning" or "info".
const char* LevelName(ProblemLevel level);

// "FILE:LINE:COLUMN: warning: TEXT [code]", the form compilers use, so that editors and logs
// link it; "FILE: warning: ..." without a place, "warning: ..." without a file. A message of
// several lines keeps its first line there and the others indented below it.
wxString FormatProblem(const Problem& problem);

// One JSON array of objects with file, line, column (null when not known), level, code,
// element and message.
wxString ProblemsJson(const std::vector<Problem>& problems);

// While it lives, every message logged through the toolkit becomes a Problem of the file,
// place and element the reader last named, instead of reaching the previous log target.
// Readers that are handed one (HudSpecs::SetProblemCollector) keep its context up to date.
class ProblemCollector : public wxLog
{
public:
    ProblemCollector();
    ~ProblemCollector() override;
    ProblemCollector(const ProblemCollector&) = delete;
    ProblemCollector& operator=(const ProblemCollector&) = delete;

    // The file now read; forgets the place, the element and the code.
    void SetFile(const wxString& path);
    const wxString& File() const { return context.file; }
    // Where the reader now is; messages logged from here on carry it.
    void SetPlace(SourcePlace place, const wxString& element, const wxString& code);
    // The code of the next messages, at the same place.
    void SetCode(const wxString& code) { context.code = code; }

    // While one lives, the collector passes every message on to the log target it replaced:
    // what the document's observers say while they hear of the document just read is not
    // about the file. None does nothing.
    class Aside
    {
    public:
        explicit Aside(ProblemCollector* collector);
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

    private:
        ProblemCollector* collector;
        bool wasAside = false;
    };

    void Add(Problem problem) { problems.push_back(std::move(problem)); }
    const std::vector<Problem>& Problems() const { return problems; }
    bool HasErrors() const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    Problem context;
    std::vector<Problem> problems;
    wxLog* previous;
    bool aside = false;
};
} // namespace zorvex
