/*
 * Runs the preferences dialog, then tells the renderer only what changed, by comparing the
 * settings with copies taken beforehand.
 */
#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "prefs/Prefs.h"
#include "prefs/PrefsDialog.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <wx/menu.h>

void MainFrame::ShowPreferences()
{
    Prefs& prefs = services.prefs;
    const wxString background = prefs.background_filepath;
    const RendererKind renderer = prefs.renderer;
    const int width = prefs.window_width;
    const int height = prefs.window_height;
    {
        PrefsDialog dialog(this, prefs, services.dataDir);
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    RendererHolder* holder = services.renderers;
    if (prefs.renderer != renderer)
    {
        // A switch of renderer ends here, without the separate size and background notices below.
        if (holder)
            holder->SetRenderer(prefs.renderer);
        CheckActiveRenderer();
        return;
    }
    IRenderer* active = holder ? holder->GetActive() : nullptr;
    if (!active)
        return;
    if (prefs.window_width != width || prefs.window_height != height)
        active->ViewSizeChanged();
    if (prefs.background_filepath != background)
        active->BackgroundChanged();
    // Runs even when neither size nor background changed, so that other settings which affect the
    // drawing show too.
    active->Refresh();
}
