/*
 * Runs LiveChecks on small documents and compares the problems it reports with lists of line, code
 * and element. The fixture loads a catalogue of element types, Read turns a text into the elements
 * of the shared Hud, and a LiveChecks built on that Hud looks at them. Problems gives the state of
 * the last Update, so each test calls Update after reading or editing and before it compares. The
 * value Update returns says whether the problems changed. The last test edits at random and
 * measures the running LiveChecks against a new one.
 */
#include "hud/LiveChecks.h"

#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "support/RandomEdits.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <wx/log.h>

namespace
{
// The order of these lines counts: the random test picks types by index 1 to 4, which leaves out
// the first.
const char* const kCatalog = "!DEFAULT=inheriter:drawnever:short\n"
                             "Label=type=text:overwrites=1\n"
                             "Picture=type=icon\n"
                             "Sure=type=text:drawalways\n"
                             "Deco=type=usericon:notuniqa\n";

// "LINE code element" of each problem, in document order.
std::vector<std::string> Found(const std::vector<zorvex::Problem>& problems)
{
    std::vector<std::string> out;
    for (const zorvex::Problem& p : problems)
        out.push_back(wxString::Format("%zu %s %s", p.place.line, p.code, p.element).utf8_string());
    return out;
}

class LiveChecksTest : public testing::Test
{
protected:
    void SetUp() override { specs.LoadText(kCatalog, "test.dat"); }

    void Read(const wxString& text)
    {
        // Some texts hold unknown commands and elements on purpose; what the reader logs about
        // them is silenced until this function returns.
        const wxLogNull quiet;
        ASSERT_TRUE(specs.ReadHudText(text, "hud.cfg"));
    }

    // The name has to exist, since the result of FindByName is dereferenced unchecked; an element
    // of another class makes the cast throw.
    HudItem& Item(const wxString& name) { return dynamic_cast<HudItem&>(*hud.FindByName(name)); }

    Hud hud;
    // Declared after `hud` because it is built on it: members are constructed in this order and
    // destroyed in reverse.
    HudSpecs specs{hud};
};
} // namespace

