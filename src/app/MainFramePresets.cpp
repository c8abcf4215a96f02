/*
 * Turns the preset files below the data directory into a nested menu and runs the one picked. A
 * table from menu id to file, kept from the building step, leads a menu event back to its file.
 * The preset's changes go through one editor, whose commit makes them a single undo step before
 * the view is redrawn.
 */
#include "app/CommandPresetEditor.h"
#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "edit/UndoHistory.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/PresetMenu.h"
#include "prefs/Prefs.h"

#include <wx/log.h>
#include <wx/menu.h>

namespace
{
// Menu labels show "&" literally.
wxString MenuLabel(const wxString& text)
{
    // wxWidgets takes a single "&" as the mark of a shortcut letter, so "Ammo & Health" has to
    // become "Ammo && Health".
    wxString label = text;
    label.Replace("&", "&&");
    return label;
}

void AddNodes(wxMenu& menu, const PresetMenu::Node& node)
{
    for (const PresetMenu::Node& child : node.children)
    {
        if (child.IsSubmenu())
        {
            // Filled by recursion to any depth; once appended, the submenu belongs to its parent
            // menu, which deletes it.
            auto* submenu = new wxMenu;
            AddNodes(*submenu, child);
            menu.AppendSubMenu(submenu, MenuLabel(child.label));
        }
        else
            menu.Append(child.id, MenuLabel(child.label));
    }
}
} // namespace

void MainFrame::BuildPresetsMenu()
{
    PresetMenu presets;
    presets.Build(services.dataDir + "/presets");
    wxMenu* menu = menuBar->GetMenu(menuBar->FindMenu("Presets"));
    AddNodes(*menu, presets.Root());
    presetTable = presets.Files();
    // One handler serves the whole id range; RunPreset refuses an id that has no file in the
    // table.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { RunPreset(event.GetId()); },
        PresetMenu::kFirstId, PresetMenu::kLastId);
}

void MainFrame::RunPreset(int id)
{
    const auto found = presetTable.find(id);
    if (found == presetTable.end())
    {
        wxLogError("Unknown preset id.");
        return;
    }
    const wxMenuItem* item = menuBar->FindItem(id);
    const Prefs& prefs = services.prefs;
    PresetApplier::Options options;
    options.dryRun = prefs.preset_dryrun;
    options.overwriteWithoutAsking = prefs.preset_overwrite_without_asking;
    {
        CommandPresetEditor editor(services.hud, *services.history,
                                   item ? item->GetItemLabelText() : wxString(), this);
        PresetApplier(services.hud, services.specs).ApplyFile(found->second, options, editor);
        // What a preset stopped by an error changed stays, and is undone as one step too.
        editor.Commit();
    }
    RefreshView();
}
