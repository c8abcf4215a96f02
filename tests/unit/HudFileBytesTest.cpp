#include "hud/ColourValue.h"
#include "hud/CommandWriter.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/TextFile.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <string>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

// The writer builds the whole document as one text and converts it once. These tests hold it
// to the bytes that writing each piece through a text stream gave.
namespace
{
const wxString kShippedCatalog = ZORVEX_FIXTURES "/../../data/hudspecs/100.dat";

std::string WithoutDateLine(const std::string& text)
{
    const size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(end + 1);
}

// The document as the stream-based writer gave it: every block converted on its own by a
// text stream in the native line-end mode with the file encoding. No date line.
std::string StreamedBody(const Hud& hud, CommentMode mode)
{
    wxMemoryOutputStream out;
    {
        wxTextOutputStream stream(out, wxEOL_NATIVE, zorvex::TextEncoding());
        stream << zorvex::kWebsiteLine << wxS("\n");
        for (const Hud::ItemPtr& item : hud.Items())
            if (item->IsInUse())
                WriteBlock(*item, stream, mode);
        if (mode == CommentMode::Keep)
            for (const wxString& line : hud.GetEndComments())
                stream << line << wxS("\n");
    }
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// FormatNumber's rule spelled with the C library: "%.3f" in the C locale, then trailing zeros
// and a trailing point dropped.
std::string PrintedNumber(float value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    std::string text = buffer;
    if (text.find('.') != std::string::npos)
    {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}
} // namespace

// The fixture holds every command the writer knows with numbers of every shape (whole numbers
// at the ends of the int range, decimals that round up, exponents, negatives), comments before
// blocks, inside them and after commands, end comments, unknown elements and commands, and
// text beyond ASCII, with a byte that is not UTF-8. The expected files are what the writer
// wrote before it built the document as one text.
TEST(HudFileBytesTest, VariedDocumentGivesTheBytesTheStreamWriterWrote)
{
    LogCapture log;
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.LoadFile(kShippedCatalog));
    ASSERT_TRUE(specs.ReadHudFile(ZORVEX_FIXTURES "/writer/varied.cfg"));
    const struct
    {
        CommentMode mode;
        const char* expected;
    } cases[] = {
        {CommentMode::Keep, ZORVEX_FIXTURES "/writer/varied.expected.cfg"},
        {CommentMode::Strip, ZORVEX_FIXTURES "/writer/varied.stripped.cfg"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        const std::string bytes = zorvex::HudFileBytes(hud, c.mode);
        EXPECT_TRUE(
            std::regex_search(bytes, std::regex("^# written by zorvex v[0-9.]+ on "
                                                "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n")));
        EXPECT_EQ(WithoutDateLine(bytes), ReadFileBytes(c.expected));
        EXPECT_EQ(WithoutDateLine(bytes), StreamedBody(hud, c.mode));
    }
}

// Random documents with random names, values, unknown commands and comments drawn from ASCII,
// accented and CJK letters, characters beyond the BMP and the characters that stand for stray
// bytes: the one conversion gives what the stream gave block by block.
TEST(HudFileBytesTest, RandomDocumentsGiveWhatTheStreamGaveBlockByBlock)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&random](int n)
    { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const wxString letters =
        wxString::FromUTF8("aZ_09.-\"\xc3\xa9\xc3\x9f\xe6\xbc\xa2\xf0\x9f\x98\x80");
    const auto word = [&]()
    {
        wxString text;
        for (int i = pick(6) + 1; i > 0; --i)
        {
            if (pick(6) == 0)
                text += wxUniChar(0x100080 + pick(0x80));
            else
                text += letters[static_cast<size_t>(pick(static_cast<int>(letters.length())))];
        }
        return text;
    };
    const auto integer = [&]()
    { return std::to_string(std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(random)); };
    const auto number = [&]()
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.9g",
                      std::uniform_real_distribution<double>(-1e6, 1e6)(random) /
                          std::pow(10.0, pick(8)));
        return std::string(buffer);
    };
    const char* const names[] = {"PreDecorate", "FPS", "Console", "TargetName", "Chat1", "Nothing"};
    LogCapture log;
    for (int round = 0; round < 100; ++round)
    {
        wxString text;
        for (int block = pick(10); block >= 0; --block)
        {
            if (pick(3) == 0)
                text += "# " + word() + "\n";
            text += wxString(pick(4) == 0 ? word() : names[pick(6)]) + "\n{\n";
            for (int command = pick(6); command > 0; --command)
            {
                if (pick(5) == 0)
                    text += "  // " + word() + "\n";
                switch (pick(6))
                {
                case 0:
                    text +=
                        "  rect " + integer() + " " + integer() + " " + integer() + " " + integer();
                    break;
                case 1:
                    text +=
                        "  color " + number() + " " + number() + " " + number() + " " + number();
                    break;
                case 2:
                    text += "  offset " + number() + " " + number() + " " + number();
                    break;
                case 3:
                    text += "  image \"" + word() + "\"";
                    break;
                case 4:
                    text += "  angles " + integer() + " " + integer() + " " + integer() + " " +
                            integer();
                    break;
                default:
                    text += "  " + word() + " " + word();
                }
                text += pick(4) == 0 ? "  # " + word() + "\n" : wxString("\n");
            }
            text += "}\n";
        }
        if (pick(2) == 0)
            text += "# " + word() + "\n";
        SCOPED_TRACE(text.utf8_string());
        Hud hud;
        HudSpecs specs(hud);
        ASSERT_TRUE(specs.LoadFile(kShippedCatalog));
        specs.ReadHudText(text, "random.cfg");
        for (const CommentMode mode : {CommentMode::Keep, CommentMode::Strip})
            ASSERT_EQ(WithoutDateLine(zorvex::HudFileBytes(hud, mode)), StreamedBody(hud, mode));
    }
}

