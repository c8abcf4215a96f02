/*
 * Do notes the present index and Undo returns to it, both through PlaceAt, which turns an index
 * into the predecessor MoveAfter needs.
 */
#include "edit/ReorderCommand.h"

#include "hud/Hud.h"

#include <algorithm>

ReorderCommand::ReorderCommand(Hud& document, IHudItem& item, size_t at, const wxString& name)
    : wxCommand(true, name), hud(document), element(item), index(at)
{
}

bool ReorderCommand::Do()
{
    from = hud.IndexOf(&element);
    return PlaceAt(index);
}

bool ReorderCommand::Undo()
{
    return PlaceAt(from);
}

bool ReorderCommand::PlaceAt(size_t target)
{
    const size_t current = hud.IndexOf(&element);
    if (current == Hud::npos)
        return false;
    target = std::min(target, hud.Count() - 1);
    if (target == current)
        return true;
    // The element that will stand before it once it is out of its old place.
    const IHudItem* after = nullptr;
    // Indexes from `current` on shift down once the element is out. In A B C D, moving A to 2
    // picks C and gives B C A D; moving D to 1 picks A and gives A D B C.
    if (target > 0)
        after = hud.Items()[target - 1 < current ? target - 1 : target].get();
    return hud.MoveAfter(&element, after);
}
