#pragma once

#include <functional>
#include <string>
#include <wx/modalhook.h>
#include <wx/timer.h>

class wxDialog;
class wxWindow;
class wxPoint;

// Lets the next modal dialog really show and drives it with real input: `act` runs inside the
// dialog's modal loop once the dialog is on the screen, and should press one of its buttons or
// keys. A dialog that is still open a few seconds after that is a failure; it is then ended
// from here so that the test does not hang.
class RealDialog : public wxModalDialogHook
{
public:
    using Action = std::function<void(wxDialog&)>;

    explicit RealDialog(Action act);
    ~RealDialog() override;
    RealDialog(const RealDialog&) = delete;
    RealDialog& operator=(const RealDialog&) = delete;

    // The dialog was shown and driven.
    bool Driven() const { return driven; }
    // The dialog ended by itself after the input.
    bool Closed() const { return closed; }
    wxString Title() const { return title; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    void OnTick();

    Action action;
    wxTimer timer;
    wxDialog* shown = nullptr;
    wxString title;
    int ticks = 0;
    int ticksAfterInput = 0;
    bool driven = false;
    bool closed = false;
};

// While one lives, modal dialogs really show, for a test that presses their own buttons with
// simulated input, instead of failing as unexpected. Counts the dialogs shown.
class RealDialogs : public wxModalDialogHook
{
public:
    RealDialogs();
    ~RealDialogs() override;
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;

    int Shown() const { return shown; }
    int Closed() const { return closed; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    int shown = 0;
    int closed = 0;
};

// True while a RealDialog or RealDialogs lives: the hook that fails on unexpected dialogs lets
// them through.
bool RealDialogsWanted();

// Real input, as the user gives it: the pointer moves to `target` (a point of the screen), and
// the move is handled.
void MovePointerTo(const wxPoint& target);
// The pointer moves to the window's centre and clicks.
void ClickOn(wxWindow& window);
// The pointer moves over `window` (the focus follows the pointer without a window manager) and
// `key` is pressed and released.
void PressKeyIn(wxWindow& window, int key, int modifiers = 0);
// The button of `dialog` with this label; fails the test and returns none when it has none.
wxWindow* ButtonLabelled(wxWindow& dialog, const wxString& label);

// How long a test waits for what it expects: only the limit for a condition that never comes,
// generous for a loaded machine, since a wait ends as soon as its condition holds.
constexpr long kWaitMs = 20000;

// Runs the event loop until `done` holds. When it still does not hold after `timeoutMs`, fails
// the test saying that it waited for `what`, and returns false.
bool WaitUntil(const std::function<bool()>& done, const std::string& what,
               long timeoutMs = kWaitMs);

// A condition for WaitUntil: the input given so far and what it caused have been handled. It
// holds once a call posted now has run and then the window system's queue was found empty a
// few times in a row.
std::function<bool()> InputHandled();
