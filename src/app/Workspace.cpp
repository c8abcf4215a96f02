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
    preview = new wxPanel(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                          "preview");
    preview->SetSizer(new wxBoxSizer(wxVERTICAL));
    manager.AddPane(preview, wxAuiPaneInfo().Name(kPreviewPane).CentrePane().PaneBorder(false));
    preview->Bind(wxEVT_SIZE, &Workspace::OnPreviewSize, this);
    manager.Bind(wxEVT_AUI_PANE_CLOSE, &Workspace::OnPaneClose, this);
    retry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { KeepPreviewRoom(); });
}

Workspace::~Workspace()
{
    retry.Stop();
    // The panes outlive the manager by a little: the window destroys its children after it.
    for (const Pane& pane : panes)
        pane.window->SetPaneHooks({}, {});
    preview->Unbind(wxEVT_SIZE, &Workspace::OnPreviewSize, this);
    manager.UnInit();
}

void Workspace::AddPane(PaneWindow& window, const PaneSpec& spec)
{
    const PaneDock& dock = spec.dock;
    wxAuiPaneInfo info;
    info.Name(spec.name)
        .Caption(window.GetTitle())
        .Direction(dock.direction)
        .Layer(dock.layer)
        .Row(dock.row)
        .Position(dock.position)
        .BestSize(spec.bestSize.IsFullySpecified() ? spec.bestSize : window.GetBestSize())
        .MinSize(spec.minSize)
        .FloatingSize(spec.floatingSize)
        .CloseButton(true)
        .MaximizeButton(false)
        .DestroyOnClose(false);
    manager.AddPane(&window, info);
    panes.push_back({&window, spec});
    const wxString name = spec.name;
    window.SetPaneHooks(
        [this, name](const wxString&)
        {
            if (const Pane* pane = Find(name))
                ShowCaption(*pane);
        },
        [this, name] { SetShown(name, false); });
    if (!viewMenu.FindItem(spec.viewCommand))
        viewMenu.AppendCheckItem(spec.viewCommand, spec.menuLabel);
    viewMenu.Check(spec.viewCommand, true);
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
            .Show();
    }
    manager.GetPane(kPreviewPane).Show();
    const wxSize outer = client + (frame.GetSize() - frame.GetClientSize());
    frame.SetSize(wxRect(screen.GetTopLeft(), wxSize(std::min(outer.x, screen.width),
                                                     std::min(outer.y, screen.height))));
    SyncPanes();
    manager.Update();
    arranged = manager.SavePerspective();
    lastGood = arranged;
    KeepPreviewRoom();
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
    std::vector<std::pair<PaneWindow*, wxAuiPaneInfo>> unknown;
    for (const Pane& pane : panes)
        if (!layout.Contains("|name=" + pane.spec.name + ";"))
            unknown.emplace_back(pane.window, manager.GetPane(pane.window));
    manager.LoadPerspective(layout, false);
    for (const auto& [window, info] : unknown)
    {
        wxAuiPaneInfo& loaded = manager.GetPane(window);
        loaded.SafeSet(info);
        loaded.Show();
    }
    // The preview is never hidden or floated, whatever the text says; a floating pane whose
    // screen went away comes back beside the main window.
    manager.GetPane(kPreviewPane).CentrePane().Show();
    for (const Pane& pane : panes)
        if (wxAuiPaneInfo& info = manager.GetPane(pane.window);
            info.IsFloating() && !OnSomeDisplay(info.floating_pos))
            info.FloatingPosition(frame.GetPosition() + wxPoint(40, 40));
    SyncPanes();
    manager.Update();
    KeepPreviewRoom();
}

wxString Workspace::Save() const
{
    return beforeFullScreen ? *beforeFullScreen
                            : manager.SavePerspective();
}

void Workspace::Reset()
{
    if (!arranged.empty())
        Apply(arranged);
}

void Workspace::SetShown(const wxString& name, bool shown)
{
    const Pane* pane = Find(name);
    if (!pane)
        return;
    manager.GetPane(pane->window).Show(shown);
    viewMenu.Check(pane->spec.viewCommand, shown);
    manager.Update();
    KeepPreviewRoom();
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
    // A docked pane with its caption and border.
    return wxRect(frame.ClientToScreen(info.rect.GetTopLeft()), info.rect.GetSize());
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
        KeepPreviewRoom();
    }
}

void Workspace::PreviewChanged()
{
    if (frame.IsFullScreen() && !beforeFullScreen)
    {
        // The tool windows float over the full-screen preview where they stood, as before.
        beforeFullScreen = manager.SavePerspective();
        for (const Pane& pane : panes)
            if (wxAuiPaneInfo& info = manager.GetPane(pane.window); info.IsShown() && info.IsDocked())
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
    KeepPreviewRoom();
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
    const wxString& title = pane.window->GetTitle();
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

void Workspace::KeepPreviewRoom()
{
    if (keeping || frame.IsFullScreen() || frame.IsIconized() || !frame.IsShown())
        return;
    // A sash or a pane being dragged: the layout is settled when the button is let go.
    if (wxGetMouseState().LeftIsDown())
    {
        retry.StartOnce(100);
        return;
    }
    keeping = true;
    const wxSize needs = PreviewNeeds();
    const wxSize has = preview->GetSize();
    const wxSize lacking(std::max(0, needs.x - has.x), std::max(0, needs.y - has.y));
    if (lacking == wxSize(0, 0))
    {
        grewTo.reset();
        lastGood = manager.SavePerspective();
        frame.SetMinSize(frame.GetSize() - has + needs);
    }
    else if (!grewTo)
    {
        // Wider or higher where the screen has the room; the next size event says whether
        // that was enough.
        const wxRect area = DisplayArea(frame);
        wxRect place = frame.GetRect();
        place.SetSize(place.GetSize() + lacking);
        if (place.GetRight() > area.GetRight())
            place.x = std::max(area.x, area.GetRight() - place.width + 1);
        if (place.GetBottom() > area.GetBottom())
            place.y = std::max(area.y, area.GetBottom() - place.height + 1);
        if (place.width <= area.width && place.height <= area.height)
        {
            grewTo = place.GetSize();
            frame.SetSize(place);
        }
        else
            TakeBack();
    }
    else
        TakeBack();
    keeping = false;
}

void Workspace::TakeBack()
{
    grewTo.reset();
    if (lastGood.empty() || lastGood == manager.SavePerspective())
        return;
    manager.LoadPerspective(lastGood, false);
    SyncPanes();
    manager.Update();
}

void Workspace::OnPreviewSize(wxSizeEvent& event)
{
    event.Skip();
    CallAfter([this] { KeepPreviewRoom(); });
}

void Workspace::OnPaneClose(wxAuiManagerEvent& event)
{
    event.Skip();
    if (const wxAuiPaneInfo* info = event.GetPane())
        for (const Pane& pane : panes)
            if (pane.window == info->window)
                viewMenu.Check(pane.spec.viewCommand, false);
}
