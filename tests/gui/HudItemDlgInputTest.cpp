#include "AppTest.h"
#include "NativeChoosers.h"
#include "app/PropertiesWindow.h"
#include "edit/HudItemDlg.h"
#include "edit/RectCommand.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
// Closes an inheritance notice with "Okay", checking which notice it is.
class NoticeAnswer : public wxExpectModalBase<OptionalMessageDialog, NoticeAnswer>
{
public:
    explicit NoticeAnswer(const char* expectedText) : text(expectedText) {}

protected:
    int OnInvoked(OptionalMessageDialog* dialog) const override
    {
        bool found = false;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* label = wxDynamicCast(child, wxStaticText))
                found = found || label->GetLabel().Contains(text);
        EXPECT_TRUE(found) << text;
        return wxID_OK;
    }

private:
    const char* text;
};

// Answers the colour dialog with `button` after checking what it was opened with; with OK it
// picks `chosen` in it first, when one is given.
class ColourAnswer : public wxExpectModalBase<wxColourDialog, ColourAnswer>
{
public:
    ColourAnswer(const wxColour& initial, int button, const wxColour& pick = wxNullColour)
        : start(initial), id(button), chosen(pick)
    {
    }

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        wxColourData& data = dialog->GetColourData();
        EXPECT_TRUE(data.GetChooseFull());
        EXPECT_EQ(data.GetColour().GetAsString(), start.GetAsString());
        EXPECT_EQ(data.GetCustomColour(15), wxColour(240, 240, 240));
        if (chosen.IsOk())
            PickInNativeChooser(*dialog, chosen);
        return id;
    }

private:
    wxColour start;
    int id;
    wxColour chosen;
};

const char* const kHud = "!DEFAULT { textalign R; fontsize 16 20; color 1 1 0 0.29; }\n"
                         "StatusBar_HealthCount { rect 64 440 100 16; font idblock; }\n"
                         "StatusBar_HealthBar\n{\n    rect 64 440 100 36\n    doublebar\n}\n"
                         "StatusBar_HealthIcon { rect 10 20 101 101; image icons/head.tga; }\n"
                         "WarmupInfo { rect 220 60 200 20; textalign C; time 2000; }\n";
} // namespace

class HudItemDlgInputTest : public AppTest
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
        // Without a window manager nothing keeps the tool window above the main window.
        dialog->Raise();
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

    // Saves the document and gives the file's text.
    std::string Saved()
    {
        RunMenu(wxID_SAVE);
        return ReadFileBytes(hudPath);
    }

    wxString LastStep()
    {
        const wxCommand* current = History().GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }

    size_t Steps() { return History().GetCommands().GetCount(); }

    HudItemDlg& dialog() { return *wxGetApp().GetPropertiesWindow()->Dialog(); }
    // The dialog's control of that window name and class.
    template <class Control> Control* Find(const wxString& name)
    {
        auto* control = wxDynamicCast(dialog().FindWindow(name), Control);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static wxString Nth(std::initializer_list<const char*> names, int i)
    {
        return names.begin()[i];
    }
    wxNotebook* Book() { return Find<wxNotebook>("pages"); }
    wxCheckBox* EnableBox() { return Find<wxCheckBox>("enable"); }
    wxCheckBox* DurationBox() { return Find<wxCheckBox>("time"); }
    wxSpinCtrl* DurationSpin() { return Find<wxSpinCtrl>("duration"); }
    wxCheckBox* OverwriteBox() { return Find<wxCheckBox>("rect"); }
    wxSpinCtrl* XSpin() { return Find<wxSpinCtrl>("x"); }
    int YSpin() { return YSpinCtrl()->GetValue(); }
    wxSpinCtrl* YSpinCtrl() { return Find<wxSpinCtrl>("y"); }
    wxSpinCtrl* WidthSpin() { return Find<wxSpinCtrl>("width"); }
    wxBitmapButton* AlignButton(int i)
    {
        return Find<wxBitmapButton>(Nth({"align_left", "align_center", "align_right", "align_top",
                                         "align_middle", "align_bottom"},
                                        i));
    }
    wxCheckBox* TypeBox() { return Find<wxCheckBox>("font"); }
    wxComboBox* FontCombo() { return Find<wxComboBox>("font_name"); }
    wxButton* SizeModeButton() { return Find<wxButton>("fontsize_mode"); }
    wxSpinCtrl* Size1() { return Find<wxSpinCtrl>("fontsize_1"); }
    wxSpinCtrl* Size2() { return Find<wxSpinCtrl>("fontsize_2"); }
    wxCheckBox* MonospaceBox() { return Find<wxCheckBox>("monospace"); }
    wxRadioButton* AlignRadio(int i)
    {
        return Find<wxRadioButton>(
            Nth({"textalign_left", "textalign_center", "textalign_right"}, i));
    }
    wxCheckBox* StyleBox() { return Find<wxCheckBox>("textstyle"); }
    wxCheckBox* AnglesBox() { return Find<wxCheckBox>("angles"); }
    wxCheckBox* AlignBox() { return Find<wxCheckBox>("textalign"); }
    wxCheckBox* ShadowBox() { return Find<wxCheckBox>("shadow"); }
    static wxString Colour(int i) { return Nth({"color", "bgcolor", "fade"}, i); }
    wxCheckBox* ColourBox(int i) { return Find<wxCheckBox>(Colour(i)); }
    wxButton* ColourButton(int i) { return Find<wxButton>(Colour(i) + "_change"); }
    wxSpinCtrl* Opacity(int i) { return Find<wxSpinCtrl>(Colour(i) + "_opacity"); }
    wxCheckBox* SpecialBox() { return Find<wxCheckBox>("special"); }
    wxRadioButton* TeamRadio() { return Find<wxRadioButton>("team"); }
    wxRadioButton* EnemyRadio() { return Find<wxRadioButton>("enemy"); }
    wxCheckBox* FillBox() { return Find<wxCheckBox>("fill"); }
    wxRadioButton* ImageMode() { return Find<wxRadioButton>("image_mode"); }
    wxRadioButton* ModelMode() { return Find<wxRadioButton>("model_mode"); }
    static wxString Name(int i) { return Nth({"image", "model", "skin"}, i); }
    wxCheckBox* NameBox(int i) { return Find<wxCheckBox>(Name(i)); }
    wxTextCtrl* NameText(int i) { return Find<wxTextCtrl>(Name(i) + "_name"); }
    wxStaticBitmap* NameStatus(int i) { return Find<wxStaticBitmap>(Name(i) + "_status"); }
    wxCheckBox* OffsetBox() { return Find<wxCheckBox>("offset"); }
    wxTextCtrl* OffsetText(int i)
    {
        return Find<wxTextCtrl>(Nth({"offset_x", "offset_y", "offset_z"}, i));
    }
    wxSpinCtrl* PitchSpin() { return Find<wxSpinCtrl>("pitch"); }
    wxCheckBox* DoublebarBox() { return Find<wxCheckBox>("doublebar"); }
    wxCheckBox* Draw3dBox() { return Find<wxCheckBox>("draw3d"); }
    wxTextCtrl* DescText() { return Find<wxTextCtrl>("description"); }

    TempDir files;
    wxString hudPath;
    wxUIActionSimulator sim;
};

