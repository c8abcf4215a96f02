#include "PrefsDialogTest.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

// The ranges of the settings table in the preferences dialog.
namespace
{
// A number typed beyond its field's range is stored at the range's end; what is typed and
// then cancelled reaches neither the store nor the file.
TEST_F(PrefsDialogRealInputTest, TypedNumbersKeepToTheirRangeAndCancelDropsThem)
{
    Open();
    ShowPage(1);
    TypeOver(Get<wxSpinCtrl>("move_step_big"), "250");
    TypeOver(Get<wxSpinCtrl>("drag_snap_threshold"), "7");
    PressOk();
    EXPECT_EQ(Store().move_step_big, 100);
    EXPECT_EQ(Store().drag_snap_threshold, 7);
    const std::string saved = Settings();
    EXPECT_NE(saved.find("move_step_big=100\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("drag_snap_threshold=7\n"), std::string::npos) << saved;
    dialog->Destroy();

    Open();
    ShowPage(1);
    EXPECT_EQ(Get<wxSpinCtrl>("move_step_big")->GetValue(), 100);
    TypeOver(Get<wxSpinCtrl>("move_step_big"), "3");
    ShowPage(0);
    Click(Button("Cancel"));
    EXPECT_TRUE(WaitUntil([this] { return !dialog->IsShown(); }, "the dialog to close"));
    EXPECT_EQ(Store().move_step_big, 100);
    EXPECT_EQ(Settings(), saved);
}

// The store may hold numbers no control can show (a settings file edited by hand, a caller):
// the controls show them inside their ranges, and "Ok" stores what they show.
TEST_F(PrefsDialogRealInputTest, StoredValuesOutsideTheRangesShowInsideThem)
{
    Prefs& prefs = Store();
    prefs.helper_bg_enable = true;
    prefs.helper_bg_color = ColourValue(2, -1, 0.5f, 7);
    prefs.helper_selol_color = ColourValue(-3e30f, 3e30f, 1, -0.5f, ColourValue::Team);
    prefs.move_step_small = -5;
    prefs.window_width = 20000;
    prefs.window_props_tabs = 9;
    Open();
    ShowPage(5);
    EXPECT_EQ(Get<wxButton>("helper_bg_color")->GetBackgroundColour(), wxColour(255, 0, 127));
    EXPECT_EQ(Get<wxSpinCtrl>("helper_bg_opacity")->GetValue(), 100);
    EXPECT_EQ(Get<wxButton>("helper_selol_color")->GetBackgroundColour(), wxColour(0, 255, 255));
    EXPECT_EQ(Get<wxSpinCtrl>("helper_selol_opacity")->GetValue(), 0);
    EXPECT_EQ(Get<wxSpinCtrl>("move_step_small")->GetValue(), 0);
    EXPECT_EQ(Get<wxSpinCtrl>("window_width")->GetValue(), 9999);
    EXPECT_EQ(Get<wxChoice>("window_props_tabs")->GetSelection(), wxNOT_FOUND);

    PressOk();
    EXPECT_EQ(prefs.helper_bg_color, ColourValue(1, 0, 127 / 255.0f, 1));
    EXPECT_EQ(prefs.helper_selol_color, ColourValue(0, 1, 1, 0, ColourValue::Team));
    EXPECT_EQ(prefs.move_step_small, 0);
    EXPECT_EQ(prefs.window_width, 9999);
    EXPECT_EQ(prefs.window_props_tabs, -1);
}
} // namespace
