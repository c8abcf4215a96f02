#pragma once

#include "hud/HudListener.h"

#include <vector>
#include <wx/string.h>

// Records every call the model makes into the GUI, in order, as short texts
// ("RefreshRect 0 0 64 32", "NotifyDialog Name 3", "ModifiedChanged", ...). Installs itself
// as the model's listener while it lives. The view size is settable for GetScreenRect.
class RecordingHudListener : public HudListener
{
public:
    RecordingHudListener();
    ~RecordingHudListener() override;
    RecordingHudListener(const RecordingHudListener&) = delete;
    RecordingHudListener& operator=(const RecordingHudListener&) = delete;

    void RefreshRect(const HudRect& area) override;
    void RenderItem(IHudItem& item, void* context) override;
    void PrepareItem(IHudItem& item) override;
    void LoadItemModel(HudItem& item) override;
    void LoadItemSkin(HudItem& item) override;
    HudSize ViewSize() const override { return viewSize; }
    void ShowProperties(IHudItem& item) override;
    void NotifyDialog(IHudItem& item, int kind) override;
    void ModifiedChanged(Hud& hud) override;

    const std::vector<wxString>& Calls() const { return calls; }
    void Clear() { calls.clear(); }
    void SetViewSize(const HudSize& size) { viewSize = size; }

private:
    std::vector<wxString> calls;
    HudSize viewSize{640, 480};
};
