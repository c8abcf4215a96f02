#pragma once

#include "edit/ArrangeCommand.h"
#include "hud/Notifier.h"

#include <vector>

struct FrameServices;
class Hud;
class wxFrame;
class wxMenu;

// The main window's Arrange menu: lining the selected elements up with each other (edges and
// centres, equal gaps, the same width or height), each one undo step named after what it did.
// An entry is disabled while fewer elements are selected than it needs. The element list's
// context menu shows the same entries (AppendEntries) and hands their commands to the main
// window, which runs them here.
class ArrangeMenu
{
public:
    enum
    {
        ID_ALIGN_LEFT = 7460,
        ID_ALIGN_CENTRE,
        ID_ALIGN_RIGHT,
        ID_ALIGN_TOP,
        ID_ALIGN_MIDDLE,
        ID_ALIGN_BOTTOM,
        ID_DISTRIBUTE_HORIZONTALLY,
        ID_DISTRIBUTE_VERTICALLY,
        ID_SAME_WIDTH,
        ID_SAME_HEIGHT,
        ID_LAST_ACTION = ID_SAME_HEIGHT,
        // Check item: line up with the selection's bounding box, not the element chosen first.
        ID_TO_BOUNDS,
    };

    // Builds the menu and binds its commands on `frame`, which shows it once it is appended
    // to the menu bar (Menu).
    ArrangeMenu(wxFrame& frame, FrameServices& services);
    ~ArrangeMenu();
    ArrangeMenu(const ArrangeMenu&) = delete;
    ArrangeMenu& operator=(const ArrangeMenu&) = delete;

    wxMenu* Menu() const { return menu; }
    // Runs the action on the document's selection; nothing when too few are selected.
    void Run(ArrangeAction action);

    // The action entries, with their keys, enabled by the number of selected elements.
    static void AppendEntries(wxMenu& target, const Hud& hud);

private:
    void UpdateEnabled();

    wxFrame& frame;
    FrameServices& services;
    wxMenu* menu = nullptr;
    std::vector<Connection> connections;
};
