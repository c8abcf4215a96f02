/*
 * Notices when another program changes or removes the open file. A timer and the window's
 * activation both lead to the same check, which compares the file's present stamp with two stamps
 * held by the file commands and stays quiet when either matches. A missing file then gives a
 * warning, a modified document a question, and an unmodified one is read again with its selection
 * and scroll place carried over.
 */
#include "app/FileCommands.h"
#include "app/FrameServices.h"
#include "app/HudItemsDialog.h"
#include "app/HudItemsTree.h"
#include "app/MainFrame.h"
#include "edit/UndoHistory.h"
#include "hud/FileStamp.h"
#include "hud/Hud.h"
#include "hud/IHudItem.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>

namespace
{
// How often the open file is looked at, in milliseconds.
constexpr int kCheckInterval = 1000;
} // namespace

void MainFrame::WatchFileOnDisk()
{
    diskCheck.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { CheckFileOnDisk(); }, diskCheck.GetId());
    Bind(wxEVT_ACTIVATE,
         [this](wxActivateEvent& event)
         {
             // Skipping lets the normal activation handling run as well. The check waits for
             // CallAfter because it can open a modal dialog, which should not happen inside the
             // activation event.
             event.Skip();
             if (event.GetActive())
                 CallAfter([this] { CheckFileOnDisk(); });
         });
    diskCheck.Start(kCheckInterval);
}

void MainFrame::CheckFileOnDisk()
{
    // A modal dialog disables the window: its question comes first.
    if (!IsEnabled() || IsBeingDeleted())
        return;
    Hud& hud = services.hud;
    const wxString path = fileCommands->KnownPath();
    if (path.empty() || path != hud.GetFileName())
        return;
    const zorvex::FileStamp now = zorvex::FileStamp::Of(path);
    if (now == fileCommands->KnownStamp() || now == fileCommands->SeenStamp())
        return;
    // Marked before any dialog opens: after "Keep mine" the file still differs from the known
    // stamp, and only the seen stamp keeps the next tick from asking again.
    fileCommands->MarkSeen(now);
    if (!now.exists)
    {
        // The document now differs from its file, which is no more: closing it asks.
        if (UndoHistory* history = services.history)
            history->LoseSavePoint();
        SetStatusText("`" + hud.FileTitle() + "' was deleted or moved away.", 0);
        wxLogWarning("%s", "The file `" + path +
                               "' was deleted or moved away by another program. The document "
                               "stays open here, marked as changed; Save asks where to write it.");
        return;
    }
    if (hud.IsModified())
    {
        // "No" is the default button, so a hasty Enter keeps the user's changes.
        wxMessageDialog question(this,
                                 "The file `" + path +
                                     "' was changed by another program.\nDo you want to read it "
                                     "again and lose your changes, or keep your changes?",
                                 "File changed on disk", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        question.SetYesNoLabels("&Reload", "&Keep mine");
        if (question.ShowModal() != wxID_YES)
            return;
    }
    ReloadFromDisk();
}

void MainFrame::ReloadFromDisk()
{
    Hud& hud = services.hud;
    wxString selectedName;
    // Counts the elements of the same name before the selected one. With the names A, B, A and the
    // last one selected, it ends as 1.
    size_t place = 0;
    const IHudItem* current = hud.Current();
    for (const Hud::ItemPtr& item : hud.Items())
    {
        if (current && item.get() == current)
        {
            selectedName = current->GetName();
            break;
        }
        if (current && item->GetName() == current->GetName())
            ++place;
    }
    // The element list, a tool window of this one, scrolls its rows as one generic tree.
    wxScrollHelper* list = nullptr;
    for (wxWindow* child : GetChildren())
        if (auto* items = dynamic_cast<HudItemsDialog*>(child))
            list = &items->Tree();
    const wxPoint scrolled = list ? list->GetViewStart() : wxPoint();

    if (!fileCommands->Open(hud, hud.GetFileName()))
        return;
    ClearModified();
    // The order of the tests matters: place is counted down only on a name match. With A, B, A and
    // place 1, the first A lowers it to 0 and the second is selected. If too few elements of that
    // name remain, this loop selects nothing.
    for (const Hud::ItemPtr& item : hud.Items())
        if (!selectedName.empty() && item->GetName() == selectedName && place-- == 0)
        {
            hud.SetSelection({item.get()}, item.get());
            break;
        }
    if (list)
        list->Scroll(scrolled);
    SetStatusText("Read `" + hud.FileTitle() + "' again: another program changed it.", 0);
}
