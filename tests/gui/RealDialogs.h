#pragma once

#include <wx/modalhook.h>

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
    // Whether one lives now.
    static bool Active();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    int shown = 0;
    int closed = 0;
};
