#include "hud/Hud.h"
#include "hud/HudFileReader.h"
#include "hud/HudSpecs.h"
#include "hud/IHudItem.h"
#include "hud/PresetApplier.h"
#include "hud/Problem.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/log.h>

namespace
{
const wxString kCatalog = ZORVEX_FIXTURES "/reader/catalog.dat";

// "LINE:COLUMN level code element" of each message, in order.
std::vector<std::string> Places(const std::vector<zorvex::Problem>& problems)
{
    std::vector<std::string> out;
    for (const zorvex::Problem& p : problems)
        out.push_back(wxString::Format("%zu:%zu %s %s %s", p.place.line, p.place.column,
                                       zorvex::LevelName(p.level), p.code, p.element)
                          .utf8_string());
    return out;
}

class ProblemPlacesTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(specs.LoadFile(kCatalog)); }

    Hud hud;
    HudSpecs specs{hud};
    TempDir dir;
};
} // namespace

// Each message of the reader names the line and column where its block or command starts,
// whatever the line ends, comments and layout of the file.
TEST_F(ProblemPlacesTest, ReaderMessagesCarryLineColumnAndElement)
{
    const struct
    {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"one-line blocks, LF",
         "A { rect 1 2 3 4; glow 1 }\nMystery { fill }\n",
         {"1:19 warning unknown-command A", "2:1 warning unknown-element Mystery"}},
        {"CRLF, a comment line and an empty line before",
         "# made by hand\r\n\r\nA {\r\n  glow 1\r\n}\r\n",
         {"4:3 warning unknown-command A"}},
        {"comments inside the block, two commands on a line",
         "A { # opens\n    # own line\n    rect 1 2 3 4 # after\n    glow 1;  zap 2\n}\n",
         {"4:5 warning unknown-command A", "4:14 warning unknown-command A"}},
        {"a block spread over lines, indented name",
         "\n  Mystery\n  {\n fill\n }\n",
         {"2:3 warning unknown-element Mystery"}},
        {"a tab counts as one column", "\tA {\tglow }\n", {"1:6 warning unknown-command A"}},
        {"a value that cannot be read", "A {\n rect 1 2 x 4\n}\n", {"2:2 warning bad-value A"}},
        {"a single element named twice",
         "A { rect 1 2 3 4 }\n\nA { rect 5 6 7 8 }\n",
         {"3:1 warning duplicate A"}},
        {"two blocks on one line", "B { fill } A { glow }", {"1:16 warning unknown-command A"}},
        {"a block left open stops the file",
         "A { rect 1 2 3 4 }\nB { fill\nDeco { fill }\n",
         {"2:1 error read-error B"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File("hud.cfg");
        ASSERT_TRUE(WriteTextFile(path, c.text));
        zorvex::ProblemCollector collector;
        specs.SetProblemCollector(&collector);
        specs.ReadHudFile(path);
        specs.SetProblemCollector(nullptr);
        EXPECT_EQ(Places(collector.Problems()), c.expected);
        for (const zorvex::Problem& p : collector.Problems())
        {
            EXPECT_EQ(p.file, path);
            EXPECT_FALSE(p.message.empty());
        }
    }
}

// The elements keep where the file names them and where each command stands; a command given
// twice keeps the place of the last, which is the one that counts.
TEST_F(ProblemPlacesTest, ElementsRememberTheirBlockAndCommandPlaces)
{
    const wxLogNull quiet;
    ASSERT_TRUE(specs.ReadHudText("# head\nB { fill }\n  A\n  {\n    rect 1 2 3 4\n    "
                                  "fill; rect 5 6 7 8\n  }\nA { bgcolor 1 1 1 1 }\n",
                                  "hud.cfg"));
    const IHudItem* a = hud.FindByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetSourcePlace(), (zorvex::SourcePlace{3, 3}));
    EXPECT_EQ(a->CommandPlace("RECT"), (zorvex::SourcePlace{6, 11}));
    EXPECT_EQ(a->CommandPlace("fill"), (zorvex::SourcePlace{6, 5}));
    EXPECT_EQ(a->CommandPlace("bgcolor"), (zorvex::SourcePlace{8, 5}));
    // A command the file does not give points at the element.
    EXPECT_EQ(a->CommandPlace("font"), (zorvex::SourcePlace{3, 3}));
    EXPECT_EQ(hud.FindByName("B")->GetSourcePlace(), (zorvex::SourcePlace{2, 1}));
}

