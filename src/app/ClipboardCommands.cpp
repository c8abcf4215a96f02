/*
 * Puts Cut, Copy, Paste and Duplicate behind one pattern: gather the elements concerned, wrap one
 * command per element in an EditTransaction, commit it as a single undo step, then tell the result
 * in the status bar. Cut builds on Copy, and Paste only fetches text that PasteText turns into a
 * plan and applies. The three that change the document do nothing without an undo history; Copy
 * works without one. Each return that gives up comes before the transaction is opened, so a
 * refused or empty request leaves the document as it was.
 */
#include "app/ClipboardCommands.h"

#include "app/CommandPresetEditor.h"
#include "app/FrameServices.h"
#include "edit/EditTransaction.h"
#include "edit/ElementStateCommand.h"
#include "edit/InsertCommand.h"
#include "edit/RemoveCommand.h"
#include "edit/UndoHistory.h"
#include "hud/ElementsText.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <memory>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace
{
// "VERB NAME" for one element, "VERB N elements" for more: the undo step's name.
wxString StepName(const wxString& verb, const std::vector<IHudItem*>& items)
{
    if (items.size() == 1)
        return verb + " " + items.front()->GetName();
    return wxString::Format("%s %zu elements", verb, items.size());
}

// Elements that may occur several times, and those the catalog does not know (the reader
// adds one of them for each block), can leave the document; the others exist once.
bool MayLeave(const HudSpecs& specs, const IHudItem& item)
{
    return item.HasOption(HIO_NOTUNIQ) || !specs.FindSpec(item.GetName());
}
} // namespace

ClipboardCommands::ClipboardCommands(wxFrame& mainWindow, FrameServices& frameServices,
                                     wxMenu& edit)
    : frame(mainWindow), services(frameServices), menu(edit)
{
    // The handlers capture this, so the object has to live as long as the frame can deliver these
    // menu events.
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Cut(); }, ID_CUT);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Copy(); }, ID_COPY);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Paste(); }, ID_PASTE);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Duplicate(); }, ID_DUPLICATE);
    Hud& hud = services.hud;
    connections.push_back(hud.selectionChanged.Connect([this] { UpdateEnabled(); }));
    connections.push_back(hud.replaced.Connect([this] { UpdateEnabled(); }));
    // Sets the first state, since the notifiers only report later changes. The menu must already
    // hold the entries of AppendEntries: wxMenu::Enable asserts on an id it cannot find.
    UpdateEnabled();
}

ClipboardCommands::~ClipboardCommands() = default;

void ClipboardCommands::AppendEntries(wxMenu& edit)
{
    edit.Append(ID_CUT, "Cu&t\tCtrl+X");
    edit.Append(ID_COPY, "&Copy\tCtrl+C");
    edit.Append(ID_PASTE, "&Paste\tCtrl+V");
    edit.Append(ID_DUPLICATE, "D&uplicate\tCtrl+D");
}

void ClipboardCommands::UpdateEnabled()
{
    // Paste stays enabled: what the clipboard holds is only known by reading it.
    const Hud& hud = services.hud;
    // Being switched off does not matter here, so Copy stays enabled for a selection that
    // InUseSelection reduces to nothing; Copy then explains that in the status bar.
    const bool selected =
        hud.Current() || std::any_of(hud.Items().begin(), hud.Items().end(),
                                     [](const Hud::ItemPtr& item) { return item->IsSelected(); });
    for (int id : {ID_CUT, ID_COPY, ID_DUPLICATE})
        menu.Enable(id, selected);
}

bool ClipboardCommands::PutOnClipboard(const wxString& text)
{
    wxClipboardLocker open;
    if (!open)
    {
        SetStatus("The clipboard could not be opened.");
        return false;
    }
    // The clipboard takes ownership of the data object, so it must not be deleted here. The locker
    // closes the clipboard on return.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    return true;
}

std::vector<IHudItem*> ClipboardCommands::InUseSelection() const
{
    std::vector<IHudItem*> copied;
    for (IHudItem* item : services.hud.Selection())
        if (item->IsInUse())
            copied.push_back(item);
    return copied;
}

