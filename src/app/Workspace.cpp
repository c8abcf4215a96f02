#include "app/Workspace.h"

#include "edit/PaneWindow.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <wx/aui/dockart.h>
#include <wx/aui/floatpane.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace
{
const char* const kPreviewPane = "preview";
// A new dock the user makes by dragging a pane may take this much of the window.
constexpr double kDockShare = 0.6;

bool OnSomeDisplay(const wxPoint& point)
{
    return wxDisplay::GetFromPoint(point) != wxNOT_FOUND;
}

bool Beside(const PaneDock& dock)
{
    return dock.direction == wxAUI_DOCK_LEFT || dock.direction == wxAUI_DOCK_RIGHT;
}

// A dock above or below the preview, whose size is a height.
bool Across(int direction)
{
    return direction == wxAUI_DOCK_TOP || direction == wxAUI_DOCK_BOTTOM;
}
} // namespace

wxRect DisplayArea(const wxWindow& window)
{
    const int index = wxDisplay::GetFromWindow(&window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

Workspace::Workspace(wxFrame& mainWindow, wxMenu& menu) : frame(mainWindow), viewMenu(menu)
{
    manager.SetManagedWindow(&frame);
    manager.SetDockSizeConstraint(kDockShare, kDockShare);
    preview =
        new wxPanel(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "preview");
    preview->SetSizer(new wxBoxSizer(wxVERTICAL));
    manager.AddPane(preview, wxAuiPaneInfo().Name(kPreviewPane).CentrePane().PaneBorder(false));
    preview->Bind(wxEVT_SIZE, &Workspace::OnPreviewSize, this);
    manager.Bind(wxEVT_AUI_PANE_CLOSE, &Workspace::OnPaneClose, this);
    retry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { KeepPreviewRoom(false); });
}

Workspace::~Workspace()
{
    retry.Stop();
    // The panes outlive the manager by a little: the window destroys its children after it.
    for (const Pane& pane : panes)
        if (pane.titled)
            pane.titled->SetPaneHooks({}, {});
    preview->Unbind(wxEVT_SIZE, &Workspace::OnPreviewSize, this);
    manager.UnInit();
}

void Workspace::AddPane(wxWindow& window, const PaneSpec& spec)
{
    auto* titled = dynamic_cast<PaneWindow*>(&window);
    const PaneDock& dock = spec.dock;
    wxAuiPaneInfo info;
    info.Name(spec.name)
        .Caption(titled ? titled->GetTitle() : spec.caption)
        .Direction(dock.direction)
        .Layer(dock.layer)
        .Row(dock.row)
        .Position(dock.position)
        .BestSize(spec.bestSize.IsFullySpecified() ? spec.bestSize : window.GetBestSize())
        .MinSize(spec.minSize)
        .FloatingSize(spec.floatingSize)
        .CloseButton(true)
        .MaximizeButton(false)
        .DestroyOnClose(false)
        .Show(spec.shown);
    manager.AddPane(&window, info);
    panes.push_back({&window, titled, spec});
    const wxString name = spec.name;
    if (titled)
        titled->SetPaneHooks(
            [this, name](const wxString&)
            {
                if (const Pane* pane = Find(name))
                    ShowCaption(*pane);
            },
            [this, name] { SetShown(name, false); });
    if (!viewMenu.FindItem(spec.viewCommand))
        viewMenu.AppendCheckItem(spec.viewCommand, spec.menuLabel);
    viewMenu.Check(spec.viewCommand, spec.shown);
    frame.Bind(
        wxEVT_MENU,
        [this, name](wxCommandEvent& event)
        {
            SetShown(name, event.IsChecked());
            frame.SetFocus();
        },
        spec.viewCommand);
}

void Workspace::Arrange(const wxRect& screen)
{
    wxAuiDockArt& art = *manager.GetArtProvider();
    const int caption = art.GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int sash = art.GetMetric(wxAUI_DOCKART_SASH_SIZE);
    const int border = 2 * art.GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    const wxSize needs = PreviewNeeds();
    const wxSize room = screen.GetSize() - (frame.GetSize() - frame.GetClientSize());

    // The client size a layout needs: the preview, every dock beside it as wide as its widest
    // pane, every dock below it as high as its highest pane.
    const auto plan = [&](bool narrow, std::map<wxString, wxSize>& best)
    {
        std::map<std::tuple<int, int, int>, wxSize> docks;
        for (const Pane& pane : panes)
        {
            const PaneSpec& spec = pane.spec;
            const PaneDock& dock = narrow && spec.narrowDock ? *spec.narrowDock : spec.dock;
            const wxSize size =
                spec.bestSize.IsFullySpecified() ? spec.bestSize : pane.window->GetBestSize();
            best[spec.name] = size;
            wxSize& docked = docks[{dock.direction, dock.layer, dock.row}];
            docked.IncTo(size + wxSize(border, caption + border));
        }
        wxSize client = needs;
        int besideHeight = 0;
        for (const auto& [key, size] : docks)
            if (const int direction = std::get<0>(key);
                direction == wxAUI_DOCK_LEFT || direction == wxAUI_DOCK_RIGHT)
            {
                client.x += size.x + sash;
                besideHeight = std::max(besideHeight, size.y);
            }
            else
                client.y += size.y + sash;
        client.y = std::max(client.y, besideHeight);
        return client;
    };
    std::map<wxString, wxSize> best;
    wxSize client = plan(false, best);
    const bool narrow = client.x > room.x || client.y > room.y;
    if (narrow)
    {
        best.clear();
        client = plan(true, best);
        // The panes below the preview take the height that is left.
        const int spare = room.y - client.y;
        for (const Pane& pane : panes)
            if (spare > 0 && pane.spec.narrowDock && !Beside(*pane.spec.narrowDock))
                best[pane.spec.name].y += spare;
        client.y = std::max(client.y, room.y);
    }

    // A layout without panes forgets every dock and its size: the docks are made anew from
    // the sizes the panes ask for.
    manager.LoadPerspective("layout2|", false);
    for (const Pane& pane : panes)
    {
        const PaneSpec& spec = pane.spec;
        const PaneDock& dock = narrow && spec.narrowDock ? *spec.narrowDock : spec.dock;
        manager.GetPane(pane.window)
            .Dock()
            .Direction(dock.direction)
            .Layer(dock.layer)
            .Row(dock.row)
            .Position(dock.position)
            .BestSize(best[spec.name])
            .Show(spec.shown);
    }
    manager.GetPane(kPreviewPane).Show();
    // The window stays where it stood if it fits there, and moves as little as it must.
    const wxSize outer = client + (frame.GetSize() - frame.GetClientSize());
    wxRect place(frame.GetPosition(),
                 wxSize(std::min(outer.x, screen.width), std::min(outer.y, screen.height)));
    place.x = std::clamp(place.x, screen.x, screen.GetRight() - place.width + 1);
    place.y = std::clamp(place.y, screen.y, screen.GetBottom() - place.height + 1);
    frame.SetSize(place);
    SyncPanes();
    manager.Update();
    KeepPreviewRoom(true);
}

bool Workspace::Restore(const wxString& layout)
{
    if (!layout.StartsWith("layout2|"))
        return false;
    Apply(layout);
    return true;
}

void Workspace::Apply(const wxString& layout)
{
    // Panes the layout does not know (added by a later version) keep their place and show.
    std::vector<std::pair<const Pane*, wxAuiPaneInfo>> unknown;
    for (const Pane& pane : panes)
        if (!layout.Contains("|name=" + pane.spec.name + ";"))
            unknown.emplace_back(&pane, manager.GetPane(pane.window));
    manager.LoadPerspective(layout, false);
    for (const auto& [pane, info] : unknown)
    {
        wxAuiPaneInfo& loaded = manager.GetPane(pane->window);
        loaded.SafeSet(info);
        loaded.Show(pane->spec.shown);
    }
    // The preview is never hidden or floated, whatever the text says; a floating pane whose
    // screen went away comes back beside the main window.
    manager.GetPane(kPreviewPane).Dock().Show();
    for (const Pane& pane : panes)
        if (wxAuiPaneInfo& info = manager.GetPane(pane.window);
            info.IsFloating() && !OnSomeDisplay(info.floating_pos))
            info.FloatingPosition(frame.GetPosition() + wxPoint(40, 40));
    SyncPanes();
    manager.Update();
    KeepPreviewRoom(true);
}

wxString Workspace::Save() const
{
    return beforeFullScreen ? *beforeFullScreen : manager.SavePerspective();
}

void Workspace::Reset()
{
    Arrange(DisplayArea(frame));
}

void Workspace::SetShown(const wxString& name, bool shown)
{
    const Pane* pane = Find(name);
    if (!pane)
        return;
    manager.GetPane(pane->window).Show(shown);
    viewMenu.Check(pane->spec.viewCommand, shown);
    manager.Update();
    KeepPreviewRoom(true);
}

bool Workspace::IsShown(const wxString& name) const
{
    const Pane* pane = Find(name);
    return pane && manager.GetPane(pane->window).IsShown();
}

bool Workspace::IsFloating(const wxString& name) const
{
    const Pane* pane = Find(name);
    return pane && manager.GetPane(pane->window).IsFloating();
}

wxRect Workspace::ScreenRect(const wxString& name) const
{
    const Pane* pane = Find(name);
    if (!pane)
        return wxRect();
    const wxAuiPaneInfo& info = manager.GetPane(pane->window);
    if (info.frame)
        return info.frame->GetScreenRect();
    // A docked pane with its caption, which stands right above its window.
    const int caption = manager.GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const wxRect window = pane->window->GetScreenRect();
    return wxRect(window.x, window.y - caption, window.width, window.height + caption);
}

void Workspace::Float(const wxString& name, const wxRect& place)
{
    if (const Pane* pane = Find(name))
    {
        manager.GetPane(pane->window)
            .Float()
            .FloatingPosition(place.GetPosition())
            .FloatingSize(place.GetSize());
        manager.Update();
        ShowCaption(*pane);
    }
}

void Workspace::Dock(const wxString& name)
{
    if (const Pane* pane = Find(name))
    {
        manager.GetPane(pane->window).Dock();
        manager.Update();
        KeepPreviewRoom(true);
    }
}

void Workspace::PreviewChanged()
{
    if (frame.IsFullScreen() && !beforeFullScreen)
    {
        // The tool windows float over the full-screen preview where they stood, as before.
        beforeFullScreen = manager.SavePerspective();
        for (const Pane& pane : panes)
            if (wxAuiPaneInfo& info = manager.GetPane(pane.window);
                info.IsShown() && info.IsDocked())
            {
                const wxRect place = ScreenRect(pane.spec.name);
                info.Float().FloatingPosition(place.GetPosition()).FloatingSize(place.GetSize());
            }
    }
    else if (!frame.IsFullScreen() && beforeFullScreen)
    {
        const wxString before = *beforeFullScreen;
        beforeFullScreen.reset();
        Apply(before);
        return;
    }
    preview->Layout();
    manager.Update();
    KeepPreviewRoom(true);
}

const Workspace::Pane* Workspace::Find(const wxString& name) const
{
    for (const Pane& pane : panes)
        if (pane.spec.name == name)
            return &pane;
    return nullptr;
}

void Workspace::SyncPanes()
{
    for (const Pane& pane : panes)
    {
        ShowCaption(pane);
        viewMenu.Check(pane.spec.viewCommand, manager.GetPane(pane.window).IsShown());
    }
}

void Workspace::ShowCaption(const Pane& pane)
{
    wxAuiPaneInfo& info = manager.GetPane(pane.window);
    const wxString& title = pane.titled ? pane.titled->GetTitle() : pane.spec.caption;
    if (info.caption == title)
        return;
    info.Caption(title);
    if (info.frame)
        info.frame->SetTitle(title);
    else if (info.IsShown())
        frame.RefreshRect(info.rect);
}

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
    static const std::regex dockSize(R"(\|dock_size\((\d+),(\d+),(\d+)\)=(\d+))");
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
    static const std::regex dockSize(R"(\|dock_size\((\d+),(\d+),(\d+)\)=(\d+))");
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

void Workspace::OnPreviewSize(wxSizeEvent& event)
{
    event.Skip();
    CallAfter([this] { KeepPreviewRoom(false); });
}

void Workspace::OnPaneClose(wxAuiManagerEvent& event)
{
    event.Skip();
    if (const wxAuiPaneInfo* info = event.GetPane())
        for (const Pane& pane : panes)
            if (pane.window == info->window)
                viewMenu.Check(pane.spec.viewCommand, false);
}
