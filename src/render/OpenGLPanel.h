#pragma once

#include <memory>
#include <wx/glcanvas.h>

class OpenGLRenderer;

// The OpenGL renderer's window: a canvas with its own OpenGL context. Every paint redraws the
// whole scene through the renderer; the background is never erased by the toolkit.
class OpenGLPanel : public wxGLCanvas
{
public:
    OpenGLPanel(wxWindow* parent, OpenGLRenderer& owner, const wxSize& size);
    ~OpenGLPanel() override;

    // Makes the panel's context current. False while the panel has no window on the screen
    // yet (it gets one once it is shown inside a shown frame).
    bool MakeCurrent();

private:
    void OnPaint(wxPaintEvent& event);

    OpenGLRenderer& renderer;
    std::unique_ptr<wxGLContext> context;
};
