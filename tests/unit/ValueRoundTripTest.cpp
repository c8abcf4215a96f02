// Every value the editor's setters take is written and read back unchanged, or the setter
// refuses it: a saved HUD always opens again with what the user set.
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "hud/TextFile.h"
#include "support/LogCapture.h"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{
// The elements the tests look up by name: Text carries the font and the unknown commands, Picture
// the image, model, skin and numbers. Each entry needs its own line feed, as the adjacent literals
// are joined into one string.
const char kCatalog[] = "Text=type=text:overwrites=0\n"
                        "Bar=type=bar:overwrites=0\n"
                        "Picture=type=usericon:notuniqa:overwrites=0\n";

// The written text.
wxString Saved(const Hud& hud)
{
    // The bytes stay in a named string because the decoder is handed only a pointer and a length
    // into it.
    const std::string bytes = zorvex::HudFileBytes(hud);
    wxString text;
    EXPECT_TRUE(zorvex::DecodeText(bytes.data(), bytes.size(), text));
    return text;
}

// Written text without the line that holds the date and time.
std::string WithoutDate(const wxString& text)
{
    // The date is on the first line. Two saves in one test may fall into different seconds, so
    // comparing whole texts would fail now and then. A text without a line feed gives an empty
    // string here.
    return text.AfterFirst('\n').utf8_string();
}

class ValueRoundTripTest : public testing::Test
{
protected:
    // The catalogue has to be loaded before the document is started, so that Element finds its
    // names. The tests start a new document again for each case, which keeps values of one case
    // out of the next.
    void SetUp() override
    {
        specs.LoadText(kCatalog, "catalog.dat");
        specs.NewDocument(true);
    }

    // The name must belong to an element of the current document that really is a HudItem, as the
    // cast does not check the type.
    HudItem& Element(const wxString& name)
    {
        IHudItem* found = hud.FindByName(name);
        EXPECT_NE(found, nullptr) << name;
        return *static_cast<HudItem*>(found);
    }

    // Saves the document and reads the saved text back; the text of a second save.
    wxString ReadBack(const wxString& first)
    {
        // Reading goes through specs, which was built on hud, so the save that follows writes what
        // was just read.
        EXPECT_TRUE(specs.ReadHudText(first, "saved.cfg")) << first;
        return Saved(hud);
    }

    // Members are constructed in the order of declaration, and specs is built from hud, so hud
    // must stay above it.
    Hud hud;
    HudSpecs specs{hud};
    LogCapture log;
};

// What a window types into a text field.
const wxString kHostile[] = {
    "my{font",
    "a}b",
    "{",
    "idblock # note }",
    "a;b",
    "two\nlines",
    "cr\rlf",
    "\"quoted\"",
    "'single",
    "end\"",
    "in\"side",
    " lead",
    "trail ",
    "\ttab",
    "in\tside",
    "two  blanks",
    "a,b",
    "",
    "plain/path.tga",
    wxString(5000, 'x'),
    wxString::FromUTF8("gr\xc3\xbc\xc3\x9f"
                       "e \xe2\x86\x92 \xe2\x9c\x93"),
    wxString::FromUTF8("\xef\xbb\xbf"
                       "bom"),
};
} // namespace

