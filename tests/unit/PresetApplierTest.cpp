/*
 * Writes preset text to a temporary file, applies it to a small document built from a test
 * catalog, and checks the elements, their order, the modified flag and the log. With a dry run the
 * whole preset is checked and the overwrite question asked before anything changes; without one,
 * blocks take effect one after another until an error. The fixture's Apply() makes a new editor
 * for each call, which answers the question and remembers what was asked. Tests that loop over
 * cases call SetUp() again for a new document and clear the log themselves where they compare it.
 */
#include "hud/PresetApplier.h"

#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "hud/TextFile.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Elements of every kind a preset meets: plain ones (C enabled), a multi-instance one, an
// always-enabled one and two pre and one post decoration slot.
const char* const kCatalog = "A=type=text\n"
                             "B=type=text\n"
                             "C=type=text:enable\n"
                             "Deco=type=usericon:notuniqa:short\n"
                             "Always=type=text:enablealways\n"
                             "!PreDecorate1=type=usericon:short\n"
                             "!PreDecorate2=type=usericon:short\n"
                             "_PostDecorate1=type=usericon:short\n";

class PresetApplierTest : public testing::Test
{
protected:
    // Also called by tests in mid-run to start over. The catalog has to be loaded before the
    // document is made from it, and the flag is cleared last so that a later true comes from the
    // test's own steps. The log is not cleared here.
    void SetUp() override
    {
        specs.LoadText(kCatalog, "test.dat");
        specs.NewDocument(false);
        hud.SetModified(false);
    }

    // Applies preset text (its first line the menu path) with the given switches; the
    // overwrite question is answered with `yes`.
    bool Apply(const std::string& text, bool dryRun = true, bool yes = true,
               bool withoutAsking = false)
    {
        // Every call overwrites the same file, which is why the expected messages can name
        // test.preset throughout.
        const wxString path = dir.File("test.preset");
        EXPECT_TRUE(WriteTextFile(path, text));
        // A new editor for each call, so Questions() and AskedNames() speak of the latest Apply()
        // only.
        editor = std::make_unique<DirectPresetEditor>(hud, yes);
        PresetApplier::Options options;
        options.dryRun = dryRun;
        options.overwriteWithoutAsking = withoutAsking;
        return PresetApplier(hud, specs).ApplyFile(path, options, *editor);
    }

    // "Name" for elements in use, "(Name)" for the others, in document order.
    std::vector<wxString> Order() const
    {
        std::vector<wxString> names;
        for (const Hud::ItemPtr& item : hud.Items())
            names.push_back(item->IsInUse() ? item->GetName() : "(" + item->GetName() + ")");
        return names;
    }

    // The name has to be in the document, as the result is dereferenced at once. Where several
    // elements share a name, as Deco may, the tests pick one by its index in Items() instead.
    HudItem& Item(const wxString& name) const
    {
        return dynamic_cast<HudItem&>(*hud.FindByName(name));
    }

    // The frame that errors share: the full path of the preset, then the specific message on a
    // line of its own, indented by one space.
    wxString ErrorText(const std::string& message) const
    {
        return "ERROR while loading preset `" + dir.File("test.preset") + "':\n " + message;
    }

    TempDir dir;
    Hud hud;
    // Built on the document, so it is declared after it and destroyed before it.
    HudSpecs specs{hud};
    LogCapture log;
    // Kept after Apply() returns so that a test can ask it about the questions; it refers to the
    // document and goes before it.
    std::unique_ptr<DirectPresetEditor> editor;
};

// The order of a new document, the same as in the catalog. Only C and Always are in use, through
// their enable and enablealways flags.
const std::vector<wxString> kNewOrder = {"(A)",
                                         "(B)",
                                         "C",
                                         "(Deco)",
                                         "Always",
                                         "(!PreDecorate1)",
                                         "(!PreDecorate2)",
                                         "(_PostDecorate1)"};

