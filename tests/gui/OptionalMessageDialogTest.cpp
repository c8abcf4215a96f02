/*
 * Checks a notice that can remember its answer. ShowNotice builds and shows it, while NoticeAnswer
 * plays the user inside wxTEST_DIALOG: it sets the box and supplies the button id that ShowModal
 * returns. A ticked box stores that id in the preferences under the notice's name, and later calls
 * return it without opening a window.
 */
#include "prefs/OptionalMessageDialog.h"

#include "AppTest.h"
#include "prefs/Prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>

namespace
{
// Closes the notice with `button`, ticking "Do not show this message again" when asked to.
class NoticeAnswer : public wxExpectModalBase<OptionalMessageDialog, NoticeAnswer>
{
public:
    NoticeAnswer(bool tick, int button) : tickBox(tick), id(button) {}

protected:
    // Called in place of the modal loop, so no button is really pressed. ASSERT_NE cannot be used
    // in a function that returns a value, hence the check for null after EXPECT_NE.
    int OnInvoked(OptionalMessageDialog* dialog) const override
    {
        auto* box = wxDynamicCast(dialog->FindWindow("check"), wxCheckBox);
        EXPECT_NE(box, nullptr);
        if (box)
        {
            EXPECT_EQ(box->GetLabel(), "Do not show this message again");
            box->SetValue(tickBox);
        }
        return id;
    }

private:
    bool tickBox;
    int id;
};

// The same label is added twice on purpose: the notice must make one button of it. Create() has to
// succeed even when the answer is already remembered.
int ShowNotice(Prefs& prefs, wxWindow* parent)
{
    OptionalMessageDialog notice(prefs, "test_notice");
    notice.AddButton("Okay");
    notice.AddButton("Okay");
    EXPECT_TRUE(notice.Create(parent, "Something to know.", wxString()));
    return notice.ShowModal();
}
} // namespace

class OptionalMessageDialogTest : public AppTest
{
protected:
    void SetUp() override
    {
        WriteConfig(QuietConfig());
        Start();
    }
};

TEST_F(OptionalMessageDialogTest, IsShownUntilTheUserTicksTheBox)
{
    int answer = 0;
    wxTEST_DIALOG(answer = ShowNotice(Store(), &Frame()), NoticeAnswer(false, wxID_OK));
    EXPECT_EQ(answer, wxID_OK);
    // -1 means that no answer is stored: closing with the box unticked must leave it so.
    EXPECT_EQ(Store().GetDialogDefault("test_notice"), -1);

    wxTEST_DIALOG(answer = ShowNotice(Store(), &Frame()), NoticeAnswer(true, wxID_OK));
    EXPECT_EQ(Store().GetDialogDefault("test_notice"), wxID_OK);

    // Remembered: answered at once, no window (an unexpected dialog would fail the test).
    EXPECT_EQ(ShowNotice(Store(), &Frame()), wxID_OK);

    // Forgets the stored answer, so the next call must open the window again.
    Store().ResetDialogDefaults();
    wxTEST_DIALOG(answer = ShowNotice(Store(), &Frame()), NoticeAnswer(false, wxID_OK));
    EXPECT_EQ(answer, wxID_OK);
}

TEST_F(OptionalMessageDialogTest, HasOneButtonPerLabelAndTheProgramNameAsCaption)
{
    OptionalMessageDialog notice(Store(), "layout_notice");
    notice.AddButton("Okay");
    notice.AddButton("Okay");
    ASSERT_TRUE(notice.Create(&Frame(), "Text", wxString()));
    EXPECT_EQ(notice.GetTitle(), "zorvex");
    int buttons = 0;
    for (wxWindow* child : notice.GetChildren())
        if (auto* button = wxDynamicCast(child, wxButton))
        {
            ++buttons;
            EXPECT_EQ(button->GetLabel(), "Okay");
            EXPECT_EQ(button->GetId(), wxID_OK);
        }
    EXPECT_EQ(buttons, 1);
}

TEST_F(OptionalMessageDialogTest, RemembersWhicheverAnswerClosedItAcrossRuns)
{
    // Cancel is remembered like any other answer, although the notice has no such button.
    wxTEST_DIALOG(ShowNotice(Store(), &Frame()), NoticeAnswer(true, wxID_CANCEL));
    EXPECT_EQ(Store().GetDialogDefault("test_notice"), wxID_CANCEL);
    // The settings file is read only after the program has shut down. With wxID_CANCEL being 5101,
    // it must contain `dlgdef_test_notice=5101`.
    Shutdown();
    EXPECT_NE(ReadFileBytes(ConfigPath()).find("dlgdef_test_notice=" + std::to_string(wxID_CANCEL)),
              std::string::npos);
}
