#pragma once

#include <wx/string.h>

// How Pk3Index::Init shows its work: the GUI implements it with a progress dialog that has a
// Cancel button; without one (command line, tests) the work runs silently to the end.
class Pk3Progress
{
public:
    virtual ~Pk3Progress() = default;

    // Opens the dialog with its title and first message; values shown later lie in
    // 0..range.
    virtual void Open(const wxString& title, const wxString& message, int range) = 0;
    // Shows `value` and `message` (an empty message keeps the current text). Returns false
    // when the user asked to cancel; the index then stops its work.
    virtual bool Update(int value, const wxString& message) = 0;
    // Closes the dialog. Called once on every way out of Init after Open.
    virtual void Close() = 0;
};
