#include "render/OpenGLPanel.h"

#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"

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
    for (const auto type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(type, &OpenGLPanel::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &OpenGLPanel::OnKeyDown, this);
}

OpenGLPanel::~OpenGLPanel() = default;

bool OpenGLPanel::MakeCurrent()
{
    return context->IsOK() && IsShownOnScreen() && context->SetCurrent(*this);
}

void OpenGLPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    renderer.Paint(&dc);
}

void OpenGLPanel::OnMouse(wxMouseEvent& event)
{
    if (RendererHolder* holder = renderer.GetHolder())
        holder->HandleMouse(event);
    else
        event.Skip();
}

void OpenGLPanel::OnKeyDown(wxKeyEvent& event)
{
    if (RendererHolder* holder = renderer.GetHolder())
        holder->KeyDown(event);
    else
        event.Skip();
}