// Whole numbers and colours are printed without printf: they must print as it did, for every
// int and for floats of every size, sign and precision, infinities and NaN included.
TEST(HudFileBytesTest, NumbersPrintAsPrintfPrintedThem)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> ints = {0, 1, -1, 9, 10, -10, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    for (int i = 0; i < 2000; ++i)
        ints.push_back(std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(random));
    for (size_t i = 0; i + 3 < ints.size(); ++i)
    {
        const int a = ints[i], b = ints[i + 1], c = ints[i + 2], d = ints[i + 3];
        ASSERT_EQ(zorvex::NumbersCommand("time", {a}), wxString::Format("time %d", a));
        ASSERT_EQ(zorvex::NumbersCommand("fontsize", {a, b}),
                  wxString::Format("fontsize %d %d", a, b));
        ASSERT_EQ(zorvex::NumbersCommand("angles", {a, b, c, d}),
                  wxString::Format("angles %d %d %d %d", a, b, c, d));
    }

    std::vector<float> floats = {0.0f,      -0.0f,    0.0005f, -0.0005f, 0.9995f,    1.0f,
                                 123.4567f, 1e-7f,    3e38f,   -3e38f,   INFINITY,   -INFINITY,
                                 NAN,       0.00049f, 2.5f,    1e7f,     16777217.0f};
    for (int i = 0; i < 4000; ++i)
    {
        // Any bit pattern: every exponent, subnormals, infinities and NaNs.
        const uint32_t bits = std::uniform_int_distribution<uint32_t>()(random);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        floats.push_back(value);
    }
    for (size_t i = 0; i + 3 < floats.size(); ++i)
    {
        const ColourValue colour(floats[i], floats[i + 1], floats[i + 2], floats[i + 3],
                                 ColourValue::Explicit);
        const std::string expected = PrintedNumber(colour.r) + " " + PrintedNumber(colour.g) + " " +
                                     PrintedNumber(colour.b) + " " + PrintedNumber(colour.a) + " ";
        ASSERT_EQ(FormatNumber(colour.r).utf8_string(), PrintedNumber(colour.r)) << colour.r;
        ASSERT_EQ(FormatColour(colour).utf8_string(), expected);
    }
}
