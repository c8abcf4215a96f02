/*
 * Takes the place of the active wxWidgets log target and stores messages in arrival order, from
 * which Texts filters one level.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture()
{
    previous = wxLog::SetActiveTarget(this);
    // Keeps less severe levels from being filtered out before they reach DoLogRecord.
    wxLog::SetLogLevel(wxLOG_Max);
}

LogCapture::~LogCapture()
{
    wxLog::SetActiveTarget(previous);
}

std::vector<wxString> LogCapture::Texts(wxLogLevel level) const
{
    std::vector<wxString> texts;
    for (const Entry& entry : entries)
        if (entry.level == level)
            texts.push_back(entry.text);
    return texts;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    entries.push_back(Entry{level, msg});
}
