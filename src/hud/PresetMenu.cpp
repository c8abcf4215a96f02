/*
 * Builds the tree of the Presets menu from menu paths such as "Items/Ammo" and records which file
 * each entry's id stands for. The directory form of Build reads the paths and passes them to the
 * other form, which starts from an empty tree and adds them one by one. Their order decides the
 * order of entries and ids, and which preset keeps a disputed label.
 */
#include "hud/PresetMenu.h"

#include "hud/Constants.h"
#include "hud/PresetApplier.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <algorithm>
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

std::vector<wxString> PresetMenu::FindPresetFiles(const wxString& dir)
{
    wxArrayString found;
    if (wxDirExists(dir))
    {
        wxLogNull quiet;
        wxDir::GetAllFiles(dir, &found, "*.preset", wxDIR_FILES | wxDIR_DIRS);
    }
    std::vector<wxString> files(found.begin(), found.end());
    // Directory listings come in no fixed order; sorting keeps entries and ids the same from run
    // to run.
    std::sort(files.begin(), files.end(),
              [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    return files;
}

void PresetMenu::Build(const wxString& dir)
{
    std::vector<std::pair<wxString, wxString>> presets;
    for (const wxString& file : FindPresetFiles(dir))
    {
        wxString text;
        {
            // A file that is no preset simply has no entry.
            wxLogNull quiet;
            if (!zorvex::ReadTextFile(file, text))
                continue;
        }
        presets.emplace_back(file, zorvex::PresetMenuPath(text));
    }
    Build(presets);
}

void PresetMenu::Build(const std::vector<std::pair<wxString, wxString>>& presets)
{
    root = Node();
    files.clear();
    nextId = kFirstId;
    // Add returns false only when the ids run out, so stopping here logs that error once.
    for (const auto& [file, menuPath] : presets)
        if (!Add(file, menuPath))
            break;
}

bool PresetMenu::Add(const wxString& file, const wxString& menuPath)
{
    if (menuPath.empty())
        return true;
    // Empty pieces (two separators in a row, one at either end) add nothing: a menu entry
    // needs a label.
    std::vector<wxString> pieces;
    // The '\0' turns off wxSplit's escape character, so a backslash stays part of its label.
    // "/Items//Ammo/" gives "Items" and "Ammo".
    for (const wxString& piece : wxSplit(menuPath, '/', '\0'))
        if (!zorvex::Trim(piece, zorvex::kTrimSet).empty())
            pieces.push_back(piece);
    if (pieces.empty())
    {
        wxLogWarning("%s", "The menu path `" + menuPath + "' of preset `" + file +
                               "' holds no label: the Presets menu shows no entry for it.");
        return true;
    }
    if (nextId > kLastId)
    {
        wxLogError("You have more presets than supported (%i).", kMaxEntries);
        return false;
    }

    // The submenus are found among the entries of the menu they belong to, so a label used
    // in two submenus stays two different places.
    Node* menu = &root;
    // `menu` stays valid while children are added: they go into its own vector, not the one that
    // holds it.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
    {
        auto found = std::find_if(menu->children.begin(), menu->children.end(),
                                  [&](const Node& node) { return node.label == pieces[i]; });
        if (found == menu->children.end())
        {
            menu->children.push_back(Node{pieces[i], 0, {}});
            menu = &menu->children.back();
        }
        else if (found->IsSubmenu())
            menu = &*found;
        else
        {
            // A submenu created for this path has no children to clash with, so a conflict comes
            // before anything was added. Later presets still get their entries.
            wxLogError("%s", "Conflict in preset names.\n(There exists a non-submenu item named `" +
                                 pieces[i] + "'\nwhile we are trying to create a submenu.)");
            return true;
        }
    }
    menu->children.push_back(Node{pieces.back(), nextId, {}});
    files[nextId] = file;
    ++nextId;
    return true;
}
