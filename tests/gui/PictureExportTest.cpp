// File > Export Picture driven with real input: the size and helpers asked, the picture
// written through the code of the render command, the chooser's folder remembered.

#include "AppTest.h"
#include "Pictures.h"
#include "RealDialog.h"
#include "app/RenderCommand.h"
#include "render/IRenderer.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

namespace
{
// Answers the file chooser with `directory` and `name` and keeps the folder it opened in.
class ChooserAnswer : public wxModalDialogHook
{
public:
    ChooserAnswer(const wxString& directory, const wxString& name) : dir(directory), file(name)
    {
        Register();
    }
    ~ChooserAnswer() override { Unregister(); }
    ChooserAnswer(const ChooserAnswer&) = delete;
    ChooserAnswer& operator=(const ChooserAnswer&) = delete;

    wxString openedIn;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        if (!chooser)
            return wxID_NONE;
        openedIn = chooser->GetDirectory();
        chooser->SetDirectory(dir);
        chooser->SetFilename(file);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString dir;
    wxString file;
};

// Clicks the dialog's window of that id or name.
template <typename Key> void ClickIn(wxDialog& dialog, Key key)
{
    if (wxWindow* window = dialog.FindWindow(key))
        ClickOn(*window);
    else
        ADD_FAILURE() << "the dialog has no such window";
}

class PictureExportTest : public AppTest
{
protected:
    void SetUp() override
    {
        const wxString hudFile = game.File("vrel/export.cfg");
        ASSERT_TRUE(WriteTextFile(hudFile, "PreDecorate { rect 100 100 64 64; bgcolor 1 0 0 1; "
                                           "fill; }\n"
                                           "PreDecorate { rect 300 200 120 40; }\n"));
        WriteConfig(DemoGameConfig(UseDemoGame(scratch)) +
                    "renderer=2\nwindow_width=640\nwindow_height=480\nhelper_enable=1\n"
                    "reload_last_opened=1\nlast_file_open=" +
                    hudFile.utf8_string() + "\n");
        Start();
        Frame().Raise();
        WaitUntil([this] { return Frame().IsShownOnScreen(); }, "the main window to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
    }

    RendererHolder& Holder() { return *wxGetApp().GetRendererHolder(); }

    // What the render command draws of the document at `size`.
    wxImage Rendered(const HudSize& size, bool helpers)
    {
        const bool before = Store().helper_enable;
        Store().helper_enable = helpers;
        wxImage picture =
            RenderHudPicture(Doc(), size, Store(), Holder().GetArchives(), ZORVEX_BUILD_DIR);
        Store().helper_enable = before;
        return picture;
    }

    // Chooses File > Export Picture with its key; `answer` drives the question.
    void Export(const RealDialog::Action& answer)
    {
        RealDialog question(answer);
        input.Char('E', wxMOD_CONTROL | wxMOD_SHIFT);
        WaitUntil([&] { return question.Closed(); }, "the question to be answered");
        WaitUntil(InputHandled(), "the export to be handled");
    }

    TempDir scratch;
    TempDir pictures;
    wxUIActionSimulator input;
};
} // namespace

TEST_F(PictureExportTest, WritesWhatRenderDrawsAtTheChosenSize)
{
    {
        ChooserAnswer chooser(pictures.Path(), "small");
        Export(
            [this](wxDialog& dialog)
            {
                // The size fields start at the shown size; the first has the focus.
                PressKeyIn(dialog, 'A', wxMOD_CONTROL);
                input.Text("320");
                input.Char(WXK_TAB);
                input.Char('A', wxMOD_CONTROL);
                input.Text("240");
                ClickIn(dialog, "picture_helpers");
                ClickIn(dialog, wxID_OK);
            });
    }
    const wxImage small(pictures.File("small.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(small.IsOk()) << Messages();
    EXPECT_EQ(small.GetSize(), wxSize(320, 240));
    EXPECT_EQ(CountDifferentPixels(small, Rendered(HudSize{320, 240}, false), 2), 0);
    // The question left the settings' helpers alone.
    EXPECT_TRUE(Store().helper_enable);

    // Again with the answers as they come: the shown size, with helpers, and the chooser opens
    // in the folder it was left in.
    ChooserAnswer chooser(scratch.Path(), "shown.png");
    Export([](wxDialog& dialog) { ClickIn(dialog, wxID_OK); });
    EXPECT_EQ(chooser.openedIn, pictures.Path());
    const wxImage shown(scratch.File("shown.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shown.IsOk()) << Messages();
    EXPECT_EQ(CountDifferentPixels(shown, Rendered(HudSize{640, 480}, true), 2), 0);
    auto* view = dynamic_cast<OpenGLRenderer*>(Holder().GetActive());
    ASSERT_TRUE(view);
    EXPECT_EQ(CountDifferentPixels(shown, view->Capture(), 2), 0);
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}
