/*
 * Keeps the recent files in step between the wxFileHistory, the menu it fills and one settings
 * string with a path per line, newest first. Every change to the list at run time is stored at
 * once, and opening an entry goes by its place in the list.
 */
#include "app/FileCommands.h"
#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "prefs/Prefs.h"

#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/tokenzr.h>

void MainFrame::SetUpRecentFiles()
{
    // Both ends count: 7409 - 7400 + 1 = 10 entries.
    constexpr int kCount = ID_RECENT_LAST - ID_RECENT_FIRST + 1;
    recentFiles = std::make_unique<wxFileHistory>(kCount, ID_RECENT_FIRST);
    recentFiles->UseMenu(recentMenu);
    // Each one added goes to the top: the oldest first.
    const wxArrayString stored =
        wxStringTokenize(services.prefs.recent_files, "\n", wxTOKEN_STRTOK);
    for (size_t i = stored.size(); i-- > 0;)
        recentFiles->AddFileToHistory(stored[i]);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { OpenRecent(event.GetId()); }, ID_RECENT_FIRST,
        ID_RECENT_LAST);
}

void MainFrame::RememberFile(const wxString& path)
{
    recentFiles->AddFileToHistory(path);
    StoreRecentFiles();
}

void MainFrame::StoreRecentFiles()
{
    wxString lines;
    for (size_t i = 0; i < recentFiles->GetCount(); ++i)
        lines += (i ? "\n" : "") + recentFiles->GetHistoryFile(i);
    services.prefs.recent_files = lines;
}

void MainFrame::OpenRecent(int id)
{
    // An id below the first would wrap to a huge index, which the next test refuses too.
    const size_t index = static_cast<size_t>(id - ID_RECENT_FIRST);
    if (index >= recentFiles->GetCount())
        return;
    // An own copy, as the warning still needs the path after the entry is removed.
    const wxString path = recentFiles->GetHistoryFile(index);
    if (!wxFileExists(path))
    {
        recentFiles->RemoveFileFromHistory(index);
        StoreRecentFiles();
        wxLogWarning("%s", "The file `" + path +
                               "' no longer exists; it was removed from the recent files.");
        return;
    }
    // Asked only once the file is known to exist, so a stale entry never raises the question about
    // unsaved changes.
    if (!SettleUnsavedChanges())
        return;
    // As File > Open: the document is replaced even when reading fails.
    fileCommands->Open(services.hud, path);
    ClearModified();
}
