/*
 * Checks how a HudItem turns text commands into fields and how it turns the fields back into text.
 * Commands go through ParseCommand one at a time, PostLoad then settles what depends on several of
 * them together, and Write produces the text that is compared. The has mask links the two
 * directions: parsing sets a bit for a stated property, and writing consults it for properties
 * that are not plain flags. Rejected arguments show up as warnings, so most tests keep a
 * LogCapture alive around the calls and compare the messages word for word.
 */
#include "hud/HudItem.h"
#include "support/ElementBuilder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
// Both pointers are borrowed, so the strings must outlive the Command. The tests pass string
// literals, which live for the whole program.
struct Command
{
    const char* keyword;
    const char* args;
};

wxString Written(const HudItem& item)
{
    // The order of these three matters: each stream keeps hold of the object declared before it,
    // and destruction runs in reverse, so neither stream outlives its target.
    wxString text;
    wxStringOutputStream out(&text);
    wxTextOutputStream stream(out);
    item.Write(stream);
    return text;
}

// Applies the commands the way the reader does: each through ParseCommand, then PostLoad.
void Apply(HudItem& item, std::initializer_list<Command> commands)
{
    // ParseCommand must return true even for arguments it rejects, because true only means that
    // the keyword is known. EXPECT_TRUE does not stop the loop, so the remaining commands are
    // still applied after a failure, and the keyword in the message tells which one failed.
    for (const Command& command : commands)
        EXPECT_TRUE(item.ParseCommand(command.keyword, command.args)) << command.keyword;
    // Runs once per batch and not once per command. A test that calls Apply twice on one item
    // therefore runs PostLoad twice on it as well.
    item.PostLoad();
}

// Ends with a blank and without "(ignored)", which the table rows append themselves; the other
// expected messages here already contain it.
const wxString kFontsizeProblem = "Unknown `fontsize' argument in element `Item', should be one "
                                  "(pointsize) or two (xy-size) numbers. ";
// Takes only the words that could not be read, joined by blanks. For "10 x 30 0x10" that is just
// "x", while a line of four unreadable numbers is quoted whole.
wxString RectProblem(const wxString& words)
{
    return "Unknown `rect' argument `" + words +
           "' in element `Item', should be whole numbers. (ignored)";
}
wxString TimeProblem(const wxString& args)
{
    return "Unknown `time' argument `" + args +
           "' in element `Item', should be a whole number of milliseconds from 0 on. (ignored)";
}
const wxString kOffsetProblem = "Unknown `offset' argument in element `Item', should be three "
                                "numbers (z x y). (ignored)";
const wxString kAnglesProblem = "Unknown `angles' argument in element `Item', should be three "
                                "numbers (z x y). (ignored)";
} // namespace

