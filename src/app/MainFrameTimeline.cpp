#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "app/TimeBar.h"
#include "app/Workspace.h"
#include "prefs/Prefs.h"
#include "render/RendererHolder.h"

#include <wx/menu.h>
#include <wx/sizer.h>

void MainFrame::AddTimeBar()
{
    // The renderers come and go during the close sequence: ask for them at each moment.
    wxWindow& preview = workspace->Preview();
    timeBar = new TimeBar(&preview, services.hud,
                          [this](Moment at)
                          {
                              if (RendererHolder* holder = services.renderers)
                                  holder->SetMoment(at);
                          });
    preview.GetSizer()->Add(timeBar, 0, wxEXPAND);
    // Full screen shows the preview alone; F5 and Shift+F5 still play there. Bound ahead of
    // the event table's handler, which lays the window out for the new mode.
    timeBar->Show(!services.prefs.fullscreen);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event)
        {
            timeBar->Show(!event.IsChecked());
            event.Skip();
        },
        ID_FULLSCREEN);

    viewMenu->AppendSeparator();
    viewMenu->Append(ID_PLAY_MESSAGES, "&Play messages\tF5");
    viewMenu->Append(ID_RESTART_MESSAGES, "Res&tart messages\tShift+F5");
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { timeBar->TogglePlay(); }, ID_PLAY_MESSAGES);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { timeBar->Restart(); }, ID_RESTART_MESSAGES);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event)
        {
            event.SetText(timeBar->IsPlaying() ? "&Pause messages\tF5" : "&Play messages\tF5");
            event.Enable(timeBar->Length() > 0);
        },
        ID_PLAY_MESSAGES);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(timeBar->Length() > 0); },
        ID_RESTART_MESSAGES);
}
