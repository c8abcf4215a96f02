// Elements as HUD text: what a copy writes and what a paste makes of text.

#include "hud/ElementsText.h"

#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace
{
// Gives each test a HUD with a small catalog of its own and captures the log. Of the elements,
// Lone inherits nothing, and Deco may occur more than once.
class ElementsTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        specs.LoadText("!DEFAULT=inheriter:notuniqa:drawnever:short:enable\n"
                       "A=type=text\n"
                       "B=type=text\n"
                       "Lone=type=text:noinherit\n"
                       "Deco=type=usericon:notuniqa:short\n",
                       "elements.dat");
    }

    // Replaces the document with the given text. A failed assertion leaves only this helper, not
    // the test that calls it.
    void Read(const wxString& text) { ASSERT_TRUE(specs.ReadHudText(text, "doc.cfg")); }

    // Looks the elements up in the HUD and keeps the order of the names, which is also the order
    // in which ElementsText writes them.
    std::vector<IHudItem*> Named(std::initializer_list<const char*> names) const
    {
        std::vector<IHudItem*> items;
        for (const char* name : names)
            items.push_back(hud.FindByName(name));
        return items;
    }

    // Has to stand before specs: members are initialised in the order of their declaration, and
    // specs is built with a reference to this HUD.
    Hud hud;
    HudSpecs specs{hud};
    LogCapture log;
};

// The properties the views draw from, as one text to compare.
std::string Shown(const IHudItem& item)
{
    // The effective values are methods of HudItem and not of the interface. The cast to a
    // reference throws if an item is of another class.
    const auto& e = dynamic_cast<const HudItem&>(item);
    const HudRect r = e.GetRect();
    const FontSize size = e.EffectiveFontSize();
    // The kind is part of the text, so two colours with equal numbers still differ when one is a
    // team colour.
    const auto colour = [](const ColourValue& c)
    { return wxString::Format("%g %g %g %g/%d", c.r, c.g, c.b, c.a, c.kind); };
    return (e.GetName() + wxString::Format(" rect %d %d %d %d", r.x, r.y, r.width, r.height) +
            " font " + e.EffectiveFont() +
            // Only the numbers of the size's mode are drawn.
            (size.mode == 0 ? wxString::Format(" size %d", size.pointsize)
                            : wxString::Format(" size %d x %d", size.sizeX, size.sizeY)) +
            " align " + wxString(e.EffectiveTextAlign()) + " color " + colour(e.EffectiveColor()) +
            " bg " + colour(e.EffectiveBgColor()) + " image " + e.EffectiveImage() +
            wxString::Format(" flags %d%d%d", e.EffectiveFill(), e.EffectiveMonospace(),
                             e.EffectiveDoublebar()))
        .utf8_string();
}
} // namespace

TEST_F(ElementsTextTest, ACopyStatesWhatItInheritsAndKeepsWhatItStates)
{
    // Defaults act from their place onwards and add up. A sees only the first block, so its copy
    // gets the rectangle, size, colour, fill and alignment but no background. B comes after the
    // second block and takes from both. Lone states its rectangle and gets nothing else.
    Read("!DEFAULT { rect 5 6 7 8; font id; fontsize 10 11; color 1 0 0 1; fill; textalign C }\n"
         "# about A\n"
         "A { font vrel; time 3 }\n"
         "!DEFAULT { bgcolor 0 0 1 0.5; monospace }\n"
         "B { rect 1 2 3 4; color 0 1 0 1 }\n"
         "Lone { rect 9 9 9 9 }\n"
         "Deco { rect 1 1 1 1 }\n");
    // A switched-off element is no part of the HUD: a save would not write it either.
    hud.FindByName("Deco")->SetEnabled(false);
    const wxString text = zorvex::ElementsText(Named({"A", "B", "Lone", "Deco"}));
    // What an element states wins over the default: A keeps the font vrel and B its own rectangle
    // and colour. The comment above A travels with it, and neither the defaults nor Deco appear.
    EXPECT_EQ(text, "\n# about A\n"
                    "A\n"
                    "{\n"
                    "  rect 5 6 7 8\n"
                    "  font vrel\n"
                    "  time 3\n"
                    "  fontsize 10 11\n"
                    "  textalign C\n"
                    "  color 1 0 0 1 \n"
                    "  fill\n"
                    "}\n\n"
                    "\nB\n"
                    "{\n"
                    "  rect 1 2 3 4\n"
                    "  font id\n"
                    "  fontsize 10 11\n"
                    "  monospace\n"
                    "  textalign C\n"
                    "  color 0 1 0 1 \n"
                    "  bgcolor 0 0 1 0.5 \n"
                    "  fill\n"
                    "}\n\n"
                    "\nLone\n"
                    "{\n"
                    "  rect 9 9 9 9\n"
                    "}\n\n");
    // The document itself is left as it was.
    EXPECT_FALSE(hud.FindByName("A")->GetHas() & HIH_RECT);
}

