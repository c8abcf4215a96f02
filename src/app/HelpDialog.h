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

    // Shows the README of the program data folder `dataDir`.
    HelpDialog(wxWindow* parent, const wxString& title, const wxString& dataDir);

    // The README in `dataDir`: "README", or "README.txt" when there is no such file.
    static wxString ReadmePath(const wxString& dataDir);

private:
    void OnClose(wxCommandEvent& event);

    wxTextCtrl* text = nullptr;
    wxButton* closeButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
