#include "app/HelpDialog.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(HelpDialog, wxDialog) EVT_BUTTON(wxID_EXIT, HelpDialog::OnClose)
    wxEND_EVENT_TABLE()

        HelpDialog::HelpDialog(wxWindow* parent, const wxString& title, const wxString& dataDir)
    : wxDialog(parent, ID_HELP_DIALOG, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxTE_AUTO_URL,
                          wxDefaultValidator, "text");
    text->SetFont(wxFont(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    closeButton = new wxButton(this, wxID_EXIT, "Close", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "button");

    // Escape closes the dialog like its button.
    SetEscapeId(wxID_EXIT);
    SetTitle("README");
    SetSize(600, 342);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(text, 1, wxEXPAND);
    column->Add(closeButton, 0, wxALIGN_RIGHT);
    SetSizer(column);
    Layout();

    text->LoadFile(ReadmePath(dataDir));
}

wxString HelpDialog::ReadmePath(const wxString& dataDir)
{
    const wxString path = dataDir + "/README";
    return wxFileExists(path) ? path : path + ".txt";
}

void HelpDialog::OnClose(wxCommandEvent&)
{
    // The button ends the dialog itself: the window's close box and Escape arrive here as a
    // click on it, so asking for a close again would only come back to this handler.
    EndDialog(wxID_EXIT);
}
