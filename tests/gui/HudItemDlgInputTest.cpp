#include "HudItemDlgInputTest.h"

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

    // Floated out, the pane is a window titled as the dialog; the main window's close keeps
    // that place in the layout for the next start.
    RunMenu(MainFrame::ID_VIEW_PROPERTIES);
    Workspace& workspace = Frame().GetWorkspace();
    workspace.Float(PropertiesWindow::kPaneName, wxRect(300, 200, 500, 600));
    WaitUntil([&dlg] { return dlg.IsShownOnScreen(); }, "the floating dialog to show");
    auto* floating = wxDynamicCast(wxGetTopLevelParent(&dlg), wxTopLevelWindow);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->GetTitle(), "Properties: StatusBar_HealthIcon");
    Show("WarmupInfo");
    EXPECT_EQ(floating->GetTitle(), "Properties: WarmupInfo");
    Frame().Close(true);
    const wxString layout = Store().workspace_layout;
    EXPECT_TRUE(layout.Contains("name=properties;")) << layout;
    EXPECT_TRUE(layout.Contains("floatx=300;floaty=200;floatw=500;floath=600")) << layout;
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
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(item.GetTime(), 1500);
    EXPECT_EQ(DurationSpin()->GetValue(), 1500);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(Frame().GetTitle().Contains("*")) << Frame().GetTitle();
    Key('y', wxMOD_CONTROL);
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
    WaitUntil(InputHandled(), "the new selection to be shown");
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
    WaitUntil(InputHandled(), "the new selection to be shown");
    Click(AlignButton(2));
    EXPECT_EQ(count.GetX(), 2147483647);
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
        Store().debug_keepwindowenabled = c.keepEnabled;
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
    Store().debug_keepwindowenabled = 2;
    Item("StatusBar_HealthBar").RemoveHas(HIH_RECT);
    EXPECT_TRUE(XSpin()->IsEnabled());
    EXPECT_TRUE(FontCombo()->IsEnabled());
}
