#include "app/ViewInputSetup.h"

#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "app/Workspace.h"
#include "edit/ViewInteraction.h"
#include "render/RendererHolder.h"

#include <memory>
#include <wx/slider.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace
{
// A text field and a slider (the time bar's) keep their arrows.
bool KeepsItsKeys(wxWindow* focus)
{
    return dynamic_cast<wxTextEntry*>(focus) || dynamic_cast<wxSlider*>(focus);
}
} // namespace

void SetUpViewInput(MainFrame& frame, RendererHolder& holder, UndoHistory& history,
                    const FrameServices& services)
{
    holder.SetViewInput(std::make_unique<ViewInteraction>(
        holder, history, [&frame] { frame.ProcessCommand(MainFrame::ID_FULLSCREEN); }));
    // The keys of the preview work wherever the focus is in the main window outside its panes
    // (the element list, the properties and the problems keep their own keys), as long as it
    // is not in a window that keeps its keys (the time bar's slider stands under the preview).
    // The renderer holder goes before the window in the close sequence: ask for it each time.
    const wxWindow& preview = frame.GetWorkspace().Preview();
    frame.Bind(wxEVT_CHAR_HOOK,
               [&frame, &preview, &services](wxKeyEvent& event)
               {
                   wxWindow* focus = wxWindow::FindFocus();
                   RendererHolder* current = services.renderers;
                   const auto inPreview = [&]
                   {
                       for (const wxWindow* window = focus; window; window = window->GetParent())
                           if (window == &preview)
                               return true;
                       return focus == &frame;
                   };
                   if (current && (!focus || (inPreview() && !KeepsItsKeys(focus))))
                       current->KeyDown(event);
                   else
                       event.Skip();
               });
    // A menu command or its shortcut in the middle of a drag (undo, save, full screen,
    // another renderer, closing) acts on the document as it was before the drag, which ends
    // first.
    frame.Bind(wxEVT_MENU,
               [&services](wxCommandEvent& event)
               {
                   if (RendererHolder* current = services.renderers)
                       current->CancelDrag();
                   event.Skip();
               });
    frame.Bind(wxEVT_CLOSE_WINDOW,
               [&services](wxCloseEvent& event)
               {
                   if (RendererHolder* current = services.renderers)
                       current->CancelDrag();
                   event.Skip();
               });
}
