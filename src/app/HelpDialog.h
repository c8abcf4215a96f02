#pragma once

#include <wx/dialog.h>

class wxButton;
class wxTextCtrl;

// Shows the program's README in a read-only text view.
class HelpDialog : public wxDialog
{
public:
    enum
    {
        ID_HELP_DIALOG = 7000
    };

    HelpDialog(wxWindow* parent, const wxString& title);

    // The README beside the program: "README", or "README.txt" when there is no such file.
    static wxString ReadmePath();

private:
    void OnClose(wxCommandEvent& event);

    wxTextCtrl* text = nullptr;
    wxButton* closeButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
