/*
 * Drives the main window through its menu commands and its close event, then checks the title, the
 * document, the files on disk and the stored settings. Dialogs are answered by the expectations
 * given to wxTEST_DIALOG, in the order in which they must appear, so a question too many or too
 * few fails the test. The tests about unsaved changes mostly begin with SaveThenModify, whose copy
 * of the file's bytes later tells whether a save took place. Tests that close the window wait for
 * the event loop before they look for the frame.
 */
#include "AppTest.h"
#include "hud/Version.h"
#include "prefs/Prefs.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace
{
// The question the editor asks before it drops unsaved changes, answered with `answer`
// (wxID_YES, wxID_NO or wxID_CANCEL).
class SaveQuestion : public wxExpectModalBase<wxMessageDialog, SaveQuestion>
{
public:
    explicit SaveQuestion(int buttonId) : answer(buttonId) {}

protected:
    // Called in place of showing the dialog; the returned id is what ShowModal() gives the
    // program. The checks are EXPECT and not ASSERT because ASSERT cannot leave a function that
    // returns a value, and so the question is answered even when its wording is wrong.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetCaption(), "Save changes?");
        EXPECT_EQ(dialog->GetMessage(), "Do you want to save the changes?");
        // The mask drops other style bits such as an icon; Yes, No and Cancel must all be there.
        EXPECT_EQ(dialog->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        return answer;
    }

private:
    int answer;
};
} // namespace

class MainFrameTest : public AppTest
{
protected:
    void SetUp() override
    {
        // Written before Start(), so that the program finds these settings when it comes up.
        WriteConfig(QuietConfig());
        Start();
    }

    // Gives the new document a file (written once) and then an unsaved change.
    void SaveThenModify()
    {
        // The file dialog appears because the document has no file name yet. Call this on a new
        // document: one that has a file is saved without a dialog, and the expectation would fail.
        wxTEST_DIALOG(RunMenu(wxID_SAVE), wxExpectModal<wxFileDialog>(docPath));
        ASSERT_EQ(Doc().GetFileName(), docPath);
        // Taken between the save and the change: as long as the file equals these bytes, the
        // change has not been written.
        savedBytes = ReadFileBytes(docPath);
        RunMenu(MainFrame::ID_ENABLE_ALL);
        ASSERT_TRUE(Doc().IsModified());
    }

    wxString Title() { return Frame().GetTitle(); }

    // Declared before docPath, whose initialiser uses it; members are initialised in the order of
    // their declaration.
    TempDir files;
    wxString docPath = files.File("doc.cfg");
    std::string savedBytes;
};

TEST_F(MainFrameTest, EveryMenuItemHasItsLabelAndShortcut)
{
    // The ids without a wx name are written as numbers, so a changed id fails here even if its
    // constant in MainFrame changes with it.
    const struct
    {
        int id;
        const char* label;
    } items[] = {
        {wxID_NEW, "&New\tCtrl+N"},
        {wxID_OPEN, "&Open...\tCtrl+O"},
        {wxID_SAVE, "&Save\tCtrl+S"},
        {wxID_SAVEAS, "Save &As...\tCtrl+Shift+S"},
        {wxID_EXIT, "E&xit\tCtrl+Q"},
        {wxID_UNDO, "&Undo\tCtrl+Z"},
        {wxID_REDO, "&Redo\tCtrl+Y"},
        {7440, "Cu&t\tCtrl+X"},
        {7441, "&Copy\tCtrl+C"},
        {7442, "&Paste\tCtrl+V"},
        {7443, "D&uplicate\tCtrl+D"},
        {7020, "&Enable All\tCtrl+E"},
        {7021, "&Disable All\tCtrl+Shift+D"},
        {wxID_SELECTALL, "Select &All\tCtrl+A"},
        {7038, "Select &None\tCtrl+Shift+A"},
        {7460, "Align &Left Edges\tCtrl+Shift+L"},
        {7461, "Align &Centres\tCtrl+Shift+C"},
        {7462, "Align &Right Edges\tCtrl+Shift+R"},
        {7463, "Align &Top Edges\tCtrl+Shift+T"},
        {7464, "Align &Middles\tCtrl+Shift+M"},
        {7465, "Align &Bottom Edges\tCtrl+Shift+B"},
        {7466, "Distribute &Horizontally\tCtrl+Shift+H"},
        {7467, "Distribute &Vertically\tCtrl+Shift+V"},
        {7468, "Same &Width\tCtrl+Shift+W"},
        {7469, "Same Hei&ght\tCtrl+Shift+G"},
        {7470, "Line Up with the Selection's &Bounds"},
        {7037, "Check for updates"},
        {7018, "Refresh &elementlist\tCtrl+L"},
        {7019, "Refresh &hud\tCtrl+R"},
        {7023, "&Snap to neighbour items\tAlt+S"},
        {7024, "Draw &helpers\tCtrl+H"},
        {7022, "&Preferences...\tCtrl+P"},
        {7029, "&Fullscreen\tF"},
        {7026, "OpenGL\tCtrl+8"},
        {7028, "Text\tCtrl+9"},
        {7030, "&Hud elements\tF7"},
        {7031, "&Element properties\tF8"},
        {7420, "&Problems\tF9"},
        {7032, "Position\tCtrl+1"},
        {7033, "Font\tCtrl+2"},
        {7034, "Color\tCtrl+3"},
        {7035, "Model/Image\tCtrl+4"},
        {7036, "Misc\tCtrl+5"},
        {wxID_ABOUT, "&About"},
        {7025, "&Visit website..."},
        {wxID_HELP, "Display &README\tF1"},
    };
    wxMenuBar* bar = Frame().GetMenuBar();
    for (const auto& item : items)
    {
        SCOPED_TRACE(item.label);
        const wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr);
        // GetItemLabel() keeps the "&" mnemonics and the shortcut after the tab, so both are
        // compared along with the text.
        EXPECT_EQ(found->GetItemLabel(), item.label);
    }
    const char* const menus[] = {"&File", "&Edit",    "&Arrange", "&Tools",
                                 "&View", "&Presets", "&Help"};
    // Fatal on a mismatch, as the loop below uses the expected count to index the real menus.
    ASSERT_EQ(bar->GetMenuCount(), std::size(menus));
    for (size_t i = 0; i < std::size(menus); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), menus[i]);
    EXPECT_EQ(Frame().GetStatusBar()->GetFieldsCount(), 4);
}

