#include "app/Autosave.h"
#include "app/FileCommands.h"
#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "edit/UndoHistory.h"
#include "hud/FileStamp.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/Paths.h"
#include "hud/RecoveryFile.h"
#include "hud/RecoverySlot.h"
#include "prefs/Prefs.h"
#include "render/RendererHolder.h"

#include <sys/stat.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>

namespace
{
wxString RecoveryFolder()
{
    return zorvex::UserDataDir() + "/recovery";
}

// Local time, to the second.
wxString TimeText(std::int64_t seconds)
{
    return wxDateTime(static_cast<time_t>(seconds)).Format("%Y-%m-%d %H:%M:%S");
}

std::int64_t ModifiedSeconds(const wxString& path)
{
    struct stat info
    {
    };
    return stat(path.utf8_string().c_str(), &info) == 0 ? info.st_mtime : 0;
}

// What the question says of the document's file.
wxString DocumentName(const zorvex::RecoveryInfo& info)
{
    return info.original.empty() ? wxString("a new document that was never saved")
                                 : "`" + info.original + "'";
}

enum class Answer
{
    Restore,
    OpenAsNew,
    Discard,
    Later,
};

// A question whose first button, the default, opens the changes as `open` says; then
// "Discard" and "Later", which Escape gives too.
Answer AskOpenDiscardOrLater(wxWindow* parent, const wxString& message, const wxString& title,
                             long icon, const wxString& openLabel, Answer open)
{
    wxMessageDialog question(parent, message, title, wxYES_NO | wxCANCEL | wxYES_DEFAULT | icon);
    question.SetYesNoCancelLabels(openLabel, "&Discard", "&Later");
    switch (question.ShowModal())
    {
    case wxID_YES:
        return open;
    case wxID_NO:
        return Answer::Discard;
    default:
        return Answer::Later;
    }
}

// One question about one recovery file; Escape keeps it for later.
Answer Ask(wxWindow* parent, const zorvex::OrphanedRecovery& orphan, size_t number, size_t count)
{
    wxString title = "Recover unsaved changes";
    if (count > 1)
        title += wxString::Format(" (%zu of %zu)", number, count);
    zorvex::RecoveredDocument recovered;
    wxString problem;
    if (!zorvex::ReadRecoveryFile(orphan.Path(), recovered, problem))
    {
        wxMessageDialog question(parent,
                                 "An editor that ended without saving left unsaved changes in `" +
                                     orphan.Path() + "' (last written " +
                                     TimeText(ModifiedSeconds(orphan.Path())) +
                                     "), but that file is damaged: " + problem +
                                     ".\nIt cannot be restored. Discard it, or keep it for later?",
                                 title, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        question.SetYesNoLabels("&Discard", "&Later");
        return question.ShowModal() == wxID_YES ? Answer::Discard : Answer::Later;
    }
    const zorvex::RecoveryInfo& info = recovered.info;
    const wxString written = "last written " + TimeText(info.writtenAt);
    if (!info.original.empty() && zorvex::FileStamp::Of(info.original) != info.originalStamp)
    {
        const bool gone = !zorvex::FileStamp::Of(info.original).exists;
        return AskOpenDiscardOrLater(
            parent,
            "An editor that ended without saving left unsaved changes to " + DocumentName(info) +
                " (" + written + "), but that file was " +
                (gone ? "deleted or moved away" : "changed") +
                " since they were made.\nThey can be opened as a new document that is not "
                "saved yet, so that nothing overwrites the file as it is now.",
            title, wxICON_WARNING, "Open as &new document", Answer::OpenAsNew);
    }
    return AskOpenDiscardOrLater(parent,
                                 "An editor that ended without saving left unsaved changes to " +
                                     DocumentName(info) + " (" + written + ").\nRestore them?",
                                 title, wxICON_QUESTION, "&Restore", Answer::Restore);
}
} // namespace

void MainFrame::StartAutosave()
{
    autosave = std::make_unique<Autosave>(
        services.hud, services.prefs,
        [this]
        {
            const RendererHolder* holder = services.renderers;
            return holder && holder->GetDragState().phase != DragState::Idle;
        },
        [this]
        {
            zorvex::RecoveryInfo info;
            info.original = services.hud.GetFileName();
            if (!info.original.empty() && info.original == fileCommands->KnownPath())
                info.originalStamp = fileCommands->KnownStamp();
            return info;
        });
    autosave->Start(RecoveryFolder());
}

bool MainFrame::OfferRecovery()
{
    std::vector<zorvex::OrphanedRecovery> orphans =
        zorvex::ClaimOrphanedRecoveries(RecoveryFolder());
    for (size_t i = 0; i < orphans.size(); ++i)
    {
        zorvex::OrphanedRecovery& orphan = orphans[i];
        const Answer answer = Ask(this, orphan, i + 1, orphans.size());
        if (answer == Answer::Discard)
            orphan.Remove();
        if (answer != Answer::Restore && answer != Answer::OpenAsNew)
            continue;
        zorvex::RecoveredDocument document;
        wxString problem;
        // Read again: the question may have stood for a while, but the file is ours alone.
        if (!zorvex::ReadRecoveryFile(orphan.Path(), document, problem))
            continue;
        RestoreRecovered(document, answer == Answer::OpenAsNew);
        // This editor keeps the changes in its own recovery file before the old one goes;
        // with keeping switched off the old one goes at once. A failed write keeps it.
        autosave->WriteNow();
        if (!autosave->Pending() || services.prefs.autosave_seconds <= 0)
            orphan.Remove();
        // One document is open at a time; the other files stay for the next editor started.
        const size_t left = orphans.size() - i - 1;
        if (left == 1)
            SetStatusText("1 more recovery file is kept for the next start.", 0);
        else if (left > 1)
            SetStatusText(
                wxString::Format("%zu more recovery files are kept for the next start.", left), 0);
        return true;
    }
    return false;
}

void MainFrame::RestoreRecovered(const zorvex::RecoveredDocument& document, bool asNew)
{
    Hud& hud = services.hud;
    const zorvex::RecoveryInfo& info = document.info;
    const wxString path = asNew ? wxString() : info.original;
    services.specs.ReadHudText(document.hudText,
                               info.original.empty() ? wxString("recovered") : info.original);
    hud.SetFileName(path);
    fileCommands->Adopt(path, info.originalStamp);
    recovered = true;
    // The document differs from its file, or has none: no step of the new history matches it.
    if (UndoHistory* history = services.history)
        history->LoseSavePoint();
    else
        hud.SetModified(true);
    UpdateTitle();
}
