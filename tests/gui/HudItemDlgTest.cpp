#include "edit/HudItemDlg.h"

#include "AppTest.h"
#include "app/PropertiesWindow.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
const char* const kHud = "!DEFAULT { textalign R; fontsize 16 20; color 1 1 0 0.29; }\n"
                         "StatusBar_HealthCount { rect 64 440 100 16; font idblock; }\n"
                         "StatusBar_HealthBar\n{\n    rect 64 440 100 36\n    doublebar\n}\n"
                         "StatusBar_HealthIcon { rect 10 20 101 101; image icons/head.tga; }\n"
                         "WarmupInfo { rect 220 60 200 20; textalign C; time 2000; }\n";
} // namespace

class HudItemDlgTest : public AppTest
{
protected:
    void SetUp() override
    {
        hudPath = files.File("test.cfg");
        ASSERT_TRUE(WriteTextFile(hudPath, kHud));
        WriteConfig(QuietConfig(hudPath) + "image_loading_delay=1\n");
        Start();
        ASSERT_EQ(Doc().GetFileName(), hudPath) << Messages();
    }

    HudItem& Item(const char* name) { return *static_cast<HudItem*>(Doc().FindByName(name)); }

    // Selects the element through the document, as the element list and the view do.
    HudItemDlg& Show(const char* name)
    {
        Doc().SetSelection({&Item(name)});
        HudItemDlg* dialog = wxGetApp().GetPropertiesWindow()->Dialog();
        EXPECT_NE(dialog, nullptr);
        Wait(100);
        return *dialog;
    }

    // Runs the event loop for about `ms` milliseconds, so real input reaches the windows.
    static void Wait(int ms = 50)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += 10)
        {
            wxYield();
            wxMilliSleep(10);
        }
        wxYield();
    }

    void Click(wxWindow* window)
    {
        ASSERT_TRUE(window->IsShownOnScreen());
        const wxRect rect = window->GetScreenRect();
        sim.MouseMove(rect.x + std::min(rect.width / 2, 8), rect.y + rect.height / 2);
        Wait(20);
        sim.MouseClick();
        Wait();
    }

    // Clicks into a field, selects what it holds and types `text` over it.
    void Type(wxWindow* field, const wxString& text)
    {
        const wxRect rect = field->GetScreenRect();
        sim.MouseMove(rect.x + rect.width / 3, rect.y + rect.height / 2);
        Wait(20);
        sim.MouseClick();
        Wait();
        sim.Char('a', wxMOD_CONTROL);
        Wait(20);
        sim.Text(text.utf8_str());
        Wait();
    }

    void Key(int keycode)
    {
        sim.Char(keycode);
        Wait();
    }

    wxCommandProcessor& History() { return *wxGetApp().GetCommandProcessor(); }

    // Saves the document and reads the element's block back.
    std::string Saved()
    {
        RunMenu(wxID_SAVE);
        return ReadFileBytes(hudPath);
    }

    HudItemDlg& dialog() { return *wxGetApp().GetPropertiesWindow()->Dialog(); }
    wxNotebook* Book() { return dialog().notebook; }
    wxCheckBox* EnableBox() { return dialog().enableBox; }
    wxCheckBox* DurationBox() { return dialog().durationBox; }
    wxSpinCtrl* DurationSpin() { return dialog().durationSpin; }
    wxCheckBox* OverwriteBox() { return dialog().overwriteBox; }
    wxSpinCtrl* XSpin() { return dialog().xSpin; }
    wxSpinCtrl* WidthSpin() { return dialog().widthSpin; }
    wxBitmapButton* AlignButton(int i) { return dialog().alignButtons[i]; }
    wxCheckBox* TypeBox() { return dialog().typeBox; }
    wxComboBox* FontCombo() { return dialog().fontCombo; }
    wxButton* SizeModeButton() { return dialog().sizeModeButton; }
    wxSpinCtrl* Size1() { return dialog().size1Spin; }
    wxSpinCtrl* Size2() { return dialog().size2Spin; }
    wxCheckBox* MonospaceBox() { return dialog().monospaceBox; }
    wxCheckBox* ColourBox(int i) { return dialog().colours[i].box; }
    wxButton* ColourButton(int i) { return dialog().colours[i].change; }
    wxSpinCtrl* Opacity(int i) { return dialog().colours[i].opacity; }
    wxCheckBox* SpecialBox() { return dialog().specialBox; }
    wxRadioButton* TeamRadio() { return dialog().teamRadio; }
    wxRadioButton* EnemyRadio() { return dialog().enemyRadio; }
    wxCheckBox* FillBox() { return dialog().fillBox; }
    wxRadioButton* ImageMode() { return dialog().imageModeRadio; }
    wxRadioButton* ModelMode() { return dialog().modelModeRadio; }
    wxCheckBox* NameBox(int i) { return dialog().nameFields[i].box; }
    wxTextCtrl* NameText(int i) { return dialog().nameFields[i].text; }
    wxStaticBitmap* NameStatus(int i) { return dialog().nameFields[i].status; }
    wxCheckBox* OffsetBox() { return dialog().offsetBox; }
    wxTextCtrl* OffsetText(int i) { return dialog().offsetTexts[i]; }
    wxSpinCtrl* PitchSpin() { return dialog().pitchSpin; }
    wxCheckBox* DoublebarBox() { return dialog().doublebarBox; }
    wxCheckBox* Draw3dBox() { return dialog().draw3dBox; }
    wxTextCtrl* DescText() { return dialog().descText; }

    TempDir files;
    wxString hudPath;
    wxUIActionSimulator sim;
};

TEST_F(HudItemDlgTest, ShowsTheCurrentElementAndTheViewMenuPicksItsPages)
{
    HudItemDlg& dlg = Show("StatusBar_HealthIcon");
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_EQ(dlg.GetTitle(), "Properties: StatusBar_HealthIcon");
    EXPECT_EQ(XSpin()->GetValue(), 10);
    EXPECT_EQ(WidthSpin()->GetValue(), 101);
    EXPECT_EQ(NameText(0)->GetValue(), "icons/head.tga");
    EXPECT_EQ(DescText()->GetValue(), Item("StatusBar_HealthIcon").GetDesc());
    for (int page = 4; page >= 0; --page)
    {
        RunMenu(MainFrame::ID_TAB_POSITION + page);
        EXPECT_EQ(Book()->GetSelection(), page);
    }

    // The View menu hides and shows it; closing it removes the menu's mark.
    wxMenu* view = Frame().GetViewMenu();
    RunMenu(MainFrame::ID_VIEW_PROPERTIES);
    EXPECT_FALSE(dlg.IsShown());
    RunMenu(MainFrame::ID_VIEW_PROPERTIES);
    EXPECT_TRUE(dlg.IsShown());
    dlg.Close();
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_FALSE(view->IsChecked(MainFrame::ID_VIEW_PROPERTIES));

    // Showing another element fills every control from it and writes nothing back.
    Show("WarmupInfo");
    EXPECT_EQ(dlg.GetTitle(), "Properties: WarmupInfo");
    EXPECT_EQ(XSpin()->GetValue(), 220);
    EXPECT_EQ(DurationSpin()->GetValue(), 2000);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(History().GetCommands().GetCount(), 0u);
}
