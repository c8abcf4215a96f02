#pragma once

#include <optional>
#include <vector>
#include <wx/aui/framemanager.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

class PaneWindow;
class wxFrame;
class wxMenu;
class wxPanel;
class wxSizeEvent;
class wxWindow;

// The free area (without the desktop's panels) of the screen that shows most of `window`.
wxRect DisplayArea(const wxWindow& window);

// Where a pane docks: a side of the preview and, on that side, the layer (0 next to the
// preview, higher further out), the row and the place in the row.
struct PaneDock
{
    int direction = wxAUI_DOCK_RIGHT;
    int layer = 0;
    int row = 0;
    int position = 0;
};

// A pane of the workspace: its key in the saved layout (stays the same across versions), the
// View menu's check item that shows and hides it, and where it stands in the default layout.
struct PaneSpec
{
    wxString name;
    // The caption of a pane whose window is no PaneWindow (which has a title of its own).
    wxString caption;
    int viewCommand = 0;
    // The item added to the View menu when the menu has none with that id yet ("&Problems\tF9").
    wxString menuLabel;
    // Its place when the screen holds the preview and every pane side by side, and when it
    // does not (the same unless given).
    PaneDock dock;
    std::optional<PaneDock> narrowDock;
    // The size it asks for in the default layout; a pane below the preview on a narrow screen
    // takes the height that is left.
    wxSize bestSize;
    wxSize minSize = wxSize(100, 80);
    // The size its window has when floated out.
    wxSize floatingSize = wxDefaultSize;
    // Whether the default layout shows it.
    bool shown = true;
};

// The main window's client area: the preview in the middle (a panel that the renderers put
// their view into, first in its vertical sizer, so that controls can follow under it) and
// the panes docked beside and below it, each of which can be resized, hidden, floated out as
// a window of its own and docked back (the toolkit's docking manager). The preview keeps its
// exact size: the window grows to make room for it where the screen allows, and the docks
// around it give up room where it does not. The layout is one text (the manager's
// perspective) that the settings keep.
class Workspace : public wxEvtHandler
{
public:
    // `viewMenu` gets the panes' check items.
    Workspace(wxFrame& frame, wxMenu& viewMenu);
    ~Workspace() override;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The centre pane's panel.
    wxPanel& Preview() const { return *preview; }

    // Adds `window` as a pane standing where its `PaneSpec` says until Arrange or Restore
    // place it, and binds its View menu item. A PaneWindow's title is the caption, and its
    // close hides the pane.
    void AddPane(wxWindow& window, const PaneSpec& spec);
    // The default layout for a screen whose free area is `screen`: the panes beside the
    // preview when it is wide enough for all of them, otherwise where their `PaneSpec`s place
    // them on narrow screens; the window sized to hold them and moved into `screen` as far as
    // it must.
    void Arrange(const wxRect& screen);
    // The layout `Save` gave; false (and nothing changed) when it cannot be read.
    bool Restore(const wxString& layout);
    wxString Save() const;
    // Back to the default layout for the window's screen.
    void Reset();

    void SetShown(const wxString& name, bool shown);
    bool IsShown(const wxString& name) const;
    // The pane's place: docked, floating, its window's rectangle on the screen.
    bool IsFloating(const wxString& name) const;
    wxRect ScreenRect(const wxString& name) const;
    // Floats the pane out as a window of its own at `place`, or docks it back where it was.
    void Float(const wxString& name, const wxRect& place);
    void Dock(const wxString& name);

    // The preview's size changed, or the window entered or left full screen: in full screen the
    // docked panes float over the preview, and the layout before comes back after.
    void PreviewChanged();

    wxAuiManager& Manager() { return manager; }

private:
    struct Pane
    {
        wxWindow* window;
        // The same window when it is a PaneWindow.
        PaneWindow* titled;
        PaneSpec spec;
    };

    const Pane* Find(const wxString& name) const;
    // Shows each pane's title in its caption and checks the View menu items.
    void SyncPanes();
    void ShowCaption(const Pane& pane);
    void Apply(const wxString& layout);
    // The room the preview needs, and what it has.
    wxSize PreviewNeeds() const;
    // A dock with shown panes: its place, its size (a width beside the preview, a height
    // above or below it) and the least size its panes need.
    struct DockSize
    {
        int direction;
        int layer;
        int row;
        int size;
        int least;
    };
    std::vector<DockSize> DockSizes() const;
    void SetDockSizes(const std::vector<DockSize>& docks);
    // Gives the preview the room it needs: with `mayGrow` (the preview grew, a pane came)
    // from what the screen has left first, then from the docks around it, none smaller than
    // its panes need; keeps the window from becoming smaller than that.
    void KeepPreviewRoom(bool mayGrow);
    void OnPreviewSize(wxSizeEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    // A pane's View menu item.
    void OnViewCommand(wxCommandEvent& event);

    wxFrame& frame;
    wxMenu& viewMenu;
    // Its questions (the saved text, a pane's state) change nothing that is shown.
    mutable wxAuiManager manager;
    wxPanel* preview = nullptr;
    std::vector<Pane> panes;
    // The window's size and inside as Arrange made them, until the window is resized.
    struct Plan
    {
        wxSize outer;
        wxSize client;
    };
    std::optional<Plan> planned;
    // The layout before full screen.
    std::optional<wxString> beforeFullScreen;
    wxTimer retry;
    bool keeping = false;
};