TEST_F(HudItemDlgInputTest, ShowsTheCurrentElementAndTheViewMenuPicksItsPages)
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

    // The main window's close keeps the dialog's place for the next start.
    dlg.Show();
    dlg.SetSize(300, 200, 500, 600);
    Wait();
    const wxRect place = dlg.GetRect();
    Frame().Close(true);
    const Prefs& prefs = Prefs::Get();
    EXPECT_EQ(wxRect(prefs.window_props_x, prefs.window_props_y, prefs.window_props_width,
                     prefs.window_props_height),
              place);
}

TEST_F(HudItemDlgInputTest, ShowingAnotherElementWritesNothingBack)
{
    HudItemDlg& dlg = Show("StatusBar_HealthIcon");
    // Showing another element fills every control from it and writes nothing back.
    Show("WarmupInfo");
    EXPECT_EQ(dlg.GetTitle(), "Properties: WarmupInfo");
    EXPECT_EQ(XSpin()->GetValue(), 220);
    EXPECT_EQ(DurationSpin()->GetValue(), 2000);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(History().GetCommands().GetCount(), 0u);
}

TEST_F(HudItemDlgInputTest, DurationIsOneStepPerFieldAndZeroMeansNoTime)
{
    Show("WarmupInfo");
    HudItem& item = Item("WarmupInfo");
    // An element with the catalog option enablealways shows "Enable" ticked and locked.
    EXPECT_TRUE(EnableBox()->GetValue());
    EXPECT_FALSE(EnableBox()->IsEnabled());
    EXPECT_TRUE(DurationSpin()->IsEnabled());

    Type(DurationSpin(), "1500");
    EXPECT_EQ(item.GetTime(), 1500);
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStep(), "change duration of WarmupInfo");
    EXPECT_NE(Saved().find("time 1500"), std::string::npos);

    // A save ends the step: typing on in the field is a step of its own, which Ctrl+Z and
    // Ctrl+Y take back and bring back, the title following.
    Type(DurationSpin(), "0");
    EXPECT_EQ(item.GetTime(), -1);
    EXPECT_EQ(Steps(), 2u);
    sim.Char('z', wxMOD_CONTROL);
    Wait();
    EXPECT_EQ(item.GetTime(), 1500);
    EXPECT_EQ(DurationSpin()->GetValue(), 1500);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(Frame().GetTitle().Contains("*")) << Frame().GetTitle();
    sim.Char('y', wxMOD_CONTROL);
    Wait();
    EXPECT_EQ(item.GetTime(), -1);
    EXPECT_EQ(DurationSpin()->GetValue(), 3000) << "no time shows the game's 3000 ms";
    EXPECT_TRUE(Frame().GetTitle().Contains("*")) << Frame().GetTitle();
    EXPECT_EQ(Saved().find("time"), std::string::npos);

    // Unticking the property check box disables the field; the file loses the command.
    Click(DurationBox());
    EXPECT_FALSE(item.GetHas() & HIH_TIME);
    EXPECT_FALSE(DurationSpin()->IsEnabled());
    EXPECT_EQ(LastStep(), "untick time of WarmupInfo");
    EXPECT_EQ(DurationBox()->GetToolTipText(), "not set: the game's default");
    // After an undo the next keystroke starts a new step instead of changing an undone one.
    History().Undo();
    Type(DurationSpin(), "700");
    EXPECT_EQ(Steps(), 3u);
    History().Undo();
    EXPECT_EQ(item.GetTime(), -1);
}

