#pragma once

#include "hud/FileStamp.h"
#include "hud/Problem.h"

#include <functional>
#include <set>
#include <vector>
#include <wx/string.h>

class Hud;
class HudSpecs;
class Prefs;
class wxWindow;

// Loading and storing the document with its file dialogs, the ".cfg" rule and the backup
// copy. The menu handlers around them (asking about unsaved changes, clearing the modified
// mark and the undo history) belong to the main frame.
class FileCommands
{
public:
    enum class Dialog
    {
        Open,
        Save,
        SaveAs,
    };

    // `parent` carries the dialogs; `fileNameChanged` runs whenever the document's file name
    // was set (the title shows it), `fileUsed` after a file was read or written whole (the
    // recent files list it).
    FileCommands(wxWindow& parent, Prefs& prefs, HudSpecs& specs,
                 std::function<void()> fileNameChanged,
                 std::function<void(const wxString&)> fileUsed = {});

    // Where the reader's messages about a file read whole go (the file, then the messages with
    // their places), instead of the log. Without one, and for a file that could not be read,
    // they go to the log, so that the user sees them in a message box.
    using MessagesRead = std::function<void(const wxString&, std::vector<zorvex::Problem>)>;
    void SetMessagesRead(MessagesRead take) { messagesRead = std::move(take); }

    // Shows the HUD file dialog of that kind over the parent; on OK stores its directory for
    // the next dialog and returns true with the chosen path.
    bool ChooseFile(Dialog kind, wxString& path);

    // Reads `path` into the document, or a file the user chooses when `path` is empty. On
    // failure the document holds what the reader left and has no file name.
    bool Open(Hud& hud, wxString path);
    // Writes the document to its file, asking for a name when it has none, or when the file it
    // was read from or last saved to has gone since. A name without the extension "cfg" gets
    // ".cfg" appended; when a file of that name exists, the user is asked whether to replace
    // it, and No ends the save without writing. When the file was changed on disk since it was
    // read or saved, the user is asked before it is overwritten. The previous file is replaced
    // only once the new one is complete; with backups on it is copied to name + ".bak" first.
    // On failure the document keeps the file name it had.
    bool Save(Hud& hud);
    // Asks for a name, then saves under it; on failure the document keeps its previous name.
    bool SaveAs(Hud& hud);

    // The file last read or written, and its state on disk right after: what a change made by
    // another program is told from. Empty after a failed read.
    const wxString& KnownPath() const { return knownPath; }
    const zorvex::FileStamp& KnownStamp() const { return knownStamp; }
    // The last state of the known file on disk that the user was told about (the known one
    // after a read or a save): one outside change is announced once.
    const zorvex::FileStamp& SeenStamp() const { return seenStamp; }
    void MarkSeen(const zorvex::FileStamp& stamp) { seenStamp = stamp; }
    // The document was made from something else than its file (a recovery file) and belongs
    // to `path`, which held the state `stamp` when the document was read from it or saved to
    // it; an empty path for a document of no file.
    void Adopt(const wxString& path, const zorvex::FileStamp& stamp)
    {
        knownPath = path;
        knownStamp = path.empty() ? zorvex::FileStamp() : stamp;
        seenStamp = knownStamp;
    }

private:
    // The part of Save after the name is settled.
    bool SaveUnder(Hud& hud, wxString fileName);
    bool MayReplace(const wxString& fileName);
    // True unless `fileName` is the known file and another program changed it since, and the
    // user does not want that change overwritten.
    bool MayOverwriteOutsideChange(const wxString& fileName);
    bool WriteWithBackup(const Hud& hud, const wxString& fileName, wxString& problem);

    wxWindow& parent;
    Prefs& prefs;
    HudSpecs& specs;
    std::function<void()> fileNameChanged;
    std::function<void(const wxString&)> fileUsed;
    MessagesRead messagesRead;
    // Files already said to be written in place: said once per file and run.
    std::set<wxString> toldInPlace;
    wxString knownPath;
    zorvex::FileStamp knownStamp;
    zorvex::FileStamp seenStamp;
};
