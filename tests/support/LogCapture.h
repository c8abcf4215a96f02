#pragma once

#include <string>
#include <vector>
#include <wx/log.h>

// Records every message logged while it lives, with its level, so tests assert exact texts.
// Installs itself as the active log target and restores the previous one when destroyed.
class LogCapture : public wxLog
{
public:
    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    // Texts of the messages at one level, in order.
    std::vector<wxString> Texts(wxLogLevel level) const;
    std::vector<wxString> Errors() const { return Texts(wxLOG_Error); }
    std::vector<wxString> Warnings() const { return Texts(wxLOG_Warning); }
    std::vector<wxString> Infos() const { return Texts(wxLOG_Message); }
    void Clear() { entries.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* previous = nullptr;
    std::vector<Entry> entries;
};