TEST_F(HudItemDlgInputTest, EditsOfAnotherFieldOrElementStartANewStep)
{
    Show("StatusBar_HealthCount");
    HudItem& count = Item("StatusBar_HealthCount");
    Type(XSpin(), "123");
    Type(YSpinCtrl(), "45");
    Type(XSpin(), "7");
    EXPECT_EQ(Steps(), 3u);
    EXPECT_EQ(count.GetRawRect(), (HudRect{7, 45, 100, 16}));
    History().Undo();
    EXPECT_EQ(count.GetRawRect(), (HudRect{123, 45, 100, 16}));
    EXPECT_EQ(XSpin()->GetValue(), 123);
    History().Undo();
    History().Undo();
    EXPECT_EQ(count.GetRawRect(), (HudRect{64, 440, 100, 16}));
    EXPECT_FALSE(History().CanUndo());

    // Another element between two edits of the same field: two steps.
    Type(WidthSpin(), "90");
    Show("StatusBar_HealthBar");
    Show("StatusBar_HealthCount");
    Type(WidthSpin(), "80");
    EXPECT_EQ(Steps(), 2u);
    EXPECT_EQ(LastStep(), "resize StatusBar_HealthCount");
}

TEST_F(HudItemDlgInputTest, FollowsChangesMadeElsewhere)
{
    Show("StatusBar_HealthCount");
    HudItem& count = Item("StatusBar_HealthCount");
    History().Submit(RectCommand::MoveTo(count, {5, 6}).release());
    EXPECT_EQ(XSpin()->GetValue(), 5);
    count.SetEnabled(false);
    EXPECT_FALSE(EnableBox()->GetValue());
    Click(EnableBox());
    EXPECT_TRUE(count.IsEnabled());
    EXPECT_EQ(LastStep(), "enable StatusBar_HealthCount");
    History().Undo();
    EXPECT_FALSE(EnableBox()->GetValue());
    count.SetFont("id");
    EXPECT_EQ(FontCombo()->GetValue(), "id");
    // A change of another element changes nothing here.
    Item("StatusBar_HealthBar").SetEnabled(false);
    EXPECT_FALSE(EnableBox()->GetValue());
    Item("StatusBar_HealthBar").MoveTo(1, 1);
    EXPECT_EQ(XSpin()->GetValue(), 5);
    History().Undo();
    EXPECT_EQ(XSpin()->GetValue(), 64);
    // A replaced document: the dialog lets the old element go and shows the one the element
    // list chooses in the new document.
    Doc().SetModified(false);
    RunMenu(wxID_NEW);
    EXPECT_EQ(dialog().GetItem(), Doc().Current());
}

