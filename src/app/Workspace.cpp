#include "app/Workspace.h"

#include "edit/PaneWindow.h"

#include <algorithm>
#include <map>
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
    // The centre takes the window's inside at once: what the preview holds before any pane
    // comes (the time bar) is measured against its real room, not a placeholder's.
    manager.Update();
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
    // Bound with the workspace as the handler: the binding goes with it.
    frame.Bind(wxEVT_MENU, &Workspace::OnViewCommand, this, spec.viewCommand);
}

void Workspace::OnViewCommand(wxCommandEvent& event)
{
    for (const Pane& pane : panes)
        if (pane.spec.viewCommand == event.GetId())
            SetShown(pane.spec.name, event.IsChecked());
    frame.SetFocus();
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
        // The panes below the preview take the height that is left, the first pane beside it
        // the width: the window fills the small screen.
        const int spare = room.y - client.y;
        for (const Pane& pane : panes)
            if (spare > 0 && pane.spec.narrowDock && !Beside(*pane.spec.narrowDock))
                best[pane.spec.name].y += spare;
        client.y = std::max(client.y, room.y);
        for (const Pane& pane : panes)
            if (const int wider = room.x - client.x;
                wider > 0 && Beside(pane.spec.narrowDock ? *pane.spec.narrowDock : pane.spec.dock))
            {
                best[pane.spec.name].x += wider;
                client.x += wider;
            }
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
    planned = Plan{place.GetSize(), frame.GetClientSize()};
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
