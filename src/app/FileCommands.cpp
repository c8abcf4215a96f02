#include "app/FileCommands.h"

#include "hud/FileStamp.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/Paths.h"
#include "hud/Problem.h"
#include "hud/SafeFile.h"
#include "prefs/FileChooser.h"
#include "prefs/Prefs.h"

#include <memory>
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

void LogAgain(const zorvex::Problem& message)
{
    switch (message.level)
    {
    case zorvex::ProblemLevel::Error:
        wxLogError("%s", message.message);
        break;
    case zorvex::ProblemLevel::Warning:
        wxLogWarning("%s", message.message);
        break;
    case zorvex::ProblemLevel::Info:
        wxLogMessage("%s", message.message);
        break;
    }
}
} // namespace

FileCommands::FileCommands(wxWindow& parentWindow, Prefs& settings, HudSpecs& catalog,
                           std::function<void()> nameChanged,
                           std::function<void(const wxString&)> used)
    : parent(parentWindow), prefs(settings), specs(catalog),
      fileNameChanged(std::move(nameChanged)), fileUsed(std::move(used))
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

// Another program (a text editor, a script) may have written the file while it was open
// here; its change is overwritten only when the user says so.
bool FileCommands::MayOverwriteOutsideChange(const wxString& fileName)
{
    if (fileName != knownPath)
        return true;
    const zorvex::FileStamp now = zorvex::FileStamp::Of(fileName);
    if (!now.exists || now == knownStamp)
        return true;
    seenStamp = now;
    wxMessageDialog question(&parent,
                             "The file `" + fileName +
                                 "' was changed by another program since it was read or saved "
                                 "here.\nDo you want to overwrite that change with this document?",
                             "File changed on disk", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    question.SetYesNoLabels("&Overwrite", "&Cancel");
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
    std::vector<zorvex::Problem> messages;
    {
        wxBusyCursor wait;
        // Taken before reading: a change made while the file is read counts as an outside one.
        const zorvex::FileStamp before = zorvex::FileStamp::Of(path);
        {
            std::unique_ptr<zorvex::ProblemCollector> collector;
            if (messagesRead)
                collector = std::make_unique<zorvex::ProblemCollector>();
            specs.SetProblemCollector(collector.get());
            ok = specs.ReadHudFile(path);
            specs.SetProblemCollector(nullptr);
            if (collector)
                messages = collector->Problems();
        }
        knownPath = ok ? path : wxString();
        knownStamp = ok ? before : zorvex::FileStamp();
        seenStamp = knownStamp;
        hud.SetFileName(ok ? path : wxString());
        fileNameChanged();
    }
    if (!ok)
    {
        // What stopped the reading is said in a message box, with all that came before it.
        for (const zorvex::Problem& message : messages)
            LogAgain(message);
        wxLogError("%s", "Failed reading Hud from file `" + path + "'");
        return false;
    }
    if (messagesRead)
        messagesRead(path, std::move(messages));
    if (fileUsed)
        fileUsed(path);
    return true;
}

bool FileCommands::Save(Hud& hud)
{
    wxString fileName = hud.GetFileName();
    // The file was deleted or moved away since: the user says where the document goes now.
    const bool gone = !fileName.empty() && fileName == knownPath && knownStamp.exists &&
                      !zorvex::FileStamp::Of(fileName).exists;
    if ((fileName.empty() || gone) && !ChooseFile(Dialog::Save, fileName))
        return false;
    return SaveUnder(hud, fileName);
}

bool FileCommands::SaveUnder(Hud& hud, wxString fileName)
{
    const wxString previousName = hud.GetFileName();
    if (ExtensionOf(fileName) != "cfg")
    {
        fileName += ".cfg";
        if (!MayReplace(fileName))
            return false;
    }
    if (!MayOverwriteOutsideChange(fileName))
        return false;
    hud.SetFileName(fileName);
    fileNameChanged();

    wxString problem;
    if (WriteWithBackup(hud, fileName, problem))
    {
        knownPath = fileName;
        knownStamp = zorvex::FileStamp::Of(fileName);
        seenStamp = knownStamp;
        if (fileUsed)
            fileUsed(fileName);
        return true;
    }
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
    return SaveUnder(hud, path);
}
