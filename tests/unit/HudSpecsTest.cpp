/*
 * Exercises the element catalogue held by HudSpecs: which file Load picks from two directories,
 * how LoadText turns lines into ElementSpec entries, and how CreateItem and NewDocument build
 * elements from them. Every test builds its own Hud and HudSpecs, and a LogCapture made before the
 * call under test collects what that call logs. The tests of file choice write real files through
 * CatalogDirs, while the parsing tests hand text straight to LoadText. The last test reads the
 * shipped catalogue and checks rules that its entries must keep, not its exact content.
 */
#include "hud/HudSpecs.h"

#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudItemMult.h"
#include "hud/Paths.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/filename.h>

namespace
{
// Compared with the whole list of logged errors, so a reworded message or a second error fails the
// rows in which no file is chosen.
const wxString kNoCatalog =
    "Cannot find any hudspecs file. Try re-installing and if this doesn't fix it contact the "
    "author.";

// A program data directory and a user data directory (below a temporary HOME), each with an
// empty "hudspecs" directory.
class CatalogDirs
{
public:
    // The two path methods read members that are already constructed when this body runs.
    // wxPATH_MKDIR_FULL creates missing parent directories too, so the user data directory need
    // not exist yet below the new home.
    CatalogDirs()
    {
        wxFileName::Mkdir(ProgramSpecs(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(UserSpecs(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    CatalogDirs(const CatalogDirs&) = delete;
    CatalogDirs& operator=(const CatalogDirs&) = delete;

    wxString ProgramDir() const { return program.Path(); }
    // The trailing slash lets callers append a bare file name, as AddCatalog does.
    wxString ProgramSpecs() const { return program.Path() + "/hudspecs/"; }
    wxString UserSpecs() const { return zorvex::UserDataDir() + "/hudspecs/"; }

    // Each catalog defines one element named after where it lies, so a test sees which
    // file was read.
    void AddCatalog(const wxString& dir, const wxString& name, const wxString& tag)
    {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on. For the tag "program_x_dat" the file holds the single line
        // "program_x_dat=type=text".
        ASSERT_TRUE(WriteTextFile(dir + name, (tag + "=type=text\n").utf8_string()));
    }

private:
    // Not used by name: it is held for its effect on HOME, which UserSpecs() sees through
    // UserDataDir().
    TempHome home;
    TempDir program;
};

struct ChoiceCase
{
    // Printed by SCOPED_TRACE with a failure, to tell which row it came from.
    const char* label;
    std::vector<const char*> programFiles;
    std::vector<const char*> userFiles;
    // Handed to Load as the configured file name; an empty string leaves the choice to the rules
    // for comparing names.
    const char* setting;
    // Compared as it stands with the name of the loaded entry, so it must have the form that Tag()
    // builds, such as "program_x_dat".
    const char* chosen; // tag of the chosen file: "program:NAME" or "user:NAME"; empty: none
};

// Joins both parts with an underscore and turns every dot into one, so "user" and "mine.dat" give
// "user_mine_dat". The directory in the tag keeps two files of the same name apart. Other
// characters stay, as in "user_-old_dat".
wxString Tag(const wxString& where, const wxString& name)
{
    wxString tag = where + "_" + name;
    tag.Replace(".", "_");
    return tag;
}
} // namespace

TEST(HudSpecsTest, ChoosesTheCatalogFile)
{
    // Without a setting the greatest name wins: "99.dat" beats "135.dat" because '9' is above '1'.
    // With case respected, 'B' would sort below 'a' and "a.dat" would win. '-' sorts below '0', so
    // two files starting with it are both passed over, whereas a lone "-old.dat" is taken without
    // that comparison.
    const ChoiceCase cases[] = {
        {"names compare as text, not as numbers", {"135.dat", "99.dat"}, {}, "", "program_99_dat"},
        {"the comparison ignores case", {"a.dat", "B.dat"}, {}, "", "program_B_dat"},
        {"a tie keeps the program's file", {"x.dat"}, {"x.dat"}, "", "program_x_dat"},
        {"the user's directory adds candidates", {"1.dat"}, {"2.dat"}, "", "user_2_dat"},
        {"only *.dat files count", {"b.dat", "z.txt", "zz.dat.bak"}, {}, "", "program_b_dat"},
        {"a single file is used whatever its name", {}, {"-old.dat"}, "", "user_-old_dat"},
        {"several files all below \"0\" choose none", {"-a.dat", "-b.dat"}, {}, "", ""},
        {"no file at all", {}, {}, "", ""},
        {"the setting prefers the program's directory",
         {"x.dat", "z.dat"},
         {"x.dat"},
         "x.dat",
         "program_x_dat"},
        {"the setting finds a file in the user's directory",
         {"z.dat"},
         {"mine.dat"},
         "mine.dat",
         "user_mine_dat"},
    };
    for (const ChoiceCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // New directories for each row, since files left from an earlier row would be candidates
        // in this one.
        CatalogDirs dirs;
        for (const char* name : c.programFiles)
            dirs.AddCatalog(dirs.ProgramSpecs(), name, Tag("program", name));
        for (const char* name : c.userFiles)
            dirs.AddCatalog(dirs.UserSpecs(), name, Tag("user", name));
        Hud hud;
        HudSpecs specs(hud);
        LogCapture log;
        const bool loaded = specs.Load(dirs.ProgramDir(), c.setting);
        // True when the expected tag is not the empty string; the rows with an empty tag expect
        // the load to fail.
        if (*c.chosen)
        {
            EXPECT_TRUE(loaded);
            // Fatal, because the next line reads the first entry. It ends the whole test, so later
            // rows do not run after such a failure.
            ASSERT_EQ(specs.Specs().size(), 1u);
            EXPECT_EQ(specs.Specs()[0].name, c.chosen);
            // A successful choice is silent, even when other candidates were passed over.
            EXPECT_TRUE(log.Entries().empty());
        }
        else
        {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(specs.Specs().empty());
            EXPECT_EQ(log.Errors(), std::vector<wxString>{kNoCatalog});
        }
    }
}

// A setting is binding: "100.dat" exists and would be chosen without one, yet Load fails and does
// not fall back to it. The message gives the path in the user's directory, although a configured
// name is looked for in the program's directory as well.
TEST(HudSpecsTest, SettingNamingAMissingFileReportsTheUserPath)
{
    CatalogDirs dirs;
    dirs.AddCatalog(dirs.ProgramSpecs(), "100.dat", "Present");
    Hud hud;
    HudSpecs specs(hud);
    LogCapture log;
    EXPECT_FALSE(specs.Load(dirs.ProgramDir(), "135.dat"));
    EXPECT_TRUE(specs.Specs().empty());
    EXPECT_EQ(log.Errors(),
              std::vector<wxString>{"Cannot find `" + dirs.UserSpecs() + "135.dat" +
                                    "' which you (supposedly) manually set in your configfile "
                                    "(hudspecs_file). Make sure it only contains the filename "
                                    "(e.g. '135.dat')."});
}

// The file defines one element, so appending on the second load would leave two entries instead of
// one.
TEST(HudSpecsTest, LoadingAgainReplacesTheEntries)
{
    CatalogDirs dirs;
    dirs.AddCatalog(dirs.ProgramSpecs(), "1.dat", "One");
    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.Load(dirs.ProgramDir(), wxString()));
    ASSERT_TRUE(specs.Load(dirs.ProgramDir(), wxString()));
    EXPECT_EQ(specs.Specs().size(), 1u);
}

// Loads each keyword as the value of a single element and compares the complete option mask, so an
// extra bit fails as surely as a missing one.
TEST(HudSpecsTest, ReadsEveryOptionKeyword)
{
    struct OptionCase
    {
        const char* value;
        uint32_t options;
    };
    // The two size keywords set a bit besides storing their number. Keywords are separated by
    // colons and read without regard to case. The last row lists the keywords that fill other
    // fields of the entry and must leave the mask at 0.
    const OptionCase cases[] = {
        {"short", HIO_SHORT},
        {"enablealways", HIO_ENABLEALWAYS},
        {"notuniqa", HIO_NOTUNIQ},
        {"drawnever", HIO_DRAWNEVER},
        {"drawalways", HIO_DRAWALWAYS},
        {"inheriter", HIO_INHERITER},
        {"noinherit", HIO_NOINHERIT},
        {"multheight=2", HIO_MULTHEIGHT},
        {"multwidth=2", HIO_MULTWIDTH},
        {"multdependalign", HIO_MULTDEPENDALIGN},
        {"ShOrT:INHERITER", HIO_SHORT | HIO_INHERITER},
        {"enable:overwrites=3:type=bar:text=x:icon=y", 0},
    };
    for (const OptionCase& c : cases)
    {
        SCOPED_TRACE(c.value);
        Hud hud;
        HudSpecs specs(hud);
        LogCapture log;
        // The wxString is needed because two plain character pointers cannot be added. The name
        // ends at the first '=', so "E=multheight=2" defines E with the value "multheight=2".
        specs.LoadText(wxString("E=") + c.value, "t.dat");
        ASSERT_EQ(specs.Specs().size(), 1u);
        EXPECT_EQ(specs.Specs()[0].options, c.options);
        EXPECT_TRUE(log.Entries().empty());
    }
}

// Runs one text through the parser with a case on nearly every line, then checks the entries in
// file order. The indexes below depend on that order, so a new defining line in the middle shifts
// all those after it.
TEST(HudSpecsTest, ReadsDefinitionsDescriptionsAndRepeatLines)
{
    Hud hud;
    HudSpecs specs(hud);
    LogCapture log;
    // A description applies to the definitions after it until the next one replaces it: Text and
    // Name share the first, and Hash gets the second. The other line that starts with two
    // underscores yields neither an entry nor a message.
    specs.LoadText("# a comment line\n"
                   "   \t\n"
                   "__desc= First, with its blank\n"
                   "Text = \" type=text:text=A; B:short \"\n"
                   "__other=ignored\n"
                   "Name=\"enable:notuniqa\"\n"
                   "__desc=Second\n"
                   "Hash=type=TEXT:text=a#b\n"
                   "name\n"
                   "Icon=Type=Icon:MultWidth=4:overwrites=0x41:icon=icons/x.tga\n"
                   "Counts=multheight=  7abc:multwidth=abc:overwrites=010\n"
                   "Kind=type=icon:type=tank\n"
                   "Odd=enable:frobnicate=3:short\n"
                   "Text\n"
                   "Later\n",
                   "cat.dat");

    const std::vector<ElementSpec>& all = specs.Specs();
    // Fifteen lines give eight entries: seven definitions and the accepted repeat of Name. The
    // comment, the blank line, the three lines starting with underscores and the two rejected
    // repeats add none.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0].name, "Text");
    EXPECT_EQ(all[0].type, HIT_TEXT);
    // The colon separates options, so a text cannot contain one directly; a semicolon in the value
    // stands for it. The quotes around the value and the blanks just inside them are dropped.
    EXPECT_EQ(all[0].text, "A: B");
    EXPECT_EQ(all[0].options, HIO_SHORT);
    // Unlike the value of a definition, a description keeps its leading blank.
    EXPECT_EQ(all[0].desc, " First, with its blank");

    EXPECT_EQ(all[1].name, "Name");
    EXPECT_TRUE(all[1].enable);
    EXPECT_EQ(all[1].options, HIO_NOTUNIQ);
    EXPECT_EQ(all[1].desc, " First, with its blank");

    EXPECT_EQ(all[2].name, "Hash");
    // A '#' starts a comment at the beginning of a line but is ordinary text inside a value.
    EXPECT_EQ(all[2].text, "a#b");
    EXPECT_EQ(all[2].desc, "Second");

    // The repeat line copies the earlier definition, description included.
    EXPECT_EQ(all[3].name, "Name");
    // The repeat line says "name", so the lookup ignores case and the copy has the spelling of the
    // definition.
    EXPECT_TRUE(all[3].enable);
    EXPECT_EQ(all[3].options, HIO_NOTUNIQ);
    EXPECT_EQ(all[3].desc, " First, with its blank");

    EXPECT_EQ(all[4].type, HIT_ICON);
    EXPECT_EQ(all[4].multwidth, 4);
    // A factor that the line does not give stays at 1.
    EXPECT_EQ(all[4].multheight, 1);
    EXPECT_EQ(all[4].overwrites, 0x41u);
    EXPECT_EQ(all[4].icon, "icons/x.tga");

    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 7abc" gives 7. "abc" has no digits and leaves the width at 1, but its option bit is set all
    // the same. The leading zero makes "010" octal, which is 8.
    EXPECT_EQ(all[5].multheight, 7);
    EXPECT_EQ(all[5].multwidth, 1);
    EXPECT_EQ(all[5].options, HIO_MULTHEIGHT | HIO_MULTWIDTH);
    EXPECT_EQ(all[5].overwrites, 8u);

    // The unknown type "tank" leaves the earlier "icon" in force. It is not logged either, as the
    // complete list of errors below shows.
    EXPECT_EQ(all[6].type, HIT_ICON);

    EXPECT_EQ(all[7].name, "Odd");
    EXPECT_TRUE(all[7].enable);
    // An unknown option is skipped by itself; "short", which follows it on the line, still counts.
    EXPECT_EQ(all[7].options, HIO_SHORT);

    EXPECT_EQ(specs.MultiInstanceNames(), std::vector<wxString>{"Name"});

    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Found unknown option `frobnicate' for element "
                                                  "`Odd' in hudspec file (`cat.dat'), was "
                                                  "ignored."});
    // Text lacks notuniqa, so its second appearance is refused just like Later, which has no
    // definition at all. The extra parentheses keep the comma between the strings from splitting
    // the macro's arguments.
    EXPECT_EQ(log.Warnings(),
              (std::vector<wxString>{
                  "Found invalid element in hudspecs file (`cat.dat'): no previous item found "
                  "that specifies the options for `Text', ignoring.",
                  "Found invalid element in hudspecs file (`cat.dat'): no previous item found "
                  "that specifies the options for `Later', ignoring."}));
}

// The text is read in one pass: the first Deco finds no definition and costs the one warning,
// while the last one finds it and becomes the second entry.
TEST(HudSpecsTest, RepeatLineBeforeItsDefinitionIsIgnored)
{
    Hud hud;
    HudSpecs specs(hud);
    LogCapture log;
    specs.LoadText("Deco\nDeco=notuniqa:notuniqa\nDeco\n", "c.dat");
    EXPECT_EQ(specs.Specs().size(), 2u);
    EXPECT_EQ(log.Warnings().size(), 1u);
    // One name per occurrence of the keyword on a definition line; none for repeat lines.
    EXPECT_EQ(specs.MultiInstanceNames(), (std::vector<wxString>{"Deco", "Deco"}));
}

TEST(HudSpecsTest, FindSpecIgnoresCaseAndTakesTheFirstEntry)
{
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadText("Deco=notuniqa:short\nDeco\nOther=type=bar\n", "c.dat");
    const ElementSpec* found = specs.FindSpec("dECO");
    ASSERT_NE(found, nullptr);
    // The repeat has the same name, so only comparing addresses shows that the first of the two
    // was returned.
    EXPECT_EQ(found, &specs.Specs()[0]);
    EXPECT_EQ(specs.FindSpec("Missing"), nullptr);
}

TEST(HudSpecsTest, CreatesMultipliedElementsOnlyForMultipliedEntries)
{
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadText("Plain=type=text:text=Hi:enable:overwrites=0x41\n"
                   "Wide=type=icon:multwidth=4\n"
                   "Aligned=type=weaponlist:multdependalign\n",
                   "c.dat");
    // The elements are declared after the catalogue and the document, so they are destroyed before
    // both.
    std::unique_ptr<HudItem> plain(specs.CreateItem(specs.Specs()[0]));
    // A null result of the cast means that the element is not of the multiplied class.
    EXPECT_EQ(dynamic_cast<HudItemMult*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetName(), "Plain");
    EXPECT_EQ(plain->GetText(), "Hi");
    EXPECT_TRUE(plain->IsEnabled());
    // The overwrites mask of the entry becomes the element's initial has mask.
    EXPECT_EQ(plain->GetHas(), 0x41u);

    std::unique_ptr<HudItem> wide(specs.CreateItem(specs.Specs()[1]));
    auto* mult = dynamic_cast<HudItemMult*>(wide.get());
    // Fatal, because the lines below dereference the pointer.
    ASSERT_NE(mult, nullptr);
    EXPECT_EQ(mult->GetMultWidth(), 4);
    EXPECT_EQ(mult->GetMultHeight(), 1);

    std::unique_ptr<HudItem> aligned(specs.CreateItem(specs.Specs()[2]));
    // The alignment option alone is enough for a multiplied element; this entry gives neither
    // width nor height.
    EXPECT_NE(dynamic_cast<HudItemMult*>(aligned.get()), nullptr);
}

TEST(HudSpecsTest, NewDocumentHoldsOneElementPerEntry)
{
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadText("A=enable\nDeco=notuniqa\nDeco\nB=type=bar\n", "c.dat");
    // Both passes fill the same document, so the second also shows that the old content is
    // replaced; if it were kept, there would be eight names.
    for (bool disableAll : {false, true})
    {
        SCOPED_TRACE(disableAll);
        // Clears the mark left by the previous pass, so the check below sees what this call did.
        hud.SetModified(false);
        specs.NewDocument(disableAll);
        std::vector<wxString> names;
        for (const Hud::ItemPtr& item : hud.Items())
            names.push_back(item->GetName());
        EXPECT_EQ(names, (std::vector<wxString>{"A", "Deco", "Deco", "B"}));
        // A is defined with "enable", so only disableAll can turn it off.
        EXPECT_EQ(hud.Items()[0]->IsEnabled(), !disableAll);
        EXPECT_TRUE(hud.IsModified());
    }
}

TEST(HudSpecsTest, LoadFileReportsFilesItCannotRead)
{
    TempDir dir;
    Hud hud;
    HudSpecs specs(hud);
    LogCapture log;
    EXPECT_FALSE(specs.LoadFile(dir.File("missing.dat")));
    // Only the number of messages is checked for the missing file, not the wording.
    EXPECT_EQ(log.Errors().size(), 1u);
    // The next check compares the complete list, which must not hold the first error any more.
    log.Clear();
    EXPECT_FALSE(specs.LoadFile(dir.Path()));
    EXPECT_EQ(log.Errors(),
              std::vector<wxString>{"Cannot read `" + dir.Path() + "': it is a directory."});

    // In UTF-8 the byte 0xE9 needs continuation bytes after it, and '=' is not one, so the file is
    // not valid UTF-8. Loading must succeed nevertheless. The byte becomes the character 0x100000
    // + 0xE9 = 0x1000E9, from which it can be recovered.
    ASSERT_TRUE(WriteTextFile(dir.File("latin1.dat"), "Caf\xe9=type=text\n"));
    EXPECT_TRUE(specs.LoadFile(dir.File("latin1.dat")));
    ASSERT_EQ(specs.Specs().size(), 1u);
    // The byte that is not UTF-8 stays itself, as in HUD files that name the element.
    EXPECT_EQ(specs.Specs()[0].name, "Caf" + wxString(wxUniChar(0x1000E9)));
}

TEST(HudSpecsTest, ShippedCatalogDescribesEveryElementOfTheGame)
{
    // Names with the type each must have in the catalogue. Further entries are allowed; the loop
    // over all entries below holds those to the general rules.
    std::vector<std::pair<wxString, ElementType>> game = {
        {"!DEFAULT", HIT_NONE},
        {"PreDecorate", HIT_USERICON},
        {"PostDecorate", HIT_USERICON},
        {"AmmoMessage", HIT_TEXT},
        {"AttackerIcon", HIT_ICON},
        {"AttackerName", HIT_TEXT},
        {"Console", HIT_TEXT},
        {"FlagStatus_NME", HIT_ICON},
        {"FlagStatus_OWN", HIT_ICON},
        {"FollowMessage", HIT_TEXT},
        {"FPS", HIT_TEXT},
        {"FragMessage", HIT_TEXT},
        {"GameTime", HIT_TEXT},
        {"GameType", HIT_TEXT},
        {"ItemPickup", HIT_TEXT},
        {"ItemPickupIcon", HIT_ICON},
        {"NetGraph", HIT_NONE},
        {"NetGraphPing", HIT_TEXT},
        {"PlayerSpeed", HIT_TEXT},
        {"RankMessage", HIT_TEXT},
        {"Score_Limit", HIT_TEXT},
        {"Score_NME", HIT_TEXT},
        {"Score_OWN", HIT_TEXT},
        {"SpecMessage", HIT_TEXT},
        {"StatusBar_HealthBar", HIT_BAR},
        {"StatusBar_ArmorBar", HIT_BAR},
        {"StatusBar_AmmoBar", HIT_BAR},
        {"StatusBar_HealthCount", HIT_TEXT},
        {"StatusBar_ArmorCount", HIT_TEXT},
        {"StatusBar_AmmoCount", HIT_TEXT},
        {"StatusBar_ArmorIcon", HIT_ICON},
        {"StatusBar_AmmoIcon", HIT_ICON},
        {"StatusBar_HealthIcon", HIT_USERICON},
        {"TargetName", HIT_TEXT},
        {"TargetStatus", HIT_TEXT},
        {"TeamCount_NME", HIT_TEXT},
        {"TeamCount_OWN", HIT_TEXT},
        {"TeamIcon_NME", HIT_USERICON},
        {"TeamIcon_OWN", HIT_USERICON},
        {"VoteMessageArena", HIT_TEXT},
        {"VoteMessageWorld", HIT_TEXT},
        {"WarmupInfo", HIT_TEXT},
        {"WeaponList", HIT_WEAPONLIST},
    };
    // Adds the numbered names, Chat1 to Chat8 and Team1 to Team8.
    for (int n = 1; n <= 8; ++n)
    {
        game.emplace_back(wxString::Format("Chat%d", n), HIT_TEXT);
        game.emplace_back(wxString::Format("Team%d", n), HIT_TEXT);
    }
    for (int n = 1; n <= 4; ++n)
    {
        game.emplace_back(wxString::Format("PowerUp%d_Icon", n), HIT_ICON);
        game.emplace_back(wxString::Format("PowerUp%d_Time", n), HIT_TEXT);
    }
    // These entries, and no others, must have HIO_ENABLEALWAYS; the comparison below works in both
    // directions.
    const std::vector<wxString> neverOmitted = {"GameType", "Score_Limit", "Score_NME", "Score_OWN",
                                                "WarmupInfo"};

    Hud hud;
    HudSpecs specs(hud);
    LogCapture log;
    ASSERT_TRUE(specs.LoadFile(ZORVEX_FIXTURES "/../../data/hudspecs/100.dat"));
    // Nothing logged means that the parser met no unknown option and no repeat without its
    // definition.
    EXPECT_TRUE(log.Entries().empty());

    for (const auto& [name, type] : game)
    {
        SCOPED_TRACE(name);
        const ElementSpec* spec = specs.FindSpec(name);
        ASSERT_NE(spec, nullptr);
        // FindSpec ignores case, so the exact spelling needs its own check.
        EXPECT_EQ(spec->name, name);
        EXPECT_EQ(spec->type, type);
    }

    // Count the numbered decoration entries as they come. The suffixes must run 1, 2, 3 and so on
    // in file order, without gaps and without leading zeros.
    int preSlots = 0;
    int postSlots = 0;
    for (const ElementSpec& spec : specs.Specs())
    {
        SCOPED_TRACE(spec.name);
        EXPECT_FALSE(spec.desc.empty());
        const bool mayNotBeOmitted =
            std::find(neverOmitted.begin(), neverOmitted.end(), spec.name) != neverOmitted.end();
        EXPECT_EQ((spec.options & HIO_ENABLEALWAYS) != 0, mayNotBeOmitted);
        // Reads as "if the type is text, then a text is given"; entries of other types pass.
        EXPECT_TRUE(spec.type != HIT_TEXT || !spec.text.empty());
        EXPECT_TRUE(spec.type != HIT_ICON ||
                    (spec.icon.StartsWith("icons/") && spec.icon.EndsWith(".tga")));
        // Every entry states its rectangle except the defaults.
        EXPECT_EQ(spec.overwrites & HIH_RECT, spec.name == "!DEFAULT" ? 0u : HIH_RECT);
        wxString number;
        // On a match, StartsWith stores the rest of the name in `number`, so "!PreDecorate3" gives
        // "3". The plain PreDecorate entry lacks the leading mark and is not counted.
        if (spec.name.StartsWith("!PreDecorate", &number))
        {
            EXPECT_EQ(number, wxString::Format("%d", ++preSlots));
        }
        else if (spec.name.StartsWith("_PostDecorate", &number))
        {
            EXPECT_EQ(number, wxString::Format("%d", ++postSlots));
        }
    }
    EXPECT_GT(preSlots, 0);
    EXPECT_GT(postSlots, 0);
    EXPECT_LE(preSlots + postSlots, 64);

    // Not tested for null: this name and those looked up below are in the list above, whose loop
    // would have ended the test had one been missing.
    const ElementSpec* defaults = specs.FindSpec("!DEFAULT");
    // All three options are required; masking leaves the others free.
    EXPECT_EQ(defaults->options & (HIO_INHERITER | HIO_NOTUNIQ | HIO_DRAWNEVER),
              HIO_INHERITER | HIO_NOTUNIQ | HIO_DRAWNEVER);
    EXPECT_EQ(defaults->overwrites, 0u);
    EXPECT_TRUE(specs.FindSpec("PreDecorate")->options & HIO_NOTUNIQ);
    EXPECT_TRUE(specs.FindSpec("PostDecorate")->options & HIO_NOTUNIQ);
    EXPECT_TRUE(specs.FindSpec("WeaponList")->options & HIO_MULTDEPENDALIGN);
    // The document draws from the front: the defaults first, decorations over all last.
    EXPECT_EQ(specs.Specs().front().name, "!DEFAULT");
    EXPECT_TRUE(specs.Specs().back().name.StartsWith("_PostDecorate"));
}
