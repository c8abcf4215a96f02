/*
 * Runs the update check against a local HTTP server and compares everything the user would notice:
 * the dialog, the logged errors and warnings, and the address handed to the browser. A test stores
 * the server's address in the settings, starts the check, then has WaitForChecks() pump events
 * until the download thread has ended and its result is handled. Dialogs are answered either by
 * VersionDialog, which stands in for the modal call, or by simulated mouse and keyboard input on
 * the real window. The address must be stored before the check starts, and the wait must run while
 * the dialog's answerer is still in place.
 */
#include "app/UpdateCheck.h"

#include "AppTest.h"
#include "RealDialog.h"
#include "hud/Constants.h"
#include "prefs/Prefs.h"
#include "support/LocalHttpServer.h"
#include "update/DownloadText.h"

#include <memory>
#include <optional>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
// What a version-check dialog showed.
struct ShownDialog
{
    wxString caption;
    wxString message;
    long style = 0;
};

// Answers the version check's message box with `answer` and records what it showed.
class VersionDialog : public wxExpectModalBase<VersionCheckDialog, VersionDialog>
{
public:
    // Keeps a pointer to `record`, so the record must outlive the expectation. The pointer also
    // lets the const OnInvoked() write to it.
    VersionDialog(int answer, ShownDialog& record) : id(answer), shown(&record) {}

protected:
    // Called in place of showing the dialog modally; the returned id is what the caller gets as
    // the pressed button.
    int OnInvoked(VersionCheckDialog* dialog) const override
    {
        shown->caption = dialog->GetTitle();
        shown->message = dialog->GetMessage();
        shown->style = dialog->GetButtonStyle();
        return id;
    }

private:
    int id;
    ShownDialog* shown;
};

const wxString kFailed = "Version check failed, try again later or\ncheck your network "
                         "settings in Tools->Preferences|Network.";
const wxString kInvalid = "The server response was invalid,\ntry again later:\n\n";
// The reply "0 3 0 beta" appears as 0.3.0_beta, and the text after the reply's first line follows
// the question, without its final line break.
const wxString kNewer = "\\o/ There is a new version available: 0.3.0_beta\n\nYou want to visit " +
                        zorvex::kWebsite + " ?\n\nFixes a lot.";

// Waits until every download thread has posted its event and the main window has handled it.
void WaitForChecks()
{
    // The order matters: with no thread left running, every event is already posted, so the second
    // wait covers them all. The other way round, a late event could be missed.
    WaitUntil([] { return DownloadText::Running() == 0; }, "the download threads to end");
    WaitUntil(InputHandled(), "the checks' results to be handled");
}
} // namespace

class UpdateCheckTest : public AppTest
{
protected:
    void SetUp() override
    {
        // The settings file has to be there before Start(), and the window before its opener can
        // be replaced. The replacement records addresses, so answering Yes launches no browser.
        WriteConfig(QuietConfig());
        Start();
        Frame().GetUpdateCheck().SetBrowserOpener([this](const wxString& address)
                                                  { opened.push_back(address); });
    }

    void UseAddress(const std::string& url) { Store().update_check_url = url; }

    std::vector<wxString> opened;
};

