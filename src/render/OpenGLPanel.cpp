/*
 * Owns the OpenGL context and forwards paint events to the renderer, which calls back MakeCurrent
 * before it issues OpenGL commands.
 */
#include "render/OpenGLPanel.h"

#include "render/OpenGLRenderer.h"

#include <wx/dcclient.h>

OpenGLPanel::OpenGLPanel(wxWindow* parent, OpenGLRenderer& owner, const wxSize& size)
    : wxGLCanvas(parent, wxID_ANY, nullptr, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                 "GLCanvas"),
      renderer(owner), context(std::make_unique<wxGLContext>(this))
{
    SetMinSize(size);
    SetMaxSize(size);
    Bind(wxEVT_PAINT, &OpenGLPanel::OnPaint, this);
    // The whole scene is drawn at every paint; erasing first would only flicker.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
}

OpenGLPanel::~OpenGLPanel() = default;

bool OpenGLPanel::MakeCurrent()
{
    // The order matters: the context is bound last, once it is known to be valid and the window to
    // be on the screen.
    return context->IsOK() && IsShownOnScreen() && context->SetCurrent(*this);
}

void OpenGLPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    renderer.Paint(&dc);
}
