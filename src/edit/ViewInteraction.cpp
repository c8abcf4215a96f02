#include "edit/ViewInteraction.h"

#include "edit/BoxSelect.h"
#include "edit/CompositeCommand.h"
#include "edit/Pick.h"
#include "edit/RectCommand.h"
#include "edit/Snap.h"
#include "edit/UndoHistory.h"
#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/IHudItem.h"
#include "prefs/Prefs.h"
#include "render/DragState.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"
#include "render/Timeline.h"
#include "render/ViewMapping.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <wx/cmdproc.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/window.h>
#include <wx/wupdlock.h>

namespace
{
// The position an element shows, own or inherited, before any multiplication: what moving
// it changes.
HudPoint ShownPosition(const IHudItem& item)
{
    const HudRect shown = item.IHudItem::GetRect();
    return HudPoint{shown.x, shown.y};
}

HudPoint Offset(const HudPoint& p, int64_t dx, int64_t dy)
{
    return HudPoint{ClampToInt(p.x + dx), ClampToInt(p.y + dy)};
}

// One undo step of the commands for several elements: the command alone when there is one,
// else all of them under a name that counts the elements.
wxCommand* OneStep(std::vector<std::unique_ptr<wxCommand>> commands, const wxString& verb)
{
    if (commands.size() == 1)
        return commands.front().release();
    auto step = std::make_unique<CompositeCommand>(
        wxString::Format("%s %zu elements", verb, commands.size()));
    for (auto& command : commands)
        step->Add(std::move(command));
    return step.release();
}
} // namespace

ViewInteraction::ViewInteraction(RendererHolder& rendererHolder, UndoHistory& commands,
                                 std::function<void()> fullScreen)
    : holder(rendererHolder), hud(rendererHolder.GetHud()), drag(rendererHolder.GetDragState()),
      history(commands), toggleFullScreen(std::move(fullScreen))
{
    connections.push_back(hud.itemRemoved.Connect(
        [this](IHudItem& item, size_t)
        {
            snapIndex.reset();
            ItemRemoved(item);
        }));
    // The neighbours of a drag stay where they are unless the document changes otherwise.
    connections.push_back(
        hud.itemInserted.Connect([this](IHudItem&, size_t) { snapIndex.reset(); }));
    connections.push_back(hud.itemMoved.Connect([this](IHudItem&) { snapIndex.reset(); }));
    connections.push_back(hud.itemChanged.Connect(
        [this](IHudItem& item, uint32_t, const HudRect&)
        {
            if (!movingSet.count(&item))
                snapIndex.reset();
        }));
    connections.push_back(hud.replaced.Connect(
        [this]
        {
            snapIndex.reset();
            clickPending = false;
            moving.clear();
            movingSet.clear();
        }));
}

ViewInteraction::~ViewInteraction() = default;

void ViewInteraction::HandleMouse(wxMouseEvent& event)
{
    // The status line would repaint itself at once for each field written: it is painted
    // once, with the others.
    wxWindowUpdateLocker oneRepaint;
    if (wxStatusBar* line = holder.GetMainWindow().GetStatusBar())
        oneRepaint.Lock(line);
    const HudPoint point = ViewToVirtual(HudPoint{event.GetX(), event.GetY()}, holder.ViewSize());
    SetStatus(wxString::Format("(%i,%i)", point.x, point.y), 0);

    if (event.LeftDClick())
    {
        clickPending = false;
        if (toggleFullScreen)
            toggleFullScreen();
    }
    else if (event.LeftDown())
    {
        // Keys go to the view that was clicked.
        if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
            window->SetFocus();
        Press(event, point);
    }
    else if (event.LeftUp())
    {
        if (drag.phase == DragState::Dragging)
            FinishDrag();
        else if (drag.phase == DragState::Boxing)
            FinishBox(event);
        else
        {
            Click(point);
            // The button is up: nothing is held any more (autosave waits while it is).
            drag.element = nullptr;
            drag.phase = DragState::Idle;
        }
    }
    else if (event.RightDown())
    {
        if (drag.phase == DragState::Dragging)
            Cancel(true);
        else if (drag.phase == DragState::Boxing)
            CancelBox();
    }
    else if (event.Dragging() && event.LeftIsDown())
    {
        if (drag.phase == DragState::Pressed && drag.element)
            BeginDrag(event);
        else if (drag.phase == DragState::Pressed)
            BeginBox(event, point);
        else if (drag.phase == DragState::Dragging)
            DragTo(event, point);
        else if (drag.phase == DragState::Boxing)
            SpanBox(point);
    }
    else if (event.Moving() && drag.phase == DragState::Dragging)
    {
        // The release went to another window: the drag is not finished, it is given up.
        Cancel(true);
    }
    else if (event.Moving() && drag.phase == DragState::Boxing)
        CancelBox();
}

