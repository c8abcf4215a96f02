#pragma once

#include "hud/FileStamp.h"

#include <cstdint>
#include <string>
#include <wx/string.h>

class Hud;

namespace zorvex
{
// What a recovery file tells besides the document: the file the document belongs to and the
// state that file had on disk when it was last read or saved here, so that a later start can
// tell whether the file changed since; and when the recovery file was written.
struct RecoveryInfo
{
    // Empty for a document that was never read from or saved to a file.
    wxString original;
    FileStamp originalStamp;
    // Seconds since 1970-01-01 UTC.
    std::int64_t writtenAt = 0;

    bool operator==(const RecoveryInfo& other) const
    {
        return original == other.original && originalStamp == other.originalStamp &&
               writtenAt == other.writtenAt;
    }
};

// A recovery file as read back: what it tells, and the document as HUD text.
struct RecoveredDocument
{
    RecoveryInfo info;
    wxString hudText;
};

// The bytes of a recovery file: a few header lines (the first names the format and its
// version; the others carry `info`, the size of the HUD bytes and their checksum), an empty
// line, then `hudBytes` as they are.
std::string RecoveryFileBytes(const RecoveryInfo& info, const std::string& hudBytes);

// Reads recovery file bytes. False, with why in `problem`, when they are not a recovery file
// of this version or were damaged: a header line missing or unreadable, the HUD part shorter
// or longer than the header says, its checksum wrong, or its bytes not text.
bool ParseRecoveryBytes(const std::string& bytes, RecoveredDocument& recovered, wxString& problem);

// Writes the document (without its undo history, as a save writes it) and `info` to `path`,
// replacing the previous recovery file only once the new one is complete, so that a crash
// while it is written leaves the previous one. False, with why in `problem`.
bool WriteRecoveryFile(const wxString& path, const RecoveryInfo& info, const Hud& document,
                       wxString& problem);

// Reads the recovery file at `path` with ParseRecoveryBytes. False, with why in `problem`,
// also when it is no regular file, cannot be read or is far larger than any HUD.
bool ReadRecoveryFile(const wxString& path, RecoveredDocument& recovered, wxString& problem);
} // namespace zorvex
