#pragma once

#include <functional>
#include <string>
#include <wx/string.h>

namespace zorvex
{
// Creates or truncates `path` and writes `bytes` to it in one go; with `sync`, waits until
// they reached the disk. False, with the system's reason in `problem`, when the file cannot be
// opened, written whole, synced or closed.
bool WriteFileBytes(const wxString& path, const std::string& bytes, wxString& problem,
                    bool sync = false);

// Replaces the file `target` with what `write` puts into the temporary path it is given.
// The temporary file lies in the target's directory (a symbolic link is followed to the file
// it names) and takes the target's permissions, or those of a new file when there is no
// target yet. Only when `write` succeeded and the file reached the disk is it renamed over the
// target, so a failed or interrupted write leaves the previous file as it was. A target that
// is a device or a pipe is written directly. Returns false on any failure (a system error is
// logged for failures outside `write`); the temporary file is removed then.
//
// With `inPlace` given, an existing, writable target beside which no temporary file can be
// made (a folder the user cannot write, a name too long for the suffix) is written in place
// instead, guarded: its bytes are first copied to a backup in `inPlace->backupFolder` (the
// folder is made when missing), the free space must hold `inPlace->newSize` bytes, and a
// failed write puts the old bytes back. Without a backup or without the space nothing is
// written. `inPlace->happened` says whether the target was written in place, and
// `inPlace->backupPath` where its previous content is kept then.
struct InPlaceWrite
{
    wxString backupFolder;
    size_t newSize = 0;
    bool happened = false;
    wxString backupPath;
};

bool ReplaceFileSafely(const wxString& target,
                       const std::function<bool(const wxString& tempPath)>& write,
                       InPlaceWrite* inPlace = nullptr);
} // namespace zorvex
