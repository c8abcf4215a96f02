#pragma once

#include "hud/Constants.h"
#include "hud/HudRect.h"
#include "hud/Notifier.h"
#include "render/DragState.h"
#include "render/Timeline.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <wx/string.h>

class Hud;
class IHudItem;
class IRenderer;
class IViewInput;
class Pk3Index;
class Prefs;
class wxFrame;
class wxKeyEvent;
class wxMouseEvent;
class wxWindow;

// Owns the renderers (one of each RendererKind), knows the active one and
// switches between them. Renderers that are not built into this program are absent; asking
// for one shows the text view instead. Observes the document and passes what changed on to
// the active renderer (repaints, picture lookups); a replaced document reaches every renderer
// and ends a drag.
class RendererHolder
{
public:
    // The renderers draw by `prefs` as they are at the time (size, full screen, background,
    // helpers) and read pictures, models and fonts from disk and from `archives`, their own
    // pictures (the default background, the fallbacks) from the program data folder
    // `dataDir`; the notice shown on choosing the native view remembers its answer in
    // `prefs`. With `fixedSize` the preview has that size whatever the settings say and
    // never fills the screen: a view that draws pictures of a chosen size.
    RendererHolder(wxFrame& mainWindow, Hud& document, Prefs& prefs, Pk3Index& archives,
                   const wxString& dataDir, std::optional<HudSize> fixedSize = std::nullopt);
    ~RendererHolder();
    RendererHolder(const RendererHolder&) = delete;
    RendererHolder& operator=(const RendererHolder&) = delete;

    // Makes renderer `type` the active one, creating its panel the first time; an unknown
    // kind (a number from the settings file) is reported and gives the text view. Writes the
    // renderer's name into field 2 of the status line.
    void SetRenderer(RendererKind type);

    // None before the first SetRenderer.
    IRenderer* GetActive() const { return active; }
    // The renderer of that kind, or none when it is unknown or not built in.
    IRenderer* GetRenderer(RendererKind type) const;
    // The size of the preview: the largest of the screen shape inside the main window's
    // client area in full screen, otherwise the configured window size.
    HudSize ViewSize() const;
    // The preview size the settings ask for outside full screen (the configured height, the
    // width widened to the screen shape), or the fixed size.
    HudSize ConfiguredSize() const;
    // The panel's size in full screen: the largest of the screen shape on the screen.
    HudSize FullScreenSize() const;
    // Whether the settings ask for full screen; never with a fixed size.
    bool FullScreen() const;

    wxFrame& GetMainWindow() const { return mainWindow; }
    // Where the preview panels live: `parent` is their parent window, whose sizer takes each
    // panel as its first item, and `layOut` runs whenever a panel changed size or the view
    // entered or left full screen. Without a host the panels live in the main window itself,
    // which its sizer fits around the preview.
    void SetPreviewHost(wxWindow& parent, std::function<void()> layOut);
    wxWindow& GetPreviewParent() const;
    // Lays the windows around the preview out again after its size changed, now and, outside
    // full screen, once more when the window system has shown the menu bar and status line.
    void LayOutPreview();
    Hud& GetHud() const { return hud; }
    const Prefs& GetPrefs() const { return prefs; }
    Pk3Index& GetArchives() const { return archives; }
    // The program data folder. The native view reads it whenever it loads its background; the
    // OpenGL view's texture loader takes it when the view is initialised.
    const wxString& GetDataDir() const { return dataDir; }
    void SetDataDir(const wxString& dir) { dataDir = dir; }
    // The moment of the messages timeline the views draw; none (the default) draws every
    // element as it stands. View state only: the document never hears of it, so showing a
    // moment neither marks it modified nor enters the undo history.
    Moment GetMoment() const { return moment; }
    // Repaints the active view when the moment changed.
    void SetMoment(Moment at);
    DragState& GetDragState() { return dragState; }
    const DragState& GetDragState() const { return dragState; }

    // The editing behaviour that the preview's mouse and key events go to; without one the
    // preview only shows.
    void SetViewInput(std::unique_ptr<IViewInput> input);
    // Hands the mouse and key-down events of a preview panel to HandleMouse and KeyDown, so
    // that every view of the preview edits alike.
    void TakeInputOf(wxWindow& panel);
    // Every mouse event of a preview panel.
    void HandleMouse(wxMouseEvent& event);
    // Key-down events of the main window and the preview panels.
    void KeyDown(wxKeyEvent& event);
    // Ends a drag in progress without recording it (before the history moves).
    void CancelDrag();

private:
    void Observe();
    void ItemChanged(IHudItem& item, uint32_t what, const HudRect& oldRect);
    void DocumentReplaced();
    // Looks up the model and skin an element names, for the found flags.
    void LookUpModel(IHudItem& item);

    DragState dragState;
    IRenderer* active = nullptr;
    std::array<std::unique_ptr<IRenderer>, zorvex::kRendererKinds> renderers;
    wxFrame& mainWindow;
    Hud& hud;
    Prefs& prefs;
    Pk3Index& archives;
    wxString dataDir;
    std::vector<Connection> connections;
    std::optional<HudSize> fixedSize;
    Moment moment;
    wxWindow* previewParent = nullptr;
    std::function<void()> previewLayout;
    // Last, so it goes first: it observes the document and uses the drag state.
    std::unique_ptr<IViewInput> viewInput;
};
