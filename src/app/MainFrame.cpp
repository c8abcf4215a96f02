#include "app/MainFrame.h"

#include "app/Zorvex.h"
#include "hud/Constants.h"
#include "hud/Hud.h"

#include <wx/sizer.h>
#include <wx/statusbr.h>

MainFrame::MainFrame(const wxPoint& position)
    : wxFrame(nullptr, wxID_ANY, zorvex::kTitlePrefix, position, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN, "frame")
{
    CreateStatusBar(3, 0, wxID_ANY, "status_line");
    const int widths[] = {-2, -3, 80};
    SetStatusWidths(3, widths);
    SetSize(640, 260);
    frameSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(frameSizer);
    Layout();
}

void MainFrame::UpdateTitle()
{
    const Hud& hud = *wxGetApp().GetHud();
    wxString title = zorvex::kTitlePrefix + " - ";
    if (hud.IsModified())
        title += "*";
    const wxString file = hud.FileTitle();
    title += file.empty() ? wxString("[no file]") : file;
    SetTitle(title);
}
