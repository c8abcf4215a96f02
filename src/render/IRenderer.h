#pragma once

#include "hud/Constants.h"
#include "hud/HudRect.h"

#include <array>
#include <map>
#include <optional>
#include <wx/string.h>

class HudItem;
class IHudItem;
class RendererHolder;
class wxWindow;

// The kinds of game file an element names.
enum class GameFile
{
    Image,
    Model,
    Skin,
};

// A way of showing the HUD: each renderer owns one panel in the main window. The renderer
// holder passes the document's notifications on to the active renderer through this
// interface, and the main window and the dialogs reach it here. Operations without a body
// here do nothing unless a renderer overrides them.
class IRenderer
{
public:
    explicit IRenderer(RendererKind rendererType) : type(rendererType) {}
    virtual ~IRenderer() = default;
    IRenderer(const IRenderer&) = delete;
    IRenderer& operator=(const IRenderer&) = delete;

    // Creates and shows the panel the first time; always true.
    virtual bool Init(RendererHolder& holder) = 0;
    // Destroys the panel.
    virtual void Shutdown() = 0;
    // Repaints an area given in virtual pixels.
    virtual void RefreshRect(const HudRect& /*rect*/) {}
    virtual void Refresh() {}
    // The configured window size changed.
    virtual void ViewSizeChanged() {}
    virtual void BackgroundChanged() {}
    // Full screen was switched on or off: the panel takes the screen or the window size.
    virtual void UpdateLayout() {}
    virtual void Activate();
    virtual void Deactivate();
    // Repaints the element's area, united with `oldRect` when given.
    virtual void RefreshItem(const IHudItem& item, const HudRect* oldRect = nullptr);
    // Which elements are selected changed: they are drawn differently and on top.
    virtual void SelectionChanged() { Refresh(); }
    // What is drawn over the elements changed (the snap guides of a drag), not the elements.
    virtual void RefreshOverlay() { Refresh(); }
    // The document's content was replaced: what the renderer kept for its elements goes.
    virtual void DocumentReplaced() {}
    virtual void ItemVisibilityChanged(IHudItem& item);
    // Repaints both rectangles, or everything when the old one is not known.
    virtual void ItemRectChanged(IHudItem& item, const HudRect* oldRect);
    virtual void ItemFontChanged(IHudItem& /*item*/) {}
    virtual void ItemColourChanged(IHudItem& item);
    // Look the element's image, model or skin up as a plain file, then in the game's
    // archives, and remember what was found for that name (Found). An image is also tried
    // with ".tga" appended.
    virtual void LoadItemImage(HudItem& item);
    virtual void LoadItemModel(HudItem& item);
    virtual void LoadItemSkin(HudItem& item);
    virtual void ItemModelViewChanged(IHudItem& /*item*/) {}
    virtual void ItemFlagsChanged(IHudItem& item, const HudRect& oldRect);
    // Prepares every drawable element of the document, in document order.
    virtual void PrepareAll();
    virtual void PrepareItem(IHudItem& /*item*/) {}
    // Draws the drawable elements shown at the holder's moment, unselected ones first and then
    // the selected ones, so a selection is on top.
    virtual void RenderAll(void* context);
    virtual void RenderItem(IHudItem& /*item*/, void* /*context*/) {}

    // What the last look-up of `name` as that kind of file found; none before any.
    std::optional<bool> Found(GameFile kind, const wxString& name) const;

    RendererKind GetType() const { return type; }
    bool IsInitialised() const { return initialised; }
    wxWindow* GetPanel() const { return panel; }
    // The holder that initialised the renderer; none before Init.
    RendererHolder* GetHolder() const { return holder; }

protected:
    // The panel joins the preview host's sizer at its natural size.
    void AttachPanel(wxWindow* newPanel);
    // Takes the panel out of the preview host's sizer and destroys it.
    void DestroyPanel();
    void RecordFound(GameFile kind, const wxString& name, bool found);
    // Whether an image of that name exists as a game file, with or without ".tga"; only
    // once the renderer is initialised.
    bool ImageExists(const wxString& name) const;
    // The part of UpdateLayout every renderer shares: full screen or the configured size.
    void LayoutForScreenMode();
    // The part of ViewSizeChanged every renderer shares; false in full screen, where the
    // configured size does not apply.
    bool ApplyWindowSize();

    const RendererKind type;
    bool initialised = false;
    wxWindow* panel = nullptr;
    RendererHolder* holder = nullptr;

private:
    void SetPanelSize(int width, int height);

    // By kind, what each name looked up found: the renderer's own knowledge, no part of the
    // document.
    std::array<std::map<wxString, bool>, 3> lookups;
};
