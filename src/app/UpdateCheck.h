#pragma once

#include <functional>
#include <memory>
#include <wx/string.h>

class DownloadMailbox;
class wxDownloadEvent;
class wxFrame;

// The main window's side of the version check: Tools > "Check for updates" and the silent
// check at start-up start a download thread; its event is evaluated here and shown over the
// main window. Lives as long as the main window: once it is gone, a check still running has
// nowhere to report and its result is dropped quietly.
class UpdateCheck
{
public:
    // Opens an address in the web browser.
    using BrowserOpener = std::function<void(const wxString& address)>;

    // Binds the menu command and the download event on `mainWindow`.
    explicit UpdateCheck(wxFrame& mainWindow);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts a check with the check address and the proxy settings in force now. A silent
    // check speaks up only for a newer version or a failure.
    void Start(bool silent);

    // Seconds a check may take to connect and to finish; 100 unless changed.
    void SetTimeout(long seconds) { timeoutSeconds = seconds; }
    // Replaces the system's web browser, for every check (tests).
    static void SetBrowserOpener(BrowserOpener opener);

private:
    void OnDownload(wxDownloadEvent& event);

    wxFrame& window;
    std::shared_ptr<DownloadMailbox> mailbox;
    long timeoutSeconds = 100;
};
