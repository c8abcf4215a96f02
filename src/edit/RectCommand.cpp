/*
 * Each factory wraps one geometry change in a function and builds the label from the element's
 * name at that moment. Do records the rectangle and has mask, then runs the function; Undo writes
 * the record back.
 */
#include "edit/RectCommand.h"

#include "hud/IHudItem.h"

RectCommand::RectCommand(IHudItem& item, const wxString& name, Change edit)
    : wxCommand(true, name), element(item), change(std::move(edit))
{
}

std::unique_ptr<RectCommand> RectCommand::MoveBy(IHudItem& element, int dx, int dy)
{
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<RectCommand>(new RectCommand(
        element, "move " + element.GetName(), [dx, dy](IHudItem& e) { e.MoveBy(dx, dy); }));
}

std::unique_ptr<RectCommand> RectCommand::MoveTo(IHudItem& element, const HudPoint& position)
{
    return std::unique_ptr<RectCommand>(new RectCommand(element, "move " + element.GetName(),
                                                        [position](IHudItem& e)
                                                        { e.MoveTo(position.x, position.y); }));
}

std::unique_ptr<RectCommand> RectCommand::Place(IHudItem& element, const HudRect& rect)
{
    return std::unique_ptr<RectCommand>(new RectCommand(element, "place " + element.GetName(),
                                                        [rect](IHudItem& e)
                                                        {
                                                            e.MoveTo(rect.x, rect.y);
                                                            e.Resize(rect.width, rect.height);
                                                        }));
}

std::unique_ptr<RectCommand> RectCommand::ResizeBy(IHudItem& element, int dw, int dh)
{
    return std::unique_ptr<RectCommand>(new RectCommand(
        element, "resize " + element.GetName(), [dw, dh](IHudItem& e) { e.ResizeBy(dw, dh); }));
}

bool RectCommand::Do()
{
    // Taken again at each redo: the rectangle may have been changed outside the history.
    saved = element.GetRawRect();
    savedHas = element.GetHas();
    // Must follow the two reads above, or Undo would restore the changed state. Offsets count from
    // the current rectangle: if x went from 10 to 20 outside the history, redoing a move by 5
    // gives 25 and the next undo gives 20.
    change(element);
    return true;
}

bool RectCommand::Undo()
{
    // Restores the record instead of applying the opposite offset, which can miss: width 3 resized
    // by -5 stops at 0, and adding 5 would give 5.
    element.RestoreRect(saved, savedHas);
    return true;
}