bool ClipboardCommands::Copy()
{
    const std::vector<IHudItem*> copied = InUseSelection();
    if (copied.empty())
    {
        // Only a current element makes the silence puzzling enough for a message; with none, Copy
        // returns false without a word.
        if (services.hud.Current())
            SetStatus("Nothing to copy: the selected elements are switched off.");
        return false;
    }
    if (!PutOnClipboard(zorvex::ElementsText(copied)))
        return false;
    SetStatus(copied.size() == 1 ? "Copied " + copied.front()->GetName()
                                 : wxString::Format("Copied %zu elements", copied.size()));
    return true;
}

void ClipboardCommands::Cut()
{
    // What was copied goes: an element that is switched off stays as it is.
    const std::vector<IHudItem*> selection = InUseSelection();
    // The history is tested first, so that without one the clipboard keeps its content. Copy fails
    // on an empty selection and on a clipboard that cannot be opened, so nothing is taken out
    // unless its text was handed over first, and `selection` has at least one element below.
    if (!services.history || !Copy())
        return;
    Hud& hud = services.hud;
    const wxString name = StepName("cut", selection);
    EditTransaction step(*services.history, name);
    for (IHudItem* item : selection)
    {
        // Elements that exist once stay in the document and are only disabled, so the same step
        // may mix both kinds of command. For example, cutting one multi-instance and one
        // single-instance element gives a removal and a state change, both undone together.
        if (MayLeave(services.specs, *item))
            step.Do(std::make_unique<RemoveCommand>(hud, *item, name));
        else
            step.Do(std::make_unique<ElementStateCommand>(dynamic_cast<HudItem&>(*item), name,
                                                          [](HudItem& element)
                                                          { element.SetEnabled(false); }));
    }
    step.Commit();
}

void ClipboardCommands::Paste()
{
    // Stays empty when the clipboard holds no text; PasteText then decides what to tell the user.
    wxString text;
    {
        // The inner block closes the clipboard before PasteText runs, because that may wait for
        // the user's answer and other programs could not use the clipboard meanwhile.
        wxClipboardLocker open;
        if (!open)
        {
            SetStatus("The clipboard could not be opened.");
            return;
        }
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(data.GetFormat()) && wxTheClipboard->GetData(data))
            text = data.GetText();
    }
    PasteText(text);
}

void ClipboardCommands::PasteText(const wxString& text)
{
    if (!services.history)
        return;
    Hud& hud = services.hud;
    zorvex::PastePlan plan;
    // Planning only fills `plan`; the changes are made by the commands below. Each entry either
    // names an existing element in `replaces` or brings a new one in `element`.
    if (!zorvex::PlanPaste(services.specs, hud, text, "the clipboard", plan))
    {
        SetStatus("The clipboard holds no HUD elements to paste.");
        return;
    }
    // Asked before the transaction exists, so that a refusal leaves no undo step behind.
    if (!plan.overwritten.empty() && !ConfirmReplace(plan.overwrittenNames, plan.overwritten))
        return;

    std::vector<IHudItem*> changed;
    // This first pass only serves the step's name, and must come before the loop below moves the
    // new elements out of the plan. The list is then emptied and filled again with the elements
    // that end up in the document.
    for (const zorvex::PastePlan::Entry& entry : plan.entries)
        changed.push_back(entry.replaces ? entry.replaces : entry.element.get());
    const wxString name = StepName("paste", changed);
    changed.clear();
    // New elements go after the current one, in the order of the text.
    size_t at = hud.Current() ? hud.IndexOf(hud.Current()) + 1 : hud.Count();
    EditTransaction step(*services.history, name);
    for (zorvex::PastePlan::Entry& entry : plan.entries)
    {
        if (entry.replaces)
        {
            // Shared ownership lets the lambda be copied, which a captured unique_ptr would
            // forbid, and keeps the stated element alive for as long as a copy of the lambda
            // exists.
            std::shared_ptr<const HudItem> stated(std::move(entry.element));
            step.Do(std::make_unique<ElementStateCommand>(
                dynamic_cast<HudItem&>(*entry.replaces), name,
                [stated](HudItem& element) { element.PasteFrom(*stated); }));
            changed.push_back(entry.replaces);
            continue;
        }
        // Only inserted elements advance `at`. With the current element at index 4, a text of new,
        // replacing, new puts the new ones at 5 and 6.
        auto insert = std::make_unique<InsertCommand>(hud, std::move(entry.element), at++, name);
        // The reference is taken while `insert` still points to the command; after the move it is
        // null.
        IHudItem& inserted = insert->Element();
        step.Do(std::move(insert));
        changed.push_back(&inserted);
    }
    step.Commit();
    // The last pasted element becomes the current one, so a second paste continues behind it.
    // back() needs a plan with at least one entry.
    hud.SetSelection(changed, changed.back());
    SetStatus(changed.size() == 1 ? "Pasted " + changed.front()->GetName()
                                  : wxString::Format("Pasted %zu elements", changed.size()));
}

