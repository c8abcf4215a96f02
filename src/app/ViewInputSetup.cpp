#include "app/ViewInputSetup.h"

#include "app/MainFrame.h"
#include "app/Zorvex.h"
#include "edit/ViewInteraction.h"
#include "render/RendererHolder.h"

#include <memory>

void SetUpViewInput(MainFrame& frame, RendererHolder& holder, wxCommandProcessor& history)
{
    holder.SetViewInput(std::make_unique<ViewInteraction>(
        holder, history, [&frame] { frame.ProcessCommand(MainFrame::ID_FULLSCREEN); }));
    // The renderer holder goes before the window in the close sequence: ask for it each time.
    frame.Bind(wxEVT_KEY_DOWN,
               [](wxKeyEvent& event)
               {
                   if (RendererHolder* current = wxGetApp().GetRendererHolder())
                       current->KeyDown(event);
                   else
                       event.Skip();
               });
    const auto endDragFirst = [](wxCommandEvent& event)
    {
        if (RendererHolder* current = wxGetApp().GetRendererHolder())
            current->CancelDrag();
        event.Skip();
    };
    frame.Bind(wxEVT_MENU, endDragFirst, wxID_UNDO);
    frame.Bind(wxEVT_MENU, endDragFirst, wxID_REDO);
}
