#pragma once

#include <wx/panel.h>

class NativeRenderer;

// The native renderer's window. Each paint draws the whole frame the renderer composes, so
// the toolkit never erases the background first.
class NativePanel : public wxPanel
{
public:
    NativePanel(wxWindow* parent, NativeRenderer& renderer, const wxSize& size);

private:
    void OnPaint(wxPaintEvent& event);

    NativeRenderer& renderer;
};
