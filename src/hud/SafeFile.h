#pragma once

#include <functional>
#include <wx/string.h>

namespace zorvex
{
// Replaces the file `target` with what `write` puts into the temporary path it is given.
// The temporary file lies in the target's directory (a symbolic link is followed to the file
// it names) and takes the target's permissions, or those of a new file when there is no
// target yet. Only when `write` succeeded and the file reached the disk is it renamed over the
// target, so a failed or interrupted write leaves the previous file as it was. A target that
// is a device or a pipe is written directly. Returns false on any failure (a system error is
// logged for failures outside `write`); the temporary file is removed then.
//
// With `wroteInPlace` given, an existing, writable target beside which no temporary file can
// be made (a folder the user cannot write, a name too long for the suffix) is written in
// place instead, and *wroteInPlace says whether that happened. A failure then can leave the
// target cut short.
bool ReplaceFileSafely(const wxString& target,
                       const std::function<bool(const wxString& tempPath)>& write,
                       bool* wroteInPlace = nullptr);
} // namespace zorvex