// Each check on the smallest file that shows it, with the line of the command at fault.
TEST_F(LiveChecksTest, EachCheckFindsItsFault)
{
    // The cases sit on the borders of a 640 by 480 screen: 630 + 10 = 640 still fits, 600 + 50 =
    // 650 is partly off, and -60 + 50 = -10 ends left of 0. A font of 11 is too big for a height
    // of 10, while in "30 10" the second number is the one compared. An element that is drawn
    // always gets always-drawn-hidden in place of offscreen.
    const struct
    {
        const char* what;
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"inside the screen, font fits", "Label { rect 0 0 640 480; fontsize 12 }", {}},
        {"partly off", "Label {\n rect 600 0 50 20\n}", {"2 offscreen Label"}},
        {"wholly off, negative side", "Label { rect -60 10 50 20 }", {"1 offscreen Label"}},
        {"just inside at the far corner", "Picture { rect 630 470 10 10 }", {}},
        {"zero size", "\nPicture { rect 10 10 0 5 }", {"2 bad-size Picture"}},
        {"negative size", "Picture { rect 10 10 5 -1 }", {"1 bad-size Picture"}},
        {"font taller than the rectangle",
         "Label { rect 0 0 100 10\nfontsize 11 }",
         {"2 font-too-big Label"}},
        {"xy font size uses the height", "Label { rect 0 0 100 10; fontsize 30 10 }", {}},
        {"unknown element",
         "Label { rect 0 0 9 20 }\n\nGhost { rect 1 1 1 1 }",
         {"3 unknown-element Ghost"}},
        {"unknown command", "Label {\n rect 0 0 9 20\n sparkle 3\n}", {"3 unknown-command Label"}},
        {"always drawn, hidden by alpha 0",
         "Sure { rect 0 0 50 20\n color 1 1 1 0 }",
         {"2 always-drawn-hidden Sure"}},
        {"always drawn, moved off",
         "Sure {\n\n rect 700 0 50 20 }",
         {"3 always-drawn-hidden Sure"}},
        {"nothing of it shows, so nothing is off the screen",
         "Deco { rect 900 900 0 0 }",
         {"1 bad-size Deco"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one Hud, so the expected lists hold only if each reading replaces the
        // elements of the case before.
        Read(c.text);
        zorvex::LiveChecks checks(hud, {});
        checks.Update();
        std::vector<std::string> got = Found(checks.Problems());
        std::sort(got.begin(), got.end());
        std::vector<std::string> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
}

// Missing files are asked of the game directory by kind; every problem names the file.
TEST_F(LiveChecksTest, FilesTheGameDoesNotHave)
{
    Read("Picture { rect 0 0 9 9; image gfx/there.tga }\nLabel { rect 0 0 90 20\n font nofont "
         "}\nDeco { rect 0 0 9 9; model models/gone.md3 }");
    std::vector<std::string> asked;
    zorvex::CheckOptions options;
    options.file = "hud.cfg";
    // The callback writes to `asked` by reference, so `asked` is declared before the options and
    // the checks that hold it.
    options.fileFound = [&](zorvex::GameFileKind kind, const wxString& name)
    {
        asked.push_back(wxString::Format("%d %s", static_cast<int>(kind), name).utf8_string());
        return name == "gfx/there.tga";
    };
    zorvex::LiveChecks checks(hud, options);
    checks.Update();
    EXPECT_EQ(Found(checks.Problems()),
              (std::vector<std::string>{"3 missing-file Label", "4 missing-file Deco"}));
    for (const zorvex::Problem& p : checks.Problems())
        EXPECT_EQ(p.file, "hud.cfg");
    // Sorting leaves the order of the questions open, but a file asked for twice or one too many
    // would still show.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked,
              (std::vector<std::string>{"0 gfx/there.tga", "1 models/gone.md3", "3 nofont"}));
}

// The settings' list of codes switches checks off, any case, blanks or commas between.
TEST_F(LiveChecksTest, CodesSwitchedOffAreNotReported)
{
    Read("Label { rect 600 0 50 20; sparkle }\nPicture { rect 1 1 0 0 }\nGhost { }");
    zorvex::CheckOptions options;
    // The double blank and the trailing commas must not count as codes of their own, hence three.
    options.disabled = zorvex::ParseCheckCodes(" OffScreen,bad-size  unknown-element,,");
    EXPECT_EQ(options.disabled.size(), 3u);
    zorvex::LiveChecks checks(hud, options);
    checks.Update();
    EXPECT_EQ(Found(checks.Problems()), (std::vector<std::string>{"1 unknown-command Label"}));
    // New options take effect at the next Update, which reports a change although the document
    // stayed the same.
    checks.SetOptions({});
    EXPECT_TRUE(checks.Update());
    EXPECT_EQ(checks.Problems().size(), 4u);
}

// Edits while the checks run: a move off the screen adds a problem, moving back takes it
// away, a single element added twice is a repeat, removing it ends that, and the update
// reports that the removed element's problem went.
TEST_F(LiveChecksTest, FollowsEditsOfTheDocument)
{
    Read("Label { rect 10 10 50 20 }\nPicture { rect 0 0 9 9 }");
    zorvex::LiveChecks checks(hud, {});
    checks.Update();
    EXPECT_TRUE(checks.Problems().empty());
    // Nothing was edited since the last Update, so there is no change to report.
    EXPECT_FALSE(checks.Update());

    // 620 + 50 = 670 lies beyond 640; the problem keeps pointing at the line the rectangle was
    // read from.
    Item("Label").MoveTo(620, 10);
    EXPECT_TRUE(checks.Update());
    EXPECT_EQ(Found(checks.Problems()), (std::vector<std::string>{"1 offscreen Label"}));
    Item("Label").MoveTo(10, 10);
    EXPECT_TRUE(checks.Update());
    EXPECT_TRUE(checks.Problems().empty());

    IHudItem& copy = hud.Append(specs.CreateItem(*specs.FindSpec("Picture")));
    copy.SetEnabled(true);
    checks.Update();
    EXPECT_EQ(Found(checks.Problems()), (std::vector<std::string>{"0 duplicate Picture"}));
    // Equal addresses show that the list is handed out by reference and not built anew at each
    // call.
    EXPECT_EQ(&checks.ProblemsOf(copy), &checks.ProblemsOf(copy));
    EXPECT_EQ(checks.ProblemsOf(copy).size(), 1u);
    // The new name ends the repeat of Picture and starts one of Label, so elements that merely
    // share a name with the edited one are affected too.
    copy.SetName("Label");
    checks.Update();
    EXPECT_EQ(Found(checks.Problems()), (std::vector<std::string>{"0 duplicate Label"}));
    const IHudItem* removed = &copy;
    // Holding the removed element keeps its address from being used again while Changed is
    // compared with it.
    const std::unique_ptr<IHudItem> kept = hud.Remove(&copy);
    EXPECT_TRUE(checks.Update());
    EXPECT_TRUE(checks.Problems().empty());
    EXPECT_EQ(checks.Changed(), std::vector<const IHudItem*>{removed});
    EXPECT_FALSE(checks.ChangedAll());
}

// Whatever the edits, checking only what changed gives what checking everything gives.
TEST_F(LiveChecksTest, IncrementalChecksAgreeWithAFullCheck)
{
    // The seed differs at each run; the trace prints it, and putting that number here repeats a
    // failing run.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Read("!DEFAULT { fontsize 12 }\nLabel { rect 10 10 50 20 }\nPicture { rect 0 0 9 9 }\n"
         "Sure { rect 1 1 5 5 }\nDeco { rect 5 5 5 5 }\nDeco { rect 6 6 6 6 }");
    zorvex::LiveChecks live(hud, {});
    live.Update();
    const auto pick = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int step = 0; step < 300; ++step)
    {
        // The list is fetched anew at each step, so it holds no element that an earlier step
        // destroyed.
        const std::vector<IHudItem*> items = hud.ItemsCopy();
        IHudItem& item = *items[static_cast<size_t>(pick(0, static_cast<int>(items.size()) - 1))];
        // Kinds 0 to 3 go on to EditElement, 4 renames, 5 removes and 6 adds.
        const int kind = pick(0, 6);
        switch (kind)
        {
        case 0:
        case 1:
        case 2:
        case 3:
            EditElement(item, kind, pick);
            break;
        case 4:
            item.SetName(pick(0, 1) ? "Label" : "Picture");
            break;
        case 5:
            // At least two elements stay, so the pick above has a valid range. The pointer that
            // Remove returns is dropped, which destroys the element: `item` must not be used after
            // this.
            if (items.size() > 2)
                hud.Remove(&item);
            break;
        default:
            hud.Append(specs.CreateItem(specs.Specs()[static_cast<size_t>(pick(1, 4))]))
                .SetEnabled(pick(0, 1) == 1);
            break;
        }
        live.Update();
        zorvex::LiveChecks full(hud, {});
        full.Update();
        // Compared unsorted, so the order has to agree as well; the first step that differs ends
        // the test.
        ASSERT_EQ(Found(live.Problems()), Found(full.Problems())) << "after step " << step;
    }
}
