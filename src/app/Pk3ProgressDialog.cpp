/*
 * Wraps a wxProgressDialog that exists only between Open and Close.
 */
#include "app/Pk3ProgressDialog.h"

#include <wx/progdlg.h>

Pk3ProgressDialog::Pk3ProgressDialog(wxWindow* parentWindow) : parent(parentWindow) {}

// Defined here because deleting the dialog needs its complete type, which the header only
// declares.
Pk3ProgressDialog::~Pk3ProgressDialog() = default;

void Pk3ProgressDialog::Open(const wxString& title, const wxString& message, int range)
{
    dialog = std::make_unique<wxProgressDialog>(title, message, range, parent,
                                                wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_SMOOTH |
                                                    wxPD_APP_MODAL | wxPD_AUTO_HIDE);
}

bool Pk3ProgressDialog::Update(int value, const wxString& message)
{
    // Without a dialog the answer is true, to carry on; Cancel makes it false.
    return !dialog || dialog->Update(value, message);
}

void Pk3ProgressDialog::Close()
{
    dialog.reset();
}
