#pragma once

#include <functional>
#include <wx/string.h>

namespace zorvex
{
// Replaces the file `target` with what `write` puts into the temporary path it is given.
// The temporary file lies in the target's directory (a symbolic link is followed to the file
// it names) and takes the target's permissions, or those of a new file when there is no
// target yet. Only when `write` succeeded and the file reached the disk is it renamed over the
// target, so a failed or interrupted write leaves the previous file as it was. Returns false
// on any failure (a system error is logged for failures outside `write`); the temporary file
// is removed then.
bool ReplaceFileSafely(const wxString& target,
                       const std::function<bool(const wxString& tempPath)>& write);
} // namespace zorvex
