#pragma once

#include <wx/frame.h>

class wxBoxSizer;

// The editor's one top-level window: menus, title, status line, and the client area where
// the active renderer puts its preview panel.
class MainFrame : public wxFrame
{
public:
    explicit MainFrame(const wxPoint& position);

    // "Zorvex v0.2.0 - " + "*" when modified + the file title, or "[no file]".
    void UpdateTitle();

private:
    wxBoxSizer* frameSizer = nullptr;
};
