#pragma once

#include "hud/SourcePlace.h"

#include <memory>
#include <unordered_set>
#include <vector>
#include <wx/string.h>

namespace zorvex
{
// A block of a preset and where its name stands in the file.
struct PresetBlock
{
    wxString text;
    SourcePlace place;
};
} // namespace zorvex

class Hud;
class HudItem;
class HudSpecs;
class IHudItem;

// Carries out the changes a preset decides on. The editor makes each one an undoable
// command; the command line and the tests change the document directly (DirectPresetEditor).
class IPresetEditor
{
public:
    virtual ~IPresetEditor() = default;

    // Puts a new element right before `before`; returns it as it now stands in the document.
    virtual IHudItem& InsertBefore(std::unique_ptr<HudItem> element, IHudItem& before) = 0;
    // Applies a block body to an element and enables it (PresetApplier::ApplyBlock).
    virtual void ApplyBlock(IHudItem& element, const wxString& body) = 0;
    // Asked once the check pass found visible elements the preset would overwrite: `names`
    // lists them, each followed by a blank. True to go on.
    virtual bool ConfirmOverwrite(const wxString& names, const std::vector<IHudItem*>& targets) = 0;
};

// Changes the document directly and answers the overwrite question with a fixed answer.
class DirectPresetEditor : public IPresetEditor
{
public:
    DirectPresetEditor(Hud& document, bool overwrite) : hud(document), answer(overwrite) {}

    IHudItem& InsertBefore(std::unique_ptr<HudItem> element, IHudItem& before) override;
    void ApplyBlock(IHudItem& element, const wxString& body) override;
    bool ConfirmOverwrite(const wxString& names, const std::vector<IHudItem*>& targets) override;

    // How often the question was asked, and the names it showed last.
    int Questions() const { return questions; }
    const wxString& AskedNames() const { return askedNames; }

private:
    Hud& hud;
    bool answer;
    int questions = 0;
    wxString askedNames;
};

// Applies preset files to a document. A preset is a small file of element blocks: its first
// line is its place in the Presets menu, the rest has the syntax of a HUD file. A block named
// "pre" or "post" goes to the first unused "!PreDecorate" or "_PostDecorate" element; any
// other name names an element of the document. The commands of a block are applied on top of
// what the element has, and the element is enabled. A block of an element that may occur
// several times waits for the next block: it goes to a new instance (or the instance already
// there) right before that block's element.
//
// This class decides what changes; the IPresetEditor it is given makes the changes, so the
// editor can record them for undo.
class PresetApplier
{
public:
    struct Options
    {
        // Look every block up before anything changes, and collect the visible elements that
        // would be overwritten.
        bool dryRun = true;
        // Never ask before overwriting visible elements.
        bool overwriteWithoutAsking = false;
    };

    PresetApplier(Hud& document, const HudSpecs& catalog);

    // Reads and applies a preset file. Warns when its first line holds a block rather than
    // the menu path, and when its last block waits for a next one. False when the file could
    // not be read (the reader logs why), an error stopped it (logged as "ERROR while loading preset
    // `PATH':\n ...") or the overwrite question was answered No. Without a dry run, the changes
    // made before an error stay.
    bool ApplyFile(const wxString& path, const Options& options, IPresetEditor& editor);
    // The same for the preset text held in memory (first line included); `path` names it in
    // messages.
    bool ApplyText(const wxString& text, const wxString& path, const Options& options,
                   IPresetEditor& editor);

    // Applies the commands of a block body to an element and enables it.
    static void ApplyBlock(IHudItem& element, const wxString& body);

private:
    enum class Pass
    {
        Check,
        Apply
    };

    // Runs one pass over the blocks of the preset `path`; throws hudfilereader_parse_error at
    // the first error. The apply pass warns of a last block that waits for a next one.
    void RunPass(const std::vector<zorvex::PresetBlock>& blocks, const wxString& path, Pass pass,
                 const Options& options, IPresetEditor& editor);
    // The first unused decoration element of `base`; in the check pass, the ones earlier
    // blocks took count as used.
    IHudItem* FreeDecoration(const wxString& base,
                             const std::unordered_set<const IHudItem*>& taken) const;

    Hud& hud;
    const HudSpecs& specs;
    wxString overwriteNames;
    std::vector<IHudItem*> overwriteTargets;
};

namespace zorvex
{
// A preset's menu path: its first line, stripped of blanks, tabs and line ends.
wxString PresetMenuPath(const wxString& text);
// The blocks of a preset text: every line after the first, joined and cut as in a HUD file.
// Throws hudfilereader_parse_error when there are too many blocks.
std::vector<PresetBlock> PresetBlocks(const wxString& text);
} // namespace zorvex

namespace zorvex
{
// Checks a preset as the editor would apply it, on a new document of the catalog (which it
// replaces): logs every message applying gives, and a warning when the first line gives no
// menu path. False when the file could not be read or an error stopped it.
bool CheckPresetFile(HudSpecs& catalog, Hud& document, const wxString& path);
} // namespace zorvex
