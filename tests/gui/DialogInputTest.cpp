// Every dialog of the program closed by its own buttons and keys, pressed for real.
#include "AppTest.h"
#include "RealDialog.h"
#include "app/FileCommands.h"
#include "app/HelpDialog.h"
#include "app/Pk3ProgressDialog.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/progdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace
{
// Presses the button labelled `label`.
RealDialog::Action Press(const wxString& label)
{
    // The label is captured by value because the action runs after this function has returned. The
    // button is looked up only then, when the dialog exists; if none has the label, nothing is
    // clicked.
    return [label](wxDialog& dialog)
    {
        if (wxWindow* button = ButtonLabelled(dialog, label))
            ClickOn(*button);
    };
}

// Sends the key to the dialog's own window, which works for dialogs that wxWidgets itself draws.
// Native ones need PressEscapeOverMainWindow().
RealDialog::Action PressEscape()
{
    return [](wxDialog& dialog) { PressKeyIn(dialog, WXK_ESCAPE); };
}

// A native dialog (message box, file chooser) shows its own window: the key goes to whatever
// has the pointer, which is the dialog placed over the main window's centre.
RealDialog::Action PressEscapeOverMainWindow()
{
    return [](wxDialog&) { PressKeyIn(*wxTheApp->GetTopWindow(), WXK_ESCAPE); };
}
} // namespace

// Leaves the start to each test, since the first start and the missing game directory need a start
// of their own. The others call StartQuietly().
class DialogInput : public AppTest
{
protected:
    void StartQuietly()
    {
        // The configuration has to be on disk before Start().
        WriteConfig(QuietConfig());
        Start();
        WaitUntil([this] { return Frame().IsShownOnScreen(); }, "the main window to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
    }
};

TEST_F(DialogInput, TheReadmeOfTheFirstStartClosesWithItsButton)
{
    // The directory question is answered by wxWidgets' modal hook, without real input. Only the
    // README, which BeforeMainLoop() shows later, is closed by a real click.
    wxTEST_DIALOG(Start(), wxExpectModal<wxDirDialog>(game.Path()));
    ASSERT_TRUE(wxGetApp().IsFirstStart());
    log.Clear();
    RealDialog readme(Press("Close"));
    wxGetApp().BeforeMainLoop();
    EXPECT_TRUE(readme.Driven());
    EXPECT_TRUE(readme.Closed());
    EXPECT_EQ(readme.Title(), "README");
}

TEST_F(DialogInput, TheReadmeOfTheHelpMenuClosesWithItsButtonAndWithEscape)
{
    StartQuietly();
    for (auto& [how, action] : {std::pair{"Close", Press("Close")}, {"Escape", PressEscape()}})
    {
        RealDialog readme(action);
        EXPECT_TRUE(RunMenu(wxID_HELP));
        EXPECT_TRUE(readme.Driven()) << how;
        EXPECT_TRUE(readme.Closed()) << how;
    }
    // Escape must end the README alone and leave the main window open.
    EXPECT_TRUE(Frame().IsShown());
}

TEST_F(DialogInput, TheOptionalMessageRemembersATickedBoxAndClosesWithOkayOrEscape)
{
    StartQuietly();
    // Builds a new dialog for each call, so an answer can carry over from one call to the next
    // only through the store.
    const auto show = [this]
    {
        OptionalMessageDialog notice(Store(), "input_notice");
        notice.AddButton("Okay");
        notice.Create(wxTheApp->GetTopWindow(), "Something to know.", wxString());
        return notice.ShowModal();
    };

    RealDialog escaped(PressEscape());
    show();
    EXPECT_TRUE(escaped.Closed());
    // -1 stands for no remembered answer: the box was not ticked before Escape.
    EXPECT_EQ(Store().GetDialogDefault("input_notice"), -1);

    RealDialog ticked(
        [](wxDialog& dialog)
        {
            if (wxWindow* box = dialog.FindWindow("check"))
                ClickOn(*box);
            const auto* box = wxDynamicCast(dialog.FindWindow("check"), wxCheckBox);
            // The tick must have arrived before Okay is clicked, or the dialog could close with
            // the box still empty and remember nothing.
            WaitUntil([box] { return box && box->IsChecked(); }, "the box to be ticked");
            EXPECT_TRUE(box && box->IsChecked());
            if (wxWindow* okay = ButtonLabelled(dialog, "Okay"))
                ClickOn(*okay);
        });
    EXPECT_EQ(show(), wxID_OK);
    EXPECT_TRUE(ticked.Closed());
    // What is remembered is the identifier of the button pressed, here wxID_OK.
    EXPECT_EQ(Store().GetDialogDefault("input_notice"), wxID_OK);
}

TEST_F(DialogInput, TheArchiveProgressStopsWithCancelAndWithEscape)
{
    StartQuietly();
    for (const bool byKey : {true, false})
    {
        // The progress runs no modal loop of its own, so the test finds the window by its title
        // and sends the input itself, with no RealDialog.
        Pk3ProgressDialog progress(&Frame());
        progress.Open("Reading archives", "pak0.pk3", 100);
        auto* dialog = wxDynamicCast(wxWindow::FindWindowByLabel("Reading archives"), wxDialog);
        ASSERT_NE(dialog, nullptr);
        WaitUntil([dialog] { return dialog->IsShownOnScreen(); }, "the progress to show");
        WaitUntil(InputHandled(), "the progress's first events to be handled");
        if (byKey)
        {
            // The user clicks into the window first: the gauge takes no input.
            ClickOn(*dialog);
            WaitUntil(InputHandled(), "the click to be handled");
            PressKeyIn(*dialog, WXK_ESCAPE);
        }
        else if (wxWindow* cancel = dialog->FindWindow(wxID_CANCEL))
            ClickOn(*cancel);
        else
            ADD_FAILURE() << "no Cancel button";
        // The reading goes on until the progress says to stop.
        bool going = true;
        int step = 0;
        WaitUntil(
            [&]
            {
                // Each poll reports progress and learns whether to go on. The value stops at 99 of
                // 100 however long the polling lasts (step 150 still reports 99), because reaching
                // the maximum would finish the progress before the cancel is seen.
                going = progress.Update(std::min(++step, 99), "pak0.pk3");
                return !going;
            },
            "the reading to be stopped");
        // Also fails when the wait gives up, since `going` is then still true.
        EXPECT_FALSE(going) << (byKey ? "Escape" : "Cancel");
        progress.Close();
    }
}

TEST_F(DialogInput, TheGameDirectoryQuestionCancelledWithEscapeLeavesAWorkingEditor)
{
    WriteConfig("kelmar_data_dir=/nonexistent/kelmar\nrenderer=0\nreload_last_opened=0\n");
    // Made before Start(), because the question about the missing directory comes up during the
    // start.
    RealDialog question(PressEscapeOverMainWindow());
    Start();
    EXPECT_TRUE(question.Driven());
    EXPECT_TRUE(question.Closed());
    EXPECT_EQ(log.Infos().size(), 1u) << Messages();
    EXPECT_TRUE(Frame().IsShown());
}

TEST_F(DialogInput, TheSaveQuestionKeepsTheDocumentOnEscapeAndDropsItOnNo)
{
    StartQuietly();
    // The flag alone is enough to bring up the save question, so no element has to be edited.
    Doc().SetModified(true);
    const size_t count = Doc().Count();
    RealDialog escaped(PressEscapeOverMainWindow());
    EXPECT_TRUE(RunMenu(wxID_NEW));
    EXPECT_TRUE(escaped.Closed());
    // Escape cancels the whole command: the flag and the number of elements stay as they were.
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().Count(), count);

