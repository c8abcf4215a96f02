#pragma once

#include "hud/HudRect.h"

class Hud;
class IHudItem;
class HudItem;

// How the document and its elements reach the GUI: the active renderer, the properties
// dialog and the main window's title. The model owns this interface; the application
// installs one implementation with SetHudListener. Every method does nothing by default,
// so the command line and the unit tests run the model with no GUI at all.
class HudListener
{
public:
    virtual ~HudListener() = default;

    // Renderer: repaint an area given in virtual pixels.
    virtual void RefreshRect(const HudRect& /*area*/) {}
    // Renderer: draw or prepare one drawable element; `context` is passed through.
    virtual void RenderItem(IHudItem& /*item*/, void* /*context*/) {}
    virtual void PrepareItem(IHudItem& /*item*/) {}
    // Renderer: look an element's model or skin up (sets its found flags).
    virtual void LoadItemModel(HudItem& /*item*/) {}
    virtual void LoadItemSkin(HudItem& /*item*/) {}
    // Size of the preview in screen pixels, for GetScreenRect.
    virtual HudSize ViewSize() const { return HudSize{640, 480}; }

    // Properties dialog.
    virtual void ShowProperties(IHudItem& /*item*/) {}
    virtual void NotifyDialog(IHudItem& /*item*/, int /*kind*/) {}

    // Main window: the document's modified mark changed, the title follows.
    virtual void ModifiedChanged(Hud& /*hud*/) {}
};

// Installs `listener` (not owned); nullptr restores the silent default.
void SetHudListener(HudListener* listener);
HudListener& GetHudListener();