// The catalog reader and the preset reader name their lines too.
TEST_F(ProblemPlacesTest, CatalogAndPresetMessagesCarryTheirLine)
{
    zorvex::ProblemCollector collector;
    specs.SetProblemCollector(&collector);
    specs.LoadText("# catalog\nA=type=text\n  B=type=text:glitter\nC\n", "test.dat");
    EXPECT_EQ(Places(collector.Problems()),
              (std::vector<std::string>{"3:3 error catalog B", "4:1 warning catalog C"}));
    EXPECT_EQ(collector.Problems().front().file, "test.dat");

    ASSERT_TRUE(specs.LoadFile(kCatalog));
    const wxString preset = dir.File("test.preset");
    ASSERT_TRUE(WriteTextFile(preset, "Test/Menu\n\nA { fill }\n  Nope { fill }\n"));
    const size_t before = collector.Problems().size();
    EXPECT_FALSE(zorvex::CheckPresetFile(specs, hud, preset));
    const std::vector<zorvex::Problem> mine(collector.Problems().begin() + before,
                                            collector.Problems().end());
    EXPECT_EQ(Places(mine), (std::vector<std::string>{"4:3 error read-error Nope"}));
    EXPECT_EQ(mine.front().file, preset);
    specs.SetProblemCollector(nullptr);
}

// The compiler form that editors and logs link, and JSON text that escapes what it must.
// What the document's observers log while they hear of the document just read (a picture
// that cannot be loaded) is not about the file: it reaches the log, not the reader's messages.
TEST_F(ProblemPlacesTest, ObserversOfTheReadDocumentSpeakToTheLog)
{
    LogCapture log;
    const Connection observer =
        hud.replaced.Connect([] { wxLogWarning("%s", "Failed loading image: x.tga"); });
    zorvex::ProblemCollector collector;
    specs.SetProblemCollector(&collector);
    ASSERT_TRUE(specs.ReadHudText("A { glow 1 }\n", "hud.cfg"));
    specs.SetProblemCollector(nullptr);
    EXPECT_EQ(Places(collector.Problems()),
              std::vector<std::string>{"1:5 warning unknown-command A"});
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{"Failed loading image: x.tga"});
    // Afterwards the collector takes the messages again.
    wxLogWarning("%s", "later");
    EXPECT_EQ(collector.Problems().size(), 2u);
}

TEST(ProblemFormatTest, CompilerFormAndJson)
{
    zorvex::Problem p;
    p.file = "hud/a b.cfg";
    p.place = zorvex::SourcePlace{12, 5};
    p.code = "offscreen";
    p.element = "Ammo\"Low";
    p.message = "first line\nsecond\tline\\";
    EXPECT_EQ(zorvex::FormatProblem(p),
              "hud/a b.cfg:12:5: warning: first line\n    second\tline\\ [offscreen]");
    zorvex::Problem bare;
    bare.level = zorvex::ProblemLevel::Error;
    bare.file = "x.cfg";
    bare.message = "Cannot read";
    EXPECT_EQ(zorvex::FormatProblem(bare), "x.cfg: error: Cannot read");
    bare.file.clear();
    EXPECT_EQ(zorvex::FormatProblem(bare), "error: Cannot read");

    EXPECT_EQ(zorvex::ProblemsJson({}), "[]\n");
    EXPECT_EQ(zorvex::ProblemsJson({p, bare}),
              "[\n  {\"file\": \"hud/a b.cfg\", \"line\": 12, \"column\": 5, \"level\": "
              "\"warning\", \"code\": \"offscreen\", \"element\": \"Ammo\\\"Low\", \"message\": "
              "\"first line\\nsecond\\tline\\\\\"},\n  {\"file\": \"\", \"line\": null, "
              "\"column\": null, \"level\": \"error\", \"code\": \"\", \"element\": \"\", "
              "\"message\": \"Cannot read\"}\n]\n");
}
