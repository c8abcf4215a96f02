#pragma once

#include "edit/PaneWindow.h"

// A panel that shows the properties of the document's current element. The properties
// dialog is the one kind there is.
class IHudItemDlg : public PaneWindow
{
public:
    // A pane named "dialog".
    IHudItemDlg(wxWindow* parent, const wxString& title);

    // Shows page `index`; answers the page shown before, or -1 when there are no pages.
    virtual int SelectPage(int index);
};
