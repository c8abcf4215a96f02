#include "RealDialog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
int g_active = 0;
constexpr int kTickMs = 50;
// Time for the window system to map the dialog before it is driven.
constexpr int kTicksBeforeInput = 6;
// Time the dialog has to close after the input: it is only the limit for a dialog that never
// closes, generous for a loaded machine, since a dialog that closes ends the wait at once.
constexpr int kTicksToClose = 600;
} // namespace

RealDialog::RealDialog(Action act) : action(std::move(act))
{
    ++g_active;
    timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
    Register();
}

RealDialog::~RealDialog()
{
    timer.Stop();
    Unregister();
    --g_active;
}

bool RealDialogsWanted()
{
    return g_active > 0;
}

int RealDialog::Enter(wxDialog* dialog)
{
    if (shown || driven)
        return wxID_NONE;
    shown = dialog;
    title = dialog->GetTitle();
    ticks = 0;
    timer.Start(kTickMs);
    return wxID_NONE;
}

void RealDialog::Exit(wxDialog* dialog)
{
    if (dialog != shown)
        return;
    timer.Stop();
    closed = driven;
    shown = nullptr;
}

void RealDialog::OnTick()
{
    if (!shown)
        return;
    if (!driven)
    {
        if (++ticks < kTicksBeforeInput)
            return;
        driven = true;
        action(*shown);
        return;
    }
    if (++ticksAfterInput < kTicksToClose)
        return;
    ADD_FAILURE() << "the dialog \"" << title.utf8_string() << "\" stayed open after the input";
    timer.Stop();
    wxDialog* stuck = std::exchange(shown, nullptr);
    stuck->EndModal(wxID_CANCEL);
}

RealDialogs::RealDialogs()
{
    ++g_active;
    Register();
}

RealDialogs::~RealDialogs()
{
    Unregister();
    --g_active;
}

int RealDialogs::Enter(wxDialog*)
{
    ++shown;
    return wxID_NONE;
}

void RealDialogs::Exit(wxDialog*)
{
    ++closed;
}

void MovePointerTo(const wxPoint& target)
{
    wxUIActionSimulator().MouseMove(target);
    // The pointer stops at the edge of the screen.
    const wxSize screen = wxGetDisplaySize();
    const wxPoint reached(std::clamp(target.x, 0, screen.x - 1),
                          std::clamp(target.y, 0, screen.y - 1));
    WaitUntil([reached] { return wxGetMousePosition() == reached; }, "the pointer to move");
    WaitUntil(InputHandled(), "the pointer's move to be handled");
}

void ClickOn(wxWindow& window)
{
    wxUIActionSimulator input;
    const wxRect place = window.GetScreenRect();
    MovePointerTo(place.GetPosition() + wxPoint(place.width / 2, place.height / 2));
    input.MouseClick();
}

void PressKeyIn(wxWindow& window, int key, int modifiers)
{
    wxUIActionSimulator input;
    const wxRect place = window.GetScreenRect();
    MovePointerTo(place.GetPosition() + wxPoint(place.width / 2, place.height / 2));
    input.Char(key, modifiers);
}

wxWindow* ButtonLabelled(wxWindow& dialog, const wxString& label)
{
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = wxDynamicCast(child, wxButton); button && button->GetLabel() == label)
            return button;
    ADD_FAILURE() << "no button \"" << label.utf8_string() << "\"";
    return nullptr;
}

bool WaitUntil(const std::function<bool()>& done, const std::string& what, long timeoutMs)
{
    const wxStopWatch watch;
    while (!done())
    {
        if (watch.Time() > timeoutMs)
        {
            ADD_FAILURE() << "waited " << timeoutMs << " ms in vain for " << what;
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

std::function<bool()> InputHandled()
{
    struct State
    {
        bool posted = false;
        int quiet = 0;
    };
    auto state = std::make_shared<State>();
    wxTheApp->CallAfter([state] { state->posted = true; });
    return [state]
    {
        if (!state->posted)
            return false;
        // Asking the window system where the pointer is waits for its answer, which comes
        // after the events it sent before: they are then in the queue.
        wxGetMouseState();
        state->quiet = wxTheApp->Pending() ? 0 : state->quiet + 1;
        return state->quiet >= 3;
    };
}
