#pragma once

#include <wx/panel.h>

class wxTextCtrl;

// The text view's panel: a read-only text box with the HUD file as it would be saved. It has
// no mouse or key handling of its own; keys go to the text box.
class TextPanel : public wxPanel
{
public:
    TextPanel(wxWindow* parent, const wxSize& size);

    void SetText(const wxString& text);
    wxString GetText() const;

private:
    wxTextCtrl* text = nullptr;
};
