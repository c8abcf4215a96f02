/*
 * Turns messages about files into text or JSON, and gathers them by standing in as the active
 * wxWidgets log target. A reader names its file, then each place, and DoLogRecord copies that
 * context into the messages it keeps. The two output forms hold no state, so they work on
 * collected and hand-made problems alike.
 */
#include "hud/Problem.h"

#include <algorithm>

namespace zorvex
{
const char* LevelName(ProblemLevel level)
{
    switch (level)
    {
    case ProblemLevel::Error:
        return "error";
    case ProblemLevel::Warning:
        return "warning";
    case ProblemLevel::Info:
        break;
    }
    return "info";
}

wxString FormatProblem(const Problem& problem)
{
    wxString out;
    if (!problem.file.empty())
    {
        out = problem.file;
        if (problem.place.Known())
            out += wxString::Format(":%zu:%zu", problem.place.line,
                                    std::max<size_t>(problem.place.column, 1));
        out += ": ";
    }
    out += wxString(LevelName(problem.level)) + ": ";
    wxString text = problem.message;
    // Trailing line feeds have to go before the indenting, or the text would end in a line of
    // blanks: "a\nb\n" becomes "a" and an indented "b".
    text.Trim();
    text.Replace("\n", "\n    ");
    out += text;
    if (!problem.code.empty())
        out += " [" + problem.code + "]";
    return out;
}

namespace
{
void AppendJsonString(wxString& out, const wxString& text)
{
    out += '"';
    for (const wxUniChar c : text)
    {
        const wxUniChar::value_type v = c.GetValue();
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (v < 0x20)
            out += wxString::Format("\\u%04x", static_cast<unsigned>(v));
        else
            out += c;
    }
    out += '"';
}

void AppendNumber(wxString& out, size_t number)
{
    if (number == 0)
        out += "null";
    else
        out += wxString::Format("%zu", number);
}
} // namespace

wxString ProblemsJson(const std::vector<Problem>& problems)
{
    wxString out = "[";
    for (size_t i = 0; i < problems.size(); ++i)
    {
        const Problem& p = problems[i];
        out += i == 0 ? "\n  {\"file\": " : ",\n  {\"file\": ";
        AppendJsonString(out, p.file);
        out += ", \"line\": ";
        AppendNumber(out, p.place.line);
        out += ", \"column\": ";
        // Passes 0, which AppendNumber writes as null, for an unknown place; a known line with
        // column 0 gives 1, as in FormatProblem.
        AppendNumber(out, p.place.Known() ? std::max<size_t>(p.place.column, 1) : 0);
        out += ", \"level\": ";
        AppendJsonString(out, LevelName(p.level));
        out += ", \"code\": ";
        AppendJsonString(out, p.code);
        out += ", \"element\": ";
        AppendJsonString(out, p.element);
        out += ", \"message\": ";
        AppendJsonString(out, p.message);
        out += "}";
    }
    out += problems.empty() ? "]\n" : "\n]\n";
    return out;
}

// SetActiveTarget returns the target it replaces, which may be null. The collector only borrows it
// and puts it back on destruction, so nested collectors must end in reverse order of their
// creation.
ProblemCollector::ProblemCollector() : previous(wxLog::SetActiveTarget(this)) {}

ProblemCollector::~ProblemCollector()
{
    wxLog::SetActiveTarget(previous);
}

void ProblemCollector::SetFile(const wxString& path)
{
    context = Problem();
    context.file = path;
}

void ProblemCollector::SetPlace(SourcePlace place, const wxString& element, const wxString& code)
{
    context.place = place;
    context.element = element;
    context.code = code;
}

bool ProblemCollector::HasErrors() const
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const Problem& p) { return p.level == ProblemLevel::Error; });
}

ProblemCollector::Aside::Aside(ProblemCollector* passing) : collector(passing)
{
    if (collector)
    {
        // Remembering the earlier flag lets these nest: when an inner one ends, the collector
        // stays aside until the outer one ends too.
        wasAside = collector->aside;
        collector->aside = true;
    }
}

ProblemCollector::Aside::~Aside()
{
    if (collector)
        collector->aside = wasAside;
}

void ProblemCollector::DoLogRecord(wxLogLevel level, const wxString& msg,
                                   const wxLogRecordInfo& info)
{
    if (aside)
    {
        if (previous)
            previous->LogRecord(level, msg, info);
        return;
    }
    // A copy, since the context goes on to serve later messages; its level is replaced from the
    // log level below.
    Problem problem = context;
    problem.message = msg;
    switch (level)
    {
    case wxLOG_FatalError:
    case wxLOG_Error:
        problem.level = ProblemLevel::Error;
        break;
    case wxLOG_Warning:
        problem.level = ProblemLevel::Warning;
        break;
    case wxLOG_Message:
    case wxLOG_Status:
    case wxLOG_Info:
        problem.level = ProblemLevel::Info;
        break;
    default:
        // Debug and trace output of the toolkit goes where it went.
        if (previous)
            previous->LogRecord(level, msg, info);
        return;
    }
    problems.push_back(std::move(problem));
}
} // namespace zorvex