TEST_F(UpdateCheckTest, EveryReplyOfARealServerGivesItsMessage)
{
    const std::string big = "0 3 0 beta\n" + std::string(100000, 'x') + "\n";
    struct Case
    {
        const char* name;
        // Status code, body, and whether the server answers at once. With false it holds the reply
        // back, as in the "no answer" case.
        LocalHttpServer::Reply reply;
        // A silent check drops the "up to date" and "older" dialogs, but still asks about a newer
        // version and still logs failures and invalid replies.
        bool silent;
        // The dialog expected (empty: none) and the button that answers it.
        wxString dialog;
        // Compared only when a dialog is expected; the cases without one leave it and `answer` at
        // 0.
        long style;
        int answer;
        // An empty error or warning means that nothing at all may be logged at that level.
        wxString error;
        wxString warning;
        bool browser;
    };
    const long ok = wxOK | wxICON_INFORMATION;
    const long yesNo = wxYES_NO | wxICON_INFORMATION;
    const wxString none;
    // The running version counts as 0.2.0 without a tag, so "0 2 0 rc1" ranks below it and gets
    // the same message as "0 1 9".
    const wxString olderText = "You have a newer version than the versioncheck reported Oo";
    // BeforeLast() drops the news line and one line break, which is added again. The reply's first
    // line, "0 3 0 beta" with its line break, takes 11 bytes of the download limit, so that many
    // fewer x's remain.
    const wxString cutOff =
        kNewer.BeforeLast('\n') + "\n" + wxString('x', DownloadText::kMaxReplyBytes - 11);
    const Case cases[] = {
        {"up to date",
         {200, "0 2 0\n", true},
         false,
         "Your version is up to date.",
         ok,
         wxID_OK,
         none,
         none,
         false},
        {"up to date, silent", {200, "0 2 0\n", true}, true, none, 0, 0, none, none, false},
        {"newer, Yes",
         {200, "0 3 0 beta\nFixes a lot.\n", true},
         false,
         kNewer,
         yesNo,
         wxID_YES,
         none,
         none,
         true},
        {"newer, silent, No",
         {200, "0 3 0 beta\nFixes a lot.\n", true},
         true,
         kNewer,
         yesNo,
         wxID_NO,
         none,
         none,
         false},
        {"older", {200, "0 1 9", true}, false, olderText, ok, wxID_OK, none, none, false},
        {"older, silent", {200, "0 1 9", true}, true, none, 0, 0, none, none, false},
        {"same number with a tag",
         {200, "0 2 0 rc1\n", true},
         false,
         olderText,
         ok,
         wxID_OK,
         none,
         none,
         false},
        {"carriage returns",
         {200, "0 2 0\r\n", true},
         false,
         none,
         0,
         0,
         none,
         kInvalid + "0 2 0\r\n",
         false},
        {"two fields, silent",
         {200, "0 3\n", true},
         true,
         none,
         0,
         0,
         none,
         kInvalid + "0 3\n",
         false},
        {"five fields",
         {200, "0 3 0 a b", true},
         false,
         none,
         0,
         0,
         none,
         kInvalid + "0 3 0 a b",
         false},
        {"not a number", {200, "O 3 0", true}, false, none, 0, 0, none, kInvalid + "O 3 0", false},
        {"empty", {200, "", true}, false, none, 0, 0, none, kInvalid, false},
        {"404 with a body", {404, "0 3 0\n", true}, false, none, 0, 0, kFailed, none, false},
        {"500, silent", {500, "<html>oops</html>", true}, true, none, 0, 0, kFailed, none, false},
        {"no answer", {200, "0 3 0", false}, false, none, 0, 0, kFailed, none, false},
        {"cut off after a few kilobytes",
         {200, big, true},
         false,
         cutOff,
         yesNo,
         wxID_NO,
         none,
         none,
         false},
    };
    // A short timeout lets the case whose server never answers end soon as a failed check.
    wxGetApp().GetMainFrame()->GetUpdateCheck().SetTimeout(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture serves all cases, and the whole lists are compared below, so leftovers of
        // the previous case would fail this one.
        log.Clear();
        opened.clear();
        // A new server for each case starts its request count at zero.
        LocalHttpServer server(c.reply);
        UseAddress(server.Url());
        ShownDialog shown;
        if (c.dialog.empty())
        {
            Frame().GetUpdateCheck().Start(c.silent);
            WaitForChecks();
        }
        else
        {
            // The wait belongs inside the block: the dialog comes up while the result is being
            // handled, not within Start().
            wxTEST_DIALOG(
                {
                    Frame().GetUpdateCheck().Start(c.silent);
                    WaitForChecks();
                },
                VersionDialog(c.answer, shown));
            EXPECT_EQ(shown.caption, "Version check");
            EXPECT_EQ(shown.message, c.dialog);
            // Masks the style down to the buttons and the icon, so other style bits don't matter.
            EXPECT_EQ(shown.style & (wxOK | wxYES_NO | wxICON_MASK), c.style);
        }
        // Exactly one request, so a failed reply isn't tried again either.
        EXPECT_EQ(server.Requests(), 1);
        EXPECT_EQ(log.Errors(),
                  c.error.empty() ? std::vector<wxString>{} : std::vector<wxString>{c.error});
        EXPECT_EQ(log.Warnings(),
                  c.warning.empty() ? std::vector<wxString>{} : std::vector<wxString>{c.warning});
        EXPECT_EQ(opened,
                  c.browser ? std::vector<wxString>{zorvex::kWebsite} : std::vector<wxString>{});
    }
}

