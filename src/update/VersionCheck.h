#pragma once

#include <wx/string.h>

// What the version check's reply says, decided without any window so that it can be tested
// and fuzzed. The reply is plain text: line 1 holds major, minor and patch and an optional
// tag, separated by blanks; further lines are free text for the user.

// Compares a version with the program's own: negative when (major, minor, patch, tag) is
// newer than the program, 0 when equal, positive when the program is newer. A release
// without a tag is newer than a tagged build of the same number; two tags compare ignoring
// case.
int CompareVersion(int major, int minor, int patch, const wxString& tag);

// How a download ended.
enum class DownloadStatus
{
    Pending,   // never finished: nothing to say
    Failed,    // no connection, no answer, an HTTP error status, an invalid address
    Completed, // the text is the reply's body (possibly cut off after a few kilobytes)
};

struct VersionVerdict
{
    enum Kind
    {
        Nothing,  // nothing to tell
        Failed,   // an error: the check could not be made
        Invalid,  // a warning: the reply was not understood
        Newer,    // a question: visit the home page?
        Older,    // the program is newer than the reply
        UpToDate, // the same version
    };
    Kind kind = Nothing;
    wxString message;
    // Newer, Older and UpToDate are shown in a dialog unless this is false (a silent check
    // keeps quiet unless there is a newer version); Failed and Invalid are always reported.
    bool show = false;
};

// The verdict on a finished check: its status, the text received and whether the check was
// started silently.
VersionVerdict EvaluateVersionReply(DownloadStatus status, const wxString& text, bool silent);
