/*
 * One table drives the menu: each row ties a command id to an action and a label, and the
 * building, binding and enabling all loop over it. A chosen entry reaches Run through the handler
 * bound on the frame, and Run turns the selection into a command for the history. A changed
 * selection or a replaced document has the selection counted again to enable or disable the
 * entries.
 */
#include "app/ArrangeMenu.h"

#include "app/FrameServices.h"
#include "edit/UndoHistory.h"
#include "hud/Hud.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <wx/frame.h>
#include <wx/menu.h>

namespace
{
struct Entry
{
    int id;
    ArrangeAction action;
    const char* label;
};

const Entry kEntries[] = {
    {ArrangeMenu::ID_ALIGN_LEFT, ArrangeAction::AlignLeft, "Align &Left Edges\tCtrl+Shift+L"},
    {ArrangeMenu::ID_ALIGN_CENTRE, ArrangeAction::AlignCentre, "Align &Centres\tCtrl+Shift+C"},
    {ArrangeMenu::ID_ALIGN_RIGHT, ArrangeAction::AlignRight, "Align &Right Edges\tCtrl+Shift+R"},
    {ArrangeMenu::ID_ALIGN_TOP, ArrangeAction::AlignTop, "Align &Top Edges\tCtrl+Shift+T"},
    {ArrangeMenu::ID_ALIGN_MIDDLE, ArrangeAction::AlignMiddle, "Align &Middles\tCtrl+Shift+M"},
    {ArrangeMenu::ID_ALIGN_BOTTOM, ArrangeAction::AlignBottom, "Align &Bottom Edges\tCtrl+Shift+B"},
    {ArrangeMenu::ID_DISTRIBUTE_HORIZONTALLY, ArrangeAction::DistributeHorizontally,
     "Distribute &Horizontally\tCtrl+Shift+H"},
    {ArrangeMenu::ID_DISTRIBUTE_VERTICALLY, ArrangeAction::DistributeVertically,
     "Distribute &Vertically\tCtrl+Shift+V"},
    {ArrangeMenu::ID_SAME_WIDTH, ArrangeAction::SameWidth, "Same &Width\tCtrl+Shift+W"},
    {ArrangeMenu::ID_SAME_HEIGHT, ArrangeAction::SameHeight, "Same Hei&ght\tCtrl+Shift+G"},
};

// Counts the selected elements up to `enough`: a large document is not walked to its end.
size_t SelectedUpTo(const Hud& hud, size_t enough)
{
    size_t count = 0;
    for (const Hud::ItemPtr& item : hud.Items())
        if (item->IsSelected() && ++count >= enough)
            break;
    return count;
}

// The largest number of elements an action asks for; counting past it cannot change which entries
// are enabled. With needs of 2 and 3, say, 500 selected elements count as 3, and both entries are
// enabled.
size_t MostNeeded()
{
    size_t most = 0;
    for (const Entry& entry : kEntries)
        most = std::max(most, ArrangeNeeds(entry.action));
    return most;
}

void EnableEntries(wxMenu& target, size_t selected)
{
    for (const Entry& entry : kEntries)
        target.Enable(entry.id, selected >= ArrangeNeeds(entry.action));
}
} // namespace

ArrangeMenu::ArrangeMenu(wxFrame& mainWindow, FrameServices& frameServices)
    : frame(mainWindow), services(frameServices), menu(new wxMenu)
{
    AppendEntries(*menu, services.hud);
    menu->AppendSeparator();
    menu->AppendCheckItem(ID_TO_BOUNDS, "Line Up with the Selection's &Bounds");
    menu->Check(ID_TO_BOUNDS, services.prefs.arrange_to_bounds);
    // The handlers hold `this` and stay bound on the frame, so this object has to live as long as
    // the frame can deliver commands.
    for (const Entry& entry : kEntries)
        frame.Bind(
            wxEVT_MENU, [this, action = entry.action](wxCommandEvent&) { Run(action); }, entry.id);
    frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { services.prefs.arrange_to_bounds = event.IsChecked(); },
        ID_TO_BOUNDS);
    Hud& hud = services.hud;
    connections.push_back(hud.selectionChanged.Connect([this] { UpdateEnabled(); }));
    connections.push_back(hud.replaced.Connect([this] { UpdateEnabled(); }));
}

ArrangeMenu::~ArrangeMenu() = default;

void ArrangeMenu::AppendEntries(wxMenu& target, const Hud& hud)
{
    for (const Entry& entry : kEntries)
        target.Append(entry.id, entry.label);
    // A menu other than `menu` is not updated later, so its entries take their state from the
    // selection at this moment.
    EnableEntries(target, SelectedUpTo(hud, MostNeeded()));
}

void ArrangeMenu::UpdateEnabled()
{
    EnableEntries(*menu, SelectedUpTo(services.hud, MostNeeded()));
}

void ArrangeMenu::Run(ArrangeAction action)
{
    if (!services.history)
        return;
    // A null step submits nothing; otherwise release() gives up ownership and the history answers
    // for the command.
    if (std::unique_ptr<wxCommand> step =
            ArrangeSelection(services.hud, action, services.prefs.arrange_to_bounds))
        services.history->Submit(step.release());
}
