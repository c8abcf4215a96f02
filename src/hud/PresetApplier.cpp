/*
 * Cuts preset text into blocks and runs up to two passes over them. The check pass finds the
 * target of each block and gathers the names for a single overwrite question, changing nothing in
 * the document; the apply pass looks the targets up afresh and hands the changes to the editor.
 * Errors in the blocks are thrown as hudfilereader_parse_error and end in ApplyText, which logs
 * them and returns false. When the catalog has a problem collector, it is told the file and the
 * block before work on them starts.
 */
#include "hud/PresetApplier.h"

#include "hud/Constants.h"
#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudFileReader.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "hud/Problem.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <algorithm>
#include <unordered_set>
#include <wx/log.h>

namespace
{
wxString MissingElement(const wxString& name)
{
    return "Could not find an element with name `" + name +
           "'.\nThe presets file might be outdated or contains spelling errors.";
}

bool Contains(const std::vector<IHudItem*>& items, const IHudItem* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}
} // namespace

namespace zorvex
{
wxString PresetMenuPath(const wxString& text)
{
    const size_t end = text.find_first_of("\r\n");
    return Trim(end == wxString::npos ? text : text.substr(0, end), kTrimSet);
}

std::vector<PresetBlock> PresetBlocks(const wxString& text)
{
    std::vector<JoinedLine> origins;
    const wxString joined = JoinHudLines(SplitLines(text), 1, nullptr, &origins);
    std::vector<PresetBlock> blocks;
    for (const BlockSpan& span : CutBlocks(joined))
    {
        // The place should be that of the name, not of white space before it. If the span holds
        // only white space, the search gives npos or a position at or past its end, and the start
        // of the span is used.
        const size_t nameStart = joined.find_first_not_of(kTrimSet, span.begin);
        blocks.push_back(
            PresetBlock{joined.substr(span.begin, span.end - span.begin),
                        PlaceInFile(origins, nameStart < span.end ? nameStart : span.begin)});
    }
    return blocks;
}

bool CheckPresetFile(HudSpecs& catalog, Hud& document, const wxString& path)
{
    wxString text;
    if (ProblemCollector* collector = catalog.Collector())
    {
        // File and code are set before the read because ReadTextFile logs its own failure.
        collector->SetFile(path);
        collector->SetCode("read-error");
    }
    if (!ReadTextFile(path, text))
        return false;
    if (ProblemCollector* collector = catalog.Collector())
        collector->SetPlace(SourcePlace{1, 1}, wxString(), "preset");
    if (PresetMenuPath(text).empty())
        wxLogWarning("%s", "The first line of `" + path +
                               "' is empty: the Presets menu shows no entry for it.");
    catalog.NewDocument(false);
    DirectPresetEditor editor(document, true);
    PresetApplier::Options options;
    // This skips the question and also the gathering of names, so the editor's fixed answer is not
    // consulted here.
    options.overwriteWithoutAsking = true;
    return PresetApplier(document, catalog).ApplyText(text, path, options, editor);
}
} // namespace zorvex

IHudItem& DirectPresetEditor::InsertBefore(std::unique_ptr<HudItem> element, IHudItem& before)
{
    return hud.Insert(std::move(element), hud.IndexOf(&before));
}

void DirectPresetEditor::ApplyBlock(IHudItem& element, const wxString& body)
{
    PresetApplier::ApplyBlock(element, body);
}

bool DirectPresetEditor::ConfirmOverwrite(const wxString& names, const std::vector<IHudItem*>&)
{
    ++questions;
    askedNames = names;
    return answer;
}

PresetApplier::PresetApplier(Hud& document, const HudSpecs& catalog) : hud(document), specs(catalog)
{
}

// Enabling comes after the commands, so it has the last word on whether the element is enabled.
void PresetApplier::ApplyBlock(IHudItem& element, const wxString& body)
{
    ParseCommands(element, body);
    element.SetEnabled(true);
}

bool PresetApplier::ApplyFile(const wxString& path, const Options& options, IPresetEditor& editor)
{
    wxString text;
    if (!zorvex::ReadTextFile(path, text))
        return false;
    return ApplyText(text, path, options, editor);
}

bool PresetApplier::ApplyText(const wxString& text, const wxString& path, const Options& options,
                              IPresetEditor& editor)
{
    // Names and targets belong to one run; without clearing them, a second preset applied by the
    // same object would ask about elements of the first.
    overwriteNames.clear();
    overwriteTargets.clear();
    zorvex::ProblemCollector* collector = specs.Collector();
    if (collector)
    {
        collector->SetFile(path);
        collector->SetPlace(zorvex::SourcePlace{1, 1}, wxString(), "preset");
    }
    const wxString menuPath = zorvex::PresetMenuPath(text);
    if (menuPath.find_first_of("{}") != wxString::npos)
        wxLogWarning("%s", "The first line of preset `" + path + "' holds a block (`" + menuPath +
                               "'), not the preset's menu path: that line is never applied.");
    try
    {
        const std::vector<zorvex::PresetBlock> blocks = zorvex::PresetBlocks(text);
        // Without the dry run nothing is looked up first and nothing is asked; an error then
        // stops the preset half-way.
        if (options.dryRun)
        {
            RunPass(blocks, path, Pass::Check, options, editor);
            // The question waits until the check pass has gone through all the blocks, so after a
            // No, or an error thrown by that pass, the document is as it was. A No returns false
            // without logging anything.
            if (!overwriteNames.empty() && !options.overwriteWithoutAsking &&
                !editor.ConfirmOverwrite(overwriteNames, overwriteTargets))
                return false;
        }
        RunPass(blocks, path, Pass::Apply, options, editor);
    }
    catch (const hudfilereader_parse_error& error)
    {
        if (collector)
            collector->SetCode("read-error");
        wxLogError("%s", "ERROR while loading preset `" + path + "':\n " + error.Message());
        return false;
    }
    return true;
}

