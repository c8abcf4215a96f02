#pragma once

#include <wx/window.h>

class NativeRenderer;

// The native renderer's window. Each paint draws the whole frame the renderer composes, so
// the toolkit never erases the background first. It takes the keyboard focus like the
// OpenGL canvas, so that the view's keys reach it.
class NativePanel : public wxWindow
{
public:
    NativePanel(wxWindow* parent, NativeRenderer& renderer, const wxSize& size);

private:
    void OnPaint(wxPaintEvent& event);

    NativeRenderer& renderer;
};