TEST_F(MainFrameTest, TheTitleFollowsNewModifyAndSave)
{
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - [no file]");
    // A new document already has elements, which gives Enable All something to change.
    EXPECT_FALSE(Doc().Items().empty());

    RunMenu(MainFrame::ID_ENABLE_ALL);
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - *[no file]");

    // Chosen without an extension: the title and the file on disk must both come out as hud1.cfg.
    const wxString chosen = files.File("hud1");
    wxTEST_DIALOG(RunMenu(wxID_SAVE), wxExpectModal<wxFileDialog>(chosen));
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - hud1.cfg");
    EXPECT_TRUE(wxFileExists(chosen + ".cfg"));
    // Just the folder of the chosen file is remembered, not the file itself.
    EXPECT_EQ(Store().filedialog_path, files.Path());

    RunMenu(MainFrame::ID_DISABLE_ALL);
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - *hud1.cfg");
    // The document has its file by now, so this save needs no dialog.
    RunMenu(wxID_SAVE);
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - hud1.cfg");

    // Nothing is unsaved at this point, so no question is expected.
    RunMenu(wxID_NEW);
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - [no file]");
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}

TEST_F(MainFrameTest, NewHonoursEachAnswerOfTheSaveQuestion)
{
    SaveThenModify();
    // The document was itself made as a new one, so the next new document must have the same
    // number of elements.
    const size_t elements = Doc().Items().size();

    // Cancel: nothing happens.
    wxTEST_DIALOG(RunMenu(wxID_NEW), SaveQuestion(wxID_CANCEL));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetFileName(), docPath);
    EXPECT_EQ(ReadFileBytes(docPath), savedBytes);

    // No: the changes are dropped unsaved.
    wxTEST_DIALOG(RunMenu(wxID_NEW), SaveQuestion(wxID_NO));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().GetFileName(), "");
    EXPECT_EQ(Doc().Items().size(), elements);
    EXPECT_EQ(ReadFileBytes(docPath), savedBytes);

    // Yes: saved first, then the new document.
    SaveThenModify();
    // One dialog is enough: the document has a file, so Yes saves there without asking for a name.
    wxTEST_DIALOG(RunMenu(wxID_NEW), SaveQuestion(wxID_YES));
    // Compared with the copy from the second SaveThenModify(); a difference means that Enable All
    // reached the file before the document was replaced.
    EXPECT_NE(ReadFileBytes(docPath), savedBytes);
    EXPECT_EQ(Doc().GetFileName(), "");
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - [no file]");
}

