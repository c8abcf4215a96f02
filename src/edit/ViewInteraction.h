#pragma once

#include "edit/SnapIndex.h"
#include "hud/HudRect.h"
#include "hud/Notifier.h"
#include "render/IViewInput.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

class Hud;
class IHudItem;
class RendererHolder;
class wxCommand;
class UndoHistory;
class wxString;
struct DragState;

// Editing in the preview. A left press picks the element under the pointer and selects it; a
// click without a drag walks through elements stacked there, and with Ctrl adds the element
// to the selection or takes it out. Moving the pointer farther than the start tolerance with
// the button held drags every selected element, snapped to its neighbours and the screen
// edges (Ctrl keeps the move to one axis); the release records the move as one undo step, the
// right button or Escape puts everything back. A left drag that starts where nothing can be
// picked spans a selection box instead: its release selects the drawable elements the box
// touches (with Shift only those wholly inside it; with Ctrl they join the selection), and the
// right button or Escape ends it with the selection as it was. A double-click switches full screen.
// The arrow keys move the selected elements, with Alt they resize them (Shift: the small step);
// each press is one undo step. Field 0 of the status line shows the pointer on the virtual screen,
// field 1 the element moved last with its rectangle.
class ViewInteraction : public IViewInput
{
public:
    // `toggleFullScreen` runs the main window's Fullscreen command with its check mark
    // switched.
    ViewInteraction(RendererHolder& holder, UndoHistory& history,
                    std::function<void()> toggleFullScreen);
    ~ViewInteraction() override;
    ViewInteraction(const ViewInteraction&) = delete;
    ViewInteraction& operator=(const ViewInteraction&) = delete;

    void HandleMouse(wxMouseEvent& event) override;
    void KeyDown(wxKeyEvent& event) override;
    void CancelDrag() override;

    // One undo step that moves or resizes every selected element; nothing without a
    // selection.
    void MoveSelected(int dx, int dy);
    void ResizeSelected(int dw, int dh);

private:
    // An element of the drag with what it was before, so that the drag can put it back.
    struct Moving
    {
        IHudItem* item;
        HudRect own;
        uint32_t has;
        HudPoint start; // the position it shows
    };

    // Whether the view draws an element at the moment of the messages timeline it shows: a
    // press or click passes over what has vanished.
    std::function<bool(const IHudItem&)> ShownNow() const;
    void Press(const wxMouseEvent& event, const HudPoint& point);
    void Click(const HudPoint& point);
    // The pointer left the drag start tolerance around the press.
    bool BeyondTolerance(const wxMouseEvent& event) const;
    void BeginBox(const wxMouseEvent& event, const HudPoint& point);
    void SpanBox(const HudPoint& point);
    void FinishBox(const wxMouseEvent& event);
    void CancelBox();
    void BeginDrag(const wxMouseEvent& event);
    void DragTo(const wxMouseEvent& event, const HudPoint& point);
    void FinishDrag();
    // Puts the dragged elements back; with `settleMark` the modified mark follows the history
    // again, as if the drag had never begun.
    void Cancel(bool settleMark);
    // Back to idle, without the guides.
    void EndDrag();
    HudPoint SnapTarget(const HudPoint& proposal, bool axisLock);
    void SetGuides(const std::optional<int>& x, const std::optional<int>& y);
    void ItemRemoved(IHudItem& item);

    void SetStatus(const wxString& text, int field);
    // Field 1: the element's name and the pixels its rectangle covers.
    void ShowElement(const IHudItem& item);
    void Submit(wxCommand* command);

    RendererHolder& holder;
    Hud& hud;
    DragState& drag;
    UndoHistory& history;
    std::function<void()> toggleFullScreen;

    // A left press over an element waits for its release to count as a click.
    bool clickPending = false;
    // The press selected the element: its click selects nothing more.
    bool pressSelected = false;
    // Ctrl was held at the press: a click adds or removes the element.
    bool pressWithCtrl = false;
    std::vector<Moving> moving;
    std::unordered_set<const IHudItem*> movingSet;
    // A moving element passes properties to later ones.
    bool movingInheriter = false;
    // The rectangles a drag snaps to, gathered at its first step.
    std::optional<SnapIndex> snapIndex;
    std::vector<Connection> connections;
};
