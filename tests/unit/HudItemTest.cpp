/*
 * Checks the values an element ends up showing, and what it tells its Hud when it changes. An
 * element that does not state a property looks back through the list for an earlier inheriter that
 * does, and falls back to fixed defaults, so the order of the AddItem calls is part of each
 * inheritance test. Moving, resizing, restoring, copying and commenting are followed through a
 * RecordingObserver, whose lines give the element, the kind of change and the rectangle shown
 * before it. Tests that watch the modified mark clear it first and attach the observer afterwards,
 * which keeps the setup out of the recorded calls.
 */
#include "hud/HudItemMult.h"
#include "hud/HudItemUnknown.h"
#include "support/ElementBuilder.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
const ColourValue kRed(1, 0, 0, 1);
const ColourValue kBlue(0, 0, 1, 0.5f);

// A failure is reported at the line inside this helper and not at the caller, so the four numbers
// printed are the main clue to which check failed.
void ExpectRect(const HudRect& rect, int x, int y, int w, int h)
{
    EXPECT_EQ(rect, (HudRect{x, y, w, h}))
        << rect.x << " " << rect.y << " " << rect.width << " " << rect.height;
}

void ExpectColour(const ColourValue& c, const ColourValue& expected)
{
    EXPECT_EQ(c, expected) << c.r << " " << c.g << " " << c.b << " " << c.a << " " << c.kind;
}
} // namespace

TEST(HudItemTest, NewElementTakesItsCatalogEntry)
{
    ElementSpec spec = MakeSpec("Score_OWN", HIO_INHERITER | HIO_SHORT, HIT_ICON);
    // The overwrites of the catalog entry become the initial has mask, so such an element states
    // these properties before any command is parsed.
    spec.overwrites = HIH_COLOR | HIH_FONT;
    spec.enable = false;
    spec.text = "42";
    spec.icon = "icons/score.tga";
    const HudItem item(spec);
    EXPECT_EQ(item.GetName(), "Score_OWN");
    EXPECT_EQ(item.GetDesc(), "Score_OWN description");
    EXPECT_EQ(item.GetOptions(), static_cast<uint32_t>(HIO_INHERITER | HIO_SHORT));
    EXPECT_EQ(item.GetHas(), static_cast<uint32_t>(HIH_COLOR | HIH_FONT));
    EXPECT_FALSE(item.IsEnabled());
    EXPECT_FALSE(item.IsSelected());
    EXPECT_EQ(item.GetType(), HIT_ICON);
    EXPECT_EQ(item.GetText(), "42");
    EXPECT_EQ(item.GetIcon(), "icons/score.tga");
    ExpectRect(item.GetRawRect(), 0, 0, 64, 32);
    EXPECT_EQ(item.GetPointsize(), 12);
    EXPECT_EQ(item.GetFontsizeX(), 12);
    EXPECT_EQ(item.GetFontsizeY(), 12);
    EXPECT_EQ(item.GetTextalign(), 'L');
    // -1 means that no time is set; 0 would be a valid time.
    EXPECT_EQ(item.GetTime(), -1);
    ExpectColour(item.GetColor(), ColourValue(1, 1, 1, 1));
    // This is the stored value. The background actually shown without a source is 1 1 1 0, so the
    // stored and the effective default differ in alpha.
    ExpectColour(item.GetBgcolor(), ColourValue(1, 1, 1, 1));
    ExpectColour(item.GetFade(), ColourValue(1, 1, 1, 1));

    // An element made from a name alone has no catalog entry behind it: no description, options or
    // type, and it starts disabled.
    const HudItemUnknown unknown("Mystery");
    EXPECT_EQ(unknown.GetName(), "Mystery");
    EXPECT_EQ(unknown.GetDesc(), "");
    EXPECT_EQ(unknown.GetOptions(), 0u);
    EXPECT_EQ(unknown.GetHas(), 0u);
    EXPECT_EQ(unknown.GetType(), HIT_NONE);
    EXPECT_FALSE(unknown.IsEnabled());
    ExpectRect(unknown.GetRawRect(), 0, 0, 64, 32);
}

