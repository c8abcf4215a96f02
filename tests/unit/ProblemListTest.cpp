#include "hud/ProblemList.h"

#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "hud/Problem.h"
#include "support/RandomEdits.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <wx/log.h>

namespace
{
const char* const kCatalog = "!DEFAULT=inheriter:drawnever:short\n"
                             "Label=type=text:overwrites=1\n"
                             "Picture=type=icon\n"
                             "Sure=type=text:drawalways\n"
                             "Deco=type=usericon:notuniqa\n";

// Line 5 has a bad value in the second Deco, line 7 names Label again, line 8 an unknown
// element, line 9 an unknown command; Label stands partly off the screen.
const char* const kFile = "Label { rect 600 0 50 20 }\n"
                          "Deco { rect 1 1 5 5 }\n"
                          "Deco {\n"
                          " rect 2 2 5 5\n"
                          " color 1 x 1 1\n"
                          "}\n"
                          "Label { fontsize 12 }\n"
                          "Ghost { rect 0 0 5 5 }\n"
                          "Picture { rect 0 0 9 9; sparkle 2 }\n";

// "LINE code element" of each row, in the list's order.
std::vector<std::string> Rows(const zorvex::ProblemList& list)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < list.Count(); ++i)
    {
        const zorvex::Problem& p = list.At(i).problem;
        out.push_back(wxString::Format("%zu %s %s", p.place.line, p.code, p.element).utf8_string());
    }
    return out;
}

class ProblemListTest : public testing::Test
{
protected:
    void SetUp() override { specs.LoadText(kCatalog, "test.dat"); }

    // Reads `text` as the editor opens a file: the reader's messages are collected.
    std::vector<zorvex::Problem> Read(const wxString& text)
    {
        zorvex::ProblemCollector collector;
        specs.SetProblemCollector(&collector);
        EXPECT_TRUE(specs.ReadHudText(text, "hud.cfg"));
        specs.SetProblemCollector(nullptr);
        return collector.Problems();
    }

    Hud hud;
    HudSpecs specs{hud};
};
} // namespace

// Each problem shows once: the live checks' unknown element and command stand for the
// reader's, the reader's other messages stay and lead to the element of their block.
TEST_F(ProblemListTest, ReaderMessagesAndLiveChecksShowEachProblemOnce)
{
    zorvex::ProblemList list(hud, {});
    list.SetReadMessages(Read(kFile));
    EXPECT_TRUE(list.Update());
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"1 offscreen Label", "5 bad-value Deco",
                                                    "7 duplicate Label", "8 unknown-element Ghost",
                                                    "9 unknown-command Picture"}));
    for (size_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.At(i).fromReader,
                  list.At(i).problem.code == "bad-value" || list.At(i).problem.code == "duplicate")
            << i;
    // The bad value is in the second Deco's block, not the first.
    const IHudItem* secondDeco = nullptr;
    for (const Hud::ItemPtr& item : hud.Items())
        if (item->GetName() == "Deco" && item->GetSourcePlace().line == 3)
            secondDeco = item.get();
    ASSERT_NE(secondDeco, nullptr);
    EXPECT_EQ(list.ElementOf(list.At(1)), secondDeco);
    EXPECT_EQ(list.ElementOf(list.At(2)), hud.FindByName("Label"));

    // An element that goes leaves its reader's rows leading nowhere, and its checks' rows go.
    std::unique_ptr<IHudItem> gone = hud.Remove(secondDeco);
    std::unique_ptr<IHudItem> ghost = hud.Remove(hud.FindByName("Ghost"));
    EXPECT_TRUE(list.Update());
    EXPECT_EQ(Rows(list),
              (std::vector<std::string>{"1 offscreen Label", "5 bad-value Deco",
                                        "7 duplicate Label", "9 unknown-command Picture"}));
    EXPECT_EQ(list.ElementOf(list.At(1)), nullptr);

    // Another document has none of the reader's messages about this file.
    const wxLogNull quiet;
    ASSERT_TRUE(specs.ReadHudText("Picture { rect 0 0 9 9 }", "other.cfg"));
    list.Update();
    EXPECT_TRUE(Rows(list).empty());
}

// Codes switched off show no row, the reader's no more than the checks'; errors always show.
TEST_F(ProblemListTest, SwitchedOffCodesShowNoRowsButErrorsStay)
{
    std::vector<zorvex::Problem> messages = Read(kFile);
    zorvex::Problem error;
    error.level = zorvex::ProblemLevel::Error;
    error.code = "bad-value";
    error.place = {20, 1};
    error.message = "cannot go on";
    messages.push_back(error);
    zorvex::ProblemList list(hud, {});
    list.SetReadMessages(messages);
    list.Update();
    EXPECT_EQ(list.Count(), 6u);
    zorvex::CheckOptions options;
    options.disabled = zorvex::ParseCheckCodes("bad-value, offscreen UNKNOWN-ELEMENT");
    list.SetOptions(options);
    EXPECT_TRUE(list.Update());
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"7 duplicate Label",
                                                    "9 unknown-command Picture", "20 bad-value "}));
}

