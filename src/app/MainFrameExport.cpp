/*
 * Exports the HUD as a PNG picture. One dialog asks for the size and the helpers, a second for the
 * target, and cancelling either ends the command before anything is drawn. The picture is then
 * rendered with the shared helper setting switched for just that long, and written last.
 */
#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "app/PictureExportDialog.h"
#include "app/RenderCommand.h"
#include "hud/Hud.h"
#include "prefs/FileChooser.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// Draws or leaves out the helpers for as long as it lives.
class ScopedHelpers
{
public:
    // The old value is read before the body overwrites it. The destructor puts it back on every
    // way out of the scope, an exception included.
    ScopedHelpers(Prefs& store, bool value) : prefs(store), before(store.helper_enable)
    {
        prefs.helper_enable = value;
    }
    ~ScopedHelpers() { prefs.helper_enable = before; }
    // A copy would write the old value back a second time, at the end of its own life.
    ScopedHelpers(const ScopedHelpers&) = delete;
    ScopedHelpers& operator=(const ScopedHelpers&) = delete;

private:
    Prefs& prefs;
    bool before;
};
} // namespace

void MainFrame::ExportPicture()
{
    RendererHolder* holder = services.renderers;
    if (!holder)
        return;
    Prefs& prefs = services.prefs;
    PictureExportDialog question(this, holder->ViewSize(), prefs.helper_enable);
    if (question.ShowModal() != wxID_OK)
        return;
    const HudSize size = question.ChosenSize();

    const wxString title = services.hud.FileTitle();
    // The suggested name drops the title's extension: "arena.cfg" gives "arena.png", and a
    // document without a title gives "hud.png".
    wxFileDialog chooser(this, "Export Picture...", prefs.picture_export_dir,
                         (title.empty() ? wxString("hud") : wxFileName(title).GetName()) + ".png",
                         "PNG pictures (*.png)|*.png", wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                         wxDefaultPosition, wxDefaultSize, "picturedlg");
    if (chooser.ShowModal() != wxID_OK)
        return;
    wxString path = ChosenPath(chooser);
    if (path.empty())
        return;
    prefs.picture_export_dir = wxFileName(path).GetPath();
    if (wxFileName(path).GetExt().Lower() != "png")
        path += ".png";

    // Declared outside the block so that it outlives it. The block's end restores
    // prefs.helper_enable, so the comparison after it sets the dialog's choice against the user's
    // own setting.
    wxImage picture;
    {
        wxBusyCursor busy;
        const ScopedHelpers helpers(prefs, question.Helpers());
        // Without an active renderer this is false, and RenderHudPicture draws the picture.
        const bool native =
            holder->GetActive() && holder->GetActive()->GetType() == RendererKind::Native;
        // The picture shows the moment of the messages timeline the preview shows.
        const Moment moment = holder->GetMoment();
        picture = native ? RenderNativePicture(services.hud, size, prefs, holder->GetArchives(),
                                               services.dataDir, moment)
                         : RenderHudPicture(services.hud, size, prefs, holder->GetArchives(),
                                            services.dataDir, moment);
    }
    // The view keeps its frame: what it drew while the helpers were switched for the picture
    // must go.
    if (question.Helpers() != prefs.helper_enable)
        RefreshView();
    if (picture.IsOk() && !WritePngPicture(picture, path))
        wxLogError("%s", "Failed writing picture to `" + path + "'");
}
