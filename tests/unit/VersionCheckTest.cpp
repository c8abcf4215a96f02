/*
 * Checks how the server's reply about the current version is compared with the program's own and
 * turned into a verdict. A reply starts with a line of three numbers and an optional tag, and text
 * may follow it. The verdict holds a kind, a message and a flag that says whether to show it;
 * silent checks change only the flag. The tables assume that the program itself is version 0.2.0,
 * so a change of that version means revising them.
 */
#include "update/VersionCheck.h"

#include "hud/Constants.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// Ends in an empty line because the whole reply is appended to it unchanged.
const wxString kInvalid = "The server response was invalid,\ntry again later:\n\n";
const wxString kFailed = "Version check failed, try again later or\ncheck your network "
                         "settings in Tools->Preferences|Network.";
const wxString kOlder = "You have a newer version than the versioncheck reported Oo";
const wxString kSame = "Your version is up to date.";

// The rest must bring its own line feed in front, since it follows the question directly.
wxString NewerMessage(const wxString& version, const wxString& rest = wxString())
{
    return "\\o/ There is a new version available: " + version + "\n\nYou want to visit " +
           zorvex::kWebsite + " ?\n" + rest;
}
} // namespace

// Numbers are compared from major to patch, so 0 1 99 is older than 0.2.0 despite its patch, and
// -1 99 99 is older too. A tag counts only when all three numbers are equal: 0 2 0 beta is older
// than the plain 0.2.0, but 0 2 1 beta is newer.
TEST(VersionCheckTest, CompareVersionOrdersNumbersThenTags)
{
    struct Case
    {
        int major, minor, patch;
        const char* tag;
        int sign; // of the result: negative when the reply is newer
    };
    const Case cases[] = {
        {0, 2, 0, "", 0},     {0, 2, 1, "", -1},          {0, 3, 0, "", -1},
        {1, 0, 0, "", -1},    {0, 1, 9, "", 1},           {0, 2, -1, "", 1},
        {-1, 99, 99, "", 1},  {0, 2, 0, "beta", 1},       {0, 2, 1, "beta", -1},
        {0, 1, 99, "rc1", 1}, {2147483647, 0, 0, "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.major << " " << c.minor << " " << c.patch << " " << c.tag);
        const int result = CompareVersion(c.major, c.minor, c.patch, c.tag);
        // Reduces the result to -1, 0 or 1, so the size of the returned number is left open.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST(VersionCheckTest, EveryReplyGivesItsMessageAndOnlyANewerVersionSpeaksUpWhenSilent)
{
    struct Case
    {
        const char* name;
        std::string reply;
        VersionVerdict::Kind kind;
        // Expected for loud and silent checks alike; a verdict that is not shown still carries its
        // message.
        wxString message;
    };
    // A line of blanks is not skipped the way an empty line is: it counts as the version line, has
    // no fields and makes the reply invalid.
    const std::string blanks(10000, ' ');
    // Fields are split at blanks only, so a tab joins them, and a carriage return sticks to the
    // last one. In "0 3 0\r" it spoils the third number; with a fourth field it ends up in the
    // tag, and so in the message. Empty lines in the following text are dropped.
    const Case cases[] = {
        {"same", "0 2 0", VersionVerdict::UpToDate, kSame},
        {"same, line feed and empty lines", "\n\n0 2 0\n\n", VersionVerdict::UpToDate, kSame},
        {"runs of blanks", "  0   2  0  ", VersionVerdict::UpToDate, kSame},
        {"signs", "+0 +2 -0", VersionVerdict::UpToDate, kSame},
        {"older", "0 1 9", VersionVerdict::Older, kOlder},
        {"same number with a tag", "0 2 0 beta", VersionVerdict::Older, kOlder},
        {"newer with text", "0 3 0 beta\nFixes a lot.\n\nAnd more.\n", VersionVerdict::Newer,
         NewerMessage("0.3.0_beta", "\nFixes a lot.\nAnd more.")},
        {"newer without tag", "1 0 0", VersionVerdict::Newer, NewerMessage("1.0.0")},
        {"carriage return, three fields", "0 3 0\r\n", VersionVerdict::Invalid,
         kInvalid + "0 3 0\r\n"},
        {"carriage return, four fields", "0 3 0 beta\r\ntext\r\n", VersionVerdict::Newer,
         NewerMessage("0.3.0_beta\r", "\ntext\r")},
        {"two fields", "0 3", VersionVerdict::Invalid, kInvalid + "0 3"},
        {"five fields", "0 3 0 a b", VersionVerdict::Invalid, kInvalid + "0 3 0 a b"},
        {"not a number", "zero 2 0", VersionVerdict::Invalid, kInvalid + "zero 2 0"},
        {"trailing letters", "0 2 0x", VersionVerdict::Invalid, kInvalid + "0 2 0x"},
        {"sign alone", "- 2 0", VersionVerdict::Invalid, kInvalid + "- 2 0"},
        {"tab separated", "0\t2\t0", VersionVerdict::Invalid, kInvalid + "0\t2\t0"},
        {"beyond int", "0 2147483648 0", VersionVerdict::Invalid, kInvalid + "0 2147483648 0"},
        {"far beyond int", "99999999999999999999 0 0", VersionVerdict::Invalid,
         kInvalid + "99999999999999999999 0 0"},
        {"lowest int", "-2147483648 0 0", VersionVerdict::Older, kOlder},
        {"empty", "", VersionVerdict::Invalid, kInvalid},
        {"only line feeds", "\n\n", VersionVerdict::Invalid, kInvalid + "\n\n"},
        {"a line of blanks", blanks + "\n0 2 0", VersionVerdict::Invalid,
         kInvalid + blanks + "\n0 2 0"},
        {"HTML page", "<html><body>Not here</body></html>", VersionVerdict::Invalid,
         kInvalid + "<html><body>Not here</body></html>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString text = wxString::FromUTF8(c.reply);
        const VersionVerdict loud = EvaluateVersionReply(DownloadStatus::Completed, text, false);
        EXPECT_EQ(loud.kind, c.kind);
        EXPECT_EQ(loud.message, c.message);
        EXPECT_TRUE(loud.show);
        const VersionVerdict silent = EvaluateVersionReply(DownloadStatus::Completed, text, true);
        EXPECT_EQ(silent.kind, c.kind);
        EXPECT_EQ(silent.message, c.message);
        // A silent check keeps quiet about Older and UpToDate, but still reports a reply it cannot
        // read.
        const bool speaks = c.kind == VersionVerdict::Newer || c.kind == VersionVerdict::Invalid;
        EXPECT_EQ(silent.show, speaks);
    }
}

// The reply text would count as a newer version, which shows that the download status is looked at
// first and the text then plays no part.
TEST(VersionCheckTest, AFailedDownloadIsAnErrorEvenWhenSilentAndAPendingOneSaysNothing)
{
    for (const bool silent : {false, true})
    {
        const VersionVerdict failed = EvaluateVersionReply(DownloadStatus::Failed, "0 3 0", silent);
        EXPECT_EQ(failed.kind, VersionVerdict::Failed);
        EXPECT_EQ(failed.message, kFailed);
        EXPECT_TRUE(failed.show);
        EXPECT_EQ(EvaluateVersionReply(DownloadStatus::Pending, "0 3 0", silent).kind,
                  VersionVerdict::Nothing);
    }
}