std::function<bool(const IHudItem&)> ViewInteraction::ShownNow() const
{
    return [moment = holder.GetMoment()](const IHudItem& item) { return ShownAt(item, moment); };
}

void ViewInteraction::Press(const wxMouseEvent& event, const HudPoint& point)
{
    if (drag.phase == DragState::Dragging)
        Cancel(true);
    else if (drag.phase == DragState::Boxing)
        CancelBox();
    IHudItem* element = Pick(hud, point, false, ShownNow());
    clickPending = element != nullptr;
    pressSelected = false;
    pressWithCtrl = event.ControlDown();
    drag.mouseStart = HudPoint{event.GetX(), event.GetY()};
    drag.phase = DragState::Pressed;
    // Nothing to pick: a drag from here spans a selection box.
    drag.element = element;
    if (!element)
        return;
    // With Ctrl the release decides: a click adds or removes the element.
    if (!element->IsSelected() && !pressWithCtrl)
    {
        hud.SetSelection({element}, element);
        pressSelected = true;
    }
    drag.elementStart = ShownPosition(*element);
}

void ViewInteraction::Click(const HudPoint& point)
{
    if (!clickPending)
        return;
    clickPending = false;
    if (pressWithCtrl)
    {
        if (drag.element)
            hud.Select(*drag.element, !drag.element->IsSelected());
        return;
    }
    // A press on an unselected element selected it: that was the click.
    if (pressSelected)
        return;
    IHudItem* element = Pick(hud, point, true, ShownNow());
    if (element && (!element->IsSelected() || hud.Selection().size() > 1))
        hud.SetSelection({element}, element);
}

bool ViewInteraction::BeyondTolerance(const wxMouseEvent& event) const
{
    const int tolerance = holder.GetPrefs().drag_start_tolerance;
    return std::abs(int64_t{event.GetX()} - drag.mouseStart.x) > tolerance ||
           std::abs(int64_t{event.GetY()} - drag.mouseStart.y) > tolerance;
}

void ViewInteraction::BeginBox(const wxMouseEvent& event, const HudPoint& point)
{
    if (!BeyondTolerance(event))
        return;
    drag.phase = DragState::Boxing;
    SpanBox(point);
}

void ViewInteraction::SpanBox(const HudPoint& point)
{
    const HudRect box =
        boxselect::Between(ViewToVirtual(drag.mouseStart, holder.ViewSize()), point);
    if (box == drag.box)
        return;
    drag.box = box;
    // The outline may have left any part of the view.
    if (IRenderer* active = holder.GetActive())
        active->RefreshOverlay();
}

void ViewInteraction::FinishBox(const wxMouseEvent& event)
{
    std::vector<IHudItem*> chosen = boxselect::ItemsIn(hud, drag.box, event.ShiftDown());
    IHudItem* current = chosen.empty() ? nullptr : chosen.back();
    if (event.ControlDown())
    {
        const std::vector<IHudItem*> before = hud.Selection();
        chosen.insert(chosen.begin(), before.begin(), before.end());
        if (!current)
            current = hud.Current();
    }
    CancelBox();
    hud.SetSelection(chosen, current);
    const size_t count = hud.Selection().size();
    if (count == 1 && hud.Current())
        ShowElement(*hud.Current());
    else
        SetStatus(count == 0 ? wxString("No element selected")
                             : wxString::Format("%zu elements selected", count),
                  1);
}

void ViewInteraction::CancelBox()
{
    drag.phase = DragState::Idle;
    drag.box = HudRect{};
    if (IRenderer* active = holder.GetActive())
        active->RefreshOverlay();
}

