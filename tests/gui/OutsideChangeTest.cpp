// A HUD file changed, deleted or moved away by another program while it is open here.
#include "AppTest.h"
#include "app/FileCommands.h"
#include "hud/HudFileWriter.h"
#include "prefs/Prefs.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace
{
const std::string kOriginal = "Score_OWN { rect 1 2 3 4 }\nScore_NME { rect 5 6 7 8 }\n";

// A written HUD without its first line, which tells when it was written.
std::string Body(const std::string& written)
{
    return written.substr(written.find('\n') + 1);
}

// Presses a button of the native message box (which sits over the main window) by its
// mnemonic, as a keyboard user does.
RealDialog::Action PressAlt(char mnemonic)
{
    return [mnemonic](wxDialog&) { PressKeyIn(*wxTheApp->GetTopWindow(), mnemonic, wxMOD_ALT); };
}
} // namespace

class OutsideChange : public AppTest
{
protected:
    void SetUp() override
    {
        WriteConfig(QuietConfig());
        Start();
        WaitUntil([this] { return Frame().IsShownOnScreen(); }, "the main window to show");
        ASSERT_TRUE(WriteTextFile(path, kOriginal));
        wxTEST_DIALOG(RunMenu(wxID_OPEN), wxExpectModal<wxFileDialog>(path));
        ASSERT_EQ(Doc().GetFileName(), path);
        ASSERT_FALSE(Doc().IsModified());
    }

    // An edit of the document, as the Edit menu makes it.
    void Edit()
    {
        RunMenu(Doc().Items().front()->IsEnabled() ? MainFrame::ID_DISABLE_ALL
                                                   : MainFrame::ID_ENABLE_ALL);
    }

    TempDir files;
    const wxString path = files.File("hud.cfg");
};

TEST_F(OutsideChange, SaveAsksBeforeOverwritingAChangeMadeOnDisk)
{
    Edit();
    // Longer, and of the same size: the size alone does not tell every change.
    for (const std::string& outside :
         {kOriginal + "Score_Limit { rect 0 0 1 1 }\n",
          std::string("Score_NME { rect 1 2 3 4 }\nScore_OWN { rect 5 6 7 8 }\n")})
    {
        SCOPED_TRACE(outside);
        ASSERT_TRUE(WriteTextFile(path, outside));
        RealDialog escaped([](wxDialog&) { PressKeyIn(*wxTheApp->GetTopWindow(), WXK_ESCAPE); });
        EXPECT_TRUE(RunMenu(wxID_SAVE));
        EXPECT_TRUE(escaped.Closed());
        EXPECT_EQ(ReadFileBytes(path), outside);
        EXPECT_TRUE(Doc().IsModified());

        RealDialog cancelled(PressAlt('C'));
        EXPECT_TRUE(RunMenu(wxID_SAVE));
        EXPECT_TRUE(cancelled.Closed());
        EXPECT_EQ(ReadFileBytes(path), outside);
        EXPECT_TRUE(Doc().IsModified());
    }

    RealDialog overwrite(PressAlt('O'));
    EXPECT_TRUE(RunMenu(wxID_SAVE));
    EXPECT_TRUE(overwrite.Closed());
    EXPECT_EQ(Body(ReadFileBytes(path)), Body(zorvex::HudFileBytes(Doc())));
    EXPECT_FALSE(Doc().IsModified());

    // What this editor wrote itself is no outside change: no question (an unexpected dialog
    // fails the test).
    Edit();
    EXPECT_TRUE(RunMenu(wxID_SAVE));
    EXPECT_FALSE(Doc().IsModified());
    Edit();
    EXPECT_TRUE(RunMenu(wxID_SAVE));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(OutsideChange, SaveAsksWhereWhenTheFileWasDeletedOrMovedAway)
{
    Edit();
    ASSERT_TRUE(wxRenameFile(path, files.File("moved.cfg")));
    // Cancelled: nothing is written anywhere, the document keeps its name and its changes.
    wxTEST_DIALOG(RunMenu(wxID_SAVE), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_EQ(Doc().GetFileName(), path);
    EXPECT_TRUE(Doc().IsModified());

    const wxString chosen = files.File("new.cfg");
    wxTEST_DIALOG(RunMenu(wxID_SAVE), wxExpectModal<wxFileDialog>(chosen));
    EXPECT_TRUE(wxFileExists(chosen));
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_EQ(Doc().GetFileName(), chosen);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().GetFileCommands().KnownPath(), chosen);
}