// Whatever the server sends, the dialog and its buttons stay on the screen: a reply of one
// line as long as the download allows, and 2,000 lines of news. Its own Yes button answers.
TEST_F(UpdateCheckTest, TheDialogFitsTheScreenWhateverTheServerSends)
{
    std::string news = "0 3 0 beta\n";
    for (int i = 0; i < 2000; ++i)
        news += "News line " + std::to_string(i) + "\n";
    // One unbroken word, which can't be wrapped at spaces.
    const std::string longLine = "0 3 0 beta\n" + std::string(100000, 'x') + "\n";
    // The client area leaves out task bars and the like, so a dialog hidden behind one fails too.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    for (const std::string& reply : {longLine, news})
    {
        SCOPED_TRACE(reply.size());
        LocalHttpServer server({200, reply, true});
        UseAddress(server.Url());
        opened.clear();
        // Filled in while the dialog is open and checked after it has gone.
        wxRect dialogRect;
        wxRect yesRect;
        {
            RealDialog real(
                [&](wxDialog& dialog)
                {
                    dialogRect = dialog.GetScreenRect();
                    // Without a Yes button the rectangle stays empty, which the IsEmpty() check
                    // below reports.
                    if (wxWindow* yes = dialog.FindWindow(wxID_YES))
                        yesRect = yes->GetScreenRect();
                    wxUIActionSimulator input;
                    // Aims at the middle of the button: one at 100,200 sized 80x24 is clicked at
                    // 140,212.
                    input.MouseMove(yesRect.GetPosition() + yesRect.GetSize() / 2);
                    input.MouseClick();
                });
            Frame().GetUpdateCheck().Start(false);
            WaitForChecks();
            EXPECT_TRUE(real.Closed());
        }
        EXPECT_TRUE(screen.Contains(dialogRect)) << dialogRect.x << "," << dialogRect.y << " "
                                                 << dialogRect.width << "x" << dialogRect.height;
        EXPECT_FALSE(yesRect.IsEmpty());
        EXPECT_TRUE(screen.Contains(yesRect));
        // Shows that the click really landed on Yes.
        EXPECT_EQ(opened, std::vector<wxString>{zorvex::kWebsite});
    }
}

TEST_F(UpdateCheckTest, NothingListeningIsAFailedCheckEvenWhenSilent)
{
    UseAddress(LocalHttpServer::RefusingUrl());
    Frame().GetUpdateCheck().Start(true);
    WaitForChecks();
    EXPECT_EQ(log.Errors(), std::vector<wxString>{kFailed});
}

TEST_F(UpdateCheckTest, TheProxyOfTheSettingsCarriesTheCheck)
{
    // Plays the proxy by answering the forwarded request itself. Version 0.1.0 leads to the "newer
    // version" message, which can't be mistaken for a failure.
    LocalHttpServer proxy({200, "0 1 0\n", true});
    // Nothing listens at the address itself: only the proxy can answer.
    UseAddress(LocalHttpServer::RefusingUrl());
    Prefs& prefs = Store();
    prefs.proxy_enable = true;
    prefs.proxy_host = "127.0.0.1";
    prefs.proxy_port = wxString::Format("%d", proxy.Port());
    ShownDialog shown;
    wxTEST_DIALOG(
        {
            Frame().GetUpdateCheck().Start(false);
            WaitForChecks();
        },
        VersionDialog(wxID_OK, shown));
    EXPECT_EQ(shown.message, "You have a newer version than the versioncheck reported Oo");
    EXPECT_EQ(proxy.Requests(), 1);
}

TEST_F(UpdateCheckTest, OnlyWebAddressesAreFetched)
{
    // The file exists and holds a valid newer version, so the failure can only come from the kind
    // of address. Were it read, the question about 0.3.0 would appear.
    TempDir files;
    ASSERT_TRUE(WriteTextFile(files.File("versioncheck.php"), "0 3 0\n"));
    UseAddress("file://" + files.File("versioncheck.php").utf8_string());
    Frame().GetUpdateCheck().Start(false);
    WaitForChecks();
    EXPECT_EQ(log.Errors(), std::vector<wxString>{kFailed});
}