TEST_F(ElementsTextTest, PastingReadsEveryBlockAndSaysWhatItCouldNotRead)
{
    // Only A is in use before the paste; B is known from the catalog but has no block in the
    // document.
    Read("A { rect 1 1 1 1 }\n");
    zorvex::PastePlan plan;
    ASSERT_TRUE(zorvex::PlanPaste(specs, hud,
                                  "# by hand\n"
                                  "Deco { rect 5 5 5 5 }\n"
                                  "A { rect 1 2 3 4; glow 5 }\n"
                                  "NoSuch { rect 0 0 1 1 }\n"
                                  "Deco { rect 6 6 6 6 }\n"
                                  "B { color 1 0 0 1 }\n",
                                  "the clipboard", plan));
    // An unknown command or element gives a warning and is still planned, so these messages don't
    // make PlanPaste fail.
    EXPECT_EQ(log.Warnings(),
              (std::vector<wxString>{
                  "Invalid command `glow' found in element `A'.",
                  "Unknown elementname `NoSuch', adding it anyway.",
                  "You had unknown elements in your hudfile. This could be due to\n"
                  "misspellings or an outdated hudspecs file. \nTry updating your hudspecs "
                  "file by visiting the website: 'Help->Visit website'"}));
    const struct
    {
        const char* name;
        HudRect rect;
        // The element of the HUD that the paste would overwrite, or null when the pasted one is to
        // be added as a new element. Deco may repeat, so its two blocks give two new elements. B
        // has an element in the HUD although no block used it, so that one is filled.
        IHudItem* replaces;
    } expected[] = {
        {"Deco", {5, 5, 5, 5}, nullptr},
        {"A", {1, 2, 3, 4}, hud.FindByName("A")},
        {"NoSuch", {0, 0, 1, 1}, nullptr},
        {"Deco", {6, 6, 6, 6}, nullptr},
        {"B", {0, 0, 64, 32}, hud.FindByName("B")},
    };
    // The number must match before the loop uses the same index for both lists.
    ASSERT_EQ(plan.entries.size(), std::size(expected));
    for (size_t i = 0; i < plan.entries.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        const zorvex::PastePlan::Entry& entry = plan.entries[i];
        EXPECT_EQ(entry.element->GetName(), expected[i].name);
        // B states no rectangle, so the expected 0 0 64 32 is what an element has without one.
        EXPECT_EQ(entry.element->GetRect(), expected[i].rect);
        EXPECT_EQ(entry.replaces, expected[i].replaces);
        // A planned element belongs to no HUD yet; planning alone leaves the document as it is.
        EXPECT_EQ(entry.element->GetHud(), nullptr);
    }
    // The unknown command stays with its element, to be written back.
    EXPECT_EQ(plan.entries[1].element->GetUnknownCommands(), std::vector<wxString>{"glow 5"});
    // Only A is part of the HUD now: B is replaced without a question.
    EXPECT_EQ(plan.overwritten, Named({"A"}));
    EXPECT_EQ(plan.overwrittenNames, "A ");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ElementsTextTest, TextWithoutBlocksOrWithABrokenBlockPlansNothing)
{
    // Text without a block is refused without an error, even when a comment contains a brace. A
    // block that is not closed gives an error that names the source passed to PlanPaste.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"", ""},
        {"some words from a chat", ""},
        {"# only a comment {\n", ""},
        {"A { rect 1 2 3 4 B { rect 0 0 1 1 }",
         "ERROR while parsing `the clipboard':\n Missing closing brace in element `A'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        log.Clear();
        zorvex::PastePlan plan;
        // Filled beforehand to show that a refused paste also clears what an earlier plan left
        // behind.
        plan.overwrittenNames = "left over";
        EXPECT_FALSE(zorvex::PlanPaste(specs, hud, c.text, "the clipboard", plan));
        EXPECT_TRUE(plan.entries.empty());
        EXPECT_TRUE(plan.overwrittenNames.empty());
        EXPECT_EQ(log.Errors(),
                  *c.error ? std::vector<wxString>{c.error} : std::vector<wxString>{});
    }
}