// Each case: the element type, the commands of one block, then the has mask, the short form of
// what the element writes back and the exact warnings.
TEST(HudItemCommandsTest, CommandTable)
{
    struct Case
    {
        const char* name;
        ElementType type;
        // An initializer_list only refers to its array. The arrays here live as long as `cases`
        // because each list is initialised in place; a Case copied out of the table would not keep
        // them alive.
        std::initializer_list<Command> commands;
        // Compared as a whole, so a bit set by mistake fails a case just as a missing one does.
        uint32_t has;
        const char* written;
        // Order and number count: two rejected commands need two entries, even when the texts are
        // equal.
        std::vector<wxString> warnings;
    };
    // Rejected arguments fall into two groups. A bad fontsize, time, textstyle, offset or angles
    // sets no bit and keeps what was there, while a bad colour or textalign still sets its bit and
    // writes the current value, such as "color 1 1 1 1 ; ". A rect is filled number by number from
    // 0 0 64 32: in "10 x 30 0x10" the x leaves y at 0, and 0x10 counts as its leading digit 0,
    // giving 10 0 30 0. For angles, 2147483520 is the largest single-precision value below 2^31
    // and -2147483904 the next one below -2^31.
    const Case cases[] = {
        {"rect with two numbers keeps the size",
         HIT_TEXT,
         {{"rect", "10 20"}},
         HIH_RECT,
         "rect 10 20 64 32; ",
         {}},
        {"rect skips an unreadable number",
         HIT_TEXT,
         {{"rect", "10 x 30 0x10"}},
         HIH_RECT,
         "rect 10 0 30 0; ",
         {RectProblem("x")}},
        {"rect reads decimal numbers with leading zeros",
         HIT_TEXT,
         {{"RECT", "010 -5 +7 12px"}},
         HIH_RECT,
         "rect 10 -5 7 12; ",
         {}},
        {"numbers lined up with zeros are decimal",
         HIT_TEXT,
         {{"rect", "008 016 100 010"}, {"fontsize", "08 09"}, {"time", "0100"}},
         HIH_RECT | HIH_FONTSIZE | HIH_TIME,
         "rect 8 16 100 10; time 100; fontsize 8 9; ",
         {}},
        {"numbers an int cannot hold leave the fields",
         HIT_TEXT,
         {{"rect", "1 2 3 4"},
          {"rect", "1e309 -1e309 nan 99999999999999999999"},
          {"time", "7"},
          {"time", "inf"}},
         HIH_RECT | HIH_TIME,
         "rect 1 2 3 4; time 7; ",
         {RectProblem("1e309 -1e309 nan 99999999999999999999"), TimeProblem("inf")}},
        {"numbers out of the command's range leave the fields",
         HIT_TEXT,
         {{"time", "-5"}, {"textstyle", "-1"}, {"textstyle", "2147483648"}},
         0,
         "",
         {TimeProblem("-5"),
          "Unknown `textstyle' argument `-1' in element `Item', should be a whole number from 0 "
          "on. (ignored)",
          "Unknown `textstyle' argument `2147483648' in element `Item', should be a whole number "
          "from 0 on. (ignored)"}},
        {"fontsize an int cannot hold",
         HIT_TEXT,
         {{"fontsize", "1e309"}},
         0,
         "",
         {kFontsizeProblem + "(ignored)"}},
        {"rect split at tabs", HIT_TEXT, {{"rect", "1\t2\t3\t4"}}, HIH_RECT, "rect 1 2 3 4; ", {}},
        {"rect without arguments", HIT_TEXT, {{"rect", ""}}, HIH_RECT, "rect 0 0 64 32; ", {}},
        {"doublebar on a bar", HIT_BAR, {{"DoubleBar", ""}}, HIH_DOUBLEBAR, "doublebar; ", {}},
        {"doublebar elsewhere",
         HIT_TEXT,
         {{"doublebar", ""}},
         0,
         "",
         {"Found command `doublebar' which the element `Item' does not support."}},
        {"font", HIT_TEXT, {{"font", "id"}}, HIH_FONT, "font id; ", {}},
        {"font with blanks", HIT_TEXT, {{"font", "my font"}}, HIH_FONT, "font my font; ", {}},
        {"empty font is stated but not written", HIT_TEXT, {{"font", ""}}, HIH_FONT, "", {}},
        {"fontsize one number", HIT_TEXT, {{"fontsize", "16"}}, HIH_FONTSIZE, "fontsize 16; ", {}},
        {"fontsize two numbers after one",
         HIT_TEXT,
         {{"fontsize", "16"}, {"fontsize", "6 9"}},
         HIH_FONTSIZE,
         "fontsize 6 9; ",
         {}},
        {"fontsize not a number",
         HIT_TEXT,
         {{"fontsize", "big"}},
         0,
         "",
         {kFontsizeProblem + "(ignored)"}},
        {"fontsize with one bad of two keeps the size it had",
         HIT_TEXT,
         {{"fontsize", "6 9"}, {"fontsize", "8 x"}},
         HIH_FONTSIZE,
         "fontsize 6 9; ",
         {kFontsizeProblem + "(ignored)"}},
        {"fontsize with three numbers",
         HIT_TEXT,
         {{"fontsize", "1 2 3"}},
         0,
         "",
         {kFontsizeProblem + "(ignored)"}},
        {"fontsize without numbers",
         HIT_TEXT,
         {{"fontsize", ""}},
         0,
         "",
         {kFontsizeProblem + "(ignored)"}},
        {"color", HIT_TEXT, {{"color", "1 0 0.5 1"}}, HIH_COLOR, "color 1 0 0.5 1 ; ", {}},
        {"team colour", HIT_TEXT, {{"color", "t"}}, HIH_COLOR, "color T; ", {}},
        {"enemy background", HIT_TEXT, {{"bgcolor", "Enemy"}}, HIH_BGCOLOR, "bgcolor E; ", {}},
        {"three numbers fail and keep the colour",
         HIT_TEXT,
         {{"color", "1 0 0"}},
         HIH_COLOR,
         "color 1 1 1 1 ; ",
         {"Unknown `color' argument: 1 0 0"}},
        {"bad bgcolor",
         HIT_TEXT,
         {{"BGCOLOR", "red"}},
         HIH_BGCOLOR,
         "bgcolor 1 1 1 1 ; ",
         {"Unknown `bgcolor' argument: red"}},
        {"bad fade",
         HIT_TEXT,
         {{"fade", "x"}},
         HIH_FADE,
         "fade 1 1 1 1 ; ",
         {"Unknown `fade' argument: x"}},
        {"time", HIT_TEXT, {{"time", "500"}}, HIH_TIME, "time 500; ", {}},
        {"unreadable time keeps none", HIT_TEXT, {{"time", "soon"}}, 0, "", {TimeProblem("soon")}},
        {"textstyle", HIT_TEXT, {{"textstyle", "1"}}, HIH_TEXTSTYLE, "textstyle 1; ", {}},
        {"textalign lower case",
         HIT_TEXT,
         {{"textalign", "r"}},
         HIH_TEXTALIGN,
         "textalign R; ",
         {}},
        {"textalign first character counts",
         HIT_TEXT,
         {{"textalign", "center"}},
         HIH_TEXTALIGN,
         "textalign C; ",
         {}},
        {"textalign unknown",
         HIT_TEXT,
         {{"textalign", "x"}},
         HIH_TEXTALIGN,
         "textalign L; ",
         {"Unknown `textalign' argument: X"}},
        {"textalign empty checks the stored value",
         HIT_TEXT,
         {{"textalign", "R"}, {"textalign", ""}},
         HIH_TEXTALIGN,
         "textalign R; ",
         {}},
        {"monospace", HIT_TEXT, {{"monospace", ""}}, HIH_MONOSPACE, "monospace; ", {}},
        {"fill", HIT_TEXT, {{"fill", ""}}, HIH_FILL, "fill; ", {}},
        {"draw3d", HIT_ICON, {{"draw3d", ""}}, HIH_DRAW3D, "draw3d; ", {}},
        {"image quotes stripped",
         HIT_ICON,
         {{"image", "\"gfx/a b.tga\""}},
         HIH_IMAGE,
         "image \"gfx/a b.tga\"; ",
         {}},
        {"image apostrophes stripped",
         HIT_ICON,
         {{"image", "'x.tga'"}},
         HIH_IMAGE,
         "image \"x.tga\"; ",
         {}},
        {"model on an icon means draw3d",
         HIT_ICON,
         {{"model", "\"m.md3\""}},
         HIH_DRAW3D,
         "draw3d; ",
         {}},
        {"model", HIT_USERICON, {{"model", "\"m.md3\""}}, HIH_MODEL, "model \"m.md3\"; ", {}},
        {"offset",
         HIT_USERICON,
         {{"model", "m.md3"}, {"offset", "1.5 -2 0.25"}},
         HIH_MODEL | HIH_OFFSET,
         "model \"m.md3\"; offset 1.5 -2 0.25; ",
         {}},
        {"offset with two numbers",
         HIT_USERICON,
         {{"model", "m.md3"}, {"offset", "1 2"}},
         HIH_MODEL,
         "model \"m.md3\"; ",
         {kOffsetProblem}},
        {"offset with a word",
         HIT_USERICON,
         {{"model", "m.md3"}, {"offset", "1 2 3abc"}},
         HIH_MODEL,
         "model \"m.md3\"; ",
         {kOffsetProblem}},
        {"offset not finite",
         HIT_USERICON,
         {{"model", "m.md3"}, {"offset", "1 nan 3"}},
         HIH_MODEL,
         "model \"m.md3\"; ",
         {kOffsetProblem}},
        {"angles truncate toward zero",
         HIT_USERICON,
         {{"model", "m.md3"}, {"angles", "10.7 -20.2 0"}},
         HIH_MODEL | HIH_ANGLES,
         "model \"m.md3\"; angles 10 -20 0; ",
         {}},
        {"angles with pan",
         HIT_USERICON,
         {{"model", "m.md3"}, {"angles", "1 2 3 -5"}},
         HIH_MODEL | HIH_ANGLES,
         "model \"m.md3\"; angles 1 2 3 -5; ",
         {}},
        {"angles with two numbers",
         HIT_USERICON,
         {{"model", "m.md3"}, {"angles", "1 2"}},
         HIH_MODEL,
         "model \"m.md3\"; ",
         {kAnglesProblem}},
        {"angles with five numbers",
         HIT_USERICON,
         {{"model", "m.md3"}, {"angles", "1 2 3 4 5"}},
         HIH_MODEL,
         "model \"m.md3\"; ",
         {kAnglesProblem}},
        {"angles beyond the int range",
         HIT_USERICON,
         {{"model", "m.md3"}, {"angles", "3e9 0 0"}, {"angles", "0 -2147483904 0"}},
         HIH_MODEL,
         "model \"m.md3\"; ",
         {kAnglesProblem, kAnglesProblem}},
        {"angles at the int limits",
         HIT_USERICON,
         {{"model", "m.md3"}, {"angles", "-2147483648 2147483520 0"}},
         HIH_MODEL | HIH_ANGLES,
         "model \"m.md3\"; angles -2147483648 2147483520 0; ",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created before the item, so a warning given during construction would be caught and fail
        // the case too.
        LogCapture log;
        // The name has to be "Item", because the expected warnings quote it. HIO_SHORT selects the
        // one-line layout in which each command ends with "; ".
        HudItem item(MakeSpec("Item", HIO_SHORT, c.type));
        Apply(item, c.commands);
        // Read after PostLoad, so the expected mask is the final one and not the one straight
        // after parsing.
        EXPECT_EQ(item.GetHas(), c.has);
        EXPECT_EQ(Written(item), c.written);
        EXPECT_EQ(log.Warnings(), c.warnings);
        // A bad argument is a matter for a warning only; an error entry would mean that a rejected
        // command is treated as more serious.
        EXPECT_TRUE(log.Errors().empty());
    }
}

// The one-number and the two-number form exclude each other: parsing one sets its own fields and
// puts the fields of the other to -1. Mode 0 stands for the single point size and mode 1 for the x
// and y pair.
TEST(HudItemCommandsTest, FontsizeFieldsFollowTheForm)
{
    LogCapture log;
    HudItem item(MakeSpec("Item"));
    // The second command has to undo the first: the 16 is gone afterwards and the point size reads
    // -1.
    Apply(item, {{"fontsize", "16"}, {"fontsize", "6 9"}});
    EXPECT_EQ(item.GetFontsizeMode(), 1);
    EXPECT_EQ(item.GetFontsizeX(), 6);
    EXPECT_EQ(item.GetFontsizeY(), 9);
    EXPECT_EQ(item.GetPointsize(), -1);

    // Same item in the opposite direction, so the 6 and 9 left by the previous step must be
    // cleared again.
    Apply(item, {{"fontsize", "12"}});
    EXPECT_EQ(item.GetFontsizeMode(), 0);
    EXPECT_EQ(item.GetPointsize(), 12);
    EXPECT_EQ(item.GetFontsizeX(), -1);
    EXPECT_EQ(item.GetFontsizeY(), -1);

    // An ignored form, or a number that cannot be read, changes nothing at all.
    for (const char* args : {"1 2 3", "huge", "7 x"})
    {
        SCOPED_TRACE(args);
        // "7 x" is the telling one: its first number is readable, yet the point size stays 12, so
        // nothing may be stored before the whole argument has been accepted.
        Apply(item, {{"fontsize", args}});
        EXPECT_EQ(item.GetFontsizeMode(), 0);
        EXPECT_EQ(item.GetPointsize(), 12);
        EXPECT_EQ(item.GetFontsizeX(), -1);
    }
}

TEST(HudItemCommandsTest, AnglesAndOffsetAreStoredInTheirFields)
{
    HudItem item(MakeSpec("Item", 0, HIT_USERICON));
    // Angles are cut toward zero and not rounded: 10.7 becomes 10, -20.2 becomes -20 and 0.9
    // becomes 0.
    Apply(item, {{"offset", "1 2 3"}, {"angles", "10.7 -20.2 0.9"}});
    EXPECT_EQ(item.GetOffsetX(), 1);
    EXPECT_EQ(item.GetOffsetY(), 2);
    EXPECT_EQ(item.GetOffsetZ(), 3);
    EXPECT_EQ(item.GetPitch(), 10);
    EXPECT_EQ(item.GetYaw(), -20);
    EXPECT_EQ(item.GetRoll(), 0);
    // The fourth number is optional, and leaving it out gives a pan of 0.
    EXPECT_EQ(item.GetPan(), 0);

    // Whole numbers are exact up to the int limits; values beyond them leave the angles.
    Apply(item, {{"angles", "2147483647 -2147483648 0"}});
    EXPECT_EQ(item.GetPitch(), 2147483647);
    // Spelled as a subtraction because 2147483648 does not fit an int, so the plain negated
    // literal would have a wider type.
    EXPECT_EQ(item.GetYaw(), -2147483647 - 1);
    // Starts only here, so the final check counts nothing but the warnings of the next two
    // commands.
    LogCapture log;
    // The second command goes over the limit by one in its first number only. Its other numbers
    // are valid zeros, and the yaw still keeps its old value, so angles are taken all together or
    // not at all.
    Apply(item, {{"angles", "1e30 -1e30 0"}, {"angles", "2147483648 0 0"}});
    EXPECT_EQ(item.GetPitch(), 2147483647);
    EXPECT_EQ(item.GetYaw(), -2147483647 - 1);
    // One warning per command, not per number: the first command has two numbers out of range and
    // still adds a single entry.
    EXPECT_EQ(log.Warnings(), std::vector<wxString>(2, kAnglesProblem));
}

// An unknown keyword is reported by the return value alone, leaving the caller to decide what to
// do with it. A known keyword on the wrong element type is different: doublebar on a text element
// returns true and logs a warning.
TEST(HudItemCommandsTest, UnknownKeywordIsRefusedAndChangesNothing)
{
    LogCapture log;
    HudItem item(MakeSpec("Item"));
    const wxString before = Written(item);
    EXPECT_FALSE(item.ParseCommand("blink", "1"));
    EXPECT_FALSE(item.ParseCommand("", ""));
    EXPECT_EQ(item.GetHas(), 0u);
    EXPECT_EQ(Written(item), before);
    // Looks at the entries of every level, so a refusal must not log anything at all.
    EXPECT_TRUE(log.Entries().empty());
}

// Only after all commands are read is it known whether an image belongs to a model. PostLoad makes
// that decision, trading the image bit for the skin bit when a model was given and leaving the
// image alone otherwise.
TEST(HudItemCommandsTest, PostLoadTurnsTheImageOfAModelIntoItsSkin)
{
    struct Case
    {
        const char* name;
        std::initializer_list<Command> commands;
        bool modelMode;
        uint32_t has;
        const char* skin;
    };
    // The first case gives the image before the model, so the image cannot be recognised as a skin
    // while it is being parsed.
    const Case cases[] = {
        {"model and image",
         {{"image", "\"skin.tga\""}, {"model", "\"head.md3\""}},
         true,
         HIH_MODEL | HIH_SKIN,
         "skin.tga"},
        {"model only", {{"model", "head.md3"}}, true, HIH_MODEL, ""},
        {"image only", {{"image", "pic.tga"}}, false, HIH_IMAGE, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The type matters: on HIT_ICON the model command would turn into draw3d, and there would
        // be no model mode to test.
        HudItem item(MakeSpec("Item", 0, HIT_USERICON));
        Apply(item, c.commands);
        EXPECT_EQ(item.GetModelMode(), c.modelMode);
        EXPECT_EQ(item.GetHas(), c.has);
        EXPECT_EQ(item.GetSkin(), c.skin);
    }
}

TEST(HudItemCommandsTest, WriteUsesTheFixedOrderInBothLayouts)
{
    // Given in an order unlike the written one.
    const std::initializer_list<Command> commands = {
        {"image", "pic.tga"}, {"fade", "T"},       {"draw3d", ""},
        {"doublebar", ""},    {"fill", ""},        {"bgcolor", "0 0 0 0.5"},
        {"color", "1 0 0 1"}, {"textalign", "c"},  {"textstyle", "1"},
        {"monospace", ""},    {"fontsize", "6 9"}, {"time", "100"},
        {"font", "id"},       {"rect", "1 2 3 4"}};
    // HIT_BAR is needed for doublebar to be accepted; on a text element it would be dropped with a
    // warning and be missing from the output.
    HudItem normal(MakeSpec("Item", 0, HIT_BAR));
    Apply(normal, commands);
    // Unknown commands are kept as whole text and come after the known ones, in the order they
    // were added.
    normal.AddUnknownCommand("future 1 2");
    // In the long layout a line break and two blanks precede each command and nothing follows the
    // last one. Colours leave a blank after their fourth number, hence "color 1 0 0 1 \n".
    EXPECT_EQ(Written(normal), "\n  rect 1 2 3 4\n  font id\n  time 100\n  fontsize 6 9\n"
                               "  monospace\n  textstyle 1\n  textalign C\n  color 1 0 0 1 \n"
                               "  bgcolor 0 0 0 0.5 \n  fill\n  doublebar\n  draw3d\n  fade T\n"
                               "  image \"pic.tga\"\n  future 1 2");

    HudItem shortForm(MakeSpec("Item", HIO_SHORT, HIT_USERICON));
    // The skin is written back as an image command behind the model, so reading the output again
    // leads PostLoad to the same model and skin.
    Apply(shortForm, {{"angles", "1 2 3"},
                      {"offset", "4 5 6"},
                      {"image", "skin.tga"},
                      {"model", "m.md3"},
                      {"color", "1 0 0 1"},
                      {"font", "vrel"},
                      {"rect", "10 20 64 32"}});
    shortForm.AddUnknownCommand("future");
    shortForm.AddUnknownCommand("blink 2");
    EXPECT_EQ(Written(shortForm), "rect 10 20 64 32; font vrel; color 1 0 0 1 ; "
                                  "model \"m.md3\"; image \"skin.tga\"; offset 4 5 6; "
                                  "angles 1 2 3; future; blink 2; ");
}

TEST(HudItemCommandsTest, FlagsDecideSomeCommandsAndBitsTheOthers)
{
    HudItem item(MakeSpec("Item", HIO_SHORT));
    item.SetMonospace(true);
    item.SetFill(true);
    item.SetFont("id");
    item.SetColor(ColourValue(0, 0, 0, 0));
    // Flags are written whatever the has mask says; stated values only with their bit.
    EXPECT_EQ(Written(item), "monospace; fill; ");

    // A bit alone does not get a value written. The time was never set and still has its initial
    // -1, and the next two lines put the text style and alignment to values that also count as
    // unset.
    item.SetHas(HIH_TIME | HIH_TEXTSTYLE | HIH_TEXTALIGN);
    item.SetTextstyle(-1);
    item.SetTextalign(' ');
    EXPECT_EQ(Written(item), "monospace; fill; ");
}

TEST(HudItemCommandsTest, ModelAndSkinAreWrittenOnlyInModelMode)
{
    HudItem item(MakeSpec("Item", HIO_SHORT, HIT_USERICON));
    Apply(item, {{"model", "m.md3"}, {"image", "skin.tga"}, {"offset", "1 2 3"}});
    item.SetModelMode(false);
    // PostLoad had replaced the image bit by the skin bit. Setting it again is enough to get the
    // image line, while the model line disappears with the mode and the offset stays.
    item.AddHas(HIH_IMAGE);
    EXPECT_EQ(Written(item), "image \"skin.tga\"; offset 1 2 3; ");
}

// An icon element turns "model" into draw3d and shows its own model: the view of that model
// must survive a save.
TEST(HudItemCommandsTest, IconModelKeepsItsOffsetAndAngles)
{
    LogCapture log;
    HudItem item(MakeSpec("Item", HIO_SHORT, HIT_ICON));
    Apply(item, {{"model", "m.md3"}, {"offset", "1 2 3"}, {"angles", "0 90 0 -1"}});
    // Apply has already called PostLoad once, so this second call checks that repeating it loses
    // neither the draw3d flag nor the view.
    item.PostLoad();
    EXPECT_EQ(Written(item), "draw3d; offset 1 2 3; angles 0 90 0 -1; ");
    // Turning model into draw3d is accepted behaviour for an icon and must happen without a
    // warning.
    EXPECT_TRUE(log.Warnings().empty());
}
