/*
 * Holds a child window at one fixed size and passes each of its paint events to the owning
 * renderer, which draws the frame.
 */
#include "render/NativePanel.h"

#include "render/NativeRenderer.h"

#include <wx/dcclient.h>

NativePanel::NativePanel(wxWindow* parent, NativeRenderer& owner, const wxSize& size)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel"),
      renderer(owner)
{
    SetMinSize(size);
    SetMaxSize(size);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &NativePanel::OnPaint, this);
}

void NativePanel::OnPaint(wxPaintEvent&)
{
    // Created even if the renderer draws nothing: a paint handler without it leaves the area
    // marked for repainting.
    wxPaintDC dc(this);
    renderer.Paint(dc);
}