// Every column sorts both ways; ties go by place, so the order is the same on every run.
TEST_F(ProblemListTest, SortsByEachColumnBothWays)
{
    zorvex::ProblemList list(hud, {});
    std::vector<zorvex::Problem> messages = Read(kFile);
    zorvex::Problem info;
    info.level = zorvex::ProblemLevel::Info;
    info.code = "aaa";
    info.element = "zeta";
    info.message = "Zz without a place";
    messages.push_back(info);
    list.SetReadMessages(messages);
    list.Update();
    using zorvex::ProblemColumn;
    const struct
    {
        ProblemColumn column;
        bool ascending;
        std::vector<std::string> expected;
    } cases[] = {
        {ProblemColumn::Line,
         true,
         {"1 offscreen Label", "5 bad-value Deco", "7 duplicate Label", "8 unknown-element Ghost",
          "9 unknown-command Picture", "0 aaa zeta"}},
        {ProblemColumn::Line,
         false,
         {"0 aaa zeta", "9 unknown-command Picture", "8 unknown-element Ghost", "7 duplicate Label",
          "5 bad-value Deco", "1 offscreen Label"}},
        {ProblemColumn::Level,
         true,
         {"1 offscreen Label", "5 bad-value Deco", "7 duplicate Label", "8 unknown-element Ghost",
          "9 unknown-command Picture", "0 aaa zeta"}},
        {ProblemColumn::Level,
         false,
         {"0 aaa zeta", "9 unknown-command Picture", "8 unknown-element Ghost", "7 duplicate Label",
          "5 bad-value Deco", "1 offscreen Label"}},
        {ProblemColumn::Code,
         true,
         {"0 aaa zeta", "5 bad-value Deco", "7 duplicate Label", "1 offscreen Label",
          "9 unknown-command Picture", "8 unknown-element Ghost"}},
        {ProblemColumn::Element,
         true,
         {"5 bad-value Deco", "8 unknown-element Ghost", "1 offscreen Label", "7 duplicate Label",
          "9 unknown-command Picture", "0 aaa zeta"}},
        {ProblemColumn::Element,
         false,
         {"0 aaa zeta", "9 unknown-command Picture", "7 duplicate Label", "1 offscreen Label",
          "8 unknown-element Ghost", "5 bad-value Deco"}},
        {ProblemColumn::Message,
         true,
         {"5 bad-value Deco", "9 unknown-command Picture", "8 unknown-element Ghost",
          "7 duplicate Label", "0 aaa zeta", "1 offscreen Label"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.column) * 2 + c.ascending);
        list.SortBy(c.column, c.ascending);
        EXPECT_EQ(Rows(list), c.expected);
    }
}

// Whatever the edits and the sort, following the changed elements gives the rows a list made
// from scratch gives.
TEST_F(ProblemListTest, FollowingEditsGivesTheRowsOfAFreshList)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::vector<zorvex::Problem> messages = Read(kFile);
    zorvex::ProblemList live(hud, {});
    live.SetReadMessages(messages);
    live.Update();
    std::vector<std::unique_ptr<IHudItem>> removed;
    for (int step = 0; step < 300; ++step)
    {
        const auto column = static_cast<zorvex::ProblemColumn>(pick(0, 4));
        const bool ascending = pick(0, 1) == 1;
        if (pick(0, 9) == 0)
            live.SortBy(column, ascending);
        // A few edits between two updates, as between two idle times.
        for (int edit = pick(1, 3); edit > 0; --edit)
        {
            const std::vector<IHudItem*> items = hud.ItemsCopy();
            IHudItem& item =
                *items[static_cast<size_t>(pick(0, static_cast<int>(items.size()) - 1))];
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
                if (items.size() > 2)
                    removed.push_back(hud.Remove(&item));
                break;
            case 5:
                if (!removed.empty())
                {
                    hud.Insert(std::move(removed.back()), static_cast<size_t>(pick(0, 20)));
                    removed.pop_back();
                }
                break;
            default:
                hud.Append(specs.CreateItem(specs.Specs()[static_cast<size_t>(pick(1, 4))]))
                    .SetEnabled(true);
                break;
            }
        }
        live.Update();
        zorvex::ProblemList fresh(hud, {});
        fresh.SetReadMessages(messages);
        fresh.SortBy(live.SortColumn(), live.Ascending());
        fresh.Update();
        ASSERT_EQ(Rows(live), Rows(fresh)) << "after step " << step;
    }
}
