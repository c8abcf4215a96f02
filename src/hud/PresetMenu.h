#pragma once

#include <map>
#include <vector>
#include <wx/string.h>

// The Presets menu as data: every "*.preset" file below a directory, in the order of their
// paths, placed by the menu path in its first line ("Submenu/Label"). The main frame turns
// it into menus; the command line and the tests look at it directly.
class PresetMenu
{
public:
    // The menu ids of the entries: one per preset, from the first on.
    static constexpr int kFirstId = 7121;
    static constexpr int kLastId = 7377;
    static constexpr int kMaxEntries = kLastId - kFirstId + 1;

    struct Node
    {
        wxString label;
        // An entry runs a preset: its menu id; a submenu has none (0).
        int id = 0;
        std::vector<Node> children;

        bool IsSubmenu() const { return id == 0; }
    };

    // Collects the presets below `dir` (none when it does not exist) and builds the menu.
    // Files that cannot be read as text get no entry. Logs an error for a preset whose path
    // makes an entry's label a submenu (that preset gets no entry) and when there are more
    // presets than ids (the rest get none).
    void Build(const wxString& dir);
    // The same for presets given as path and menu path, in the order given.
    void Build(const std::vector<std::pair<wxString, wxString>>& presets);

    const Node& Root() const { return root; }
    // Menu id -> preset file.
    const std::map<int, wxString>& Files() const { return files; }

    // The "*.preset" files below `dir`, recursively, sorted by their full path.
    static std::vector<wxString> FindPresetFiles(const wxString& dir);

private:
    bool Add(const wxString& file, const wxString& menuPath);

    Node root;
    std::map<int, wxString> files;
    int nextId = kFirstId;
};
