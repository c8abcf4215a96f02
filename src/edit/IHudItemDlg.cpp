/*
 * Supplies the base pane's defaults: a fixed pane name and no pages.
 */
#include "edit/IHudItemDlg.h"

IHudItemDlg::IHudItemDlg(wxWindow* parent, const wxString& title)
    : PaneWindow(parent, title, "dialog")
{
}

int IHudItemDlg::SelectPage(int)
{
    return -1;
}
