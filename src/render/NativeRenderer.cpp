/*
 * Composes the preview in memory, without a graphics context. Init attaches the panel, and its
 * paint event comes back through Paint, which calls ComposeFrame: the background is copied, then
 * the inherited RenderAll leads to RenderItem with the address of the frame's pixel view. The two
 * scaled backgrounds are kept between paints. ComposeFrame only reads them, so the notification
 * methods drop and rebuild them before they ask for a repaint.
 */
#include "render/NativeRenderer.h"

#include "hud/Hud.h"
#include "hud/IHudItem.h"
#include "prefs/Prefs.h"
#include "render/DragState.h"
#include "render/HelperPainter.h"
#include "render/ImageFile.h"
#include "render/NativePanel.h"
#include "render/RendererHolder.h"
#include "render/TextureLoader.h"
#include "render/ViewMapping.h"

#include <cstring>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// The picture of the file `path` on disk by its content, quietly: the caller reports a failure
// its own way. Its size is checked from its header before it is decoded.
wxImage LoadPicture(const wxString& path, Pk3Index& archives)
{
    wxLogNull quiet;
    ImageFile file(archives);
    if (path.empty() || !wxFileExists(path) || !file.Read(path))
        return wxImage();
    return DecodePicture(file);
}

wxImage ScaledTo(const wxImage& picture, const HudSize& size)
{
    // An invalid image stands for "no picture"; Scale needs positive dimensions.
    if (size.width <= 0 || size.height <= 0)
        return wxImage();
    // wxImage shares its pixels between plain copies; Copy gives the result pixels of its own.
    if (picture.GetWidth() == size.width && picture.GetHeight() == size.height)
        return picture.Copy();
    return picture.Scale(size.width, size.height);
}

// Zero alpha stands for "no outline" or "no fill".
const ColourValue kNone(0, 0, 0, 0);
// The selection box takes the OpenGL view's colour of guides.
const ColourValue kSelectionBox(0.0f, 0.9f, 1.0f, 1.0f);
} // namespace

NativeRenderer::NativeRenderer() : IRenderer(RendererKind::Native) {}

NativeRenderer::~NativeRenderer()
{
    Shutdown();
}

bool NativeRenderer::Init(RendererHolder& rendererHolder)
{
    // A second call keeps the panel and the holder of the first.
    if (initialised)
        return true;
    holder = &rendererHolder;
    const HudSize size = holder->ConfiguredSize();
    AttachPanel(
        new NativePanel(&holder->GetPreviewParent(), *this, wxSize(size.width, size.height)));
    // The panel must be attached by now: it is dereferenced here, and UpdateLayout does nothing
    // without one.
    holder->TakeInputOf(*panel);
    UpdateLayout();
    panel->Show();
    initialised = true;
    return true;
}

void NativeRenderer::Shutdown()
{
    initialised = false;
    DestroyPanel();
    // A later Init then loads the picture anew; a kept one of fitting size would be used again
    // unseen.
    windowBackground = wxImage();
    fullscreenBackground = wxImage();
}

void NativeRenderer::RefreshRect(const HudRect& rect)
{
    if (!panel)
        return;
    const HudRect area = VirtualToView(rect, holder->ViewSize());
    // A view area at (10, 20) of 30 by 40 is invalidated as (9, 19) of 32 by 42.
    panel->RefreshRect(wxRect(area.x - 1, area.y - 1, area.width + 2, area.height + 2));
}

void NativeRenderer::Refresh()
{
    if (panel)
        panel->Refresh();
}

void NativeRenderer::ViewSizeChanged()
{
    // Dropped before the early return, so that the next build in window mode makes it anew even if
    // nothing is rebuilt now.
    windowBackground = wxImage();
    if (!panel || !ApplyWindowSize())
        return;
    BuildBackgrounds();
    Refresh();
}

void NativeRenderer::BackgroundChanged()
{
    // BuildBackgrounds compares sizes only and would not notice another picture of the same size,
    // so both must go.
    windowBackground = wxImage();
    fullscreenBackground = wxImage();
    if (!panel)
        return;
    BuildBackgrounds();
    Refresh();
}

void NativeRenderer::UpdateLayout()
{
    if (!panel)
        return;
    wxBusyCursor busy;
    LayoutForScreenMode();
    BuildBackgrounds();
    Refresh();
}