TEST(HudItemTest, EffectiveValuesComeFromTheLastInheriterBeforeTheElement)
{
    Hud hud;
    // List position decides everything here: "Early" follows only this inheriter, while "Late"
    // follows both.
    HudItem* first = AddItem(hud, "!DEFAULT", HIO_INHERITER,
                             HIH_FONT | HIH_COLOR | HIH_BGCOLOR | HIH_TEXTALIGN | HIH_IMAGE);
    first->SetFont("id");
    first->SetColor(kRed);
    first->SetBgcolor(kBlue);
    first->SetTextalign('R');
    first->SetImage("gfx/bar.tga");
    HudItem* early = AddItem(hud, "Early");
    // A later inheriter overrides only what it states itself.
    HudItem* second = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_COLOR);
    second->SetColor(kBlue);
    // States the colour but is no inheriter: passes nothing on.
    HudItem* plain = AddItem(hud, "Plain", 0, HIH_FONT);
    // The font bit is set on this element, so "threewave" would appear as the font of "Late" if a
    // plain element could pass values on.
    plain->SetFont("threewave");
    HudItem* late = AddItem(hud, "Late");

    EXPECT_EQ(early->EffectiveFont(), "id");
    ExpectColour(early->EffectiveColor(), kRed);
    // The search goes backwards and is made for each property separately. The nearer inheriter
    // states a colour, so blue wins, but it states no font, so the font below still comes from the
    // first one.
    ExpectColour(late->EffectiveColor(), kBlue);
    EXPECT_EQ(late->EffectiveFont(), "id");
    ExpectColour(late->EffectiveBgColor(), kBlue);
    EXPECT_EQ(late->EffectiveTextAlign(), 'R');
    EXPECT_EQ(late->EffectiveImage(), "gfx/bar.tga");

    // Own values win over inherited ones.
    late->SetHas(HIH_COLOR);
    late->SetColor(ColourValue(0, 1, 0, 1));
    ExpectColour(late->EffectiveColor(), ColourValue(0, 1, 0, 1));

    // An inheriter's effective value is itself inherited for the bits it does not state.
    ExpectColour(second->EffectiveBgColor(), kBlue);
    EXPECT_EQ(second->EffectiveFont(), "id");
}

TEST(HudItemTest, ElementsWithoutSourceUseTheDefaults)
{
    Hud hud;
    // States values that all differ from the defaults, so any of them leaking into the elements
    // below would be noticed.
    HudItem* inheriter = AddItem(hud, "!DEFAULT", HIO_INHERITER,
                                 HIH_RECT | HIH_FONT | HIH_COLOR | HIH_TEXTALIGN | HIH_FILL);
    inheriter->SetFont("id");
    inheriter->SetColor(kRed);
    inheriter->SetTextalign('C');
    inheriter->SetFill(true);
    inheriter->MoveTo(100, 100);
    HudItem* noinherit = AddItem(hud, "NoInherit", HIO_NOINHERIT);
    // Belongs to no Hud, so there is no list to search, and the lookup must cope with that.
    const HudItem detached(MakeSpec("Detached"));
    hud.SetModified(false);

    // The cast gives both pointers the same type; a braced list of HudItem* and const HudItem*
    // would not compile in this loop.
    for (const HudItem* item : {static_cast<const HudItem*>(noinherit), &detached})
    {
        SCOPED_TRACE(item->GetName());
        ExpectRect(item->GetRect(), 0, 0, 64, 32);
        EXPECT_EQ(item->EffectiveFont(), "vrel");
        ExpectColour(item->EffectiveColor(), ColourValue(1, 1, 1, 1));
        // Alpha 0 makes the default background fully transparent, unlike the opaque default of the
        // text colour.
        ExpectColour(item->EffectiveBgColor(), ColourValue(1, 1, 1, 0));
        EXPECT_EQ(item->EffectiveTextAlign(), 'L');
        EXPECT_EQ(item->EffectiveImage(), "");
        EXPECT_FALSE(item->EffectiveFill());
        const FontSize size = item->EffectiveFontSize();
        EXPECT_EQ(size.mode, 0);
        EXPECT_EQ(size.pointsize, 12);
    }
}

