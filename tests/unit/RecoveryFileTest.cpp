/*
 * Exercises the recovery file format through its public functions: writing to disk and reading
 * back, building bytes in memory and parsing them. The round trip fills one document from random
 * HUD text, writes it with a random header, reads the file and loads the recovered text into a
 * second document, then compares the two as a save would write them. The damage test starts from
 * one good byte string and expects each altered copy to be refused with a reason that fits. The
 * last test checks that a pipe, a directory and a missing path give an error instead of a
 * document.
 */
#include "hud/RecoveryFile.h"

#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <wx/filefn.h>

namespace
{
const wxString kCatalog = ZORVEX_FIXTURES "/reader/catalog.dat";

// The written HUD without its first line, which holds the time of writing.
std::string Body(const Hud& hud)
{
    // Without a line end, find gives npos, npos + 1 wraps to 0, and the whole text comes back.
    const std::string bytes = zorvex::HudFileBytes(hud);
    return bytes.substr(bytes.find('\n') + 1);
}

// HUD text as people write it: the catalog's elements, repeated ones too, with the commands
// the reader knows, commands it does not know, comments and text in several scripts.
std::string RandomHud(std::mt19937& random)
{
    const char* const names[] = {"!DEFAULT", "A", "B", "Bar", "Deco", "Always", "Icon", "Pinned"};
    const char* const texts[] = {"plain", "with  two blanks", "Grüße", "日本語", "semi;colon"};
    std::string text;
    // Gives 0 to 11 blocks, and below 0 to 4 commands in each, so empty documents and empty blocks
    // are tried too.
    const auto count = static_cast<int>(random() % 12);
    for (int block = 0; block < count; ++block)
    {
        if (random() % 4 == 0)
            text += "# comment " + std::to_string(random() % 100) + "\n";
        text += std::string(names[random() % std::size(names)]) + " {\n";
        const auto commands = static_cast<int>(random() % 5);
        for (int c = 0; c < commands; ++c)
            switch (random() % 6)
            {
            case 0:
                text += "  rect " + std::to_string(random() % 640) + " " +
                        std::to_string(random() % 480) + " " + std::to_string(random() % 100) +
                        " " + std::to_string(random() % 100) + "\n";
                break;
            case 1:
                text += "  bgcolor 0." + std::to_string(random() % 10) + " 1 0 0.5\n";
                break;
            case 2:
                text += "  fill\n";
                break;
            case 3:
                // The quotes keep the semicolon in "semi;colon" part of the text; outside quotes
                // it separates commands.
                text += "  text \"" + std::string(texts[random() % std::size(texts)]) + "\"\n";
                break;
            case 4:
                text += "  fontsize " + std::to_string(1 + random() % 30) + " 12 # size\n";
                break;
            default:
                text += "  unknowncommand " + std::to_string(random() % 9) + "\n";
            }
        text += "}\n";
    }
    return text;
}

// A path of any characters a file name may hold, the escaped ones included.
wxString RandomPath(std::mt19937& random)
{
    // A raw line feed or carriage return would break the header's one-line entries, and "=" also
    // stands between key and value there. "%0A" and "%25" are plain characters of a name here:
    // they must come back as written, not as a line feed and a percent sign.
    const char* const parts[] = {"huds", "my hud", "100%", "line\nfeed", "cr\rhere",
                                 "%0A",  "ünï",    "a=b",  "%25"};
    // About one path in five is empty, which must survive the round trip as well.
    if (random() % 5 == 0)
        return wxString();
    std::string path;
    const auto depth = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < depth; ++i)
        path += "/" + std::string(parts[random() % std::size(parts)]);
    return wxString::FromUTF8(path + ".cfg");
}

// What a recovery file of a small document holds.
std::string GoodBytes()
{
    zorvex::RecoveryInfo info;
    info.original = "/home/player/huds/mine.cfg";
    // The fields are exists, size and modifiedNs. The damage test overwrites exactly three
    // characters of the size, so it has to keep three digits.
    info.originalStamp = {true, 120, 1765000000123456789};
    info.writtenAt = 1765000100;
    return zorvex::RecoveryFileBytes(info, "# written by zorvex\nA {\n  rect 1 2 3 4\n}\n");
}
} // namespace

// What is written reads back: the file it belongs to, that file's state, the time, and the
// document as a save writes it.
TEST(RecoveryFileTest, WhatIsWrittenReadsBack)
{
    // Each run tries other documents; the trace prints the seed on failure, and putting that
    // number here repeats the run.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TempDir dir;
    LogCapture log;
    // Two documents with their own specs, so nothing left in the written one can make the
    // recovered one look right.
    Hud written;
    HudSpecs writtenSpecs(written);
    ASSERT_TRUE(writtenSpecs.LoadFile(kCatalog));
    Hud read;
    HudSpecs readSpecs(read);
    ASSERT_TRUE(readSpecs.LoadFile(kCatalog));
    const wxString path = dir.File("one.recovery");
    for (int round = 0; round < 60; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string hud = RandomHud(random);
        ASSERT_TRUE(writtenSpecs.ReadHudText(wxString::FromUTF8(hud), "random.cfg")) << hud;
        zorvex::RecoveryInfo info;
        info.original = RandomPath(random);
        info.originalStamp.exists = random() % 2 == 0;
        // Two 32-bit values multiplied in 64 bits cannot overflow, and they reach sizes far beyond
        // 4 GiB.
        info.originalStamp.size = random() * std::uint64_t{random()};
        // Products of 2^63 and more turn negative in the cast, and a product of 0 gives -1, so
        // negative times are tried too.
        info.originalStamp.modifiedNs =
            static_cast<std::int64_t>(random() * std::uint64_t{random()}) - 1;
        info.writtenAt = static_cast<std::int64_t>(random());

        wxString problem;
        // The path is the same in every round, so from the second round on the write has to
        // replace an existing file.
        ASSERT_TRUE(zorvex::WriteRecoveryFile(path, info, written, problem)) << problem;
        zorvex::RecoveredDocument recovered;
        ASSERT_TRUE(zorvex::ReadRecoveryFile(path, recovered, problem)) << problem;
        EXPECT_TRUE(recovered.info == info) << info.original.utf8_string();
        ASSERT_TRUE(readSpecs.ReadHudText(recovered.hudText, "recovered"));
        EXPECT_EQ(Body(read), Body(written)) << hud;
    }
    // Nothing but the recovery file is left beside it.
    EXPECT_EQ(wxFindFirstFile(dir.File(".*")), wxString());
}

