#pragma once

#include <memory>
#include <vector>
#include <wx/string.h>

class Hud;
class HudItem;
class HudSpecs;
class IHudItem;

// Elements as HUD text, for the system clipboard: what Copy puts there and what Paste makes
// of text from this editor, another one or a text editor.
namespace zorvex
{
// A copy of `item` outside any document that states itself every property it shows through
// inheritance (the value of the element it inherits from; a flag an earlier inheriter sets),
// so that it looks the same wherever it goes. What it states already stays as it is.
std::unique_ptr<HudItem> StandaloneCopy(const HudItem& item);

// The blocks of `items` in the given order, as the writer writes them (comments included, and
// only the elements that are part of the HUD: switched on, or always on), each with its
// inherited values stated (StandaloneCopy). No header lines.
wxString ElementsText(const std::vector<IHudItem*>& items);

// What pasting HUD text into a document changes.
struct PastePlan
{
    // A block's element as the text states it, and where it goes.
    struct Entry
    {
        std::unique_ptr<HudItem> element;
        // The document's single-instance element of that name, which takes what the block
        // states; none when the element is new (multi-instance, unknown to the catalog, or
        // missing from the document), to be inserted.
        IHudItem* replaces = nullptr;
    };

    // In the order of the text; blocks that repeat a single-instance name are one entry.
    std::vector<Entry> entries;
    // The entries' targets that are part of the HUD now (Paste asks before it overwrites
    // them), in document order, and their names each followed by a blank, as presets list
    // them.
    std::vector<IHudItem*> overwritten;
    wxString overwrittenNames;
};

// Reads `text` with the HUD reader's rules and the catalog `catalog` into `plan`, against
// the document `target`: every message the reader gives is logged as it would be for a file
// named `name`. False, with nothing planned, when the text holds no block or a fault the
// reader ends a file at (a missing brace, too many blocks).
bool PlanPaste(const HudSpecs& catalog, const Hud& target, const wxString& text,
               const wxString& name, PastePlan& plan);
} // namespace zorvex