void NativeRenderer::BuildBackgrounds()
{
    const bool fullScreen = holder->FullScreen();
    // A background of another size (the screen shape changed) is scaled again.
    const auto fits = [](const wxImage& picture, const HudSize& size)
    {
        return picture.IsOk() && picture.GetWidth() == size.width &&
               picture.GetHeight() == size.height;
    };
    // The two modes exclude each other, so at most one background is built per call.
    const bool needWindow = !fullScreen && !fits(windowBackground, holder->ConfiguredSize());
    const bool needFullscreen = fullScreen && !fits(fullscreenBackground, holder->ViewSize());
    if (!needWindow && !needFullscreen)
        return;

    const wxString& chosen = holder->GetPrefs().background_filepath;
    // An empty path gives an invalid picture too, but leads to the default picture without a
    // warning.
    wxImage picture = LoadPicture(chosen, holder->GetArchives());
    if (!chosen.empty() && !picture.IsOk())
        wxLogWarning("%s", "Failed loading background image: " + chosen + "\nLoading default.");
    if (!picture.IsOk())
        picture =
            LoadPicture(holder->GetDataDir() + "/images/background.jpg", holder->GetArchives());
    if (!picture.IsOk())
    {
        // The backgrounds stay as they are and ComposeFrame fills in the panel's colour; the next
        // call tries again.
        wxLogError("Failed loading default background image.");
        return;
    }
    if (needFullscreen)
        fullscreenBackground = ScaledTo(picture, holder->ViewSize());
    if (needWindow)
        windowBackground = ScaledTo(picture, holder->ConfiguredSize());
}

wxImage NativeRenderer::ComposeFrame()
{
    if (!holder)
        return wxImage();
    const HudSize size = holder->ViewSize();
    if (size.width <= 0 || size.height <= 0)
        return wxImage();
    // The pixels start uninitialised (false): both branches below write every one of them.
    wxImage frame(size.width, size.height, false);
    const wxImage& background = holder->FullScreen() ? fullscreenBackground : windowBackground;
    // A plain copy is right only for equal sizes, as both buffers are unpadded RGB: 640 by 480
    // takes 921600 bytes.
    if (background.IsOk() && background.GetWidth() == size.width &&
        background.GetHeight() == size.height)
        std::memcpy(frame.GetData(), background.GetData(),
                    static_cast<size_t>(size.width) * size.height * 3);
    else
    {
        const wxColour colour = panel ? panel->GetBackgroundColour() : *wxWHITE;
        frame.SetRGB(wxRect(0, 0, size.width, size.height), colour.Red(), colour.Green(),
                     colour.Blue());
        // A background of another size lies at the top left, over the plain colour.
        if (background.IsOk())
            frame.Paste(background, 0, 0);
    }
    // The view points into the frame's own pixels, so the helpers are drawn straight into the
    // picture that is returned.
    RgbView view{frame.GetData(), size.width, size.height};
    RenderAll(&view);
    const DragState& drag = holder->GetDragState();
    // Drawn after the elements, so that the box lies over them.
    if (drag.phase == DragState::Boxing)
        PaintHelperRect(view, VirtualToView(drag.box, size), kSelectionBox, kNone);
    return frame;
}

void NativeRenderer::Paint(wxDC& dc)
{
    const wxImage frame = ComposeFrame();
    if (frame.IsOk())
        dc.DrawBitmap(wxBitmap(frame), 0, 0, false);
}

void NativeRenderer::RenderItem(IHudItem& item, void* context)
{
    if (!context)
        return;
    const Prefs& prefs = holder->GetPrefs();
    if (!prefs.helper_enable)
        return;
    ColourValue outline = kNone;
    ColourValue background = kNone;
    // A selected element never falls back to the unselected settings: with helper_selbg_enable off
    // and helper_selol_enable on it gets an outline and no fill, whatever helper_bg_enable says.
    if (item.IsSelected())
    {
        if (prefs.helper_selbg_enable)
            background = prefs.helper_selbg_color;
        if (prefs.helper_selol_enable)
            outline = prefs.helper_selol_color;
    }
    else
    {
        if (prefs.helper_bg_enable)
            background = prefs.helper_bg_color;
        if (prefs.helper_ol_enable)
            outline = prefs.helper_ol_color;
    }
    const HudRect r = VirtualToView(item.GetRect(), holder->ViewSize());
    PaintHelperRect(*static_cast<RgbView*>(context), r, outline, background);
}