TEST(HudItemTest, ElementOutsideTheListInheritsFromTheWholeList)
{
    Hud hud;
    AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FONT)->SetFont("id");
    AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FONT)->SetFont("idblock");
    HudItem outside(MakeSpec("Clipboard"));
    // The element knows the Hud but was never appended, so it has no position of its own. The
    // search then starts at the end of the list, and the last inheriter wins over the first.
    outside.SetHud(&hud);
    EXPECT_EQ(outside.EffectiveFont(), "idblock");
}

TEST(HudItemTest, InheritedRectangleIsKeptWhenTheElementIsMoved)
{
    Hud hud;
    HudItem* inheriter = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_RECT);
    inheriter->ParseCommand("rect", "100 200 50 20");
    // States only a colour, so the rectangle it shows belongs entirely to the inheriter.
    HudItem* item = AddItem(hud, "Chat1", 0, HIH_COLOR);
    hud.SetModified(false);
    RecordingObserver observer(hud);

    ExpectRect(item->GetRect(), 100, 200, 50, 20);
    // The move has to copy the inherited rectangle into the element before changing it. The size
    // 50 x 20 therefore stays, where the element's own stored size would have been 64 x 32, and
    // the rect bit is set so that the copy counts from now on.
    item->MoveTo(10, 20);

    EXPECT_EQ(item->GetHas(), static_cast<uint32_t>(HIH_COLOR | HIH_RECT));
    ExpectRect(item->GetRect(), 10, 20, 50, 20);
    // The inheriter must not move along, or every other element that takes its rectangle from it
    // would jump too.
    ExpectRect(inheriter->GetRect(), 100, 200, 50, 20);
    EXPECT_TRUE(hud.IsModified());
    // One notification, with the rectangle the element showed before.
    const std::vector<wxString> expected = {"modified 1", "changed Chat1 rect,has 100 200 50 20"};
    EXPECT_EQ(observer.Calls(), expected);
}

TEST(HudItemTest, MovesAndResizesNotifyWithTheOldRectangleAndMarkTheDocument)
{
    Hud hud;
    HudItem* item = AddItem(hud, "FPS", 0, HIH_RECT);
    item->ParseCommand("rect", "10 10 20 20");
    hud.SetModified(false);
    RecordingObserver observer(hud);

    item->MoveBy(5, -5);
    ExpectRect(item->GetRect(), 15, 5, 20, 20);
    item->ResizeBy(10, 0);
    ExpectRect(item->GetRect(), 15, 5, 30, 20);
    // A negative size is raised to 0, so -3 x 7 becomes 0 x 7 and a width below zero is never
    // stored.
    item->Resize(-3, 7);
    ExpectRect(item->GetRect(), 15, 5, 0, 7);
    item->MoveTo(HudPoint{1, 2});
    ExpectRect(item->GetRect(), 1, 2, 0, 7);
    // No change, no notification.
    item->MoveTo(1, 2);
    // Matches the size that the earlier resize was limited to, so there is nothing to change and
    // nothing to tell.
    item->Resize(0, 7);

    // Bit rect was already set: no has-mask change; the mark is told only once.
    const std::vector<wxString> expected = {
        "modified 1", "changed FPS rect 10 10 20 20", "changed FPS rect 15 5 20 20",
        "changed FPS rect 15 5 30 20", "changed FPS rect 15 5 0 7"};
    EXPECT_EQ(observer.Calls(), expected);
    EXPECT_TRUE(hud.IsModified());
}

