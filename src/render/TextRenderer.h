#pragma once

#include "render/IRenderer.h"

#include <wx/string.h>

class Hud;
class TextPanel;

// The text view (renderer 0): instead of a picture, the HUD file exactly as a save would
// write it, under a short header. Every change of the document regenerates the whole text.
class TextRenderer : public IRenderer
{
public:
    TextRenderer() : IRenderer(RendererKind::Text) {}
    ~TextRenderer() override;

    bool Init(RendererHolder& holder) override;
    void Shutdown() override;
    void RefreshRect(const HudRect& rect) override;
    void Refresh() override;
    void ViewSizeChanged() override;
    void UpdateLayout() override;
    void ItemFontChanged(IHudItem& item) override;
    void ItemModelViewChanged(IHudItem& item) override;

    // The text shown for the document.
    static wxString Compose(const Hud& hud);

private:
    TextPanel* TheTextPanel() const;
};
