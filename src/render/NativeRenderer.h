#pragma once

#include "render/IRenderer.h"

#include <wx/image.h>

class NativePanel;
class wxDC;

// The preview without OpenGL (renderer 1): the background picture and, for every drawable
// element, its helper rectangle (outline and background); no texts, icons or images. Each
// paint composes the whole frame in memory (so semi-transparent helper backgrounds blend at
// the cost of a look-up per pixel) and shows it at once, without flicker.
class NativeRenderer : public IRenderer
{
public:
    NativeRenderer();
    ~NativeRenderer() override;

    bool Init(RendererHolder& holder) override;
    void Shutdown() override;
    // Repaints the area grown by a pixel on every side, for the outline.
    void RefreshRect(const HudRect& rect) override;
    void Refresh() override;
    void ViewSizeChanged() override;
    void BackgroundChanged() override;
    void UpdateLayout() override;
    // `context` is the RgbView of the frame being composed.
    void RenderItem(IHudItem& item, void* context) override;

    // The panel's paint: composes the frame and draws it on `dc`.
    void Paint(wxDC& dc);
    // The frame the panel shows: the background, then the helpers of the drawable elements,
    // selected ones last. The view's size; without a background picture the panel's colour.
    wxImage ComposeFrame();

    // The background scaled to the configured window size, and to the main window in full
    // screen: each built when first needed, built again when the size or the picture changes.
    const wxImage& WindowBackground() const { return windowBackground; }
    const wxImage& FullscreenBackground() const { return fullscreenBackground; }

private:
    // Builds the background the current mode needs, unless it exists. A background file that
    // cannot be loaded is reported and the program's own picture is used instead.
    void BuildBackgrounds();

    wxImage windowBackground;
    wxImage fullscreenBackground;
};
