/*
 * Builds preset menus, from lists of names and paths or from directories of preset files, and
 * compares them as plain lines of text. Describe() flattens the tree, so that one comparison
 * covers labels, nesting, order and ids. Ids start at 7121 and go up by one for each entry placed;
 * submenus and presets without an entry take none.
 */
#include "hud/PresetMenu.h"

#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/filefn.h>

namespace
{
// The menu as lines: "label=id" for entries, "label/" for submenus, nested entries indented.
void Describe(const PresetMenu::Node& menu, const std::string& indent,
              std::vector<std::string>& out)
{
    // Walks the children in their order and adds two spaces for each level, so Health inside Bars
    // becomes "  Health=7121". A submenu is shown without an id.
    for (const PresetMenu::Node& node : menu.children)
    {
        if (node.IsSubmenu())
        {
            out.push_back(indent + node.label.utf8_string() + "/");
            Describe(node, indent + "  ", out);
        }
        else
            out.push_back(indent + node.label.utf8_string() + "=" + std::to_string(node.id));
    }
}

// Starts below the root, which gets no line of its own.
std::vector<std::string> Describe(const PresetMenu& menu)
{
    std::vector<std::string> out;
    Describe(menu.Root(), "", out);
    return out;
}

const wxString kConflict = "Conflict in preset names.\n(There exists a non-submenu item named "
                           "`Bars'\nwhile we are trying to create a submenu.)";

TEST(PresetMenuTest, PlacesPresetsByTheirPathsInFileOrder)
{
    struct Case
    {
        const char* what;
        // The name of a preset and its menu path; the path alone decides the place and the label.
        std::vector<std::pair<wxString, wxString>> presets;
        std::vector<std::string> menu;
        std::vector<wxString> errors;
        // Has a default so that cases without warnings can leave it out.
        std::vector<wxString> warnings = {};
    };
    // In the second case d and e get no entry and use no id, so f follows c's 7123 with 7124; only
    // the path of slashes is warned about, not the empty one. In the third, Bars is already an
    // entry, so Bars/Health is refused and Chat takes 7122. In the last, the Bars inside Weapons
    // is not reused for the top level: labels are matched within one menu.
    const Case cases[] = {
        {"submenus shared, ids in order",
         {{"a", "Bars/Health"}, {"b", "Chat"}, {"c", "Bars/Armour"}},
         {"Bars/", "  Health=7121", "  Armour=7123", "Chat=7122"},
         {}},
        {"empty pieces are skipped; a path of none has no entry",
         {{"a", "/x"}, {"b", "p//q"}, {"c", "r/"}, {"d", ""}, {"e", "/"}, {"f", "a//b///c/"}},
         {"x=7121", "p/", "  q=7122", "r=7123", "a/", "  b/", "    c=7124"},
         {},
         {"The menu path `/' of preset `e' holds no label: the Presets menu shows no entry for "
          "it."}},
        {"an entry is never a submenu later",
         {{"a", "Bars"}, {"b", "Bars/Health"}, {"c", "Chat"}},
         {"Bars=7121", "Chat=7122"},
         {kConflict}},
        {"a label in two submenus",
         {{"a", "Weapons/Bars/x"}, {"b", "Bars/y"}},
         {"Weapons/", "  Bars/", "    x=7121", "Bars/", "  y=7122"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        PresetMenu menu;
        menu.Build(c.presets);
        EXPECT_EQ(Describe(menu), c.menu);
        EXPECT_EQ(log.Errors(), c.errors);
        EXPECT_EQ(log.Warnings(), c.warnings);
    }
}

TEST(PresetMenuTest, HasIdsForAtMost257Presets)
{
    // The last count that fits and the first that does not. Both have to end with the same 257
    // files; only the error differs.
    for (int count : {257, 258})
    {
        SCOPED_TRACE(count);
        TempDir dir;
        // Three digits make the path order equal the number order, so p257 is the one left out.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(WriteTextFile(dir.File(wxString::Format("p%03d.preset", i)),
                                      wxString::Format("Many/P%d\nA { fill }\n", i).utf8_string()));
        LogCapture log;
        PresetMenu menu;
        menu.Build(dir.Path());
        EXPECT_EQ(menu.Files().size(), 257u);
        // The first id is 7121, so the 257th is 7121 + 256 = 7377.
        EXPECT_EQ(menu.Files().rbegin()->first, 7377);
        EXPECT_EQ(menu.Files().rbegin()->second, dir.File("p256.preset"));
        EXPECT_EQ(log.Errors(), count == 257 ? std::vector<wxString>{}
                                             : std::vector<wxString>{
                                                   "You have more presets than supported (257)."});
    }
}

TEST(PresetMenuTest, ReadsTheFilesBelowTheDirectoryInPathOrder)
{
    TempDir dir;
    wxMkdir(dir.File("b"));
    wxMkdir(dir.File("b/deep"));
    ASSERT_TRUE(WriteTextFile(dir.File("b/deep/z.preset"), "Deep/Z\nA { fill }\n"));
    // The blanks, the tab and the carriage return around the path must not become part of the
    // labels, or A and C would not share the submenu Top.
    ASSERT_TRUE(WriteTextFile(dir.File("a.preset"), "  Top/A \t\r\nA { fill }\n"));
    // Unreadable: not text; it gets no entry and takes no id.
    ASSERT_TRUE(WriteTextFile(dir.File("b/bad.preset"), std::string("\0\1\2", 3)));
    // A menu path without blocks is enough for an entry. The next file has a path as well but not
    // the preset extension, and gets none.
    ASSERT_TRUE(WriteTextFile(dir.File("b/c.preset"), "Top/C\n"));
    ASSERT_TRUE(WriteTextFile(dir.File("b/notes.txt"), "Top/Not a preset\n"));

    LogCapture log;
    PresetMenu menu;
    menu.Build(dir.Path());
    // In path order b/c.preset comes before b/deep/z.preset, so C has the lower id. The unreadable
    // file sorts between A and C and leaves no gap in the ids.
    EXPECT_EQ(Describe(menu),
              (std::vector<std::string>{"Top/", "  A=7121", "  C=7122", "Deep/", "  Z=7123"}));
    EXPECT_EQ(menu.Files().at(7121), dir.File("a.preset"));
    EXPECT_EQ(menu.Files().at(7122), dir.File("b/c.preset"));
    EXPECT_EQ(menu.Files().at(7123), dir.File("b/deep/z.preset"));
    EXPECT_TRUE(log.Entries().empty());

    // A directory that does not exist gives an empty menu.
    PresetMenu none;
    none.Build(dir.File("missing"));
    EXPECT_TRUE(none.Root().children.empty());
}
} // namespace