TEST(HudItemTest, RestoreRectPutsBackTheRectangleAndTheHasMaskExactly)
{
    Hud hud;
    HudItem* inheriter = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_RECT);
    inheriter->ParseCommand("rect", "100 200 50 20");
    HudItem* item = AddItem(hud, "Chat1", 0, HIH_COLOR);
    // Taken with GetRawRect on purpose: GetRect would return the inherited 100 200 50 20, and
    // restoring that would not give back the stored 0 0 64 32.
    const HudRect own = item->GetRawRect();
    const uint32_t has = item->GetHas();
    item->MoveTo(10, 20);
    RecordingObserver observer(hud);

    // The mask has to go back together with the rectangle. If the rect bit stayed set, the element
    // would show its own 0 0 64 32 instead of inheriting again.
    item->RestoreRect(own, has);

    EXPECT_EQ(item->GetHas(), has);
    EXPECT_EQ(item->GetRawRect(), own);
    ExpectRect(item->GetRect(), 100, 200, 50, 20);
    const std::vector<wxString> expected = {"changed Chat1 rect,has 10 20 50 20"};
    EXPECT_EQ(observer.Calls(), expected);
}

TEST(HudItemTest, MovesNearTheIntRangeDoNotOverflow)
{
    HudItem item(MakeSpec("Far"));
    // Puts x and the width at the largest int and y at the smallest, so each step below would pass
    // the limit by one.
    item.ParseCommand("rect", "2147483647 -2147483648 2147483647 1");
    item.MoveBy(1, -1);
    item.ResizeBy(1, 0);
    // Every coordinate stops at its limit, leaving the rectangle as it was parsed. For the last
    // pixel, y is -2147483648 + 1 - 1 and fits, while x would be 2147483647 + 2147483647 - 1 and
    // is held at 2147483647.
    ExpectRect(item.GetRawRect(), 2147483647, -2147483647 - 1, 2147483647, 1);
    // The last pixel is past the int range; the status line says the nearest number.
    EXPECT_EQ(item.PlaceText(), "Far @ (2147483647,-2147483648)-(2147483647,-2147483648)");
}

TEST(HudItemTest, EffectiveFontSizeTakesTheNumbersOfTheStatingElementsMode)
{
    struct Case
    {
        const char* name;
        bool sourceStates;
        int sourceMode;
        bool ownStates;
        int ownMode;
        // In the order mode, pointsize, x size, y size. Only the numbers that belong to the
        // resulting mode come from the source; the others stay the element's own, as in {1, 14, 8,
        // 10}, where 14 is the element's point size.
        FontSize expected;
    };
    // The source states "fontsize 20" (mode 0) or "fontsize 8 10" (mode 1); the element has
    // pointsize 14 and x/y 6/7 of its own.
    const Case cases[] = {
        {"source point size", true, 0, false, 0, {0, 20, 6, 7}},
        {"source xy size, own point size kept", true, 1, false, 0, {1, 14, 8, 10}},
        {"own xy mode without bit, source point size", true, 0, false, 1, {0, 20, 6, 7}},
        {"own statement wins", true, 0, true, 1, {1, 12, 6, 7}},
        {"no source at all", false, 0, false, 0, {0, 14, 6, 7}},
        {"no source, own xy mode without bit", false, 0, false, 1, {0, 14, 6, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Hud hud;
        HudItem* source = AddItem(hud, "!DEFAULT", HIO_INHERITER);
        // Without the command the inheriter has no fontsize bit and is passed over, which gives
        // the cases with no source.
        if (c.sourceStates)
            source->ParseCommand("fontsize", c.sourceMode == 0 ? "20" : "8 10");
        HudItem* item = AddItem(hud, "Item");
        // These setters store values without setting the has bit, which is what lets the table
        // separate "has numbers" from "states a font size".
        item->SetPointsize(14);
        item->SetFontsizeX(6);
        item->SetFontsizeY(7);
        // A mode set without the bit has no effect on the result: with no source the effective
        // mode is still 0.
        item->SetFontsizeMode(c.ownMode);
        if (c.ownStates)
        {
            item->AddHas(HIH_FONTSIZE);
            // Changing 14 to 12 makes the case with an own statement recognisable: 12 can come
            // neither from the source nor from the numbers set above.
            item->SetPointsize(12);
        }
        const FontSize size = item->EffectiveFontSize();
        EXPECT_EQ(size.mode, c.expected.mode);
        EXPECT_EQ(size.pointsize, c.expected.pointsize);
        EXPECT_EQ(size.sizeX, c.expected.sizeX);
        EXPECT_EQ(size.sizeY, c.expected.sizeY);
    }
}

TEST(HudItemTest, EffectiveFlagsAskEverySourceUntilOneSaysYes)
{
    Hud hud;
    // Both bits are set, but only fill is switched on below. For flags a bit is not an answer by
    // itself, so monospace ends as false although two inheriters state it.
    HudItem* top = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FILL | HIH_MONOSPACE);
    top->SetFill(true);
    // States fill and monospace but with the flags off: the question goes on to `top`.
    AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_FILL | HIH_MONOSPACE);
    HudItem* item = AddItem(hud, "Item");
    HudItem* bar = AddItem(hud, "Bar", 0, 0, HIT_BAR);
    // No doublebar bit is set; the element's own flag is enough for its effective value.
    bar->SetDoublebar(true);
    HudItem* noinherit = AddItem(hud, "Alone", HIO_NOINHERIT);

    EXPECT_TRUE(item->EffectiveFill());
    EXPECT_FALSE(item->EffectiveMonospace());
    EXPECT_FALSE(item->EffectiveDoublebar());
    EXPECT_TRUE(bar->EffectiveDoublebar());
    EXPECT_FALSE(noinherit->EffectiveFill());
    // The own flag is checked before inheritance comes in, so even an element that may not inherit
    // can have it on.
    noinherit->SetMonospace(true);
    EXPECT_TRUE(noinherit->EffectiveMonospace());
}

