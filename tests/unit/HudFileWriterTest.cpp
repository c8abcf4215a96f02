#include "hud/HudFileWriter.h"

#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "hud/TextFile.h"
#include "support/ElementBuilder.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>
#include <wx/filefn.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
const std::string kWebsiteLine = "# https://zorvex.example.org/zorvex/\n";
const wxString kShippedCatalog = ZORVEX_FIXTURES "/../../data/hudspecs/100.dat";

wxString WrittenText(const Hud& hud, CommentMode mode = CommentMode::Keep)
{
    wxString text;
    wxStringOutputStream out(&text);
    wxTextOutputStream stream(out);
    EXPECT_TRUE(WriteHud(hud, stream, mode));
    return text;
}

// The written text without its first line, which holds the date and time.
std::string WithoutDateLine(const std::string& text)
{
    const size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(end + 1);
}

std::string Body(const Hud& hud)
{
    const std::string text = WithoutDateLine(WrittenText(hud).utf8_string());
    EXPECT_EQ(text.compare(0, kWebsiteLine.size(), kWebsiteLine), 0) << text;
    return text.substr(std::min(text.size(), kWebsiteLine.size()));
}
} // namespace

TEST(HudFileWriterTest, HeaderNamesProgramVersionDateAndWebsite)
{
    Hud hud;
    const std::string text = WrittenText(hud).utf8_string();
    EXPECT_TRUE(std::regex_match(text, std::regex("# written by zorvex v0\\.2\\.0 on "
                                                  "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n" +
                                                  kWebsiteLine)))
        << text;
}

TEST(HudFileWriterTest, WritesElementsInUseInDocumentOrder)
{
    Hud hud;
    AddItem(hud, "Normal", 0, HIH_RECT);
    AddItem(hud, "Off", 0, HIH_RECT)->SetEnabled(false);
    AddItem(hud, "Always", HIO_ENABLEALWAYS)->SetEnabled(false);
    HudItem* shortItem = AddItem(hud, "Short", HIO_SHORT, HIH_RECT | HIH_COLOR);
    shortItem->ParseCommand("color", "1 0 0 1");
    AddItem(hud, "EmptyShort", HIO_SHORT);
    EXPECT_EQ(Body(hud), "\nNormal\n{\n  rect 0 0 64 32\n}\n\n"
                         "\nAlways\n{\n}\n\n"
                         "Short { rect 0 0 64 32; color 1 0 0 1 ; }\n"
                         "EmptyShort { }\n");
}

TEST(HudFileWriterTest, DocumentWithoutElementsInUseGivesTheHeaderOnly)
{
    Hud hud;
    AddItem(hud, "Off", 0, HIH_RECT)->SetEnabled(false);
    EXPECT_EQ(Body(hud), "");
}

TEST(HudFileWriterTest, WritesUtf8WithoutByteOrderMark)
{
    TempDir dir;
    Hud hud;
    AddItem(hud, wxString::FromUTF8("Caf\xc3\xa9"), HIO_SHORT)->ParseCommand("font", "id");
    const wxString path = dir.File("out.cfg");
    ASSERT_TRUE(HudFileWriter(hud).Write(path));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(WithoutDateLine(bytes), kWebsiteLine + "Caf\xc3\xa9 { font id; }\n");
    EXPECT_EQ(bytes.compare(0, 12, "# written by"), 0);
}

TEST(HudFileWriterTest, ReportsFilesThatCannotBeWrittenWithTheReason)
{
    TempDir dir;
    Hud hud;
    AddItem(hud, "Normal", 0, HIH_RECT);
    LogCapture log;
    HudFileWriter writer(hud);
    const struct
    {
        wxString path;
        const char* problem;
    } cases[] = {
        {dir.File("no/such/dir/out.cfg"), "No such file or directory"},
        {dir.Path(), "Is a directory"},
        // A full disk: the device takes the open but refuses the data.
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(writer.Write(c.path));
        EXPECT_EQ(writer.Problem(), c.problem);
    }
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(writer.Write(dir.File("out.cfg")));
    EXPECT_EQ(writer.Problem(), "");
}