TEST_F(HudItemDlgInputTest, AlignButtonsMoveEverySelectedElementAsOneStep)
{
    HudItem& icon = Item("StatusBar_HealthIcon");
    HudItem& count = Item("StatusBar_HealthCount");
    Show("StatusBar_HealthIcon");
    Doc().SetSelection({&count, &icon}, &icon);
    Wait();
    Click(AlignButton(1));
    EXPECT_EQ(icon.GetX(), 269);
    EXPECT_EQ(count.GetX(), 270);
    EXPECT_EQ(XSpin()->GetValue(), 269);
    EXPECT_EQ(Steps(), 1u);
    Click(AlignButton(4));
    EXPECT_EQ(icon.GetY(), 189);
    EXPECT_EQ(count.GetY(), 232);
    Click(AlignButton(5));
    EXPECT_EQ(icon.GetY(), 379);
    Click(AlignButton(0));
    Click(AlignButton(2));
    EXPECT_EQ(icon.GetX(), 539);
    Click(AlignButton(3));
    EXPECT_EQ(icon.GetRawRect(), (HudRect{539, 0, 101, 101}));
    EXPECT_EQ(Steps(), 6u);
    for (int i = 0; i < 6; ++i)
        History().Undo();
    EXPECT_EQ(icon.GetRawRect(), (HudRect{10, 20, 101, 101}));
    EXPECT_EQ(count.GetRawRect(), (HudRect{64, 440, 100, 16}));
    EXPECT_EQ(YSpin(), 20);

    // Unticking "Overwrite" locks the position; the fields keep the own rectangle.
    Click(OverwriteBox());
    EXPECT_FALSE(icon.GetHas() & HIH_RECT);
    EXPECT_FALSE(XSpin()->IsEnabled());
    EXPECT_FALSE(WidthSpin()->IsEnabled());
    EXPECT_FALSE(AlignButton(0)->IsEnabled());
    EXPECT_EQ(XSpin()->GetValue(), 10);
    EXPECT_EQ(Saved().find("rect 10 20"), std::string::npos);
    // Ticking it again brings the own rectangle back, as one step.
    Click(OverwriteBox());
    EXPECT_TRUE(icon.GetHas() & HIH_RECT);
    EXPECT_TRUE(XSpin()->IsEnabled());
    EXPECT_TRUE(AlignButton(0)->IsEnabled());
    EXPECT_EQ(LastStep(), "tick rect of StatusBar_HealthIcon");
    EXPECT_NE(Saved().find("rect 10 20 101 101"), std::string::npos) << Saved();

    // A rectangle read from a file may be anything; aligning it gives the nearest position.
    count.ParseCommand("rect", "0 0 -2147483648 16");
    Doc().SetSelection({&count}, &count);
    Wait();
    Click(AlignButton(2));
    EXPECT_EQ(count.GetX(), 2147483647);
}

