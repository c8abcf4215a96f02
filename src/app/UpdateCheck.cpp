#include "app/UpdateCheck.h"

#include "app/MainFrame.h"
#include "hud/Constants.h"
#include "prefs/Prefs.h"
#include "update/DownloadText.h"
#include "update/VersionCheck.h"

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace
{
UpdateCheck::BrowserOpener g_browserOpener;

void OpenInBrowser(const wxString& address)
{
    if (g_browserOpener)
        g_browserOpener(address);
    else
        wxLaunchDefaultBrowser(address);
}
} // namespace

UpdateCheck::UpdateCheck(wxFrame& mainWindow)
    : window(mainWindow), mailbox(std::make_shared<DownloadMailbox>(mainWindow))
{
    window.Bind(wxEVT_DOWNLOAD, &UpdateCheck::OnDownload, this);
    window.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Start(false); }, MainFrame::ID_CHECK_UPDATES);
}

UpdateCheck::~UpdateCheck()
{
    mailbox->Close();
    window.Unbind(wxEVT_DOWNLOAD, &UpdateCheck::OnDownload, this);
}

void UpdateCheck::SetBrowserOpener(BrowserOpener opener)
{
    g_browserOpener = std::move(opener);
}

void UpdateCheck::Start(bool silent)
{
    const Prefs& prefs = Prefs::Get();
    DownloadSettings settings;
    settings.address = prefs.update_check_url;
    settings.proxyEnable = prefs.proxy_enable;
    settings.proxyHost = prefs.proxy_host;
    settings.proxyPort = prefs.proxy_port;
    settings.timeoutSeconds = timeoutSeconds;
    wxDownloadText::Start(mailbox, settings, silent);
}

void UpdateCheck::OnDownload(wxDownloadEvent& event)
{
    if (window.IsBeingDeleted())
        return;
    const VersionVerdict verdict = EvaluateVersionReply(event.status, event.text, event.silent);
    switch (verdict.kind)
    {
    case VersionVerdict::Nothing:
        return;
    case VersionVerdict::Failed:
        wxLogError("%s", verdict.message);
        return;
    case VersionVerdict::Invalid:
        wxLogWarning("%s", verdict.message);
        return;
    default:
        break;
    }
    if (!verdict.show)
        return;
    const bool question = verdict.kind == VersionVerdict::Newer;
    wxMessageDialog dialog(&window, verdict.message, "Version check",
                           (question ? wxYES_NO : wxOK) | wxICON_INFORMATION);
    if (dialog.ShowModal() == wxID_YES && question)
        OpenInBrowser(zorvex::kWebsite);
}