// Whatever the writer writes, the reader takes: a HUD larger than the 1 MB a file once could
// have reads back, and a HUD larger than a file may be is never written.
TEST(HudFileWriterTest, WritesOnlyWhatCanBeReadAgain)
{
    TempDir dir;
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.LoadFile(ZORVEX_FIXTURES "/reader/catalog.dat"));
    specs.NewDocument(true);
    auto* a = dynamic_cast<HudItem*>(hud.FindByName("A"));
    ASSERT_NE(a, nullptr);
    a->SetEnabled(true);
    a->AddHas(HIH_FONT);
    const wxString longFont(3 * 1024 * 1024 / 2, 'f');
    ASSERT_TRUE(a->SetFont(longFont));
    LogCapture log;
    ASSERT_TRUE(HudFileWriter(hud).Write(dir.File("written.cfg")));
    EXPECT_TRUE(specs.ReadHudFile(dir.File("written.cfg")));
    EXPECT_TRUE(log.Entries().empty());
    a = dynamic_cast<HudItem*>(hud.FindByName("A"));
    EXPECT_EQ(a->GetFont(), longFont);

    ASSERT_TRUE(a->SetFont(wxString(zorvex::kMaxTextFileBytes, 'f')));
    HudFileWriter writer(hud);
    EXPECT_FALSE(writer.Write(dir.File("huge.cfg")));
    EXPECT_TRUE(writer.Problem().StartsWith("the HUD takes ")) << writer.Problem();
    EXPECT_TRUE(writer.Problem().EndsWith(
        "bytes, more than the 16 MB a HUD file may have, so it could not be opened again"))
        << writer.Problem();
    EXPECT_FALSE(wxFileExists(dir.File("huge.cfg")));
}

TEST(HudFileWriterTest, RealStyleHudReadsAndWritesBackInTheEditorsLayout)
{
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.LoadFile(kShippedCatalog));
    LogCapture log;
    ASSERT_TRUE(specs.ReadHudFile(ZORVEX_FIXTURES "/writer/player.cfg"));
    // Everything is known to the shipped catalog except the decoration's text command, which
    // is kept.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"Invalid command `text' found in element `PostDecorate'."});

    const std::string first = WrittenText(hud).utf8_string();
    EXPECT_EQ(WithoutDateLine(first), ReadFileBytes(ZORVEX_FIXTURES "/writer/player.expected.cfg"));
    // Without comments the layout is the one of every block.
    EXPECT_EQ(WithoutDateLine(WrittenText(hud, CommentMode::Strip).utf8_string()),
              ReadFileBytes(ZORVEX_FIXTURES "/writer/player.stripped.cfg"));

    // What was written reads back into the same text.
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir.File("again.cfg"), first));
    ASSERT_TRUE(specs.ReadHudFile(dir.File("again.cfg")));
    EXPECT_EQ(WithoutDateLine(WrittenText(hud).utf8_string()), WithoutDateLine(first));
}

TEST(HudFileWriterTest, HandWrittenCommentsSurviveSavingAgainAndAgain)
{
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.LoadFile(kShippedCatalog));
    LogCapture log;
    ASSERT_TRUE(specs.ReadHudFile(ZORVEX_FIXTURES "/writer/commented.cfg"));
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{"Invalid command `glow' found in element "
                                                    "`StatusBar_HealthBar'."});

    const std::string first = WrittenText(hud).utf8_string();
    EXPECT_EQ(WithoutDateLine(first),
              ReadFileBytes(ZORVEX_FIXTURES "/writer/commented.expected.cfg"));

    // Saving the saved file changes nothing: the header is not taken for comments.
    TempDir dir;
    ASSERT_TRUE(WriteTextFile(dir.File("again.cfg"), first));
    ASSERT_TRUE(specs.ReadHudFile(dir.File("again.cfg")));
    EXPECT_EQ(WithoutDateLine(WrittenText(hud).utf8_string()), WithoutDateLine(first));
}

// Bytes that are not UTF-8 come back as they were, and so does the UTF-8 around them; a file
// holding the characters that stand for such bytes is refused rather than changed.
TEST(HudFileWriterTest, KeepsEveryByteOfTextThatIsNotUTF8)
{
    TempDir dir;
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.LoadFile(ZORVEX_FIXTURES "/reader/catalog.dat"));
    const std::string fonts[] = {"\xc3\xbc", "caf\xe9", "\xe9\xc3", "\xf4\x80\x80"};
    for (const std::string& font : fonts)
    {
        const std::string text = "A { font " + font + " }\nAlways { font \xc3\xa9t\xe9\xff }\n";
        SCOPED_TRACE(text);
        ASSERT_TRUE(WriteTextFile(dir.File("in.cfg"), text));
        LogCapture log;
        ASSERT_TRUE(specs.ReadHudFile(dir.File("in.cfg")));
        ASSERT_TRUE(HudFileWriter(hud).Write(dir.File("out.cfg")));
        const std::string written = ReadFileBytes(dir.File("out.cfg"));
        EXPECT_NE(written.find("font " + font), std::string::npos) << written;
        EXPECT_NE(written.find("font \xc3\xa9t\xe9\xff"), std::string::npos) << written;
    }
    const std::string pretending = "A { font \xf4\x80\x80\xa9 }";
    ASSERT_TRUE(WriteTextFile(dir.File("in.cfg"), pretending));
    LogCapture log;
    EXPECT_FALSE(specs.ReadHudFile(dir.File("in.cfg")));
    EXPECT_EQ(log.Errors().front(),
              "Cannot read `" + dir.File("in.cfg") + "': it is not a text file.");
}