TEST(HudItemTest, MultipliedRectangles)
{
    struct Case
    {
        const char* name;
        uint32_t options;
        int multwidth;
        int multheight;
        wxChar align;
        HudRect expected;
    };
    // Each element sits at 100 50 with size 20 x 10.
    const Case cases[] = {
        {"side by side", 0, 3, 1, 'C', {100, 50, 68, 10}},
        {"stacked", 0, 1, 3, 'L', {100, 50, 20, 38}},
        {"both ways", 0, 2, 2, 'L', {100, 50, 44, 24}},
        {"centred on its position", HIO_MULTDEPENDALIGN, 3, 1, 'C', {66, 45, 68, 10}},
        {"lower-case c centres too", HIO_MULTDEPENDALIGN, 3, 1, 'c', {66, 45, 68, 10}},
        {"other alignment runs downwards", HIO_MULTDEPENDALIGN, 3, 3, 'R', {100, 50, 20, 38}},
    };
    // The copies are 4 apart, so three of width 20 take 3 * 20 + 2 * 4 = 68 and three of height 10
    // take 38. When centred, half the total is subtracted from the position: 100 - 34 = 66 and 50
    // - 5 = 45. With HIO_MULTDEPENDALIGN and another alignment the width count is not used, so 3
    // by 3 gives a single column of 20 x 38.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementSpec spec = MakeSpec("WeaponList", c.options, HIT_WEAPONLIST);
        spec.multwidth = c.multwidth;
        spec.multheight = c.multheight;
        HudItemMult item(spec);
        item.ParseCommand("rect", "100 50 20 10");
        // Set directly instead of through a textalign command, which would turn the lower-case c
        // into C before the rectangle is computed.
        item.SetTextalign(c.align);
        const HudRect rect = item.GetRect();
        ExpectRect(rect, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST(HudItemTest, MultipliedRectangleCentresOnlyByItsOwnAlignment)
{
    Hud hud;
    HudItem* inheriter = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_TEXTALIGN | HIH_RECT);
    inheriter->SetTextalign('C');
    inheriter->ParseCommand("rect", "100 50 20 10");
    // The two counts differ so that the directions can be told apart: running downwards gives 2 *
    // 10 + 4 = 24, while a centred row would be 68 wide.
    ElementSpec spec = MakeSpec("WeaponList", HIO_MULTDEPENDALIGN, HIT_WEAPONLIST);
    spec.multwidth = 3;
    spec.multheight = 2;
    // The Hud takes over the element and returns a reference to it. The downcast is valid because
    // the object was created as a HudItemMult in the same statement.
    auto* item = static_cast<HudItemMult*>(&hud.Append(std::make_unique<HudItemMult>(spec)));
    // Rectangle inherited, alignment not consulted through inheritance: runs downwards.
    ExpectRect(item->GetRect(), 100, 50, 20, 24);
    // Moving states the shown (single) rectangle, not the multiplied one.
    item->MoveTo(0, 0);
    // Storing the multiplied height of 24 would make the next GetRect multiply it once more, and
    // the element would grow with each move.
    ExpectRect(item->GetRawRect(), 0, 0, 20, 10);
}

TEST(HudItemTest, CopyFromTakesEverythingButTheNameTheSelectionAndTheCounts)
{
    Hud hud;
    ElementSpec spec = MakeSpec("Source", HIO_SHORT | HIO_INHERITER, HIT_BAR);
    spec.text = "sample";
    spec.icon = "icon.tga";
    spec.multwidth = 5;
    Hud other;
    auto& source = static_cast<HudItemMult&>(other.Append(std::make_unique<HudItemMult>(spec)));
    // Gives nearly every property a value other than its default, so one that is forgotten when
    // copying makes the written texts differ at the end.
    for (const char* command :
         {"rect 1 2 3 4", "font id", "fontsize 6 9", "textalign C", "time 500", "textstyle 1",
          "monospace", "color T", "bgcolor 0.5 0.5 0.5 0.5", "fill", "fade 0 0 0 0", "doublebar",
          "draw3d", "model \"m.md3\"", "image skin.tga", "offset 1 2 3", "angles 4 5 6 7"})
    {
        const wxString text(command);
        // Splits at the first blank: "rect 1 2 3 4" becomes "rect" and "1 2 3 4". A command
        // without a blank, such as "fill", is all keyword and leaves the arguments empty.
        source.ParseCommand(text.BeforeFirst(' '), text.AfterFirst(' '));
    }
    source.PostLoad();
    source.AddUnknownCommand("newcommand 1 2");
    // Selected and then disabled, so the checks can show that the enabled state is copied and the
    // selection is not.
    other.Select(source, true);
    source.SetEnabled(false);

    ElementSpec targetSpec = MakeSpec("Target");
    // Differs from the 5 of the source, so a count that was copied by mistake would be seen.
    targetSpec.multwidth = 2;
    auto* target =
        static_cast<HudItemMult*>(&hud.Append(std::make_unique<HudItemMult>(targetSpec)));
    hud.SetModified(false);
    RecordingObserver observer(hud);
    target->CopyFrom(source);

    EXPECT_EQ(target->GetName(), "Target");
    // The source lives in another Hud. Taking over its pointer would make the target inherit from,
    // and report to, the wrong document.
    EXPECT_EQ(target->GetHud(), &hud);
    EXPECT_EQ(target->GetMultWidth(), 2);
    EXPECT_EQ(target->GetDesc(), "Source description");
    EXPECT_EQ(target->GetOptions(), source.GetOptions());
    EXPECT_EQ(target->GetHas(), source.GetHas());
    EXPECT_FALSE(target->IsEnabled());
    EXPECT_FALSE(target->IsSelected());
    ExpectRect(target->GetRawRect(), 1, 2, 3, 4);
    EXPECT_EQ(target->GetType(), HIT_BAR);
    EXPECT_EQ(target->GetText(), "sample");
    EXPECT_EQ(target->GetIcon(), "icon.tga");
    EXPECT_EQ(target->GetUnknownCommands(), source.GetUnknownCommands());
    // The rectangle is the one shown before the copy: two copies of the default width 64 with a
    // gap of 4 make 132. Everything is told in a single "all" change and not property by property.
    const std::vector<wxString> told = {"modified 1", "changed Target all 0 0 132 32"};
    EXPECT_EQ(observer.Calls(), told);

    // Same commands written: every property came along.
    wxString expected;
    wxString written;
    {
        wxStringOutputStream a(&expected);
        wxTextOutputStream ta(a);
        source.Write(ta);
        wxStringOutputStream b(&written);
        wxTextOutputStream tb(b);
        target->Write(tb);
    }
    // Both texts use the same layout because the options were copied too, so any difference comes
    // from a property.
    EXPECT_EQ(written, expected);
    // Rules out that the texts match only because both lack these lines, and shows that the model
    // mode was copied, since the model is written only in that mode.
    EXPECT_TRUE(expected.Contains("model \"m.md3\"; image \"skin.tga\"; offset 1 2 3; "));
}

TEST(HudItemTest, DrawableByOptionsAndEnabledFlag)
{
    struct Case
    {
        uint32_t options;
        bool enabled;
        bool drawn;
    };
    // The order of precedence: HIO_DRAWNEVER beats everything, including the two "always" options,
    // either of which beats a disabled element. Only without any of them does the enabled flag
    // decide.
    const Case cases[] = {
        {0, true, true},
        {0, false, false},
        {HIO_DRAWALWAYS, false, true},
        {HIO_ENABLEALWAYS, false, true},
        {HIO_DRAWNEVER, true, false},
        {HIO_DRAWNEVER | HIO_DRAWALWAYS | HIO_ENABLEALWAYS, true, false},
    };
    for (const Case& c : cases)
    {
        // The cases have no name, so the trace is put together from their inputs.
        SCOPED_TRACE(testing::Message() << "options " << c.options << " enabled " << c.enabled);
        HudItem item(MakeSpec("Item", c.options));
        item.SetEnabled(c.enabled);
        EXPECT_EQ(item.IsDrawable(), c.drawn);
    }
}

TEST(HudItemTest, CommentsAreContentThatCopiesAlongAndTellsTheDocument)
{
    Hud hud;
    HudItem* source = AddItem(hud, "Source", 0, HIH_RECT);
    source->AddUnknownCommand("glow 2");
    HudItem* target = AddItem(hud, "Target");
    hud.SetModified(false);
    RecordingObserver observer(hud);

    BlockComments block;
    block.before = {"# above the block"};
    block.AddCommand("rect", CommandComments{{"# size"}, "# here"});
    // The index refers to the element's unknown commands, so 0 is the "glow 2" added above.
    block.AddUnknown(0, CommandComments{{}, "# soon"});
    block.end = {"# last"};
    source->AddComments(block);
    // An empty block changes nothing and must not notify, which is why only one change is expected
    // below.
    source->AddComments(BlockComments());
    EXPECT_EQ(source->GetComments(), block);
    // Comments do not affect the display, but they are saved with the element, so adding them has
    // to mark the document as modified.
    const std::vector<wxString> told = {"modified 1", "changed Source property 0 0 64 32"};
    EXPECT_EQ(observer.Calls(), told);

    // A pasted element writes the comments of the one it was copied from.
    target->CopyFrom(*source);
    EXPECT_EQ(target->GetComments(), block);

    // Comments of unknown commands go with them.
    observer.Clear();
    // Comments of unknown commands are attached by index. Left behind, they would end up on
    // whichever unknown command is added next.
    source->ClearUnknownCommands();
    EXPECT_TRUE(source->GetComments().unknown.empty());
    EXPECT_EQ(source->GetComments().end, block.end);
    // There is no "modified 1" this time, because the document was already marked by the earlier
    // change and the mark is told only when it changes.
    EXPECT_EQ(observer.Calls(), std::vector<wxString>{"changed Source property 0 0 64 32"});
}
