#include "app/ViewInputSetup.h"

#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "edit/ViewInteraction.h"
#include "render/RendererHolder.h"

#include <memory>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace
{
// A text field and a slider (the time bar's) keep their arrows, a list its moves from row to
// row (its rows are a window inside it).
bool KeepsItsKeys(wxWindow* focus)
{
    if (dynamic_cast<wxTextEntry*>(focus) || dynamic_cast<wxSlider*>(focus))
        return true;
    for (int up = 0; focus && up < 2; ++up, focus = focus->GetParent())
        if (dynamic_cast<wxListCtrl*>(focus))
            return true;
    return false;
}
} // namespace

void SetUpViewInput(MainFrame& frame, RendererHolder& holder, UndoHistory& history,
                    const FrameServices& services)
{
    holder.SetViewInput(std::make_unique<ViewInteraction>(
        holder, history, [&frame] { frame.ProcessCommand(MainFrame::ID_FULLSCREEN); }));
    // The keys of the preview work wherever the focus is in the main window, as long as it is
    // not in a window that keeps its keys. The renderer holder goes before the
    // window in the close sequence: ask for it each time.
    frame.Bind(wxEVT_CHAR_HOOK,
               [&frame, &services](wxKeyEvent& event)
               {
                   wxWindow* focus = wxWindow::FindFocus();
                   RendererHolder* current = services.renderers;
                   if (current &&
                       (!focus || (wxGetTopLevelParent(focus) == &frame && !KeepsItsKeys(focus))))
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