void ViewInteraction::BeginDrag(const wxMouseEvent& event)
{
    if (!BeyondTolerance(event))
        return;
    IHudItem& element = *drag.element;
    // A drag that began with Ctrl on an unselected element moves that element alone.
    if (!element.IsSelected())
        hud.SetSelection({&element}, &element);
    clickPending = false;
    moving.clear();
    movingSet.clear();
    snapIndex.reset();
    movingInheriter = false;
    for (IHudItem* item : hud.Selection())
    {
        moving.push_back(Moving{item, item->GetRawRect(), item->GetHas(), ShownPosition(*item)});
        movingSet.insert(item);
        movingInheriter = movingInheriter || item->HasOption(HIO_INHERITER);
    }
    drag.elementStart = ShownPosition(element);
    drag.target = drag.elementStart;
    drag.phase = DragState::Dragging;
}

void ViewInteraction::DragTo(const wxMouseEvent& event, const HudPoint& point)
{
    const HudPoint startV = ViewToVirtual(drag.mouseStart, holder.ViewSize());
    const HudPoint proposal =
        Offset(drag.elementStart, int64_t{point.x} - startV.x, int64_t{point.y} - startV.y);
    drag.target = SnapTarget(proposal, event.ControlDown());
    const int64_t dx = int64_t{drag.target.x} - drag.elementStart.x;
    const int64_t dy = int64_t{drag.target.y} - drag.elementStart.y;
    for (const Moving& m : moving)
        m.item->MoveTo(Offset(m.start, dx, dy));
    if (drag.element)
        ShowElement(*drag.element);
}

HudPoint ViewInteraction::SnapTarget(const HudPoint& proposal, bool axisLock)
{
    const Prefs& prefs = holder.GetPrefs();
    HudRect moved = drag.element->GetRect();
    moved.x = proposal.x;
    moved.y = proposal.y;
    const SnapOptions options{prefs.drag_snap_enable, prefs.drag_snap_threshold, axisLock,
                              drag.elementStart};
    // The dragged element's own place in the order holds the screen; the others that move
    // with it are no neighbours. The neighbours are gathered once per drag, unless a moving
    // inheriter moves the elements that take their rectangle from it.
    if (!snapIndex && options.enabled && options.threshold >= 1)
    {
        std::vector<HudRect> targets;
        for (const Hud::ItemPtr& item : hud.Items())
        {
            if (item.get() == drag.element)
                targets.push_back(HudRect{0, 0, zorvex::kVirtualWidth, zorvex::kVirtualHeight});
            else if (item->IsInUse() && !movingSet.count(item.get()))
                targets.push_back(item->GetRect());
        }
        snapIndex.emplace(std::move(targets));
    }
    const SnapResult snapped =
        snapIndex ? snapIndex->Snap(moved, options) : Snap(moved, {}, options);
    if (movingInheriter)
        snapIndex.reset();
    SetGuides(snapped.guideX, snapped.guideY);
    return snapped.position;
}

void ViewInteraction::SetGuides(const std::optional<int>& x, const std::optional<int>& y)
{
    if (drag.guideX == x && drag.guideY == y)
        return;
    drag.guideX = x;
    drag.guideY = y;
    // The lines cross the whole view.
    if (IRenderer* active = holder.GetActive())
        active->RefreshOverlay();
}

void ViewInteraction::FinishDrag()
{
    IHudItem* element = drag.element;
    const int64_t dx = int64_t{drag.target.x} - drag.elementStart.x;
    const int64_t dy = int64_t{drag.target.y} - drag.elementStart.y;
    std::vector<std::unique_ptr<wxCommand>> commands;
    // The live moves are taken back so that the command does the move, as one undo step.
    for (const Moving& m : moving)
    {
        m.item->RestoreRect(m.own, m.has);
        commands.push_back(RectCommand::MoveTo(*m.item, Offset(m.start, dx, dy)));
    }
    EndDrag();
    if (dx == 0 && dy == 0)
    {
        history.SettleMark();
        return;
    }
    Submit(OneStep(std::move(commands), "move"));
    if (element)
        ShowElement(*element);
}

