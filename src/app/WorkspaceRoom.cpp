// The room the workspace keeps for the preview: the window's growth and the docks' sizes.

#include "app/Workspace.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <wx/aui/dockart.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace
{
// A dock above or below the preview, whose size is a height.
bool Across(int direction)
{
    return direction == wxAUI_DOCK_TOP || direction == wxAUI_DOCK_BOTTOM;
}

// A dock's size in the manager's text: "|dock_size(DIRECTION,LAYER,ROW)=SIZE".
const std::regex& DockSizeText()
{
    static const std::regex text(R"(\|dock_size\((\d+),(\d+),(\d+)\)=(\d+))");
    return text;
}
} // namespace

wxSize Workspace::PreviewNeeds() const
{
    return preview->GetSizer()->GetMinSize();
}

std::vector<Workspace::DockSize> Workspace::DockSizes() const
{
    // The least size of each dock: what its widest (beside) or highest (below) pane needs.
    wxAuiDockArt& art = *manager.GetArtProvider();
    const int caption = art.GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int border = 2 * art.GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    std::map<std::tuple<int, int, int>, int> least;
    for (const Pane& pane : panes)
        if (const wxAuiPaneInfo& info = manager.GetPane(pane.window);
            info.IsShown() && info.IsDocked())
        {
            const bool across =
                info.dock_direction == wxAUI_DOCK_TOP || info.dock_direction == wxAUI_DOCK_BOTTOM;
            int& size = least[{info.dock_direction, info.dock_layer, info.dock_row}];
            size = std::max(size,
                            across ? info.min_size.y + caption + border : info.min_size.x + border);
        }
    // The docks' sizes are only in the manager's text.
    const std::string text = manager.SavePerspective().utf8_string();
    const std::regex& dockSize = DockSizeText();
    std::vector<DockSize> docks;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), dockSize);
         match != std::sregex_iterator(); ++match)
    {
        DockSize dock;
        dock.direction = std::stoi((*match)[1]);
        dock.layer = std::stoi((*match)[2]);
        dock.row = std::stoi((*match)[3]);
        dock.size = std::stoi((*match)[4]);
        const auto floor = least.find({dock.direction, dock.layer, dock.row});
        // A dock without shown panes takes no room.
        if (floor == least.end())
            continue;
        dock.least = std::min(dock.size, floor->second);
        docks.push_back(dock);
    }
    return docks;
}

void Workspace::KeepPreviewRoom(bool mayGrow)
{
    if (keeping || frame.IsFullScreen() || frame.IsIconized() || !frame.IsShown())
        return;
    // A sash or a pane being dragged: the layout is looked at again once it is settled.
    if (wxGetMouseState().LeftIsDown())
    {
        retry.StartOnce(100);
        return;
    }
    keeping = true;
    // A window manager that tells the size of its decorations only once the window is shown
    // takes them from the window's inside: the layout gets the inside it was made for back.
    if (planned && frame.GetSize() == planned->outer && frame.GetClientSize() != planned->client)
    {
        frame.SetClientSize(planned->client);
        planned.reset();
        manager.Update();
    }
    else if (planned && frame.GetSize() != planned->outer)
        planned.reset();
    const wxSize needs = PreviewNeeds();
    const wxSize has = preview->GetSize();
    wxSize lacking(std::max(0, needs.x - has.x), std::max(0, needs.y - has.y));
    std::vector<DockSize> docks = DockSizes();
    // The preview keeps its room when the window is made smaller: the docks give theirs
    // first, down to what their panes need.
    wxSize giving(0, 0);
    for (const DockSize& dock : docks)
        (Across(dock.direction) ? giving.y : giving.x) += dock.size - dock.least;
    frame.SetMinSize(frame.GetSize() - has + needs - giving);
    if (lacking == wxSize(0, 0))
    {
        keeping = false;
        return;
    }
    // A larger preview or another pane shown takes the room the screen has left first. The
    // window has its new size at once for the layout; should the window system give it less,
    // its size event brings the workspace here again.
    if (mayGrow)
    {
        const wxRect area = DisplayArea(frame);
        wxRect place = frame.GetRect();
        const wxSize grow(std::min(lacking.x, std::max(0, area.width - place.width)),
                          std::min(lacking.y, std::max(0, area.height - place.height)));
        if (grow != wxSize(0, 0))
        {
            place.SetSize(place.GetSize() + grow);
            if (place.GetRight() > area.GetRight())
                place.x = std::max(area.x, area.GetRight() - place.width + 1);
            if (place.GetBottom() > area.GetBottom())
                place.y = std::max(area.y, area.GetBottom() - place.height + 1);
            frame.SetSize(place);
            manager.Update();
            lacking -= grow;
        }
    }
    bool taken = false;
    for (DockSize& dock : docks)
    {
        int& wanted = Across(dock.direction) ? lacking.y : lacking.x;
        const int take = std::clamp(dock.size - dock.least, 0, wanted);
        dock.size -= take;
        wanted -= take;
        taken = taken || take > 0;
    }
    if (taken)
        SetDockSizes(docks);
    preview->Layout();
    keeping = false;
}

void Workspace::SetDockSizes(const std::vector<DockSize>& docks)
{
    const std::string text = manager.SavePerspective().utf8_string();
    const std::regex& dockSize = DockSizeText();
    std::string changed;
    auto copied = text.cbegin();
    for (auto match = std::sregex_iterator(text.begin(), text.end(), dockSize);
         match != std::sregex_iterator(); ++match)
    {
        int size = std::stoi((*match)[4]);
        for (const DockSize& dock : docks)
            if (dock.direction == std::stoi((*match)[1]) && dock.layer == std::stoi((*match)[2]) &&
                dock.row == std::stoi((*match)[3]))
                size = dock.size;
        changed.append(copied, (*match)[0].first);
        changed += std::string((*match)[0].first, (*match)[4].first) + std::to_string(size);
        copied = (*match)[0].second;
    }
    changed.append(copied, text.cend());
    manager.LoadPerspective(wxString::FromUTF8(changed), false);
    SyncPanes();
    manager.Update();
}
