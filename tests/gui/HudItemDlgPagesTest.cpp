#include "HudItemDlgInputTest.h"

TEST_F(HudItemDlgInputTest, FontPage)
{
    Show("!DEFAULT");
    HudItem& defaults = Item("!DEFAULT");
    ShowPage(HudItemDlg::PAGE_FONT);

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

TEST_F(HudItemDlgInputTest, ColourPage)
{
    Show("!DEFAULT");
    HudItem& defaults = Item("!DEFAULT");
    ShowPage(HudItemDlg::PAGE_COLOR);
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
    ShowPage(HudItemDlg::PAGE_COLOR);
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
    ShowPage(HudItemDlg::PAGE_MODEL);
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
    WaitUntil([this]
              { return dialog().GetLoadState(ModelPage::NAME_IMAGE) != ModelPage::LOAD_EDITING; },
              "the picture to be looked up");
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
    ShowPage(HudItemDlg::PAGE_MODEL);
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
    ShowPage(HudItemDlg::PAGE_FONT);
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
    ShowPage(HudItemDlg::PAGE_MODEL);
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
    ShowPage(HudItemDlg::PAGE_MODEL);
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
    ShowPage(HudItemDlg::PAGE_MISC);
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
    ShowPage(HudItemDlg::PAGE_MODEL);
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
    ShowPage(HudItemDlg::PAGE_POSITION);
    Type(XSpin(), "99999");
    Type(WidthSpin(), "-5");
    Key(WXK_TAB);
    EXPECT_EQ(icon.GetX(), 10000);
    EXPECT_EQ(icon.GetWidth(), 0) << "a negative size becomes 0";
}
