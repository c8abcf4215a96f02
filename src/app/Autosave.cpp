/*
 * Keeps a recovery copy of unsaved changes. Document signals lead to Changed, which marks them
 * `pending` and runs two timers: `soon`, which fires after a pause in the editing and serves the
 * first few writes, and `periodic`, at the interval from the settings. Both end in Write, which
 * clears `pending` once the file is written. When the document is no longer modified, Forget
 * removes the copy. Start has to open the slot first, as nothing is written without it.
 */
#include "app/Autosave.h"

#include "hud/Hud.h"
#include "prefs/Prefs.h"

#include <ctime>
#include <wx/log.h>

namespace
{
// How long the changes pause before one of the first writes, in milliseconds.
constexpr int kPauseMs = 1500;
// How many writes follow the first changes that closely.
constexpr int kQuickWrites = 5;
// How soon a write held back by a drag is tried again, in milliseconds.
constexpr int kRetryMs = 500;
} // namespace

Autosave::Autosave(Hud& document, const Prefs& settings, std::function<bool()> held,
                   std::function<zorvex::RecoveryInfo()> info)
    : hud(document), prefs(settings), pointerHeld(std::move(held)), describe(std::move(info)),
      periodic(this), soon(this)
{
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { Write(); }, periodic.GetId());
    Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&)
        {
            // A write that fails or is held back by a drag leaves `pending` set, so it does not
            // use up a quick write.
            const bool wasPending = pending;
            Write();
            if (wasPending && !pending)
                ++quickWrites;
        },
        soon.GetId());
    connections.push_back(hud.itemInserted.Connect([this](IHudItem&, size_t) { Changed(); }));
    connections.push_back(hud.itemRemoved.Connect([this](IHudItem&, size_t) { Changed(); }));
    connections.push_back(hud.itemMoved.Connect([this](IHudItem&) { Changed(); }));
    connections.push_back(
        hud.itemChanged.Connect([this](IHudItem&, uint32_t, const HudRect&) { Changed(); }));
    connections.push_back(hud.replaced.Connect([this] { Changed(); }));
    connections.push_back(hud.modifiedChanged.Connect(
        [this](bool modified)
        {
            if (modified)
                Changed();
            else
                Forget();
        }));
}

Autosave::~Autosave() = default;

bool Autosave::Start(const wxString& folder)
{
    wxString problem;
    if (slot.Open(folder, problem))
        return true;
    wxLogWarning("%s",
                 "Unsaved changes cannot be kept for recovery after a crash: " + problem + ".");
    return false;
}

void Autosave::Changed()
{
    // The end comments change through the document too, but the reader's replacing scope
    // sends only `replaced`: the mark decides.
    if (!hud.IsModified())
    {
        Forget();
        return;
    }
    pending = true;
    const int seconds = prefs.autosave_seconds;
    if (seconds <= 0 || !slot.IsOpen())
        return;
    // Starting a running timer again would put off its next firing, and steady editing could hold
    // it back for good; only a changed interval restarts it.
    if (!periodic.IsRunning() || periodic.GetInterval() != seconds * 1000)
        periodic.Start(seconds * 1000);
    // Each change starts the wait again: changes at 0 and 1000 ms give one write at 2500 ms.
    if (quickWrites < kQuickWrites)
        soon.StartOnce(kPauseMs);
}

void Autosave::Forget()
{
    pending = false;
    quickWrites = 0;
    periodic.Stop();
    soon.Stop();
    slot.RemoveRecovery();
}

void Autosave::WriteNow()
{
    // Stopped before Write, not after, because Write starts this timer again when a drag holds it
    // back.
    soon.Stop();
    Write();
}

void Autosave::Write()
{
    if (!pending || !slot.IsOpen() || prefs.autosave_seconds <= 0)
        return;
    if (!hud.IsModified())
    {
        Forget();
        return;
    }
    if (pointerHeld && pointerHeld())
    {
        soon.StartOnce(kRetryMs);
        return;
    }
    zorvex::RecoveryInfo info = describe ? describe() : zorvex::RecoveryInfo();
    info.writtenAt = static_cast<std::int64_t>(std::time(nullptr));
    wxString problem;
    if (!zorvex::WriteRecoveryFile(slot.RecoveryPath(), info, hud, problem))
    {
        // Warns once for a run of failures, not at each timer tick; `pending` stays set, so a
        // later tick tries again.
        if (!failureTold)
            wxLogWarning("%s", "Unsaved changes could not be kept for recovery in `" +
                                   slot.RecoveryPath() + "': " + problem + ".");
        failureTold = true;
        return;
    }
    failureTold = false;
    pending = false;
}

void Autosave::Stop()
{
    periodic.Stop();
    soon.Stop();
    pending = false;
    slot.Close();
}