TEST_F(MainFrameTest, NewKeepsTheChangesWhenTheirSaveIsCancelled)
{
    RunMenu(MainFrame::ID_ENABLE_ALL);
    // With no file to save to, Yes leads on to the file dialog. Cancelling that one must call off
    // the whole command, not just the save.
    wxTEST_DIALOG(RunMenu(wxID_NEW), SaveQuestion(wxID_YES),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - *[no file]");
}

TEST_F(MainFrameTest, OpenHonoursEachAnswerOfTheSaveQuestion)
{
    const wxString other = files.File("other.cfg");
    ASSERT_TRUE(WriteTextFile(other, "Health\n{\n  rect 1 2 3 4\n}\n"));
    SaveThenModify();

    wxTEST_DIALOG(RunMenu(wxID_OPEN), SaveQuestion(wxID_CANCEL));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetFileName(), docPath);

    // The question comes before the file dialog, and No must leave the old file as it was.
    wxTEST_DIALOG(RunMenu(wxID_OPEN), SaveQuestion(wxID_NO), wxExpectModal<wxFileDialog>(other));
    EXPECT_EQ(Doc().GetFileName(), other);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(ReadFileBytes(docPath), savedBytes);
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - other.cfg");

    // The document just opened is unmodified, so the file dialog comes at once. It brings docPath
    // back for the last answer.
    wxTEST_DIALOG(RunMenu(wxID_OPEN), wxExpectModal<wxFileDialog>(docPath));
    RunMenu(MainFrame::ID_DISABLE_ALL);
    // Yes writes docPath without a dialog; the file dialog expected here is the one that picks the
    // next document.
    wxTEST_DIALOG(RunMenu(wxID_OPEN), SaveQuestion(wxID_YES), wxExpectModal<wxFileDialog>(other));
    EXPECT_NE(ReadFileBytes(docPath), savedBytes);
    EXPECT_EQ(Doc().GetFileName(), other);
    EXPECT_FALSE(Doc().IsModified());
}

// "No" and then a cancelled file dialog: the document stays as it was, and so does its mark,
// or the next close would drop the changes without asking.
TEST_F(MainFrameTest, OpenKeepsTheChangesMarkedWhenTheFileDialogIsCancelled)
{
    SaveThenModify();
    wxTEST_DIALOG(RunMenu(wxID_OPEN), SaveQuestion(wxID_NO),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetFileName(), docPath);
    EXPECT_EQ(Title(), "Zorvex v" ZORVEX_VERSION " - *" + docPath.AfterLast('/'));
}

TEST_F(MainFrameTest, CancellingTheSaveQuestionKeepsTheWindowOpen)
{
    SaveThenModify();
    wxTEST_DIALOG(Frame().Close(), SaveQuestion(wxID_CANCEL));
    // wxWidgets destroys a top-level window later, from the event loop. Without the wait the frame
    // would still be found even if the close had gone through.
    WaitUntil(InputHandled(), "the close to be handled");
    ASSERT_NE(wxGetApp().GetMainFrame(), nullptr);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(ReadFileBytes(docPath), savedBytes);
}

TEST_F(MainFrameTest, ClosingANeverSavedDocumentStaysOpenWhenItsSaveIsCancelled)
{
    RunMenu(MainFrame::ID_ENABLE_ALL);
    wxTEST_DIALOG(RunMenu(wxID_EXIT), SaveQuestion(wxID_YES),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    WaitUntil(InputHandled(), "the close to be handled");
    ASSERT_NE(wxGetApp().GetMainFrame(), nullptr);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(MainFrameTest, ClosingWithoutSavingDropsTheChangesAndRemembersThePlace)
{
    SaveThenModify();
    // Moved to a known place first, so that the stored position can be told from the one at the
    // start.
    Frame().Move(60, 70);
    wxTEST_DIALOG(Frame().Close(), SaveQuestion(wxID_NO));
    WaitUntil(InputHandled(), "the close to be handled");
    EXPECT_EQ(wxGetApp().GetMainFrame(), nullptr);
    EXPECT_EQ(ReadFileBytes(docPath), savedBytes);
    // The file is remembered although its last changes were dropped.
    EXPECT_EQ(Store().last_file_open, docPath);
    EXPECT_EQ(Store().window_frame_x, 60);
    EXPECT_EQ(Store().window_frame_y, 70);
}

TEST_F(MainFrameTest, ClosingWithSaveWritesTheFileAndRemembersItForTheNextStart)
{
    RunMenu(MainFrame::ID_ENABLE_ALL);
    wxTEST_DIALOG(Frame().Close(), SaveQuestion(wxID_YES), wxExpectModal<wxFileDialog>(docPath));
    WaitUntil(InputHandled(), "the close to be handled");
    EXPECT_EQ(wxGetApp().GetMainFrame(), nullptr);
    // The document had no file before, so its existence alone shows that Yes saved it.
    EXPECT_TRUE(wxFileExists(docPath));
    // The settings are looked for on disk after the shutdown and not in Store(), since the file is
    // what the next start reads.
    Shutdown();
    EXPECT_NE(ReadFileBytes(ConfigPath()).find("last_file_open=" + docPath.utf8_string()),
              std::string::npos);
}

TEST_F(MainFrameTest, ToolTogglesChangeTheirSettings)
{
    // The starting values are read, not assumed, so the test holds whatever the defaults are.
    const bool snap = Store().drag_snap_enable;
    const bool helpers = Store().helper_enable;
    RunMenu(MainFrame::ID_SNAP);
    RunMenu(MainFrame::ID_DRAW_HELPERS);
    EXPECT_EQ(Store().drag_snap_enable, !snap);
    EXPECT_EQ(Store().helper_enable, !helpers);
    // The check mark in the menu must agree with the stored setting.
    EXPECT_EQ(Frame().GetToolsMenu()->IsChecked(MainFrame::ID_SNAP), !snap);
}
