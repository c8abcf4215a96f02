/*
 * Drives the preferences dialog with mouse and keyboard and checks what reaches the controls, the
 * store, the settings file and the running application. Most tests prepare the store, open the
 * dialog through the fixture, change controls and close it, then compare the store with what was
 * entered. The last two go through the Tools menu instead, so that the main frame applies the
 * result. Native choosers opened on the way are answered by the two expectation classes, which
 * check how a chooser starts before they cancel it or pick something.
 */
#include "NativeChoosers.h"
#include "Pictures.h"
#include "PrefsDialogTest.h"
#include "RealDialog.h"
#include "app/Workspace.h"
#include "prefs/Prefs.h"
#include "prefs/PrefsDialog.h"
#include "render/IRenderer.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"

#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/listbook.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

// Checks what the colour chooser starts with; cancels it, or picks `pick` in it and presses OK.
template <> class wxExpectModal<wxColourDialog> : public wxExpectModalBase<wxColourDialog>
{
public:
    // Without a choice, `pick` stays an invalid colour, which OnInvoked takes as the order to
    // cancel.
    explicit wxExpectModal(const wxColour& start, const wxColour& choice = wxNullColour)
        : colour(start), pick(choice)
    {
    }

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        const wxColourData& data = dialog->GetColourData();
        EXPECT_TRUE(data.GetChooseFull());
        EXPECT_EQ(data.GetColour(), colour);
        // The custom colours are expected to be a ramp of sixteen greys, from 0, 16 and 32 up to
        // 240.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(data.GetCustomColour(i), wxColour(16 * i, 16 * i, 16 * i));
        if (!pick.IsOk())
            return wxID_CANCEL;
        PickInNativeChooser(*dialog, pick);
        return wxID_OK;
    }

private:
    wxColour colour;
    wxColour pick;
};

