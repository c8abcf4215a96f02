// Where the comments of a HUD file go when it is read and written again.

#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
// Reads HUD text with a catalog of a few plain elements and writes it back, so that a test
// sees where each comment ends up.
class CommentTest : public testing::Test
{
protected:
    // A and B can stand once in a document, while Deco may repeat and is written on one line when
    // no comment sits inside its block. The cases below rely on both.
    void SetUp() override
    {
        specs.LoadText("!DEFAULT=inheriter:notuniqa:drawnever:short\n"
                       "A=type=text\n"
                       "B=type=text\n"
                       "Deco=type=usericon:notuniqa:short\n",
                       "comments.dat");
    }

    // What saving the document writes after the two header lines.
    wxString Written(CommentMode mode = CommentMode::Keep) const
    {
        // Cuts the text after its second line end. The first header line holds the date, which
        // would differ from run to run.
        wxString written;
        wxStringOutputStream out(&written);
        wxTextOutputStream stream(out);
        WriteHud(hud, stream, mode);
        return written.AfterFirst('\n').AfterFirst('\n');
    }

    // Reading replaces the document of the call before, so one fixture can serve many texts in a
    // row. The check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    wxString Saved(const wxString& text)
    {
        EXPECT_TRUE(specs.ReadHudText(text, "comments.cfg"));
        return Written();
    }

    // Must be declared before specs, which is built with a reference to it; members are built in
    // this order and destroyed in reverse.
    Hud hud;
    HudSpecs specs{hud};
    LogCapture log;
};
} // namespace

