/*
 * Leaves showing the caption and hiding the pane to hooks set from outside, and falls back to
 * hiding itself.
 */
#include "edit/PaneWindow.h"

PaneWindow::PaneWindow(wxWindow* parent, const wxString& title, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name),
      caption(title)
{
}

void PaneWindow::SetTitle(const wxString& text)
{
    if (text == caption)
        return;
    caption = text;
    if (titleShown)
        titleShown(caption);
}

void PaneWindow::SetPaneHooks(std::function<void(const wxString&)> showTitle,
                              std::function<void()> hide)
{
    // The current caption is not passed on here; the hook hears only of later changes.
    titleShown = std::move(showTitle);
    hidden = std::move(hide);
}

void PaneWindow::HidePane()
{
    if (hidden)
        hidden();
    else
        Hide();
}
