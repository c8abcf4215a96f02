#pragma once

#include <functional>
#include <memory>
#include <wx/dialog.h>
#include <wx/string.h>

class DownloadMailbox;
class DownloadEvent;
class Prefs;
class wxFrame;

// The answer of a version check: the message in a read-only text field that scrolls when the
// server sent more than fits, so that the dialog and its buttons always fit the screen, and OK
// or, for the question whether to visit the website, Yes and No (Yes the default).
class VersionCheckDialog : public wxDialog
{
public:
    // `buttons`: wxOK or wxYES_NO.
    VersionCheckDialog(wxWindow* parent, const wxString& message, long buttons);

    const wxString& GetMessage() const { return message; }
    // The buttons, with wxICON_INFORMATION, as a message box's style.
    long GetButtonStyle() const { return buttonStyle; }

private:
    wxString message;
    long buttonStyle;
};

// The main window's side of the version check: Tools > "Check for updates" and the silent
// check at start-up start a download thread; its event is evaluated here and shown over the
// main window. Lives as long as the main window: once it is gone, a check still running has
// nowhere to report and its result is dropped quietly.
class UpdateCheck
{
public:
    // Opens an address in the web browser.
    using BrowserOpener = std::function<void(const wxString& address)>;

    // Binds the menu command and the download event on `mainWindow`. Checks use the address
    // and proxy in `prefs` at the time; the website opens in the system's web browser.
    UpdateCheck(wxFrame& mainWindow, const Prefs& prefs);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts a check with the check address and the proxy settings in force now. A silent
    // check speaks up only for a newer version or a failure.
    void Start(bool silent);

    // Seconds a check may take to connect and to finish; 100 unless changed.
    void SetTimeout(long seconds) { timeoutSeconds = seconds; }
    // Replaces the system's web browser (tests).
    void SetBrowserOpener(BrowserOpener opener) { openBrowser = std::move(opener); }

private:
    void OnDownload(DownloadEvent& event);

    wxFrame& window;
    const Prefs& prefs;
    BrowserOpener openBrowser;
    std::shared_ptr<DownloadMailbox> mailbox;
    long timeoutSeconds = 100;
};