TEST_F(PresetApplierTest, EnablesDisabledElementsWithoutAskingAndAddsToWhatTheyHave)
{
    // Gives A a font the preset does not mention, so that its survival can be checked; the flag is
    // then cleared so that the final check speaks of the preset.
    Item("A").ParseCommand("font", "id");
    hud.SetModified(false);
    ASSERT_TRUE(Apply("Bars/Health\nA { rect 1 2 3 4; color 1 0 0 1 }\nB { fill }\n"));
    // A and B were both disabled, so nothing visible is overwritten and even the dry run has no
    // reason to ask.
    EXPECT_EQ(editor->Questions(), 0);
    EXPECT_TRUE(Item("A").IsEnabled());
    EXPECT_EQ(Item("A").GetRect(), (HudRect{1, 2, 3, 4}));
    EXPECT_EQ(Item("A").GetFont(), "id") << "a preset adds to what the element has";
    EXPECT_TRUE(Item("B").IsEnabled());
    EXPECT_TRUE(Item("B").GetFill());
    EXPECT_TRUE(hud.IsModified());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PresetApplierTest, AsksBeforeOverwritingVisibleElements)
{
    struct Case
    {
        const char* what;
        bool dryRun;
        bool withoutAsking;
        bool yes;
        // How many times the editor was asked: one question covers all visible elements of the
        // preset, so it is 0 or 1 here.
        int questions;
        bool applied;
    };
    const Case cases[] = {
        {"dry run, answered No", true, false, false, 1, false},
        {"dry run, answered Yes", true, false, true, 1, true},
        {"overwrite without asking", true, true, false, 0, true},
        {"no dry run never asks", false, false, false, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case before may have enabled A and changed C, which would alter both the question
        // and the results.
        SetUp();
        // A is disabled and is not asked about; C and Always are visible. C has two blocks but is
        // to be named once, giving "C Always ", and its second block still has to apply, which the
        // monospace check shows.
        EXPECT_EQ(Apply("P\nA { fill }\nC { fill }\nAlways { fill }\nC { monospace }\n", c.dryRun,
                        c.yes, c.withoutAsking),
                  c.applied);
        EXPECT_EQ(editor->Questions(), c.questions);
        if (c.questions)
        {
            EXPECT_EQ(editor->AskedNames(), "C Always ");
        }
        EXPECT_EQ(Item("A").GetFill(), c.applied);
        EXPECT_EQ(Item("C").GetMonospace(), c.applied);
        EXPECT_EQ(hud.IsModified(), c.applied) << "No leaves the document untouched";
    }
}

TEST_F(PresetApplierTest, FillsFreeDecorationSlots)
{
    // The slot keywords ignore case, and each block takes the next free slot in order: pre gets
    // !PreDecorate1, PRE gets !PreDecorate2. The single post slot goes to the last block.
    ASSERT_TRUE(Apply("D\npre { rect 0 0 10 10 }\nPRE { rect 0 10 10 10 }\npost { fill }\n"));
    EXPECT_EQ(Item("!PreDecorate1").GetRect(), (HudRect{0, 0, 10, 10}));
    EXPECT_EQ(Item("!PreDecorate2").GetRect(), (HudRect{0, 10, 10, 10}));
    EXPECT_TRUE(Item("_PostDecorate1").IsEnabled());
    EXPECT_TRUE(Item("_PostDecorate1").GetFill());
}

TEST_F(PresetApplierTest, TwoPreBlocksWithOneFreeSlot)
{
    // Takes the first of the two slots, leaving only !PreDecorate2 for two pre blocks.
    Item("!PreDecorate1").SetEnabled(true);
    const std::string preset = "D\npre { rect 0 0 10 10 }\nA { fill }\npre { rect 0 10 10 10 }\n";
    const wxString error =
        ErrorText("Could not find any unused !PreDecorate\nPlease make at least one available by "
                  "disabling it.");

    // The dry run counts the slot the first block takes: nothing changes.
    hud.SetModified(false);
    EXPECT_FALSE(Apply(preset));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{error});
    EXPECT_FALSE(Item("!PreDecorate2").IsEnabled());
    EXPECT_FALSE(Item("A").IsEnabled());
    EXPECT_FALSE(hud.IsModified());

    // Without it the error comes half-way and what came before stays.
    log.Clear();
    EXPECT_FALSE(Apply(preset, false));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{error});
    // The first block took the last free slot and A was filled before the second block failed.
    EXPECT_EQ(Item("!PreDecorate2").GetRect(), (HudRect{0, 0, 10, 10}));
    EXPECT_TRUE(Item("A").GetFill());
}

TEST_F(PresetApplierTest, MultiInstanceBlockGoesRightBeforeTheNextBlocksElement)
{
    // The Deco block has no place of its own until the next block names B. A new instance is then
    // put right before B, while the disabled Deco of the catalog stays where it was, after C.
    ASSERT_TRUE(Apply("M\nDeco { rect 5 5 5 5 }\nB { fill }\n"));
    std::vector<wxString> order = {"(A)",
                                   "Deco",
                                   "B",
                                   "C",
                                   "(Deco)",
                                   "Always",
                                   "(!PreDecorate1)",
                                   "(!PreDecorate2)",
                                   "(_PostDecorate1)"};
    EXPECT_EQ(Order(), order);
    // Two elements are now called Deco, so the new one is reached by its index.
    EXPECT_EQ(dynamic_cast<HudItem&>(*hud.Items()[1]).GetRect(), (HudRect{5, 5, 5, 5}));

    // Again: the instance right before B is reused, none is added.
    ASSERT_TRUE(Apply("M\nDeco { fill }\nB { monospace }\n"));
    EXPECT_EQ(Order(), order);
    EXPECT_TRUE(dynamic_cast<HudItem&>(*hud.Items()[1]).GetFill());

    // At the end of a preset it has no effect, and the user hears of it.
    log.Clear();
    // Nothing follows Deco, so its block has no target. That is a warning and no error: the call
    // succeeds and A's block is applied, which is the one change in the order.
    ASSERT_TRUE(Apply("M\nA { fill }\nDeco { fill }\n"));
    order[0] = "A";
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"The block `Deco' at the end of preset `" +
                                    dir.File("test.preset") +
                                    "' does nothing: a block of an element that may occur "
                                    "several times goes before the element of the next block, "
                                    "and none follows."});
}