IHudItem* PresetApplier::FreeDecoration(const wxString& base,
                                        const std::unordered_set<const IHudItem*>& taken) const
{
    // Numbers are tried upwards from 1, and the first name the document lacks ends the search.
    // With 1 and 2 in use and no 3, this throws; a gap in the numbering hides the elements after
    // it.
    for (int n = 1;; ++n)
    {
        IHudItem* item = hud.FindByName(base + wxString::Format("%d", n));
        if (!item)
            throw hudfilereader_parse_error("Could not find any unused " + base +
                                            "\nPlease make at least one available by "
                                            "disabling it.");
        if (!item->IsInUse() && taken.count(item) == 0)
            return item;
    }
}

void PresetApplier::RunPass(const std::vector<zorvex::PresetBlock>& blocks, const wxString& path,
                            Pass pass, const Options& options, IPresetEditor& editor)
{
    const bool checking = pass == Pass::Check;
    // Elements that earlier blocks of the check pass will enable: the check pass changes
    // nothing, so without this two "pre" blocks would both find the same free decoration.
    std::unordered_set<const IHudItem*> taken;
    wxString pendingName;
    wxString pendingBody;
    bool pending = false;
    zorvex::ProblemCollector* collector = specs.Collector();
    zorvex::SourcePlace pendingPlace;
    for (const zorvex::PresetBlock& presetBlock : blocks)
    {
        const wxString& block = presetBlock.text;
        const wxString name = zorvex::BlockName(block);
        const wxString body = zorvex::BlockBody(block);
        if (collector)
            collector->SetPlace(presetBlock.place, name, "preset");
        // An opening brace inside a body is taken as the sign that the block was not closed before
        // the next one began.
        if (body.find('{') != wxString::npos)
            throw hudfilereader_parse_error("Missing closing brace in element `" + name + "'");

        IHudItem* target = nullptr;
        const bool pre = name.IsSameAs(zorvex::kPresetBlockPre, false);
        if (pre || name.IsSameAs(zorvex::kPresetBlockPost, false))
        {
            target =
                FreeDecoration(pre ? zorvex::kPreDecorateBase : zorvex::kPostDecorateBase, taken);
        }
        else
        {
            target = hud.FindByName(name);
            // A HUD file's reader drops the instances it does not use: a multi-instance
            // element may be missing from the document and still be made from the catalog.
            const ElementSpec* spec = target ? nullptr : specs.FindSpec(name);
            // An element in the document answers for itself, and the catalog is asked only when
            // there is none. A name unknown to both gives false here and is reported as missing
            // just below.
            const bool multiInstance = target ? target->HasOption(HIO_NOTUNIQ)
                                              : spec && (spec->options & HIO_NOTUNIQ) != 0;
            if (!target && !multiInstance)
                throw hudfilereader_parse_error(MissingElement(name));
            if (multiInstance)
            {
                // The check pass only establishes that such a block has an element or a spec.
                // Which instance it will change depends on the next block's target, so it adds
                // nothing to the overwrite question.
                if (!checking)
                {
                    pendingName = name;
                    pendingBody = body;
                    pendingPlace = presetBlock.place;
                    pending = true;
                }
                continue;
            }
            // Two blocks may name the same element; the search keeps it from being listed twice.
            // Decorations don't come this way, as FreeDecoration returns only unused ones.
            if (checking && target->IsInUse() && !options.overwriteWithoutAsking &&
                !Contains(overwriteTargets, target))
            {
                overwriteNames += target->GetName() + " ";
                overwriteTargets.push_back(target);
            }
        }
        if (checking)
        {
            // Named elements are recorded too, not just decorations. If a block names an unused
            // "!PreDecorate1" and a "pre" block follows, the check must move on to
            // "!PreDecorate2", as the apply pass will once the first is enabled.
            taken.insert(target);
            continue;
        }

        if (pending)
        {
            // Only the element directly before the target counts as the instance already there.
            // Applying a preset with a named target a second time therefore changes the instance
            // put in the first time instead of adding another.
            IHudItem* instance = hud.ItemBefore(target);
            if (!instance || !instance->GetName().IsSameAs(pendingName, false))
            {
                // The spec can be null even after a clean check pass: that pass also accepts a
                // name on the strength of an element in the document, without asking the catalog.
                const ElementSpec* spec = specs.FindSpec(pendingName);
                if (!spec)
                    throw hudfilereader_parse_error(MissingElement(pendingName));
                // Ownership of the new element passes to the editor, and work goes on with the
                // reference it returns. The insertion must leave `target` valid, because its own
                // block is applied to it below.
                instance = &editor.InsertBefore(specs.CreateItem(*spec), *target);
            }
            editor.ApplyBlock(*instance, pendingBody);
            pending = false;
        }
        editor.ApplyBlock(*target, body);
    }
    if (pending && collector)
        collector->SetPlace(pendingPlace, pendingName, "preset");
    // `pending` is set only in the apply pass, so a dry run before it doesn't make this warning
    // appear twice.
    if (pending)
        wxLogWarning("%s", "The block `" + pendingName + "' at the end of preset `" + path +
                               "' does nothing: a block of an element that may occur several "
                               "times goes before the element of the next block, and none "
                               "follows.");
}
