#pragma once

#include "hud/Notifier.h"
#include "hud/RecoveryFile.h"
#include "hud/RecoverySlot.h"

#include <functional>
#include <vector>
#include <wx/event.h>
#include <wx/timer.h>

class Hud;
class Prefs;

// Keeps the unsaved changes of the document in this editor's recovery file, so that a crash,
// a kill or a power cut loses little. While the document is modified it is written every
// `autosave_seconds` (0: never) when it changed since the last write, and, for the first few
// writes after it became modified, a short while after each change, once the changes pause:
// work of the first minute is not lost either. Nothing is written while the pointer holds a
// drag; the write waits for the release. The file goes as soon as the document matches its
// file again (read, saved, new, or changes undone) and when the editor ends cleanly.
class Autosave : public wxEvtHandler
{
public:
    // `pointerHeld` tells whether a mouse button is down in the preview; `describe` what the
    // recovery file records about the document's file.
    Autosave(Hud& document, const Prefs& settings, std::function<bool()> pointerHeld,
             std::function<zorvex::RecoveryInfo()> describe);
    ~Autosave() override;
    Autosave(const Autosave&) = delete;
    Autosave& operator=(const Autosave&) = delete;

    // Takes a recovery slot of this editor in `folder`; without one (a folder that cannot be
    // made, said once as a warning) nothing is kept.
    bool Start(const wxString& folder);
    // Writes the document now when it has changes the recovery file lacks.
    void WriteNow();
    // The clean end: the recovery file and the slot go.
    void Stop();

    // This editor's recovery file; empty without a slot.
    const wxString& RecoveryPath() const { return slot.RecoveryPath(); }
    // Changes that are not in the recovery file yet.
    bool Pending() const { return pending; }

private:
    void Changed();
    void Forget();
    void Write();

    Hud& hud;
    const Prefs& prefs;
    std::function<bool()> pointerHeld;
    std::function<zorvex::RecoveryInfo()> describe;
    zorvex::RecoverySlot slot;
    wxTimer periodic;
    wxTimer soon;
    std::vector<Connection> connections;
    bool pending = false;
    // Writes soon after a change since the document became modified.
    int quickWrites = 0;
    // A failure is said once, until a write succeeds again.
    bool failureTold = false;
};
