#pragma once

#include "hud/HudListener.h"

// Forwards the document's notifications to the active renderer and the main window's title.
class AppHudListener : public HudListener
{
public:
    void RefreshRect(const HudRect& area) override;
    void RenderItem(IHudItem& item, void* context) override;
    void PrepareItem(IHudItem& item) override;
    void LoadItemModel(HudItem& item) override;
    void LoadItemSkin(HudItem& item) override;
    HudSize ViewSize() const override;
    void ModifiedChanged(Hud& hud) override;
};
