#include "hud/HudFileReader.h"

#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudItem.h"
#include "hud/HudItemUnknown.h"
#include "hud/HudSpecs.h"
#include "hud/TextFile.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
const wxString kCatalog = ZORVEX_FIXTURES "/reader/catalog.dat";
const wxString kUnknownSummary =
    "You had unknown elements in your hudfile. This could be due to\nmisspellings or an "
    "outdated hudspecs file. \nTry updating your hudspecs file by visiting the website: "
    "'Help->Visit website'";

// A document with the reader test catalog, and the reading of HUD text through a file.
class ReaderTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(specs.LoadFile(kCatalog)); }

    bool Read(const std::string& text)
    {
        const wxString path = dir.File("hud.cfg");
        EXPECT_TRUE(WriteTextFile(path, text));
        return specs.ReadHudFile(path);
    }

    // "Name" for enabled elements, "(Name)" for disabled ones, in document order.
    std::vector<wxString> Order() const
    {
        std::vector<wxString> names;
        for (const Hud::ItemPtr& item : hud.Items())
            names.push_back(item->IsEnabled() ? item->GetName() : "(" + item->GetName() + ")");
        return names;
    }

    HudItem& Item(size_t index) const { return dynamic_cast<HudItem&>(*hud.Items().at(index)); }

    // The commands as written, without comments.
    static wxString Commands(const HudItem& item)
    {
        wxString text;
        wxStringOutputStream out(&text);
        wxTextOutputStream stream(out);
        item.Write(stream, CommentMode::Strip);
        return text;
    }

    TempDir dir;
    Hud hud;
    HudSpecs specs{hud};
    LogCapture log;
};

using Names = std::vector<wxString>;
} // namespace