bool ClipboardCommands::ConfirmReplace(const wxString& names, const std::vector<IHudItem*>& targets)
{
    return AskShowingTargets(services.hud, &frame, targets,
                             "There are (visible) elements which will be replaced:\n  " + names +
                                 "\n\nDo you still want to paste them?",
                             "Replace elements?");
}

void ClipboardCommands::Duplicate()
{
    if (!services.history)
        return;
    Hud& hud = services.hud;
    const int step = services.prefs.move_step_big;
    std::vector<IHudItem*> originals;
    wxString leftOut;
    for (IHudItem* item : hud.Selection())
    {
        // Both conditions are needed: the element must be allowed more than once, and the loop
        // below dereferences the catalog entry that FindSpec returns. Names that fail are gathered
        // with a leading space each, ready to follow the colon in the status text.
        if (item->HasOption(HIO_NOTUNIQ) && services.specs.FindSpec(item->GetName()))
            originals.push_back(item);
        else
            leftOut += " " + item->GetName();
    }
    if (originals.empty())
    {
        // With nothing selected `leftOut` is empty too, and the command ends silently.
        if (!leftOut.empty())
            SetStatus("Not duplicated, exists only once:" + leftOut);
        return;
    }
    const wxString name = StepName("duplicate", originals);
    std::vector<IHudItem*> copies;
    EditTransaction transaction(*services.history, name);
    for (IHudItem* original : originals)
    {
        // A new instance of the catalog's entry (a multiplied one stays multiplied) that takes
        // what the user set on the original, at the place it shows moved by the step.
        std::unique_ptr<HudItem> copy =
            services.specs.CreateItem(*services.specs.FindSpec(original->GetName()));
        copy->PasteFrom(dynamic_cast<const HudItem&>(*original));
        // The qualified call asks for IHudItem's own GetRect, even where a derived class redefines
        // it.
        HudRect shown = original->IHudItem::GetRect();
        // The sum is made in 64 bits because a position near the end of int would overflow:
        // 2147483640 plus a step of 16 is 2147483656, which does not fit an int and is brought
        // back into range by ClampToInt.
        shown.x = ClampToInt(int64_t{shown.x} + step);
        shown.y = ClampToInt(int64_t{shown.y} + step);
        // HIH_RECT is added to what the copy already has, so the moved place counts as the copy's
        // own even if the original did not state one.
        copy->RestoreRect(shown, copy->GetHas() | HIH_RECT);
        // The index is looked up anew for each original, as earlier copies shift the later ones.
        // Duplicating A and B at 0 and 1 puts A's copy at 1, which moves B to 2, so B's copy goes
        // to 3.
        auto insert =
            std::make_unique<InsertCommand>(hud, std::move(copy), hud.IndexOf(original) + 1, name);
        IHudItem& inserted = insert->Element();
        transaction.Do(std::move(insert));
        copies.push_back(&inserted);
    }
    transaction.Commit();
    hud.SetSelection(copies, copies.back());
    const wxString done = wxString::Format("Duplicated %zu", copies.size());
    SetStatus(leftOut.empty() ? done : done + "; exists only once:" + leftOut);
}

void ClipboardCommands::SetStatus(const wxString& text)
{
    // wxFrame::SetStatusText asserts without a status bar, hence the test. Field 1 is the second
    // one, so the bar needs at least two fields.
    if (frame.GetStatusBar())
        frame.SetStatusText(text, 1);
}