TEST_F(UpdateCheckTest, TheToolsMenuChecksLoudly)
{
    // An up-to-date reply tells loud from silent, since a silent check shows no dialog for it.
    LocalHttpServer server({200, "0 2 0\n", true});
    UseAddress(server.Url());
    ShownDialog shown;
    wxTEST_DIALOG(
        {
            RunMenu(MainFrame::ID_CHECK_UPDATES);
            WaitForChecks();
        },
        VersionDialog(wxID_OK, shown));
    EXPECT_EQ(shown.message, "Your version is up to date.");
}

TEST_F(UpdateCheckTest, AResultArrivingAfterTheMainWindowClosedIsDroppedQuietly)
{
    // The reply is held back until Release(), which keeps the download in progress while the
    // window closes.
    LocalHttpServer server({200, "0 3 0\n", false});
    UseAddress(server.Url());
    Frame().GetUpdateCheck().Start(false);
    // Closing before the request has arrived would not test a download under way.
    WaitUntil([&server] { return server.Requests() > 0; }, "the request to reach the server");
    ASSERT_EQ(server.Requests(), 1);
    // Forced, so that the close can't be vetoed. The window is destroyed later, hence the wait
    // before the reply is let go.
    Frame().Close(true);
    WaitUntil([] { return wxGetApp().GetMainFrame() == nullptr; }, "the main window to close");
    ASSERT_EQ(wxGetApp().GetMainFrame(), nullptr);
    server.Release();
    WaitForChecks();
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

// Doesn't start the application in SetUp(), because each test first writes its own start-up
// settings.
class UpdateCheckAtStartTest : public AppTest
{
};

// The silent check at start-up asks the address of the settings file; its question is
// answered with the dialog's own default button, pressed on the keyboard.
TEST_F(UpdateCheckAtStartTest, RunsSilentlyWhenTheSettingsAskAndAnswersWithTheRealButton)
{
    LocalHttpServer server({200, "0 3 0 beta\nFixes a lot.\n", true});
    WriteConfig(QuietConfig() + "startup_checkforupdates=1\nupdate_check_url=" + server.Url() +
                "\n");
    Start();
    std::vector<wxString> opened;
    // Set before BeforeMainLoop(), so that it is in place when the question is answered.
    Frame().GetUpdateCheck().SetBrowserOpener([&](const wxString& address)
                                              { opened.push_back(address); });
    {
        RealDialogs real;
        // The modal dialog holds up WaitForChecks() until it is answered; the timer keeps firing
        // in the dialog's own event loop.
        wxTimer press;
        press.Bind(wxEVT_TIMER,
                   [&](wxTimerEvent&)
                   {
                       // Pressed until the dialog closes, in case it did not have the
                       // keyboard focus yet.
                       if (real.Shown() > real.Closed())
                           wxUIActionSimulator().Char(WXK_RETURN);
                   });
        press.Start(300);
        wxGetApp().BeforeMainLoop();
        WaitForChecks();
        EXPECT_EQ(real.Shown(), 1);
        EXPECT_EQ(real.Closed(), 1);
    }
    // The first opener refers to the local `opened`, which ends with this test while the window
    // may live on.
    Frame().GetUpdateCheck().SetBrowserOpener([](const wxString&) {});
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(opened, std::vector<wxString>{zorvex::kWebsite});
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(UpdateCheckAtStartTest, StaysOffUnlessTheSettingsAsk)
{
    LocalHttpServer server({200, "0 3 0\n", true});
    WriteConfig(QuietConfig() + "update_check_url=" + server.Url() + "\n");
    Start();
    wxGetApp().BeforeMainLoop();
    // A check started at start-up runs until its request is answered.
    WaitForChecks();
    EXPECT_EQ(server.Requests(), 0);
    // Shows that the settings file was read, so the missing request isn't due to an ignored file.
    EXPECT_EQ(Store().update_check_url, server.Url());
}
