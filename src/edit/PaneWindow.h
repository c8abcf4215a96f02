#pragma once

#include <functional>
#include <wx/panel.h>

// A panel that a pane of the main window's workspace shows, docked beside the preview or
// floating as a window of its own. Its title is the pane's caption; closing it hides the
// pane. Outside a workspace it is a plain panel that closing hides.
class PaneWindow : public wxPanel
{
public:
    // `name` is the window name tests and the workspace find it by.
    PaneWindow(wxWindow* parent, const wxString& title, const wxString& name);

    // The text the pane's caption (and the floating window's title) shows.
    void SetTitle(const wxString& text);
    const wxString& GetTitle() const { return caption; }

    // What the workspace does when the title changes and when the pane is to be hidden.
    void SetPaneHooks(std::function<void(const wxString&)> showTitle, std::function<void()> hide);
    // Hides the pane the panel stands in (the panel itself outside a workspace).
    void HidePane();

private:
    wxString caption;
    std::function<void(const wxString&)> titleShown;
    std::function<void()> hidden;
};
