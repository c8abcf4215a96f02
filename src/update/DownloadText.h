#pragma once

#include "update/VersionCheck.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

// The end of a download, posted once by the download thread to its receiver. It carries its
// own copy of the text, so it stays valid after the thread has gone.
class DownloadEvent : public wxThreadEvent
{
public:
    explicit DownloadEvent(int id = wxID_ANY);
    wxEvent* Clone() const override;

    DownloadStatus status = DownloadStatus::Pending;
    wxString address;
    wxString text;
    bool silent = false;
};

wxDECLARE_EVENT(ZORVEX_EVT_DOWNLOAD, DownloadEvent);

// Where the events of finished downloads go: the receiver until it closes the mailbox. A
// receiver that goes away while a download runs closes it first, so that the late event is
// dropped instead of being posted to a destroyed window.
class DownloadMailbox
{
public:
    explicit DownloadMailbox(wxEvtHandler& target) : receiver(&target) {}
    DownloadMailbox(const DownloadMailbox&) = delete;
    DownloadMailbox& operator=(const DownloadMailbox&) = delete;

    // No event reaches the receiver afterwards; waits for a post that is under way.
    void Close();
    // Queues a copy of the event for the receiver; false when the mailbox is closed.
    bool Post(const DownloadEvent& event);

private:
    std::mutex mutex;
    wxEvtHandler* receiver;
};

// What a download needs, taken from the settings when it starts.
struct DownloadSettings
{
    wxString address;
    bool proxyEnable = false;
    wxString proxyHost;
    wxString proxyPort;
    // For connecting and for the whole transfer.
    long timeoutSeconds = 100;
};

// A detached thread that fetches one text over HTTP or HTTPS (following redirects), posts a
// DownloadEvent with it to the mailbox and deletes itself. It touches no window. Replies
// are cut off after kMaxReplyBytes: the version file is a line or a few. An HTTP error status
// fails the download like a missing connection.
class DownloadText : public wxThread
{
public:
    static constexpr size_t kMaxReplyBytes = 4096;

    DownloadText(std::shared_ptr<DownloadMailbox> mailbox, DownloadSettings settings, bool silent);
    ~DownloadText() override;

    // Creates and runs a download thread; the caller keeps no reference to it. False, with
    // the error reported, when the thread could not be created or started.
    static bool Start(std::shared_ptr<DownloadMailbox> mailbox, const DownloadSettings& settings,
                      bool silent);
    // How many download threads exist: each posts its event before it goes.
    static int Running() { return running; }

protected:
    ExitCode Entry() override;

private:
    // Downloads into `text`; false when the download failed.
    bool Download();
    static size_t Receive(char* data, size_t size, size_t count, void* self);
    static int Progress(void* self, long long, long long, long long, long long);

    std::shared_ptr<DownloadMailbox> mailbox;
    DownloadSettings settings;
    bool silent;
    std::string bytes;
    bool cutOff = false;

    static std::atomic<int> running;
};
