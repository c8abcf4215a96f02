/*
 * Runs a version check from the request to the answer on screen. Start copies the settings into a
 * download request and returns; the result comes back to the main window as an event, which
 * OnDownload has evaluated and then drops, logs or shows in a dialog. The mailbox links the two
 * halves and is shared with the download, so it can outlive this object and has to be closed when
 * the object goes.
 */
#include "app/UpdateCheck.h"

#include "app/MainFrame.h"
#include "hud/Constants.h"
#include "prefs/Prefs.h"
#include "update/DownloadText.h"
#include "update/VersionCheck.h"

#include <algorithm>
#include <vector>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace
{
// The size the message wants in `field`, wrapped at the width it gets: at most half the
// screen each way. Only as many lines are measured as could show.
wxSize MessageFieldSize(wxWindow& field, const wxString& message, const wxSize& screen)
{
    // On a small screen the limits stop at 300 by 100 pixels instead of half the screen.
    const int maxWidth = std::max(300, screen.x / 2);
    const int maxHeight = std::max(100, screen.y / 2);
    const int lineHeight = field.GetCharHeight();
    int width = 300;
    int lines = 0;
    std::vector<int> extents;
    wxStringTokenizer tokens(message, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens() && lines * lineHeight < maxHeight)
    {
        // The cut at 1000 characters bounds the measuring of a single huge line.
        const wxString line = tokens.GetNextToken().Left(1000);
        const int extent = field.GetTextExtent(line).x;
        extents.push_back(extent);
        width = std::min(maxWidth, std::max(width, extent + 30));
        ++lines;
    }
    int rows = 0;
    // Rows are counted in a second pass because the width is final only after the last measured
    // line. At a width of 960, a line of 2000 pixels counts as 1 + 2 = 3 rows, and an empty line
    // as 1.
    for (const int extent : extents)
        rows += 1 + extent / width;
    return wxSize(width, std::min(maxHeight, (rows + 1) * lineHeight + 10));
}
} // namespace

VersionCheckDialog::VersionCheckDialog(wxWindow* parent, const wxString& text, long buttons)
    : wxDialog(parent, wxID_ANY, "Version check", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      message(text), buttonStyle(buttons | wxICON_INFORMATION)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY,
                                wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
             0, wxALL, 10);
    auto* field = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_BESTWRAP, wxDefaultValidator,
                                 "message");
    const int display = wxDisplay::GetFromWindow(parent);
    // A parent that is on no display is measured against the first one.
    const wxSize screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display))
                              .GetClientArea()
                              .GetSize();
    field->SetMinSize(MessageFieldSize(*field, text, screen));
    row->Add(field, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 1, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(buttons), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);
    const bool question = (buttons & wxYES_NO) != 0;
    const int affirmative = question ? wxID_YES : wxID_OK;
    SetAffirmativeId(affirmative);
    // Escape answers No to the question and OK to a plain message, so dismissing the dialog never
    // opens the website.
    SetEscapeId(question ? wxID_NO : wxID_OK);
    // A click ends the dialog with the button's own id, which ShowModal returns to OnDownload.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { EndModal(event.GetId()); });
    CentreOnParent();
    // The button takes the keys, so that Return answers as in a message box.
    if (wxWindow* button = FindWindow(affirmative))
        CallAfter([button]() { button->SetFocus(); });
}

UpdateCheck::UpdateCheck(wxFrame& mainWindow, const Prefs& settings)
    : window(mainWindow), prefs(settings),
      openBrowser([](const wxString& address) { wxLaunchDefaultBrowser(address); }),
      mailbox(std::make_shared<DownloadMailbox>(mainWindow))
{
    window.Bind(ZORVEX_EVT_DOWNLOAD, &UpdateCheck::OnDownload, this);
    window.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Start(false); }, MainFrame::ID_CHECK_UPDATES);
}

UpdateCheck::~UpdateCheck()
{
    // A download that still holds the mailbox finds it closed from here on, instead of reaching
    // for a window that is going away.
    mailbox->Close();
    window.Unbind(ZORVEX_EVT_DOWNLOAD, &UpdateCheck::OnDownload, this);
}

void UpdateCheck::Start(bool silent)
{
    DownloadSettings settings;
    settings.address = prefs.update_check_url;
    settings.proxyEnable = prefs.proxy_enable;
    settings.proxyHost = prefs.proxy_host;
    settings.proxyPort = prefs.proxy_port;
    settings.timeoutSeconds = timeoutSeconds;
    // `silent` is handed along rather than stored here; OnDownload reads it from the event, so a
    // later check cannot change how an earlier one reports.
    DownloadText::Start(mailbox, settings, silent);
}

void UpdateCheck::OnDownload(DownloadEvent& event)
{
    // A result may arrive while the window is closing, when no modal dialog should open over it.
    if (window.IsBeingDeleted())
        return;
    const VersionVerdict verdict = EvaluateVersionReply(event.status, event.text, event.silent);
    // The first three kinds end here, without a dialog; the others go on to it if the verdict asks
    // to be shown.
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
    // Only a newer version asks whether to visit the website; other answers just get OK.
    const bool question = verdict.kind == VersionVerdict::Newer;
    VersionCheckDialog dialog(&window, verdict.message, question ? wxYES_NO : wxOK);
    if (dialog.ShowModal() == wxID_YES && question)
        openBrowser(zorvex::kWebsite);
}