// Copy then paste into a new document draws every copied element as before, whatever the
// inheritance around it was.
TEST_F(ElementsTextTest, CopyThenPasteIntoANewDocumentDrawsTheSame)
{
    // A new seed for each run reaches other documents over time. The trace prints it, so a failing
    // run can be repeated by putting the number here.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Returns a number from 0 to n - 1; both ends of the distribution are included, and n must be
    // at least 1.
    const auto pick = [&random](int n)
    { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const char* const commands[] = {"rect 1 2 3 4",   "rect 100 50 20 10", "font id",
                                    "font sansman",   "fontsize 9",        "fontsize 8 14",
                                    "textalign R",    "textalign C",       "color 1 0 0 1",
                                    "color 0 1 0 .5", "bgcolor 0 0 1 1",   "fill",
                                    "monospace",      "doublebar",         "image \"a.tga\"",
                                    "time 5",         "textstyle 1",       "fade 1 1 0 1"};
    // Names may be drawn again within one document, so defaults can change between elements and a
    // block can follow an earlier one of the same name.
    const char* const names[] = {"!DEFAULT", "A", "B", "Lone", "Deco"};
    for (int round = 0; round < 200; ++round)
    {
        wxString text;
        // Counting down to and including 0 gives one to eight blocks, so the document is not
        // empty: a 0 from pick still makes one.
        for (int block = pick(8); block >= 0; --block)
        {
            text += names[pick(5)] + wxString(" { ");
            // This loop stops before 0, so a block gets at most three commands and may get none.
            for (int command = pick(4); command > 0; --command)
                text += commands[pick(static_cast<int>(std::size(commands)))] + wxString("; ");
            text += "}\n";
        }
        SCOPED_TRACE(text.utf8_string());
        log.Clear();
        Read(text);
        std::vector<IHudItem*> copied;
        // Takes about two in three of the elements that are used and drawable. The ones left out
        // check that a copy doesn't depend on its neighbours.
        for (const Hud::ItemPtr& item : hud.Items())
            if (item->IsInUse() && item->IsDrawable() && pick(3) != 0)
                copied.push_back(item.get());
        // Recorded from the source document, where the inheritance still applies; the pasted
        // elements have to show the same without it.
        std::vector<std::string> before;
        for (const IHudItem* item : copied)
            before.push_back(Shown(*item));

        Hud other;
        // Built from the first catalog, so that both documents know the same elements and options.
        HudSpecs otherSpecs(specs, other);
        otherSpecs.NewDocument(true);
        zorvex::PastePlan plan;
        const wxString clip = zorvex::ElementsText(copied);
        SCOPED_TRACE(clip.utf8_string());
        // The plan succeeds exactly when something was copied; a round in which nothing was picked
        // gives text without blocks.
        ASSERT_EQ(zorvex::PlanPaste(otherSpecs, other, clip, "the clipboard", plan),
                  !copied.empty());
        std::vector<IHudItem*> pasted;
        for (zorvex::PastePlan::Entry& entry : plan.entries)
        {
            if (entry.replaces)
            {
                // An element that exists in the HUD is filled in place and stays the same object,
                // so the plan's pointer to it can be kept.
                dynamic_cast<HudItem&>(*entry.replaces).PasteFrom(*entry.element);
                pasted.push_back(entry.replaces);
            }
            else
                pasted.push_back(&other.Append(std::move(entry.element)));
        }
        // One pasted element for each copied one, in the same order, is what lets the loop compare
        // by index.
        ASSERT_EQ(pasted.size(), copied.size());
        for (size_t i = 0; i < pasted.size(); ++i)
            EXPECT_EQ(Shown(*pasted[i]), before[i]);
    }
}