namespace
{
// Checks how the background chooser opens; cancels it, or chooses `path` with OK.
class BackgroundChooser : public wxExpectModalBase<wxFileDialog, BackgroundChooser>
{
public:
    // An empty path means the chooser is cancelled.
    explicit BackgroundChooser(const wxString& choice = wxString()) : path(choice) {}

protected:
    int OnInvoked(wxFileDialog* chooser) const override
    {
        EXPECT_EQ(chooser->GetMessage(), "Select background image");
        EXPECT_EQ(chooser->GetWildcard(), "Image Files (*.png;*.jpg;*.jpeg;*.tga)|*.png;*.jpg;"
                                          "*.jpeg;*.tga|All Files (*.*)|*.*");
        EXPECT_TRUE(chooser->HasFlag(wxFD_FILE_MUST_EXIST));
        // The expected folder is read from the preferences while the chooser is open, so it
        // follows whatever the program has stored by then.
        EXPECT_EQ(chooser->GetDirectory(), wxGetApp().GetPrefs()->GetFileDialogPath());
        if (path.empty())
            return wxID_CANCEL;
        chooser->SetPath(path);
        return wxID_OK;
    }

private:
    wxString path;
};

// Gives every control in the two tables, and several others, a new value, then checks after "Ok"
// both the store and the saved file.
TEST_F(PrefsDialogRealInputTest, OkWritesEverySettingAndSaves)
{
    Open();
    EXPECT_EQ(dialog->GetTitle(), "Preferences");

    struct SpinCase
    {
        const char* name;
        int value;
        // The member pointer lets one table serve twice: to set the controls before "Ok" and to
        // compare the store's fields afterwards.
        int Prefs::*field;
    };
    const SpinCase spins[] = {
        {"window_width", 800, &Prefs::window_width},
        {"window_height", 600, &Prefs::window_height},
        {"image_loading_delay", 9, &Prefs::image_loading_delay},
        {"move_step_big", 12, &Prefs::move_step_big},
        {"move_step_small", 2, &Prefs::move_step_small},
        {"drag_snap_threshold", 6, &Prefs::drag_snap_threshold},
        {"drag_start_tolerance", 4, &Prefs::drag_start_tolerance},
        {"autosave_seconds", 0, &Prefs::autosave_seconds},
    };
    // Setting a value by code works on pages that are not showing, so no page is turned here. The
    // boxes below are clicked and need their page in view.
    for (const SpinCase& spin : spins)
        Get<wxSpinCtrl>(spin.name)->SetValue(spin.value);

    struct CheckCase
    {
        const char* name;
        // The page of the dialog's list book that holds the box. Click waits until its window is
        // on the screen, so this page has to be shown first.
        int page;
        bool Prefs::*field;
    };
    const CheckCase checks[] = {
        {"hud_backup_on_save", 1, &Prefs::hud_backup_on_save},
        {"reload_last_opened", 1, &Prefs::reload_last_opened},
        {"cache_enable", 2, &Prefs::cache_enable},
        {"preset_overwrite_without_asking", 3, &Prefs::preset_overwrite_without_asking},
        {"startup_checkforupdates", 4, &Prefs::startup_checkforupdates},
        {"proxy_enable", 4, &Prefs::proxy_enable},
        {"helper_selbg_enable", 5, &Prefs::helper_selbg_enable},
        {"helper_selol_enable", 5, &Prefs::helper_selol_enable},
        {"helper_bg_enable", 5, &Prefs::helper_bg_enable},
        {"helper_ol_enable", 5, &Prefs::helper_ol_enable},
    };
    ShowPage(5);
    // The first chooser is cancelled. The second one again expects to start at red, which shows
    // that cancelling left the button's colour alone.
    wxTEST_DIALOG(Click(Get<wxButton>("helper_selol_color")),
                  wxExpectModal<wxColourDialog>(wxColour(255, 0, 0)));
    wxTEST_DIALOG(Click(Get<wxButton>("helper_selol_color")),
                  wxExpectModal<wxColourDialog>(wxColour(255, 0, 0), wxColour(0, 255, 0)));
    EXPECT_EQ(Get<wxButton>("helper_selol_color")->GetBackgroundColour(), wxColour(0, 255, 0));
    // The opacity is a percentage: 40 here becomes the alpha 0.4 that is expected in the store and
    // in the file.
    Get<wxSpinCtrl>("helper_selol_opacity")->SetValue(40);

    // Each box turned to the other value than the store's.
    for (const CheckCase& check : checks)
    {
        ShowPage(check.page);
        // The new value is derived from the store, not written in the table, so each box really
        // changes whatever the defaults are. A box left at its old value would pass even if "Ok"
        // stored nothing.
        SetCheck(check.name, !(Store().*check.field));
    }

    // Typed for real into the host field, which "Use Proxy" enabled.
    ShowPage(4);
    // Depends on the loop above, which has just ticked "proxy_enable"; a disabled field would not
    // take the typed text.
    ASSERT_TRUE(Get<wxTextCtrl>("proxy_host")->IsEnabled());
    Click(Get<wxTextCtrl>("proxy_host"));
    wxUIActionSimulator().Text("proxy.example");
    WaitUntil([this] { return Get<wxTextCtrl>("proxy_host")->GetValue().EndsWith("example"); },
              "the host to be typed");
    // ChangeValue sends no text event, so these values reach the store only if the dialog reads
    // the fields themselves on "Ok".
    Get<wxTextCtrl>("proxy_port")->ChangeValue("3128");
    Get<wxTextCtrl>("kelmar_pk3_files")->ChangeValue("vrel/*.pk3");
    Get<wxTextCtrl>("kelmar_data_dir")->ChangeValue("/some/where");

    ShowPage(0);
    SetCheck("background_default", false);
    Get<wxTextCtrl>("background_filepath")->ChangeValue("/pictures/sky.png");
    // Entry 1 of the list is OpenGL. The list position is not the stored number: the file is
    // expected to say renderer=2.
    Get<wxChoice>("renderer")->SetSelection(1);
    Get<wxChoice>("window_props_tabs")->SetSelection(3);

    PressOk();
    const Prefs& prefs = Store();
    for (const SpinCase& spin : spins)
        EXPECT_EQ(prefs.*spin.field, spin.value) << spin.name;
    // The boxes can still be read here because "Ok" only hides the dialog; the fixture destroys it
    // in TearDown.
    for (const CheckCase& check : checks)
        EXPECT_EQ(prefs.*check.field, Get<wxCheckBox>(check.name)->GetValue()) << check.name;
    EXPECT_TRUE(prefs.proxy_enable);
    EXPECT_EQ(prefs.proxy_host, "proxy.example");
    EXPECT_EQ(prefs.proxy_port, "3128");
    EXPECT_EQ(prefs.kelmar_pk3_files, "vrel/*.pk3");
    EXPECT_EQ(prefs.kelmar_data_dir, "/some/where");
    EXPECT_EQ(prefs.background_filepath, "/pictures/sky.png");
    EXPECT_EQ(prefs.renderer, RendererKind::OpenGL);
    EXPECT_EQ(prefs.window_props_tabs, 3);
    EXPECT_EQ(prefs.helper_selol_color, ColourValue(0, 1, 0, 0.4f));

    // Saved at once, not only at exit.
    const std::string file = Settings();
    // The blank after 0.4 is part of the searched text, so an alpha written with further digits,
    // such as 0.4000001, would not match.
    for (const char* line :
         {"window_width=800", "move_step_big=12", "proxy_host=proxy.example", "renderer=2",
          "window_props_tabs=3", "kelmar_pk3_files=vrel/*.pk3", "helper_selol_color=0 1 0 0.4 ",
          "background_filepath=/pictures/sky.png", "kelmar_data_dir=/some/where",
          "window_height=600", "image_loading_delay=9", "move_step_small=2",
          "drag_snap_threshold=6", "drag_start_tolerance=4", "proxy_port=3128", "proxy_enable=1"})
        EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
}

// "Show all" forgets the remembered answers at once and is not taken back by "Cancel", whereas the
// changed width is dropped.
TEST_F(PrefsDialogRealInputTest, CancelKeepsEverythingButShowAll)
{
    Store().SetDialogDefault("some_notice", wxID_OK);
    Open();
    Get<wxSpinCtrl>("window_width")->SetValue(1000);
    ShowPage(2);
    Click(Button("Show all"));
    // Checked while the dialog is still open, so the reset cannot have waited for a closing
    // button. The -1 stands for no remembered answer.
    EXPECT_EQ(Store().GetDialogDefault("some_notice"), -1);
    ShowPage(0);
    Click(Button("Cancel"));
    EXPECT_TRUE(WaitUntil([this] { return !dialog->IsShown(); }, "the dialog to close"));
    EXPECT_EQ(Store().window_width, 640);
    EXPECT_EQ(Settings().find("window_width=1000"), std::string::npos);
}

// Closing must hide the dialog without destroying it, since the pointer is used again in the wait
// below and in TearDown.
TEST_F(PrefsDialogRealInputTest, ClosingTheWindowIsCancel)
{
    Open();
    Get<wxSpinCtrl>("window_width")->SetValue(1000);
    dialog->Close();
    EXPECT_TRUE(WaitUntil([this] { return !dialog->IsShown(); }, "the dialog to close"));
    EXPECT_EQ(Store().window_width, 640);
}

// The store is filled before Open, because the dialog's controls show the values the store holds
// at that moment. The start values are chosen so that every switch has something to change.
TEST_F(PrefsDialogRealInputTest, SwitchesFollowTheirBoxes)
{
    Store().background_filepath.clear();
    Store().preset_dryrun = true;
    Store().preset_overwrite_without_asking = true;
    Store().helper_bg_color = ColourValue(0.2f, 0.4f, 0.6f, 0.29f);
    Store().helper_bg_enable = true;
    Store().renderer = RendererKind::OpenGL;
    Open();

    // Renderer: OpenGL chosen and described; choosing Text changes the text.
    EXPECT_EQ(Get<wxChoice>("renderer")->GetStringSelection(), "OpenGL");
    // Finds the description as the first static text among the siblings of the renderer list, and
    // gives an empty string when there is none. The label is looked up anew on each call.
    auto description = [this]
    {
        for (wxWindow* window : Get<wxChoice>("renderer")->GetParent()->GetChildren())
            if (auto* text = wxDynamicCast(window, wxStaticText))
                return text->GetLabel();
        return wxString();
    };
    EXPECT_EQ(description(), "Fast with an approximated preview.");

    // Background: the default ticked, the path controls off until it is unticked.
    EXPECT_TRUE(Get<wxCheckBox>("background_default")->GetValue());
    EXPECT_FALSE(Get<wxTextCtrl>("background_filepath")->IsEnabled());
    SetCheck("background_default", false);
    EXPECT_TRUE(Get<wxTextCtrl>("background_filepath")->IsEnabled());
    // A known text in the field makes the cancelled chooser below checkable: the path has to be
    // the same afterwards.
    Get<wxTextCtrl>("background_filepath")->ChangeValue("/old.png");
    wxTEST_DIALOG(Click(dialog->FindWindow(PrefsDialog::ID_BACKGROUND_BROWSE)),
                  BackgroundChooser());
    EXPECT_EQ(Get<wxTextCtrl>("background_filepath")->GetValue(), "/old.png");
    TempDir pictures;
    // The chooser is opened with the flag that the file must exist, so a real picture is written
    // for it, with an ending its filter accepts.
    const wxString chosen = WritePlainPicture(pictures, "new.tga", *wxGREEN);
    wxTEST_DIALOG(Click(dialog->FindWindow(PrefsDialog::ID_BACKGROUND_BROWSE)),
                  BackgroundChooser(chosen));
    EXPECT_EQ(Get<wxTextCtrl>("background_filepath")->GetValue(), chosen);
    SetCheck("background_default", true);
    EXPECT_FALSE(Get<wxTextCtrl>("background_filepath")->IsEnabled());

    // Dry run off unticks and disables "Don't confirm".
    ShowPage(3);
    EXPECT_TRUE(Get<wxCheckBox>("preset_overwrite_without_asking")->IsEnabled());
    SetCheck("preset_dryrun", false);
    EXPECT_FALSE(Get<wxCheckBox>("preset_overwrite_without_asking")->GetValue());
    EXPECT_FALSE(Get<wxCheckBox>("preset_overwrite_without_asking")->IsEnabled());

    // Proxy off: host and port disabled.
    ShowPage(4);
    EXPECT_FALSE(Get<wxTextCtrl>("proxy_host")->IsEnabled());

    // Opacity 0.29 shows as 29 (a truncated float would show 28 and store 0.28); a helper row off
    // disables its button and field.
    ShowPage(5);
    EXPECT_EQ(Get<wxSpinCtrl>("helper_bg_opacity")->GetValue(), 29);
    EXPECT_TRUE(Get<wxButton>("helper_bg_color")->IsEnabled());
    SetCheck("helper_ol_enable", false);
    EXPECT_FALSE(Get<wxButton>("helper_ol_color")->IsEnabled());
    EXPECT_FALSE(Get<wxSpinCtrl>("helper_ol_opacity")->IsEnabled());

    PressOk();
    // The ticked default wins: an empty path is stored although a picture was chosen in between.
    EXPECT_EQ(Store().background_filepath, "");
    EXPECT_FALSE(Store().preset_dryrun);
    EXPECT_FALSE(Store().preset_overwrite_without_asking);
    const ColourValue& colour = Store().helper_bg_color;
    // The colour survives the way through the button's 8-bit channels, because 0.2, 0.4 and 0.6
    // are exactly 51, 102 and 153 of 255. The alpha comes back from the percentage as 29 / 100.
    EXPECT_FLOAT_EQ(colour.r, 0.2f);
    EXPECT_FLOAT_EQ(colour.g, 0.4f);
    EXPECT_FLOAT_EQ(colour.b, 0.6f);
    EXPECT_FLOAT_EQ(colour.a, 0.29f);
}

// The native renderer has no entry in the list, so nothing is selected. "Ok" must then keep the
// stored renderer instead of turning the missing selection into a value.
TEST_F(PrefsDialogRealInputTest, NativeRendererStaysWhenNothingIsChosen)
{
    Store().renderer = RendererKind::Native;
    Open();
    EXPECT_EQ(Get<wxChoice>("renderer")->GetSelection(), wxNOT_FOUND);
    PressOk();
    EXPECT_EQ(Store().renderer, RendererKind::Native);
}

// A chosen folder goes into the text field alone; the store keeps its old folder as long as "Ok"
// has not been pressed.
TEST_F(PrefsDialogRealInputTest, GameDirChooserFillsOnlyTheField)
{
    const wxString stored = Store().kelmar_data_dir;
    Open();
    ShowPage(1);
    GameDir other;
    wxTEST_DIALOG(
        Click(wxDynamicCast(dialog->FindWindow(PrefsDialog::ID_GAMEDIR_BROWSE), wxButton)),
        wxExpectModal<wxDirDialog>(other.Path()));
    EXPECT_EQ(Get<wxTextCtrl>("kelmar_data_dir")->GetValue(), other.Path());
    EXPECT_EQ(Store().kelmar_data_dir, stored);

    // Cancelled: the field stays.
    wxTEST_DIALOG(
        Click(wxDynamicCast(dialog->FindWindow(PrefsDialog::ID_GAMEDIR_BROWSE), wxButton)),
        wxExpectModal<wxDirDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(Get<wxTextCtrl>("kelmar_data_dir")->GetValue(), other.Path());
    EXPECT_EQ(Store().kelmar_data_dir, stored);
}

// Tools > Preferences for real: Escape closes it without a change; "Ok" after a new width
// resizes the view; "Ok" after choosing OpenGL switches the view to it.
TEST_F(PrefsDialogRealInputTest, ToolsMenuOpensItAndTheFrameAppliesTheResult)
{
    // The result only says that the dialog appeared and was driven, so the effect of Escape is
    // checked separately in the store.
    ASSERT_TRUE(RunPreferences([](PrefsDialog&) { wxUIActionSimulator().Char(WXK_ESCAPE); }));
    EXPECT_EQ(Store().renderer, RendererKind::Text);

    // Same renderer, new view size: the view follows.
    ASSERT_TRUE(RunPreferences(
        [](PrefsDialog& prefs)
        {
            // The controls are looked up in the dialog handed to the step. The fixture's own
            // `dialog` is null here, since the menu command creates the window.
            wxDynamicCast(prefs.FindWindow("window_width"), wxSpinCtrl)->SetValue(800);
            Click(wxWindow::FindWindowByLabel("Ok", &prefs));
        }));
    EXPECT_EQ(Store().renderer, RendererKind::Text);
    wxWindow* preview = wxGetApp().GetRendererHolder()->GetActive()->GetPanel();
    // The frame may resize the view some events after the dialog has closed, so the width is
    // waited for rather than read once.
    WaitUntil([preview] { return preview->GetSize().x == 800; }, "the wider view");
    EXPECT_GE(Frame().GetWorkspace().Preview().GetSize().x, 800);

    ASSERT_TRUE(RunPreferences(
        [](PrefsDialog& prefs)
        {
            wxDynamicCast(prefs.FindWindow("renderer"), wxChoice)->SetSelection(1);
            Click(wxWindow::FindWindowByLabel("Ok", &prefs));
        }));
    EXPECT_EQ(Store().renderer, RendererKind::OpenGL);
    // Compares the objects themselves: the active renderer has to be the holder's OpenGL one, not
    // merely the kind named in the store.
    EXPECT_EQ(wxGetApp().GetRendererHolder()->GetActive(),
              wxGetApp().GetRendererHolder()->GetRenderer(RendererKind::OpenGL));
    EXPECT_TRUE(Frame().GetViewMenu()->IsChecked(MainFrame::ID_RENDERER_OPENGL));
}

// The OpenGL view draws a background chosen with "Browse..." as soon as "Ok" is pressed.
TEST_F(PrefsDialogRealInputTest, ANewBackgroundIsDrawnAfterOk)
{
    TempDir pictures;
    // Replaces the game data and background before the OpenGL view is chosen, so the view starts
    // with the plain dark background and without any green.
    UseDemoGame(pictures, Store(), *wxGetApp().GetArchives());
    RunMenu(MainFrame::ID_RENDERER_OPENGL);
    auto* view = dynamic_cast<OpenGLRenderer*>(wxGetApp().GetRendererHolder()->GetActive());
    ASSERT_NE(view, nullptr);
    // The share of the view's pixels that are the green of the new background.
    const auto green = [view]
    {
        const wxImage picture = view->Capture();
        wxImage plain(picture.GetSize());
        plain.SetRGB(wxRect(picture.GetSize()), 0, 255, 0);
        const double pixels = picture.GetWidth() * picture.GetHeight();
        // The plain picture takes its size from the captured one, so the count cannot be -1 for
        // differing sizes. For a view of 640 x 480, 76800 differing pixels out of 307200 give a
        // share of 0.75.
        return (pixels - CountDifferentPixels(picture, plain, 8)) / pixels;
    };
    // Must be zero first, otherwise green found at the end could come from something other than
    // the new background.
    EXPECT_EQ(green(), 0.0);

    const wxString chosen = WritePlainPicture(pictures, "green.tga", *wxGREEN);
    ASSERT_TRUE(RunPreferences(
        [&chosen](PrefsDialog& prefs)
        {
            wxTEST_DIALOG(Click(prefs.FindWindow(PrefsDialog::ID_BACKGROUND_BROWSE)),
                          BackgroundChooser(chosen));
            Click(wxWindow::FindWindowByLabel("Ok", &prefs));
        }));
    EXPECT_EQ(Store().background_filepath, chosen);
    // Half is enough, because whatever the view draws over the background hides part of the green.
    EXPECT_GT(green(), 0.5);
}
} // namespace