TEST_F(PresetApplierTest, MultiInstanceElementMissingFromTheDocumentComesFromTheCatalog)
{
    // Leaves no Deco to copy in the document, so the new instance has to be made from the catalog
    // entry. It is also the only one afterwards, so finding it by name is unambiguous.
    hud.Remove(hud.FindByName("Deco"));
    ASSERT_TRUE(Apply("M\nDeco { rect 5 5 5 5 }\nA { fill }\n"));
    ASSERT_NE(hud.FindByName("Deco"), nullptr);
    EXPECT_EQ(hud.ItemBefore(hud.FindByName("A")), hud.FindByName("Deco"));
}

TEST_F(PresetApplierTest, ErrorsStopThePreset)
{
    struct Case
    {
        const char* what;
        std::string preset;
        // The specific part of the message; ErrorText() adds the frame around it.
        std::string error;
    };
    // Each preset starts with a good block for A, so that the two passes differ in whether A was
    // changed. The name with format characters has to come out literally, not be taken as a
    // format. With the missing brace the error names B, the block left open, not C after it. In
    // the last case the first post block uses up the only slot.
    const Case cases[] = {
        {"unknown name", "P\nA { fill }\nNoSuch { fill }\n",
         "Could not find an element with name `NoSuch'.\nThe presets file might be outdated or "
         "contains spelling errors."},
        {"format characters in a name", "P\nA { fill }\n%s%n { fill }\n",
         "Could not find an element with name `%s%n'.\nThe presets file might be outdated or "
         "contains spelling errors."},
        {"missing brace", "P\nA { fill }\nB { fill\nC { fill }\n",
         "Missing closing brace in element `B'"},
        {"no post slot left", "P\nA { fill }\npost { fill }\npost { fill }\n",
         "Could not find any unused _PostDecorate\nPlease make at least one available by "
         "disabling it."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        log.Clear();
        EXPECT_FALSE(Apply(c.preset));
        EXPECT_EQ(log.Errors(), std::vector<wxString>{ErrorText(c.error)});
        EXPECT_EQ(Order(), kNewOrder) << "the dry run finds it before anything changes";
        EXPECT_FALSE(hud.IsModified());

        // The second pass repeats the case on a new document without the dry run: the same single
        // error, but A has already been filled.
        SetUp();
        log.Clear();
        EXPECT_FALSE(Apply(c.preset, false));
        EXPECT_EQ(log.Errors(), std::vector<wxString>{ErrorText(c.error)});
        EXPECT_TRUE(Item("A").GetFill()) << "without a dry run the blocks before the error stay";
    }
}

TEST_F(PresetApplierTest, FirstLineIsNeverABlockAndABlockThereIsReported)
{
    // The first line is skipped even though it parses as a block: A stays disabled, B is applied,
    // and the result is still true with a warning.
    ASSERT_TRUE(Apply("A { fill }\nB { fill }\n"));
    EXPECT_FALSE(Item("A").IsEnabled());
    EXPECT_TRUE(Item("B").GetFill());
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"The first line of preset `" + dir.File("test.preset") +
                                    "' holds a block (`A { fill }'), not the "
                                    "preset's menu path: that line is never "
                                    "applied."});
}

TEST_F(PresetApplierTest, BadFilesReportOneErrorAndChangeNothing)
{
    // 7919 is odd, so its multiples modulo 256 run through all byte values, 16 times each in 4096
    // bytes. The very first byte is zero.
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    // 20001 blocks are refused, while the 10000 below are accepted.
    std::string tooMany = "Many\n";
    for (int i = 0; i < 20001; ++i)
        tooMany += "A { fill }\n";
    std::string tenThousand = "Many\n";
    for (int i = 0; i < 10000; ++i)
        tenThousand += "A { fill }\n";
    // One byte more than a text file may have.
    const std::string tooLarge(zorvex::kMaxTextFileBytes + 1, 'x');

    // The last text is given its length of 6 because it contains a zero byte, at which a plain
    // literal would end.
    for (const std::string& text : {garbage, tooMany, tooLarge, std::string("P\n\xff\xfe\x00x", 6)})
    {
        SetUp();
        log.Clear();
        EXPECT_FALSE(Apply(text));
        // Exactly one message for each file, however many bad bytes or blocks it holds.
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(Order(), kNewOrder);
        EXPECT_FALSE(hud.IsModified());
    }
    SetUp();
    log.Clear();
    EXPECT_TRUE(Apply(tenThousand));
    EXPECT_TRUE(Item("A").GetFill());
}

TEST_F(PresetApplierTest, MissingFileIsFalse)
{
    // Made by hand because Apply() would create the file.
    editor = std::make_unique<DirectPresetEditor>(hud, true);
    EXPECT_FALSE(PresetApplier(hud, specs).ApplyFile(dir.File("none.preset"), {}, *editor));
    EXPECT_FALSE(hud.IsModified());
}
} // namespace