TEST_F(HudItemDlgInputTest, FontPage)
{
    Show("!DEFAULT");
    HudItem& defaults = Item("!DEFAULT");
    Book()->SetSelection(HudItemDlg::PAGE_FONT);
    Wait();

    // Monospace on an inheriter: the notice once; the later font edit shows nothing.
    wxTEST_DIALOG(Click(MonospaceBox()), NoticeAnswer("the `monospace` you just ticked cannot"));
    EXPECT_TRUE(defaults.GetMonospace());
    EXPECT_TRUE(defaults.GetHas() & HIH_MONOSPACE);
    EXPECT_EQ(LastStep(), "tick monospace of !DEFAULT");
    Click(TypeBox());
    Type(FontCombo(), "threewave");
    EXPECT_EQ(defaults.GetFont(), "threewave");
    EXPECT_EQ(LastStep(), "change font of !DEFAULT");
    Click(MonospaceBox());
    EXPECT_FALSE(defaults.GetHas() & HIH_MONOSPACE);

    // The size button switches between point size and x/y size.
    EXPECT_EQ(SizeModeButton()->GetLabel(), "pixel:");
    EXPECT_TRUE(Size2()->IsShown());
    EXPECT_EQ(Size1()->GetValue(), 16);
    EXPECT_EQ(Size2()->GetValue(), 20);
    Type(Size2(), "24");
    EXPECT_EQ(defaults.GetFontsizeY(), 24);
    Click(SizeModeButton());
    EXPECT_EQ(defaults.GetFontsizeMode(), 0);
    EXPECT_EQ(SizeModeButton()->GetLabel(), "pointsize:");
    EXPECT_FALSE(Size2()->IsShown());
    EXPECT_EQ(Size1()->GetValue(), 12);
    Type(Size1(), "14");
    EXPECT_NE(Saved().find("fontsize 14;"), std::string::npos);
    defaults.SetFontsizeX(-1);
    defaults.SetFontsizeY(-1);
    Click(SizeModeButton());
    EXPECT_EQ(defaults.GetFontsizeMode(), 1);
    EXPECT_EQ(defaults.GetFontsizeX(), 12);
    EXPECT_EQ(defaults.GetFontsizeY(), 12);

    // Text alignment and shadow.
    Click(AlignRadio(1));
    EXPECT_EQ(defaults.GetTextalign(), 'C');
    Click(StyleBox());
    Click(ShadowBox());
    EXPECT_EQ(defaults.GetTextstyle(), 1);
    const std::string saved = Saved();
    EXPECT_NE(saved.find("textalign C;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("textstyle 1;"), std::string::npos) << saved;

    // Every step undoes back to the file as it was read.
    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(defaults.GetFont(), wxString());
    EXPECT_FALSE(defaults.GetMonospace());
    EXPECT_EQ(defaults.GetFontsizeMode(), 1);
    EXPECT_EQ(defaults.GetFontsizeY(), 20);
    EXPECT_EQ(defaults.GetTextalign(), 'R');
    EXPECT_EQ(SizeModeButton()->GetLabel(), "pixel:");
}

TEST_F(HudItemDlgInputTest, TypeDecidesWhatCanBeEdited)
{
    struct Case
    {
        const char* element;
        int keepEnabled; // debug_keepwindowenabled
        bool font;
        bool image;
        bool background;
        bool doublebar;
        bool draw3d;
    };
    const Case cases[] = {
        {"StatusBar_HealthCount", 0, true, false, true, false, false},
        {"StatusBar_HealthIcon", 0, false, true, true, false, false},
        {"StatusBar_HealthBar", 0, false, false, false, true, true},
        {"StatusBar_HealthBar", 1, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s, %d", c.element, c.keepEnabled).utf8_string());
        Prefs::Get().debug_keepwindowenabled = c.keepEnabled;
        HudItem& item = Item(c.element);
        item.AddHas(HIH_FONT | HIH_IMAGE | HIH_BGCOLOR);
        Show(c.element);
        dialog().RefreshAll();
        EXPECT_EQ(TypeBox()->IsEnabled(), c.font);
        EXPECT_EQ(FontCombo()->IsEnabled(), c.font);
        EXPECT_EQ(MonospaceBox()->IsEnabled(), c.font);
        EXPECT_EQ(NameText(0)->IsEnabled(), c.image);
        EXPECT_EQ(ColourButton(1)->IsEnabled(), c.background);
        EXPECT_EQ(FillBox()->IsEnabled(), c.background);
        EXPECT_EQ(DoublebarBox()->IsEnabled(), c.doublebar);
        EXPECT_EQ(Draw3dBox()->IsEnabled(), c.draw3d);
    }
    // With 2 nothing is ever disabled, not even a field whose box is unticked.
    Prefs::Get().debug_keepwindowenabled = 2;
    Item("StatusBar_HealthBar").RemoveHas(HIH_RECT);
    EXPECT_TRUE(XSpin()->IsEnabled());
    EXPECT_TRUE(FontCombo()->IsEnabled());
}

TEST_F(HudItemDlgInputTest, ColourPage)
{
    Show("!DEFAULT");
    HudItem& defaults = Item("!DEFAULT");
    Book()->SetSelection(HudItemDlg::PAGE_COLOR);
    Wait();
    EXPECT_EQ(Opacity(0)->GetValue(), 28) << "0.29 truncates to 28 %";
    EXPECT_EQ(ColourButton(0)->GetBackgroundColour(), wxColour(255, 255, 0));

    // The dialog opens with the element's colour; a cancelled dialog or an unchanged colour
    // changes nothing and leaves no step.
    wxTEST_DIALOG(Click(ColourButton(0)), ColourAnswer(wxColour(255, 255, 0), wxID_CANCEL));
    wxTEST_DIALOG(Click(ColourButton(0)), ColourAnswer(wxColour(255, 255, 0), wxID_OK));
    EXPECT_EQ(defaults.GetColor(), ColourValue(1, 1, 0, 0.29f));
    EXPECT_EQ(Steps(), 0u);

    // A colour chosen with OK keeps the opacity, shows on the button and is one step.
    wxTEST_DIALOG(Click(ColourButton(0)),
                  ColourAnswer(wxColour(255, 255, 0), wxID_OK, wxColour(0, 51, 255)));
    EXPECT_EQ(defaults.GetColor(), ColourValue(0, 0.2f, 1, 0.29f));
    EXPECT_EQ(ColourButton(0)->GetBackgroundColour(), wxColour(0, 51, 255));
    EXPECT_EQ(LastStep(), "change colour of !DEFAULT");
    EXPECT_NE(Saved().find("color 0 0.2 1 0.29"), std::string::npos) << Saved();
    History().Undo();
    EXPECT_EQ(defaults.GetColor(), ColourValue(1, 1, 0, 0.29f));
    EXPECT_EQ(ColourButton(0)->GetBackgroundColour(), wxColour(255, 255, 0));

    // The opacity of one colour changes that colour only.
    Click(ColourBox(1));
    Type(Opacity(1), "50");
    EXPECT_FLOAT_EQ(defaults.GetBgcolor().a, 0.5f);
    EXPECT_FLOAT_EQ(defaults.GetColor().a, 0.29f);
    Type(Opacity(0), "28");
    EXPECT_FLOAT_EQ(defaults.GetColor().a, 0.28f);

    // Special colours: ticking picks Team, Enemy is the other choice, unticking is explicit.
    Click(SpecialBox());
    EXPECT_EQ(defaults.GetColor().kind, ColourValue::Team);
    EXPECT_TRUE(TeamRadio()->GetValue());
    EXPECT_TRUE(EnemyRadio()->IsEnabled());
    Click(EnemyRadio());
    EXPECT_EQ(defaults.GetColor().kind, ColourValue::Enemy);
    EXPECT_NE(Saved().find("color E"), std::string::npos);
    Click(SpecialBox());
    EXPECT_EQ(defaults.GetColor().kind, ColourValue::Explicit);
    EXPECT_FALSE(EnemyRadio()->IsEnabled());

    wxTEST_DIALOG(Click(FillBox()), NoticeAnswer("the `fill` you just ticked cannot"));
    EXPECT_TRUE(defaults.GetFill());
    EXPECT_TRUE(defaults.GetHas() & HIH_FILL);
    const std::string saved = Saved();
    EXPECT_NE(saved.find("bgcolor 1 1 1 0.5 ;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("fill;"), std::string::npos) << saved;

    while (History().CanUndo())
        History().Undo();
    EXPECT_EQ(defaults.GetColor(), ColourValue(1, 1, 0, 0.29f));
    EXPECT_FALSE(defaults.GetFill());
    EXPECT_EQ(Opacity(0)->GetValue(), 28);
    EXPECT_FALSE(SpecialBox()->GetValue());
}

TEST_F(HudItemDlgInputTest, TickingSpecialPicksTeamWhateverElementWasShownBefore)
{
    Item("StatusBar_HealthCount").SetColor(ColourValue(1, 1, 1, 1, ColourValue::Enemy));
    Show("StatusBar_HealthCount");
    Book()->SetSelection(HudItemDlg::PAGE_COLOR);
    Wait();
    EXPECT_TRUE(EnemyRadio()->GetValue());
    Show("!DEFAULT");
    Click(SpecialBox());
    EXPECT_EQ(Item("!DEFAULT").GetColor().kind, ColourValue::Team);
    EXPECT_TRUE(TeamRadio()->GetValue());
}

TEST_F(HudItemDlgInputTest, NamesAreLookedUpAfterAPauseOrAtEnter)
{
    Show("StatusBar_HealthIcon");
    HudItem& icon = Item("StatusBar_HealthIcon");
    Book()->SetSelection(HudItemDlg::PAGE_MODEL);
    Wait();
    const wxString picture = files.File("pic.tga");
    ASSERT_TRUE(WriteTextFile(picture, "not really a picture"));
    EXPECT_TRUE(NameText(0)->IsEnabled());
    EXPECT_FALSE(NameText(1)->IsEnabled()) << "image mode";

    // The typed name is the element's at once; its status waits for a pause (here 1 s).
    Type(NameText(0), "abc");
    EXPECT_EQ(icon.GetImage(), "abc");
    EXPECT_EQ(dialog().GetLoadState(ModelPage::NAME_IMAGE), ModelPage::LOAD_EDITING);
    EXPECT_EQ(NameStatus(0)->GetToolTipText(), "Waiting a few seconds before loading...");
    EXPECT_TRUE(Doc().IsModified());
    Wait(1300);
    EXPECT_EQ(dialog().GetLoadState(ModelPage::NAME_IMAGE), ModelPage::LOAD_NOTFOUND);
    EXPECT_EQ(NameStatus(0)->GetToolTipText(), "Image not found!");
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStep(), "change image of StatusBar_HealthIcon");

    // Enter shows the status at once; the keystrokes of the field are one step.
    Type(NameText(0), picture);
    Key(WXK_RETURN);
    EXPECT_EQ(icon.GetImage(), picture);
    EXPECT_EQ(dialog().GetLoadState(ModelPage::NAME_IMAGE), ModelPage::LOAD_LOADED);
    EXPECT_EQ(NameStatus(0)->GetToolTipText(), "Image successfully loaded.");
    EXPECT_EQ(Steps(), 1u);
    EXPECT_NE(Saved().find(picture.utf8_string()), std::string::npos);

    // A name typed just before another element is shown stays with the element it was
    // typed for, and the status of the next one is its own.
    Type(NameText(0), "late");
    Show("StatusBar_HealthCount");
    EXPECT_EQ(icon.GetImage(), "late");
    EXPECT_EQ(Item("StatusBar_HealthCount").GetImage(), wxString());
    EXPECT_EQ(NameText(0)->GetValue(), wxString());
    EXPECT_EQ(dialog().GetLoadState(ModelPage::NAME_IMAGE), ModelPage::LOAD_NONE);

    // Undo puts the names back, each with what it finds.
    Show("StatusBar_HealthIcon");
    History().Undo();
    EXPECT_EQ(icon.GetImage(), picture);
    EXPECT_EQ(NameText(0)->GetValue(), picture);
    EXPECT_EQ(dialog().GetLoadState(ModelPage::NAME_IMAGE), ModelPage::LOAD_LOADED);
    EXPECT_FALSE(Doc().IsModified());
    History().Undo();
    EXPECT_EQ(icon.GetImage(), "icons/head.tga");
    EXPECT_EQ(NameText(0)->GetValue(), "icons/head.tga");
}

TEST_F(HudItemDlgInputTest, ATypedNameIsTheElementsAtOnce)
{
    Show("StatusBar_HealthIcon");
    HudItem& icon = Item("StatusBar_HealthIcon");
    Book()->SetSelection(HudItemDlg::PAGE_MODEL);
    Wait();
    // Saved before the status shows what the name finds: the file has the new name.
    Type(NameText(0), "gfx/new");
    EXPECT_NE(Saved().find("image \"gfx/new\""), std::string::npos);
    EXPECT_FALSE(Doc().IsModified());

    // Typed back to the name it had, the element has that name.
    Type(NameText(0), "icons/head.tga");
    EXPECT_EQ(icon.GetImage(), "icons/head.tga");
    EXPECT_TRUE(Doc().IsModified());

    // New asks before a name typed just now is dropped.
    Saved();
    Type(NameText(0), "gfx/other");
    wxTEST_DIALOG(RunMenu(wxID_NEW), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(icon.GetImage(), "gfx/other");
    EXPECT_EQ(Doc().FindByName("StatusBar_HealthIcon"), &icon);
}

// A value a HUD file cannot carry never reaches the element: the field is marked, the user is
// told why once, and the saved file opens again.
TEST_F(HudItemDlgInputTest, TextFieldsRefuseWhatAHudFileCannotHold)
{
    HudItem& count = Item("StatusBar_HealthCount");
    Show("StatusBar_HealthCount");
    Book()->SetSelection(HudItemDlg::PAGE_FONT);
    Wait();
    const wxColour normal = FontCombo()->GetBackgroundColour();
    log.Clear();
    Type(FontCombo(), "my{font");
    // Every keystroke is an edit: the text up to the brace was taken.
    EXPECT_EQ(count.GetFont(), "my");
    EXPECT_NE(FontCombo()->GetBackgroundColour(), normal);
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"The font `my{' cannot be written to a HUD file: `{' has a "
                                    "meaning of its own in a HUD file. The element keeps its "
                                    "font."});
    EXPECT_NE(Saved().find("font my\n"), std::string::npos);
    EXPECT_TRUE(wxGetApp().GetSpecs()->ReadHudFile(hudPath)) << Messages();
    Show("StatusBar_HealthCount");
    HudItem& reread = Item("StatusBar_HealthCount");
    EXPECT_EQ(reread.GetFont(), "my");
    Type(FontCombo(), "myfont");
    EXPECT_EQ(reread.GetFont(), "myfont");
    EXPECT_EQ(FontCombo()->GetBackgroundColour(), normal);

    HudItem& icon = Item("StatusBar_HealthIcon");
    Show("StatusBar_HealthIcon");
    Book()->SetSelection(HudItemDlg::PAGE_MODEL);
    Wait();
    log.Clear();
    Type(NameText(0), "a;b");
    Key(WXK_RETURN);
    // Every keystroke is an edit: the text up to the semicolon was taken.
    EXPECT_EQ(icon.GetImage(), "a");
    EXPECT_EQ(log.Warnings().size(), 1u) << Messages();
    EXPECT_EQ(NameText(0)->GetToolTipText(),
              "The image `a;' cannot be written to a HUD file: `;' has a meaning of its own in a "
              "HUD file. The element keeps its image.");
}

TEST_F(HudItemDlgInputTest, ModelModeOffsetAndAngles)
{
    Show("StatusBar_HealthIcon");
    HudItem& icon = Item("StatusBar_HealthIcon");
    Book()->SetSelection(HudItemDlg::PAGE_MODEL);
    Wait();
    EXPECT_FALSE(OffsetBox()->IsEnabled());
    Click(ModelMode());
    EXPECT_TRUE(icon.GetModelMode());
    EXPECT_EQ(LastStep(), "show a model on StatusBar_HealthIcon");
    EXPECT_FALSE(NameText(0)->IsEnabled());
    EXPECT_FALSE(NameBox(0)->IsEnabled());
    EXPECT_TRUE(OffsetBox()->IsEnabled());
    EXPECT_FALSE(OffsetText(0)->IsEnabled()) << "enabled by its box only";

    Click(OffsetBox());
    ASSERT_TRUE(OffsetText(0)->IsEnabled());
    struct Case
    {
        const char* typed;
        float stored;
    };
    for (const Case& c : {Case{"1.5x", 1.5f}, Case{"x", 0.0f}, Case{"-2", -2.0f}})
    {
        SCOPED_TRACE(c.typed);
        Type(OffsetText(0), c.typed);
        EXPECT_FLOAT_EQ(icon.GetOffsetX(), c.stored);
    }
    Type(OffsetText(2), "2");
    EXPECT_EQ(LastStep(), "change offset of StatusBar_HealthIcon");
    Click(NameBox(1));
    Type(NameText(1), "models/box.md3");
    Key(WXK_RETURN);
    EXPECT_EQ(icon.GetModel(), "models/box.md3");
    EXPECT_EQ(dialog().GetLoadState(ModelPage::NAME_MODEL), ModelPage::LOAD_NOTFOUND);
    Click(AnglesBox());
    Type(PitchSpin(), "45");
    EXPECT_EQ(icon.GetPitch(), 45);
    const std::string saved = Saved();
    EXPECT_NE(saved.find("offset -2 0 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("model \"models/box.md3\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("angles 45 0 0\n"), std::string::npos) << saved;

    // The fields show what undo and redo put back, offsets with two decimals.
    History().Undo();
    History().Undo();
    History().Undo();
    History().Undo();
    EXPECT_EQ(OffsetText(2)->GetValue(), "2.00");
    EXPECT_EQ(OffsetText(0)->GetValue(), "-2.00");
    while (History().CanUndo())
        History().Undo();
    EXPECT_FALSE(icon.GetModelMode());
    EXPECT_TRUE(ImageMode()->GetValue());
    Click(ModelMode());
    Click(ImageMode());
    EXPECT_FALSE(icon.GetModelMode());
    EXPECT_EQ(LastStep(), "show an image on StatusBar_HealthIcon");
    EXPECT_FALSE(OffsetBox()->IsEnabled());
}

TEST_F(HudItemDlgInputTest, MiscPageAndInheriterNotices)
{
    Show("!DEFAULT");
    HudItem& defaults = Item("!DEFAULT");
    Book()->SetSelection(HudItemDlg::PAGE_MISC);
    Wait();
    wxTEST_DIALOG(Click(DoublebarBox()), NoticeAnswer("the `doublebar` you just ticked"));
    wxTEST_DIALOG(Click(Draw3dBox()), NoticeAnswer("the `draw 3d model' you just ticked"));
    EXPECT_TRUE(defaults.GetDoublebar());
    EXPECT_TRUE(defaults.GetHas() & (HIH_DOUBLEBAR | HIH_DRAW3D));
    EXPECT_EQ(LastStep(), "tick draw3d of !DEFAULT");
    // The element after it now shows where its double bar comes from.
    Show("StatusBar_HealthCount");
    Book()->SetSelection(HudItemDlg::PAGE_MISC);
    EXPECT_FALSE(Draw3dBox()->GetValue());
    EXPECT_EQ(StyleBox()->GetToolTipText(), "not set: the game's default");
    EXPECT_EQ(AlignBox()->GetToolTipText(), "from !DEFAULT (block 1)");
    Show("StatusBar_HealthBar");
    EXPECT_TRUE(DoublebarBox()->GetValue());
    Click(DoublebarBox());
    EXPECT_FALSE(Item("StatusBar_HealthBar").GetDoublebar());
    EXPECT_EQ(ColourBox(0)->GetToolTipText(), "from !DEFAULT (block 1)");
}

TEST_F(HudItemDlgInputTest, BadNamesAreNotFoundAndSavedExactly)
{
    Show("StatusBar_HealthIcon");
    HudItem& icon = Item("StatusBar_HealthIcon");
    Book()->SetSelection(HudItemDlg::PAGE_MODEL);
    Wait();
    const wxString names[] = {wxString(100 * 1024, 'n'),
                              wxString::FromUTF8("bild\xc3\xa9\xe2\x82\xac.tga"), "%s%n%x"};
    for (const wxString& name : names)
    {
        SCOPED_TRACE(name.Left(20).utf8_string());
        NameText(0)->SetFocus();
        NameText(0)->SetValue(name);
        Key(WXK_RETURN);
        // The element takes what the field holds (the toolkit's entry may hold less).
        EXPECT_EQ(icon.GetImage(), NameText(0)->GetValue());
        EXPECT_TRUE(name.StartsWith(icon.GetImage()));
        EXPECT_EQ(dialog().GetLoadState(ModelPage::NAME_IMAGE), ModelPage::LOAD_NOTFOUND);
        EXPECT_NE(Saved().find(("image \"" + icon.GetImage() + "\"").utf8_string()),
                  std::string::npos);
    }
    // A name longer than the field holds, read from the file, stays whole when the user
    // presses Enter in the field without editing it.
    const wxString longName(100 * 1024, 'm');
    icon.SetImage(longName);
    NameText(0)->SetFocus();
    Key(WXK_RETURN);
    EXPECT_EQ(icon.GetImage(), longName);
    EXPECT_NE(Saved().find(("image \"" + longName + "\"").utf8_string()), std::string::npos);

    // Numbers out of range are clamped by the fields, never wrapped.
    Book()->SetSelection(HudItemDlg::PAGE_POSITION);
    Wait();
    Type(XSpin(), "99999");
    Type(WidthSpin(), "-5");
    Key(WXK_TAB);
    EXPECT_EQ(icon.GetX(), 10000);
    EXPECT_EQ(icon.GetWidth(), 0) << "a negative size becomes 0";
}
