#pragma once

class wxKeyEvent;
class wxMouseEvent;

// The editing behaviour of the preview, which lives in a layer above the renderers: the
// renderer holder passes the panels' mouse events and the main window's key-down events on
// to it.
class IViewInput
{
public:
    virtual ~IViewInput() = default;

    virtual void HandleMouse(wxMouseEvent& event) = 0;
    // Skips the keys it does not use, so menus and accelerators receive them.
    virtual void KeyDown(wxKeyEvent& event) = 0;
    // Ends a drag in progress, putting the elements back where it found them.
    virtual void CancelDrag() = 0;
};