TEST(HudFileReaderHelpersTest, CutsBlocksAtClosingBraces)
{
    struct Case
    {
        const char* text;
        std::vector<wxString> blocks;
    };
    const Case cases[] = {
        {"A{x}B{y}", {"A{x", "B{y"}},
        {"  \nA{x}}}\n ", {"A{x"}},
        {"A{} }B{}", {"A{", " ", "B{"}},
        {"}}A{", {"", "", "A{"}},
        {"A { no closing brace", {"A { no closing brace"}},
        {"", {}},
        {"}}}", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const wxString text = c.text;
        std::vector<wxString> blocks;
        for (const zorvex::BlockSpan& span : zorvex::CutBlocks(text))
        {
            // A block ends at its closing brace, or at the end of the stripped text.
            EXPECT_TRUE(span.end == text.find_last_not_of(" \n") + 1 || text[span.end] == '}');
            blocks.push_back(text.substr(span.begin, span.end - span.begin));
        }
        EXPECT_EQ(blocks, c.blocks);
    }
}

TEST(HudFileReaderHelpersTest, TakesNameAndBodyOfABlock)
{
    struct Case
    {
        const char* block;
        const char* name;
        const char* body;
    };
    const Case cases[] = {
        {"\n  Score_OWN { rect 1 2 3 4; fill ", "Score_OWN", "rect 1 2 3 4; fill"},
        {"Name{rect 1 2 3 4", "Name", "rect 1 2 3 4"},
        {"Name\t\n{\n  fill\n", "Name", "fill"},
        {" { fill", "", "fill"},
        {"Junk rect 1 2 3 4", "Junk", "Junk rect 1 2 3 4"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        EXPECT_EQ(zorvex::BlockName(c.block), c.name);
        EXPECT_EQ(zorvex::BlockBody(c.block), c.body);
    }
}

TEST(HudFileReaderHelpersTest, NormalisesArguments)
{
    struct Case
    {
        const char* text;
        const char* arguments;
    };
    const Case cases[] = {
        {"1,2,3,4", "1 2 3 4"}, {" 1 ,, 2 ", "1 2"},     {"id,", "id"}, {",\t1", "\t1"},
        {"a    b", "a b"},      {"\"x, y\"", "\"x y\""}, {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zorvex::NormaliseArguments(c.text), c.arguments);
    }
}

TEST(HudFileReaderHelpersTest, JoinsLinesWithoutCommentsAndKeepsThemApart)
{
    const std::vector<wxString> lines = {
        "menu/path", "  # comment", "", "A { image \"gfx/a#b.tga\" }  ", "\tB { fill } # note",
    };
    EXPECT_EQ(zorvex::JoinHudLines(lines), "menu/path\nA { image \"gfx/a\nB { fill } \n");
    EXPECT_EQ(zorvex::JoinHudLines(lines, 1), "A { image \"gfx/a\nB { fill } \n");

    // Each comment knows what it followed: nothing on its line, or that line's last character.
    std::vector<zorvex::SourceComment> comments;
    const wxString joined = zorvex::JoinHudLines(lines, 0, &comments);
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments[0].text, "# comment");
    EXPECT_TRUE(comments[0].OwnLine());
    EXPECT_EQ(joined.substr(comments[0].at), "A { image \"gfx/a\nB { fill } \n");
    EXPECT_EQ(comments[1].text, "#b.tga\" }");
    EXPECT_EQ(joined.substr(comments[1].lineStart, comments[1].at + 1 - comments[1].lineStart),
              "A { image \"gfx/a");
    EXPECT_EQ(comments[2].text, "# note");
    EXPECT_EQ(joined.substr(comments[2].lineStart, comments[2].at + 1 - comments[2].lineStart),
              "B { fill }");
}

TEST_F(ReaderTest, PlacesNamedElementsFirstInFileOrder)
{
    ASSERT_TRUE(Read("B { rect 1 2 3 4 }\nA { }\n"));
    EXPECT_EQ(Order(), (Names{"B", "A", "(Bar)", "(Always)", "(Icon)", "(List)"}));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(hud.IsModified());
}

TEST_F(ReaderTest, MultiInstanceBlocksBecomeInstancesInFileOrder)
{
    ASSERT_TRUE(Read("Deco { rect 1 1 1 1 }\n"
                     "A { }\n"
                     "deco { rect 2 2 2 2 }\n"
                     "DECO { rect 3 3 3 3 }\n"));
    EXPECT_EQ(Order(),
              (Names{"Deco", "A", "Deco", "Deco", "(B)", "(Bar)", "(Always)", "(Icon)", "(List)"}));
    std::vector<int> xs;
    for (const Hud::ItemPtr& item : hud.Items())
        if (item->GetName().IsSameAs("deco", false))
            xs.push_back(item->GetX());
    // The catalog's second, unused instance is gone; the created ones carry the catalog name.
    EXPECT_EQ(xs, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ReaderTest, MultiInstanceElementThatIsAlwaysInUseGetsNewInstances)
{
    // The catalog's instance counts as in use without being enabled, so each block makes a
    // new one; the catalog's own, never enabled, is removed.
    ASSERT_TRUE(Read("Pinned { rect 1 1 1 1 }\nA { }\nPinned { rect 2 2 2 2 }\n"));
    EXPECT_EQ(Order(),
              (Names{"Pinned", "A", "Pinned", "(B)", "(Bar)", "(Always)", "(Icon)", "(List)"}));
    EXPECT_EQ(hud.Items()[0]->GetX(), 1);
    EXPECT_EQ(hud.Items()[2]->GetX(), 2);
}

TEST_F(ReaderTest, RepeatedSingleElementWarnsAndMovesToItsLastBlock)
{
    ASSERT_TRUE(Read("A { rect 1 2 3 4; fill }\nB { }\na { RECT 5 6 7 8 }\n"));
    EXPECT_EQ(Order(), (Names{"B", "A", "(Bar)", "(Always)", "(Icon)", "(List)"}));
    EXPECT_EQ(Commands(Item(1)), "\n  rect 5 6 7 8\n  fill");
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{"You have more than one instance of `a' in "
                                                    "your hudfile\nwhich might doesn't have the "
                                                    "effect you desire."});
}

TEST_F(ReaderTest, PropertiesTheFileLeavesOutStayInherited)
{
    // A and B state their rectangle in the catalog; in the file only B does, so A keeps the
    // rectangle of !DEFAULT and is written back without one.
    ASSERT_TRUE(Read("!DEFAULT { rect 5 6 7 8 }\nA { fill }\nB { rect 1 2 3 4 }\n"));
    EXPECT_EQ(Commands(Item(1)), "\n  fill");
    EXPECT_EQ(Item(1).GetRect(), (HudRect{5, 6, 7, 8}));
    EXPECT_EQ(Commands(Item(2)), "\n  rect 1 2 3 4");
    // Elements the file does not name keep the catalog's mask for when they are switched on.
    EXPECT_EQ(hud.FindByName("Bar")->GetHas(), HIH_RECT);
}

TEST_F(ReaderTest, OneLineAndMultiLineBlocksReadAlike)
{
    const std::string forms[] = {
        "Bar { rect 10, 20, 30, 40; color 1 0 0 1; doublebar; font id, }",
        "bAR\n{\n\tRECT 10 20 30 40\n  Color 1 0 0 1   \n  DOUBLEBAR\n  font id\n}",
        "Bar{rect 10,20,30,40;color 1,0,0,1\ndoublebar;;font  id}   # trailing comment",
        "Bar\r\n{\r\n  rect 10 20 30 40\r\n  color 1 0 0 1\r\n  doublebar\r\n  font id\r\n}\r\n",
        "Bar\r{\r  rect 10 20 30 40\r  color 1 0 0 1\r  doublebar\r  font id\r}\r",
    };
    for (const std::string& form : forms)
    {
        SCOPED_TRACE(form);
        ASSERT_TRUE(Read(form));
        EXPECT_EQ(Commands(Item(0)),
                  "\n  rect 10 20 30 40\n  font id\n  color 1 0 0 1 \n  doublebar");
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(ReaderTest, CommentsEndTheLineEvenInsideQuotes)
{
    ASSERT_TRUE(Read("# header comment\n"
                     "A { rect 1 2 3 4  # the rest is gone }\n"
                     "  image \"gfx/a#b.tga\"\n"
                     "}\n"));
    EXPECT_EQ(Commands(Item(0)), "\n  rect 1 2 3 4\n  image \"gfx/a\"");
}

TEST_F(ReaderTest, UnknownElementsAreKeptWithTheirCommands)
{
    ASSERT_TRUE(Read("A { }\nMystery { rect 1 2 3 4; fill }\nOdd%s { }\n"));
    EXPECT_EQ(Order(),
              (Names{"A", "Mystery", "Odd%s", "(B)", "(Bar)", "(Always)", "(Icon)", "(List)"}));
    ASSERT_NE(dynamic_cast<HudItemUnknown*>(hud.Items()[1].get()), nullptr);
    EXPECT_EQ(Commands(Item(1)), "\n  rect 1 2 3 4\n  fill");
    EXPECT_EQ(log.Warnings(), (std::vector<wxString>{
                                  "Unknown elementname `Mystery', adding it anyway.",
                                  "Unknown elementname `Odd%s', adding it anyway.",
                                  kUnknownSummary,
                              }));
}

TEST_F(ReaderTest, EmptyBlocksBetweenBracesAndBlocksWithoutBrace)
{
    ASSERT_TRUE(Read("A { rect 1 2 3 4 } } B { }\nJunk fill\n"));
    ASSERT_GE(hud.Items().size(), 4u);
    EXPECT_EQ(hud.Items()[1]->GetName(), "");
    EXPECT_EQ(hud.Items()[2]->GetName(), "B");
    EXPECT_EQ(hud.Items()[3]->GetName(), "Junk");
    EXPECT_EQ(log.Warnings(), (std::vector<wxString>{
                                  "Unknown elementname `', adding it anyway.",
                                  "Unknown elementname `Junk', adding it anyway.",
                                  "Invalid command `Junk' found in element `Junk'.",
                                  kUnknownSummary,
                              }));
}

TEST_F(ReaderTest, UnknownCommandsAreKeptAsWrittenAfterTheKnownOnes)
{
    ASSERT_TRUE(Read("A {\n"
                     "  text  \"Hi, there\"  \n"
                     "  rect 1 2 3 4\n"
                     "  FutureThing a,b\t c\n"
                     "}\n"
                     "Deco { TEXT 'x'; rect 5 6 7 8 }\n"
                     "a { glow 1 }\n"));
    EXPECT_EQ(Commands(Item(1)),
              "\n  rect 1 2 3 4\n  text  \"Hi, there\"\n  FutureThing a,b\t c\n  glow 1");
    EXPECT_EQ(Commands(Item(0)), "rect 5 6 7 8; TEXT 'x'; ");
    EXPECT_EQ(log.Warnings(), (std::vector<wxString>{
                                  "Invalid command `text' found in element `A'.",
                                  "Invalid command `FutureThing' found in element `A'.",
                                  "Invalid command `TEXT' found in element `Deco'.",
                                  "You have more than one instance of `a' in your hudfile\nwhich "
                                  "might doesn't have the effect you desire.",
                                  "Invalid command `glow' found in element `A'.",
                              }));
}

TEST_F(ReaderTest, OpeningBraceInsideABodyAbandonsTheFile)
{
    const wxString path = dir.File("hud.cfg");
    EXPECT_FALSE(Read("A { rect 1 2 3 4\nB { fill }\n"));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"ERROR while parsing `" + path +
                                                  "':\n Missing closing brace in element `A'"});
    // A new document with the catalog's own enabled flags.
    EXPECT_EQ(Order(), (Names{"(!DEFAULT)", "(A)", "(B)", "(Bar)", "(Deco)", "(Deco)", "(Always)",
                              "Icon", "(List)", "(Pinned)"}));
}

TEST_F(ReaderTest, MissingClosingBraceAtTheEndIsNoError)
{
    ASSERT_TRUE(Read("A { rect 1 2 3 4\n"));
    EXPECT_EQ(Commands(Item(0)), "\n  rect 1 2 3 4");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ReaderTest, FilesThatCannotBeReadLeaveEveryElementDisabled)
{
    const Names allDisabled{"(!DEFAULT)", "(A)",      "(B)",    "(Bar)",  "(Deco)",
                            "(Deco)",     "(Always)", "(Icon)", "(List)", "(Pinned)"};
    const wxString missing = dir.File("missing.cfg");
    EXPECT_FALSE(specs.ReadHudFile(missing));
    EXPECT_EQ(Order(), allDisabled);
    EXPECT_EQ(log.Errors().size(), 1u);
    log.Clear();

    EXPECT_FALSE(specs.ReadHudFile(dir.Path()));
    EXPECT_EQ(log.Errors(),
              std::vector<wxString>{"Cannot read `" + dir.Path() + "': it is a directory."});
    log.Clear();

    EXPECT_FALSE(Read(std::string("A { rect 1 2 3 4 }\n\0\x01\x02", 22)));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Cannot read `" + dir.File("hud.cfg") +
                                                  "': it is not a text file."});
    EXPECT_EQ(Order(), allDisabled);
    log.Clear();

    // UTF-32 holding half of a UTF-16 pair: no UTF-8 file can hold that character.
    EXPECT_FALSE(Read(std::string("\xff\xfe\0\0"
                                  "A\0\0\0"
                                  "\0\xd8\0\0",
                                  12)));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Cannot read `" + dir.File("hud.cfg") +
                                                  "': it is not a text file."});
    log.Clear();

    EXPECT_FALSE(Read(std::string(zorvex::kMaxTextFileBytes + 1, ' ')));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Cannot read `" + dir.File("hud.cfg") +
                                                  "': it is larger than the limit of 16 MB."});
    EXPECT_EQ(Order(), allDisabled);
}

TEST_F(ReaderTest, TooManyBlocksAreRefusedBeforeAnyElementIsMade)
{
    std::string text;
    for (int i = 0; i <= 20000; ++i)
        text += "Deco{}";
    EXPECT_FALSE(Read(text));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"ERROR while parsing `" + dir.File("hud.cfg") +
                                                  "':\n More than 20000 element blocks; no HUD "
                                                  "has that many."});
    EXPECT_EQ(hud.Items().size(), 10u);
}