// Runs each field with each hostile string. The setter's answer selects the expectation: an
// accepted value must survive saving and reading, a refused one must leave the earlier value in
// place, in memory and in the file.
TEST_F(ValueRoundTripTest, TextFieldsReadBackAsSetOrAreRefused)
{
    struct Field
    {
        const char* name;
        const char* element;
        // Flags the element needs for the field to count as its own; unknown commands have none.
        uint32_t has;
        bool modelMode;
        // Returns whether the value was taken. Member functions fit here because std::function
        // passes the element as the object.
        std::function<bool(HudItem&, const wxString&)> set;
        std::function<wxString(const HudItem&)> get;
    };
    const Field fields[] = {
        {"font", "Text", HIH_FONT, false, &HudItem::SetFont, &HudItem::GetFont},
        {"image", "Picture", HIH_IMAGE, false, &HudItem::SetImage, &HudItem::GetImage},
        {"model", "Picture", HIH_MODEL | HIH_SKIN, true, &HudItem::SetModel, &HudItem::GetModel},
        {"skin", "Picture", HIH_MODEL | HIH_SKIN, true, &HudItem::SetSkin, &HudItem::GetSkin},
        {"unknown command", "Text", 0, false, &HudItem::AddUnknownCommand,
         [](const HudItem& e)
         { return e.GetUnknownCommands().empty() ? wxString() : e.GetUnknownCommands().back(); }},
    };
    for (const Field& field : fields)
        for (const wxString& value : kHostile)
        {
            // Cut to 40 characters, as one of the values is 5000 long.
            SCOPED_TRACE(wxString(field.name) + " `" + value.Left(40) + "'");
            specs.NewDocument(true);
            HudItem& item = Element(field.element);
            item.SetEnabled(true);
            item.AddHas(field.has);
            if (field.modelMode)
            {
                item.SetModelMode(true);
                // A model element without a model name reads back as a picture element.
                ASSERT_TRUE(item.SetModel("models/head.md3"));
            }
            // Read after the set-up, so for the model field this is models/head.md3 rather than an
            // empty text, and a refusal that wiped the name would be noticed.
            const wxString before = field.get(item);
            const bool accepted = field.set(item, value);
            const wxString expected = accepted ? value : before;
            EXPECT_EQ(field.get(item), expected);
            const wxString first = Saved(hud);
            // From here on the log holds only what reading the saved text reports.
            log.Clear();
            const wxString second = ReadBack(first);
            EXPECT_TRUE(log.Errors().empty()) << first;
            EXPECT_EQ(WithoutDate(second), WithoutDate(first));
            // Looks the element up again, so that the check does not depend on the earlier
            // reference outliving the read.
            EXPECT_EQ(field.get(Element(field.element)), expected) << first;
        }
}

// The numbers a window sets: the saved text reads back into the same saved text.
TEST_F(ValueRoundTripTest, NumberFieldsReadBackAsWritten)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        std::function<void(HudItem&)> set;
    } cases[] = {
        {"rect at the int limits",
         [](HudItem& e)
         {
             e.MoveTo(INT_MIN, INT_MAX);
             e.Resize(INT_MAX, 0);
         }},
        {"time", [](HudItem& e) { e.SetTime(INT_MAX); }},
        {"negative time", [](HudItem& e) { e.SetTime(-5); }},
        {"textstyle", [](HudItem& e) { e.SetTextstyle(INT_MAX); }},
        {"point size", [](HudItem& e) { e.SetPointsize(INT_MIN); }},
        {"pixel size",
         [](HudItem& e)
         {
             e.SetFontsizeMode(1);
             e.SetFontsizeX(INT_MAX);
             e.SetFontsizeY(-1);
         }},
        {"angles", [](HudItem& e) { e.SetAngles(INT_MIN, INT_MAX, -1, 7); }},
        {"offset", [](HudItem& e) { e.SetOffset(-0.0f, 1e30f, 1e-30f); }},
        {"endless offset", [inf](HudItem& e) { e.SetOffset(inf, -inf, 0); }},
        {"offset not a number", [nan](HudItem& e) { e.SetOffset(nan, 0, 0); }},
        {"colour", [](HudItem& e) { e.SetColor(ColourValue(0.123456f, 1, 0, 0.5f)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        specs.NewDocument(true);
        HudItem& item = Element("Picture");
        item.SetEnabled(true);
        // All flags are set in each case, so the fields a case does not touch are written and read
        // back along with the one it does.
        item.AddHas(HIH_RECT | HIH_TIME | HIH_TEXTSTYLE | HIH_FONTSIZE | HIH_ANGLES | HIH_OFFSET |
                    HIH_COLOR);
        c.set(item);
        const wxString first = Saved(hud);
        log.Clear();
        EXPECT_EQ(WithoutDate(ReadBack(first)), WithoutDate(first));
        // Stricter than in the text test: no log entry of any level may appear while reading, not
        // just no error.
        EXPECT_TRUE(log.Entries().empty()) << first;
    }
}