TEST_F(CommentTest, EachCommentGoesWhereItsRuleSays)
{
    struct Case
    {
        // Names the case in the trace when it fails.
        const char* rule;
        const char* text;
        // The text after the two header lines. A block on several lines has an empty line before
        // and after it, so two such blocks in a row are two empty lines apart.
        const char* saved;
    };
    // The expected texts also show the writer's own order, with rect before fill whatever the
    // input had. Command names match in any case, so RECT replaces rect; the new command keeps its
    // own trailing comment, and the old one's moves to a line above. An element named twice merges
    // its commands and moves to the later place, here behind B. Header lines are dropped only at
    // the very top, the web site line only right after the line naming the writer.
    const Case cases[] = {
        {"lines before a block stand before it, in order",
         "# one\n# two\nA { rect 1 2 3 4 }\n# three\nB { }\n",
         "\n# one\n# two\nA\n{\n  rect 1 2 3 4\n}\n\n\n# three\nB\n{\n}\n\n"},
        {"after a command on its line, blanks at the end removed",
         "A {\n  rect 1 2 3 4   # here \t\n  color 0 0 0 0  # disabled\n}\n",
         "\nA\n{\n  rect 1 2 3 4 # here\n  color 0 0 0 0 # disabled\n}\n\n"},
        {"after several commands on one line: the last of them", "A { rect 1 2 3 4; fill # both\n}",
         "\nA\n{\n  rect 1 2 3 4\n  fill # both\n}\n\n"},
        {"after a one-line block: its last command, the block on several lines",
         "Deco { rect 1 2 3 4; fill } # band\n", "\nDeco\n{\n  rect 1 2 3 4\n  fill # band\n}\n\n"},
        {"a one-line block with comments only before it stays on one line",
         "# deco\nDeco { fill }\n", "# deco\nDeco { fill; }\n"},
        {"a line of its own inside a block: before the next command",
         "A {\n  fill\n  # where\n  rect 1 2 3 4\n}\n",
         "\nA\n{\n  # where\n  rect 1 2 3 4\n  fill\n}\n\n"},
        {"a line of its own after the last command: before the closing brace",
         "A {\n  rect 1 2 3 4\n  # later\n}\n", "\nA\n{\n  rect 1 2 3 4\n  # later\n}\n\n"},
        {"after the closing brace alone: before the closing brace",
         "A {\n  rect 1 2 3 4\n} # end of A\nB { }\n",
         "\nA\n{\n  rect 1 2 3 4\n  # end of A\n}\n\n\nB\n{\n}\n\n"},
        {"after the name: before the block", "A # the name\n{\n  fill\n}\n",
         "\n# the name\nA\n{\n  fill\n}\n\n"},
        {"after the opening brace: before the first command", "A { # opens\n  fill\n}\n",
         "\nA\n{\n  # opens\n  fill\n}\n\n"},
        {"lines after the last block: at the end of the file", "A { }\n# bye\n\n# really\n",
         "\nA\n{\n}\n\n# bye\n# really\n"},
        {"a file of comments only", "# nothing yet\n", "# nothing yet\n"},
        {"the commands are reordered, each keeping its comments",
         "A {\n  fill # solid\n  # where\n  rect 1 2 3 4 # here\n}\n",
         "\nA\n{\n  # where\n  rect 1 2 3 4 # here\n  fill # solid\n}\n\n"},
        {"a replaced command takes the later one's comments too",
         "A {\n  # first\n  rect 1 1 1 1 # old\n  RECT 2 2 2 2 # new\n}\n",
         "\nA\n{\n  # first\n  # old\n  rect 2 2 2 2 # new\n}\n\n"},
        {"an unknown command keeps its comments", "A {\n  glow 2 # soon\n  rect 1 2 3 4\n}\n",
         "\nA\n{\n  rect 1 2 3 4\n  glow 2 # soon\n}\n\n"},
        {"a command that is not written leaves its comments before the closing brace",
         "A {\n  # never\n  time -5 # negative\n  rect 1 2 3 4\n}\n",
         "\nA\n{\n  rect 1 2 3 4\n  # never\n  # negative\n}\n\n"},
        {"braces in a comment are comment text", "A { rect 1 2 3 4 } # {x} }\nB { }\n",
         "\nA\n{\n  rect 1 2 3 4 # {x} }\n}\n\n\nB\n{\n}\n\n"},
        {"a block left open at the end keeps its last lines", "A {\n  fill\n  # open",
         "\nA\n{\n  fill\n  # open\n}\n\n"},
        {"extra closing braces after the last block", "A { fill }} # extra\n",
         "\nA\n{\n  fill # extra\n}\n\n"},
        {"each instance of a multi-instance element keeps its own",
         "Deco { fill } # a\nDeco { rect 1 1 1 1 } # b\n",
         "\nDeco\n{\n  fill # a\n}\n\n\nDeco\n{\n  rect 1 1 1 1 # b\n}\n\n"},
        {"an element named twice gathers the comments of both blocks where it ends up",
         "# first A\nA { rect 1 1 1 1 } # one\nB { }\n# second A\nA { fill }\n",
         "\nB\n{\n}\n\n\n# first A\n# second A\nA\n{\n  rect 1 1 1 1 # one\n  fill\n}\n\n"},
        {"the header of a saved file is dropped",
         "# written by zorvex v0.1.0 on 2020-01-02 03:04:05\r\n"
         "# https://zorvex.example.org/zorvex/\r\n# mine\r\nA { }\r\n",
         "\n# mine\nA\n{\n}\n\n"},
        {"the line naming the writer is dropped without the web site line",
         "# written by zorvex v0.2.0 on 2020-01-02 03:04:05\n# mine\nA { }\n",
         "\n# mine\nA\n{\n}\n\n"},
        {"header lines anywhere else are comments",
         "# https://zorvex.example.org/zorvex/\nA { }\n# written by zorvex v0.2.0 on today\n",
         "\n# https://zorvex.example.org/zorvex/\nA\n{\n}\n\n# written by zorvex v0.2.0 on "
         "today\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        const wxString saved = Saved(c.text);
        EXPECT_EQ(saved, c.saved);
        // Saving what was saved changes nothing.
        EXPECT_EQ(Saved(saved), saved);
    }
}

TEST_F(CommentTest, ElementsLeftOutOfTheFileTakeTheirCommentsAlong)
{
    // Called to load the document; the text it returns is not needed here.
    Saved("# about A\nA { fill # f\n}\n# about B\nB { # b\n}\n");
    // The element stays in the document and is only skipped when writing. The comment before its
    // block and the one after its command must both go with it, or "# about A" would end up above
    // B.
    hud.FindByName("A")->SetEnabled(false);
    EXPECT_EQ(Written(), "\n# about B\nB\n{\n  # b\n}\n\n");
}

TEST_F(CommentTest, StrippedCommentsLeaveTheLayoutOfAFileWithoutThem)
{
    const wxString commented = "# top\nDeco { rect 1 2 3 4; fill } # band\n"
                               "A {\n  # x\n  rect 1 2 3 4 # y\n  glow 1 # z\n} # w\n# end\n";
    const wxString bare = "Deco { rect 1 2 3 4; fill }\nA {\n  rect 1 2 3 4\n  glow 1\n}\n";
    // Has to be taken before the commented text is read, since that replaces the document.
    const wxString expected = Saved(bare);
    ASSERT_TRUE(specs.ReadHudText(commented, "comments.cfg"));
    // With comments kept, "# band" would spread Deco over several lines. Stripped, it must return
    // to one line, so the layout has to be chosen from what is written and not from what was read.
    EXPECT_EQ(Written(CommentMode::Strip), expected);
    // Pins the text itself, as the comparison above would also pass if both documents were written
    // wrong in the same way.
    EXPECT_EQ(expected, "Deco { rect 1 2 3 4; fill; }\n\nA\n{\n  rect 1 2 3 4\n  glow 1\n}\n\n");
}