TEST_F(ReaderTest, EmptyFileGivesAnEmptyHud)
{
    ASSERT_TRUE(Read(""));
    EXPECT_EQ(Order(), (Names{"(A)", "(B)", "(Bar)", "(Always)", "(Icon)", "(List)"}));
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_TRUE(Read("\xef\xbb\xbf"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ReaderTest, DetectsTheEncoding)
{
    struct Case
    {
        const char* label;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", "A { font caf\xc3\xa9 }"},
        {"UTF-8 with byte-order mark", "\xef\xbb\xbf"
                                       "A { font caf\xc3\xa9 }"},
        {"UTF-16 with byte-order mark",
         std::string("\xff\xfe"
                     "A\0 \0{\0 \0f\0o\0n\0t\0 \0c\0a\0f\0\xe9\0 \0}\0",
                     32)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Read(c.bytes));
        EXPECT_EQ(Item(0).GetFont(), wxString::FromUTF8("caf\xc3\xa9"));
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(ReaderTest, ParseCommandsAppliesToAnyElementAndFinishesIt)
{
    HudItemUnknown item("Loose");
    LogCapture quiet;
    EXPECT_TRUE(ParseCommands(item, "model \"m.md3\"; image 'skin.tga'\nwave 3"));
    EXPECT_TRUE(item.GetModelMode());
    EXPECT_EQ(item.GetSkin(), "skin.tga");
    EXPECT_EQ(item.GetUnknownCommands(), std::vector<wxString>{"wave 3"});
}
