// A HUD file changed, deleted or moved away by another program while it is open here.
#include "AppTest.h"
#include "app/FileCommands.h"
#include "app/HudItemsDialog.h"
#include "app/HudItemsTree.h"
#include "hud/HudFileWriter.h"
#include "hud/IHudItem.h"
#include "hud/Version.h"
#include "prefs/Prefs.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/statusbr.h>

namespace
{
const std::string kOriginal = "Score_OWN { rect 1 2 3 4 }\nScore_NME { rect 5 6 7 8 }\n";
// The outside version: Score_NME moved, and a line more.
const std::string kChanged = "Score_OWN { rect 1 2 3 4 }\nScore_NME { rect 50 60 7 8 }\n\n";

// A written HUD without its first line, which tells when it was written.
std::string Body(const std::string& written)
{
    return written.substr(written.find('\n') + 1);
}

const IHudItem* Named(const Hud& hud, const wxString& name)
{
    for (const Hud::ItemPtr& item : hud.Items())
        if (item->GetName() == name)
            return item.get();
    return nullptr;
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

TEST_F(OutsideChange, AnUnmodifiedDocumentIsReadAgainKeepingTheSelectionAndTheListsPlace)
{
    IHudItem* a = const_cast<IHudItem*>(Named(Doc(), "Score_NME"));
    ASSERT_NE(a, nullptr);
    Doc().SetSelection({a}, a);
    ASSERT_NE(wxGetApp().GetItemsDialog(), nullptr);
    wxScrollHelper* list = &wxGetApp().GetItemsDialog()->Tree();
    list->Scroll(0, 3);
    const wxPoint place = list->GetViewStart();
    ASSERT_EQ(place, wxPoint(0, 3));

    ASSERT_TRUE(WriteTextFile(path, kChanged));
    WaitUntil([this] { return Frame().GetStatusBar()->GetStatusText(0).Contains("again"); },
              "the file to be read again");

    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0),
              "Read `hud.cfg' again: another program changed it.");
    ASSERT_NE(Doc().Current(), nullptr);
    EXPECT_EQ(Doc().Current()->GetName(), "Score_NME");
    EXPECT_EQ(Doc().Current()->GetX(), 50);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(list->GetViewStart(), place);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(OutsideChange, AModifiedDocumentAsksAndKeepsTheChangesOrReadsTheFileAgain)
{
    Edit();
    const std::string mine = Body(zorvex::HudFileBytes(Doc()));
    {
        RealDialog keep(PressAlt('K'));
        ASSERT_TRUE(WriteTextFile(path, kChanged));
        WaitUntil([&keep] { return keep.Closed(); }, "the question to be answered");
        EXPECT_EQ(keep.Title(), "File changed on disk");
    }
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Body(zorvex::HudFileBytes(Doc())), mine);
    // Save still asks before overwriting what the other program wrote.
    wxTEST_DIALOG(RunMenu(wxID_SAVE),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("overwrite the change?"));
    EXPECT_EQ(Body(ReadFileBytes(path)), mine);

    Edit();
    {
        RealDialog reload(PressAlt('R'));
        ASSERT_TRUE(WriteTextFile(path, kChanged));
        WaitUntil([&reload] { return reload.Closed(); }, "the question to be answered");
    }
    WaitUntil(InputHandled(), "the reading to end");
    EXPECT_FALSE(Doc().IsModified());
    ASSERT_NE(Named(Doc(), "Score_NME"), nullptr);
    EXPECT_EQ(Named(Doc(), "Score_NME")->GetX(), 50);
}

TEST_F(OutsideChange, AFileThatWentAwayIsSaidOnceAndTheDocumentStays)
{
    const size_t count = Doc().Count();
    ASSERT_TRUE(wxRemoveFile(path));
    WaitUntil([this] { return !log.Warnings().empty(); }, "the warning");
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"The file `" + path +
                                    "' was deleted or moved away by another program. The "
                                    "document stays open here, marked as changed; Save asks "
                                    "where to write it."});
    EXPECT_EQ(Doc().Count(), count);
    EXPECT_EQ(Doc().GetFileName(), path);
    // Looking again, as the window getting the focus does, says nothing more.
    Frame().CheckFileOnDisk();
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// The document differs from its file once there is no file: it is modified, the title says
// so, undoing every step does not make it look saved, and closing asks.
TEST_F(OutsideChange, ADocumentWhoseFileWentAwayIsModified)
{
    Edit();
    ASSERT_TRUE(RunMenu(wxID_UNDO));
    ASSERT_FALSE(Doc().IsModified());
    ASSERT_TRUE(wxRenameFile(path, files.File("moved.cfg")));
    WaitUntil([this] { return !log.Warnings().empty(); }, "the warning");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Frame().GetTitle(), "Zorvex v" ZORVEX_VERSION " - *hud.cfg");
    ASSERT_TRUE(RunMenu(wxID_REDO));
    ASSERT_TRUE(RunMenu(wxID_UNDO));
    EXPECT_TRUE(Doc().IsModified());

    // Closing asks; Cancel keeps the window.
    wxTEST_DIALOG(Frame().Close(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    WaitUntil(InputHandled(), "the close to be handled");
    EXPECT_FALSE(Frame().IsBeingDeleted());
}