// Each case applies one kind of damage and looks for a piece of the reason, so the wording around
// that piece may change freely.
TEST(RecoveryFileTest, DamagedBytesAreRefusedWithTheReason)
{
    const std::string good = GoodBytes();
    zorvex::RecoveredDocument recovered;
    wxString problem;
    // The undamaged bytes have to parse first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(zorvex::ParseRecoveryBytes(good, recovered, problem)) << problem;
    // The first empty line ends the header, so body is the offset of the document's first byte.
    const size_t body = good.find("\n\n") + 2;
    std::string flipped = good;
    // Offset 5 of "# written" is the "t", which becomes "T": the length stays the same, so the
    // byte count cannot give the change away and the checksum must.
    flipped[body + 5] ^= 0x20;
    std::string otherChecksum = good;
    otherChecksum.replace(otherChecksum.find("hud_checksum=") + 13, 1, "x");
    std::string badEscape = good;
    // Replacing zero characters inserts: the line becomes "original=%41/home/player/...".
    badEscape.replace(badEscape.find("original=") + 9, 0, "%41");
    std::string badNumber = good;
    // Turns 120 into 12a, a value that starts as a number but does not end as one.
    badNumber.replace(badNumber.find("original_size=") + 14, 3, "12a");
    std::string noBlank = good;
    // Drops the second of the two line ends, so the document follows the last header line
    // directly.
    noBlank.erase(body - 1, 1);
    std::string missingLine = good;
    // Erases from the key up to and including its line end, leaving the other header lines whole.
    missingLine.erase(missingLine.find("written="),
                      missingLine.find('\n', missingLine.find("written=")) + 1 -
                          missingLine.find("written="));
    std::string newer = good;
    newer.replace(newer.find("version 1"), 9, "version 2");
    zorvex::RecoveryInfo info;
    // The explicit length 6 keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "A {". RecoveryFileBytes makes the header for these very bytes,
    // so the refusal is about the content.
    const std::string notText = zorvex::RecoveryFileBytes(info, std::string("A {\0}\n", 6));

    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "does not start as a recovery file"},
        {"a HUD file", "A { rect 1 2 3 4 }\n", "does not start as a recovery file"},
        {"cut in the header", good.substr(0, 60), "is missing"},
        {"cut before the document", good.substr(0, body), "holds 0 bytes of the document where"},
        {"cut by one byte", good.substr(0, good.size() - 1), "bytes of the document where"},
        {"one byte more", good + "\n", "bytes of the document where"},
        {"a byte changed", flipped, "wrong checksum"},
        {"checksum changed", otherChecksum, "wrong checksum"},
        {"unknown escape in the path", badEscape, "name of its file is garbled"},
        {"a number with a letter", badNumber, "\"original_size\" holds no number"},
        {"no empty line after the header", noBlank, "header does not end"},
        {"a header line missing", missingLine, "\"written\" is missing"},
        {"a later version", newer, "another version of the program"},
        {"a document that is not text", notText, "not text"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared so that a reason left by the case before cannot satisfy this one.
        problem.clear();
        EXPECT_FALSE(zorvex::ParseRecoveryBytes(c.bytes, recovered, problem));
        EXPECT_NE(problem.Find(c.reason), wxNOT_FOUND) << problem.utf8_string();
    }
}

// The expected texts also tell the two kinds of failure apart: a path of the wrong type, and a
// path that cannot be opened at all.
TEST(RecoveryFileTest, WhatIsNoRegularFileIsNotRead)
{
    TempDir dir;
    const wxString fifo = dir.File("fifo.recovery");
    // Mode 0600 lets the owner read the pipe, so the refusal is not a matter of permissions.
    ASSERT_EQ(mkfifo(fifo.utf8_string().c_str(), 0600), 0);
    zorvex::RecoveredDocument recovered;
    wxString problem;
    // A pipe without a writer would block a plain read for ever.
    EXPECT_FALSE(zorvex::ReadRecoveryFile(fifo, recovered, problem));
    EXPECT_EQ(problem, "it is no regular file");
    EXPECT_FALSE(zorvex::ReadRecoveryFile(dir.Path(), recovered, problem));
    EXPECT_EQ(problem, "it is no regular file");
    EXPECT_FALSE(zorvex::ReadRecoveryFile(dir.File("missing.recovery"), recovered, problem));
    // This is the system's own text for ENOENT, in English.
    EXPECT_EQ(problem, "No such file or directory");
}
