// Every dialog of the program closed by its own buttons and keys, pressed for real.
#include "AppTest.h"
#include "RealDialog.h"
#include "app/FileCommands.h"
#include "app/HelpDialog.h"
#include "app/Pk3ProgressDialog.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>

namespace
{
// Presses the button labelled `label`.
RealDialog::Action Press(const wxString& label)
{
    return [label](wxDialog& dialog)
    {
        if (wxWindow* button = ButtonLabelled(dialog, label))
            ClickOn(*button);
    };
}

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

class DialogInput : public AppTest
{
protected:
    void StartQuietly()
    {
        WriteConfig(QuietConfig());
        Start();
        Pump(200);
    }
};

TEST_F(DialogInput, TheReadmeOfTheFirstStartClosesWithItsButton)
{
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
    EXPECT_TRUE(Frame().IsShown());
}

TEST_F(DialogInput, TheOptionalMessageRemembersATickedBoxAndClosesWithOkayOrEscape)
{
    StartQuietly();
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
    EXPECT_EQ(Store().GetDialogDefault("input_notice"), -1);

    RealDialog ticked(
        [](wxDialog& dialog)
        {
            if (wxWindow* box = dialog.FindWindow("check"))
                ClickOn(*box);
            Pump(200);
            const auto* box = wxDynamicCast(dialog.FindWindow("check"), wxCheckBox);
            EXPECT_TRUE(box && box->IsChecked());
            if (wxWindow* okay = ButtonLabelled(dialog, "Okay"))
                ClickOn(*okay);
        });
    EXPECT_EQ(show(), wxID_OK);
    EXPECT_TRUE(ticked.Closed());
    EXPECT_EQ(Store().GetDialogDefault("input_notice"), wxID_OK);
}

TEST_F(DialogInput, TheArchiveProgressStopsWithCancelAndWithEscape)
{
    StartQuietly();
    for (const bool byKey : {true, false})
    {
        Pk3ProgressDialog progress(&Frame());
        progress.Open("Reading archives", "pak0.pk3", 100);
        Pump(300);
        auto* dialog = wxDynamicCast(wxWindow::FindWindowByLabel("Reading archives"), wxDialog);
        ASSERT_NE(dialog, nullptr);
        if (byKey)
        {
            // The user clicks into the window first: the gauge takes no input.
            ClickOn(*dialog);
            Pump(100);
            PressKeyIn(*dialog, WXK_ESCAPE);
        }
        else if (wxWindow* cancel = dialog->FindWindow(wxID_CANCEL))
            ClickOn(*cancel);
        else
            ADD_FAILURE() << "no Cancel button";
        bool going = true;
        for (int step = 1; step < 100 && going; ++step)
        {
            going = progress.Update(step, "pak0.pk3");
            Pump(20);
        }
        EXPECT_FALSE(going) << (byKey ? "Escape" : "Cancel");
        progress.Close();
    }
}

TEST_F(DialogInput, TheGameDirectoryQuestionCancelledWithEscapeLeavesAWorkingEditor)
{
    WriteConfig("kelmar_data_dir=/nonexistent/kelmar\nrenderer=0\nreload_last_opened=0\n");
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
    Doc().SetModified(true);
    const size_t count = Doc().Count();
    RealDialog escaped(PressEscapeOverMainWindow());
    EXPECT_TRUE(RunMenu(wxID_NEW));
    EXPECT_TRUE(escaped.Closed());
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
    EXPECT_EQ(Doc().GetFileName(), "");
}

TEST_F(DialogInput, TheFileChooserSavesUnderTheNameTypedIntoIt)
{
    StartQuietly();
    TempDir files;
    const wxString path = files.File("typed.cfg");
    RealDialog chooser(
        [path](wxDialog&)
        {
            wxUIActionSimulator input;
            PressKeyIn(*wxTheApp->GetTopWindow(), 'A', wxMOD_CONTROL);
            Pump(100);
            input.Text(path.utf8_str());
            Pump(300);
            input.Char(WXK_RETURN);
        });
    EXPECT_TRUE(RunMenu(wxID_SAVEAS));
    EXPECT_TRUE(chooser.Closed());
    EXPECT_EQ(Doc().GetFileName(), path);
    EXPECT_TRUE(wxFileExists(path));
}
