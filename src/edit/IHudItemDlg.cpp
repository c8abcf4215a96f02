#include "edit/IHudItemDlg.h"

IHudItemDlg::IHudItemDlg(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxRESIZE_BORDER, "dialog")
{
}

int IHudItemDlg::SelectPage(int)
{
    return -1;
}