    // The "No" button by its mnemonic, as the keyboard user presses it.
    RealDialog no([](wxDialog&) { PressKeyIn(*wxTheApp->GetTopWindow(), 'N', wxMOD_ALT); });
    EXPECT_TRUE(RunMenu(wxID_NEW));
    EXPECT_TRUE(no.Closed());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DialogInput, TheAboutBoxClosesWithReturnAndTheWebsiteQuestionWithEscape)
{
    StartQuietly();
    {
        // The scope ends this helper before the one for the website question is made.
        RealDialog about([](wxDialog&) { PressKeyIn(*wxTheApp->GetTopWindow(), WXK_RETURN); });
        EXPECT_TRUE(RunMenu(wxID_ABOUT));
        EXPECT_TRUE(about.Closed());
    }
    // Escape answers No: no browser is started.
    RealDialog website(PressEscapeOverMainWindow());
    EXPECT_TRUE(RunMenu(MainFrame::ID_VISIT_WEBSITE));
    EXPECT_TRUE(website.Closed());
}

TEST_F(DialogInput, TheFileChooserCancelledWithEscapeOpensNothing)
{
    StartQuietly();
    RealDialog chooser(PressEscapeOverMainWindow());
    EXPECT_TRUE(RunMenu(wxID_OPEN));
    EXPECT_TRUE(chooser.Closed());
    // An empty name means that the document still belongs to no file.
    EXPECT_EQ(Doc().GetFileName(), "");
}

TEST_F(DialogInput, TheFileChooserSavesUnderTheNameTypedIntoIt)
{
    StartQuietly();
    TempDir files;
    // The directory is new and the file does not exist yet, so saving has nothing to overwrite.
    const wxString path = files.File("typed.cfg");
    // Return is pressed until the chooser closes: the chooser completes a typed name on its
    // own time, and a Return that comes while it does is taken by the completion.
    wxTimer pressReturn;
    // Declared after the timer that its action captures by reference, so it is destroyed first and
    // the timer outlives it.
    RealDialog chooser(
        [path, &pressReturn](wxDialog&)
        {
            // Selects the name the chooser proposes, so that the typed path replaces it instead of
            // being added to it.
            PressKeyIn(*wxTheApp->GetTopWindow(), 'A', wxMOD_CONTROL);
            WaitUntil(InputHandled(), "the selection to be handled");
            wxUIActionSimulator().Text(path.utf8_str());
            WaitUntil(InputHandled(), "the typing to be handled");
            // Repeats every 300 milliseconds until stopped, and fires while the chooser is open.
            pressReturn.Start(300);
        });
    // Bound before the menu command, which does not return until the chooser has closed.
    pressReturn.Bind(wxEVT_TIMER,
                     [&chooser](wxTimerEvent&)
                     {
                         // Once the chooser is gone, a further Return would go to the main window.
                         if (!chooser.Closed())
                             wxUIActionSimulator().Char(WXK_RETURN);
                     });
    EXPECT_TRUE(RunMenu(wxID_SAVEAS));
    pressReturn.Stop();
    EXPECT_TRUE(chooser.Closed());
    EXPECT_EQ(Doc().GetFileName(), path);
    // The name alone could be set without any writing, so the file itself is checked too.
    EXPECT_TRUE(wxFileExists(path));
}