void ViewInteraction::CancelDrag()
{
    if (drag.phase == DragState::Dragging)
        Cancel(true);
    else if (drag.phase == DragState::Boxing)
        CancelBox();
}

void ViewInteraction::Cancel(bool settleMark)
{
    for (const Moving& m : moving)
        m.item->RestoreRect(m.own, m.has);
    IHudItem* element = drag.element;
    EndDrag();
    if (settleMark)
        history.SettleMark();
    if (element)
        ShowElement(*element);
}

void ViewInteraction::EndDrag()
{
    moving.clear();
    movingSet.clear();
    SetGuides(std::nullopt, std::nullopt);
    drag.element = nullptr;
    drag.phase = DragState::Idle;
}

void ViewInteraction::ItemRemoved(IHudItem& item)
{
    // The element went while it was dragged (a delete, an undo of its insertion): the drag
    // ends, and what it moved is put back, so that an undo of the removal restores the
    // element as it was before the drag. The removed one is put back without telling
    // anyone: it is no part of the document any more.
    const auto removed = std::find_if(moving.begin(), moving.end(),
                                      [&item](const Moving& m) { return m.item == &item; });
    if (removed == moving.end())
        return;
    Hud* const owner = item.GetHud();
    item.SetHud(nullptr);
    item.RestoreRect(removed->own, removed->has);
    item.SetHud(owner);
    moving.erase(removed);
    Cancel(false);
}

void ViewInteraction::KeyDown(wxKeyEvent& event)
{
    int dx = 0;
    int dy = 0;
    switch (event.GetKeyCode())
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        dx = -1;
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        dx = 1;
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        dy = -1;
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        dy = 1;
        break;
    case 'F':
        // The View menu's plain-letter key: the toolkit gives a menu no key without a
        // modifier, so the view takes it.
        if (event.GetModifiers() == wxMOD_NONE && toggleFullScreen)
        {
            if (drag.phase == DragState::Dragging)
                Cancel(true);
            toggleFullScreen();
        }
        else
            event.Skip();
        return;
    case WXK_ESCAPE:
        if (drag.phase == DragState::Dragging)
            Cancel(true);
        else if (drag.phase == DragState::Boxing)
            CancelBox();
        else
            event.Skip();
        return;
    default:
        event.Skip();
        return;
    }
    // A drag owns the elements until it ends.
    if (drag.phase == DragState::Dragging)
        return;
    const Prefs& prefs = holder.GetPrefs();
    const int step = event.ShiftDown() ? prefs.move_step_small : prefs.move_step_big;
    if (event.AltDown())
        ResizeSelected(dx * step, dy * step);
    else
        MoveSelected(dx * step, dy * step);
}

void ViewInteraction::MoveSelected(int dx, int dy)
{
    const std::vector<IHudItem*> selection = hud.Selection();
    if (selection.empty())
        return;
    std::vector<std::unique_ptr<wxCommand>> commands;
    for (IHudItem* item : selection)
        commands.push_back(RectCommand::MoveBy(*item, dx, dy));
    Submit(OneStep(std::move(commands), "move"));
    ShowElement(hud.Current() ? *hud.Current() : *selection.back());
}

void ViewInteraction::ResizeSelected(int dw, int dh)
{
    const std::vector<IHudItem*> selection = hud.Selection();
    if (selection.empty())
        return;
    std::vector<std::unique_ptr<wxCommand>> commands;
    for (IHudItem* item : selection)
        commands.push_back(RectCommand::ResizeBy(*item, dw, dh));
    Submit(OneStep(std::move(commands), "resize"));
    ShowElement(hud.Current() ? *hud.Current() : *selection.back());
}

void ViewInteraction::Submit(wxCommand* command)
{
    history.Submit(command, true);
}

void ViewInteraction::SetStatus(const wxString& text, int field)
{
    // A view without a status line (a picture drawn off the screen) shows none.
    const wxStatusBar* line = holder.GetMainWindow().GetStatusBar();
    if (line && field < line->GetFieldsCount())
        holder.GetMainWindow().SetStatusText(text, field);
}

void ViewInteraction::ShowElement(const IHudItem& item)
{
    SetStatus(item.PlaceText(), 1);
}
