#include "app/FileCommands.h"

#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/Paths.h"
#include "hud/SafeFile.h"
#include "prefs/FileChooser.h"
#include "prefs/Prefs.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace
{
const char* const kWildcard = "Hud Files (*.cfg)|*.cfg|All Files (*.*)|*.*";

// The text after the last "." of the file's name; empty when the name has none.
wxString ExtensionOf(const wxString& path)
{
    const wxString name = path.AfterLast('/');
    return name.Find('.') == wxNOT_FOUND ? wxString() : name.AfterLast('.');
}

} // namespace

FileCommands::FileCommands(wxWindow& parentWindow, Prefs& settings, HudSpecs& catalog,
                           std::function<void()> nameChanged)
    : parent(parentWindow), prefs(settings), specs(catalog), fileNameChanged(std::move(nameChanged))
{
}

// Appending ".cfg" names a file that nobody chose (the file dialog asked about the name
// without it): an existing one is replaced only when the user says so.
bool FileCommands::MayReplace(const wxString& fileName)
{
    if (!wxFileExists(fileName))
        return true;
    wxMessageDialog question(
        &parent, "The file `" + fileName + "' already exists.\nDo you want to replace it?",
        "Replace file?", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

// Why a failed write failed goes to `problem` when the writing itself knows it.
bool FileCommands::WriteWithBackup(const Hud& hud, const wxString& fileName, wxString& problem)
{
    wxBusyCursor wait;
    if (prefs.hud_backup_on_save && wxFileExists(fileName) &&
        !wxCopyFile(fileName, fileName + ".bak", true))
        wxLogError("%s", "Failed creating backup file: " + fileName + ".bak");
    const std::string bytes = zorvex::HudFileBytes(hud);
    problem = zorvex::HudSizeProblem(bytes.size());
    if (!problem.empty())
        return false;
    zorvex::InPlaceWrite inPlace;
    inPlace.backupFolder = zorvex::UserDataDir() + "/backups";
    inPlace.newSize = bytes.size();
    const bool written = zorvex::ReplaceFileSafely(
        fileName,
        [&](const wxString& temp) { return zorvex::WriteFileBytes(temp, bytes, problem); },
        &inPlace);
    // Said once per file and run: every later save of it goes the same way.
    if (written && inPlace.happened && toldInPlace.insert(fileName).second)
        wxLogWarning("%s", "No temporary file can be created in the folder of `" + fileName +
                               "', so it was written in place; its previous content is kept in `" +
                               inPlace.backupPath + "'.");
    return written;
}

bool FileCommands::ChooseFile(Dialog kind, wxString& path)
{
    const wxString title = kind == Dialog::Open   ? "Open..."
                           : kind == Dialog::Save ? "Save..."
                                                  : "Save As...";
    const long style =
        kind == Dialog::Open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxFileDialog dialog(&parent, title, prefs.GetFileDialogPath(), wxString(), kWildcard, style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString chosen = ChosenPath(dialog);
    if (chosen.empty())
        return false;
    path = chosen;
    prefs.filedialog_path = wxFileName(chosen).GetPath();
    return true;
}

bool FileCommands::Open(Hud& hud, wxString path)
{
    if (path.empty() && !ChooseFile(Dialog::Open, path))
        return false;
    bool ok = false;
    {
        wxBusyCursor wait;
        ok = specs.ReadHudFile(path);
        hud.SetFileName(ok ? path : wxString());
        fileNameChanged();
    }
    if (!ok)
        wxLogError("%s", "Failed reading Hud from file `" + path + "'");
    return ok;
}

bool FileCommands::Save(Hud& hud)
{
    const wxString previousName = hud.GetFileName();
    wxString fileName = previousName;
    if (fileName.empty() && !ChooseFile(Dialog::Save, fileName))
        return false;
    if (ExtensionOf(fileName) != "cfg")
    {
        fileName += ".cfg";
        if (!MayReplace(fileName))
            return false;
    }
    hud.SetFileName(fileName);
    fileNameChanged();

    wxString problem;
    if (WriteWithBackup(hud, fileName, problem))
        return true;
    wxLogWarning("%s", "Failed writing Hud file to `" + fileName + "'" +
                           (problem.empty() ? wxString() : ": " + problem));
    hud.SetFileName(previousName);
    fileNameChanged();
    return false;
}

bool FileCommands::SaveAs(Hud& hud)
{
    wxString path;
    if (!ChooseFile(Dialog::SaveAs, path))
        return false;
    const wxString previousName = hud.GetFileName();
    hud.SetFileName(path);
    const bool ok = Save(hud);
    if (!ok)
        hud.SetFileName(previousName);
    fileNameChanged();
    return ok;
}
