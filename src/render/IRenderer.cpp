/*
 * Gives renderers their shared behaviour: it turns changes to elements into repaints, remembers
 * which game files were found, draws the document in two passes and fits the panel into the main
 * window. Item notifications end in RefreshRect or Refresh, which a renderer overrides to reach
 * the screen. The look-ups write `lookups`, which Found reads later without searching again.
 * `holder` supplies the document, the archives and the window, and `panel` has to be attached
 * before it is sized.
 */
#include "render/IRenderer.h"

#include "gamedata/Pk3Index.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "render/RendererHolder.h"
#include "render/Timeline.h"

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

void IRenderer::Activate()
{
    // Without initialisation there may be no panel yet, so the call does nothing.
    if (!initialised)
        return;
    panel->Show();
    UpdateLayout();
}

void IRenderer::Deactivate()
{
    if (initialised)
        panel->Hide();
}

void IRenderer::RefreshItem(const IHudItem& item, const HudRect* oldRect)
{
    HudRect area = item.GetRect();
    // GetRect gives the item's present rectangle; the union also repaints the pixels it covered
    // before.
    if (oldRect)
        area = area.Union(*oldRect);
    RefreshRect(area);
}

void IRenderer::ItemVisibilityChanged(IHudItem& item)
{
    RefreshItem(item);
}

void IRenderer::ItemRectChanged(IHudItem& item, const HudRect* oldRect)
{
    if (oldRect)
        RefreshItem(item, oldRect);
    else
        Refresh();
}

void IRenderer::ItemColourChanged(IHudItem& item)
{
    RefreshItem(item);
}

namespace
{
// A game file exists as a plain file (relative to the working directory, or absolute) or as
// a member of one of the game's archives.
bool GameFileExists(const wxString& name, Pk3Index& archives)
{
    return !name.empty() && (wxFileExists(name) || archives.Exists(name));
}
} // namespace

bool IRenderer::ImageExists(const wxString& name) const
{
    Pk3Index& archives = holder->GetArchives();
    return !name.empty() &&
           (GameFileExists(name, archives) || GameFileExists(name + ".tga", archives));
}

std::optional<bool> IRenderer::Found(GameFile kind, const wxString& name) const
{
    // The enumerator is the array index, so a further kind needs a further map in `lookups`.
    const auto& names = lookups[static_cast<size_t>(kind)];
    const auto known = names.find(name);
    // An empty result means the name was never looked up, while false means it was and no file was
    // found.
    return known == names.end() ? std::nullopt : std::optional<bool>(known->second);
}

void IRenderer::RecordFound(GameFile kind, const wxString& name, bool exists)
{
    // An empty name is not recorded, so Found keeps answering "unknown" for it.
    if (!name.empty())
        lookups[static_cast<size_t>(kind)][name] = exists;
}

void IRenderer::LoadItemImage(HudItem& item)
{
    {
        // The inner block restores the cursor before the repaint, and the result is recorded first
        // so that drawing can already use it.
        wxBusyCursor busy;
        RecordFound(GameFile::Image, item.GetImage(), ImageExists(item.GetImage()));
    }
    RefreshItem(item);
}

void IRenderer::LoadItemModel(HudItem& item)
{
    {
        wxBusyCursor busy;
        RecordFound(GameFile::Model, item.GetModel(),
                    GameFileExists(item.GetModel(), holder->GetArchives()));
    }
    RefreshItem(item);
}

void IRenderer::LoadItemSkin(HudItem& item)
{
    {
        wxBusyCursor busy;
        RecordFound(GameFile::Skin, item.GetSkin(),
                    GameFileExists(item.GetSkin(), holder->GetArchives()));
    }
    RefreshItem(item);
}

void IRenderer::ItemFlagsChanged(IHudItem& item, const HudRect& oldRect)
{
    RefreshItem(item, &oldRect);
}

void IRenderer::PrepareAll()
{
    if (!holder)
        return;
    for (const Hud::ItemPtr& item : holder->GetHud().Items())
        if (item->IsDrawable())
            PrepareItem(*item);
}

void IRenderer::RenderAll(void* context)
{
    if (!holder)
        return;
    const auto& items = holder->GetHud().Items();
    // The moment is read once, so both passes judge visibility at the same time and each shown
    // item is drawn in just one of them.
    const Moment moment = holder->GetMoment();
    for (const Hud::ItemPtr& item : items)
        if (item->IsDrawable() && !item->IsSelected() && ShownAt(*item, moment))
            RenderItem(*item, context);
    for (const Hud::ItemPtr& item : items)
        if (item->IsDrawable() && item->IsSelected() && ShownAt(*item, moment))
            RenderItem(*item, context);
}

void IRenderer::AttachPanel(wxWindow* newPanel)
{
    panel = newPanel;
    // First, so that what the host shows under the preview stays under it.
    holder->GetPreviewParent().GetSizer()->Insert(0, panel, 0, 0, 0);
}

void IRenderer::DestroyPanel()
{
    if (!panel)
        return;
    // The sizer must let go of the panel before it is destroyed, or it would keep laying out a
    // window that is going away.
    if (wxSizer* sizer = panel->GetContainingSizer())
        sizer->Detach(panel);
    panel->Destroy();
    panel = nullptr;
}

void IRenderer::SetPanelSize(int width, int height)
{
    // Equal minimum and maximum sizes keep the sizer from stretching or shrinking the panel.
    panel->SetMinSize(wxSize(width, height));
    panel->SetMaxSize(wxSize(width, height));
}

void IRenderer::LayoutForScreenMode()
{
    wxBusyCursor busy;
    wxFrame& frame = holder->GetMainWindow();
    if (holder->FullScreen())
    {
        frame.ShowFullScreen(true, wxFULLSCREEN_ALL);
        const HudSize size = holder->FullScreenSize();
        SetPanelSize(size.width, size.height);
    }
    else
    {
        frame.ShowFullScreen(false);
        const HudSize size = holder->ConfiguredSize();
        SetPanelSize(size.width, size.height);
    }
    holder->LayOutPreview();
}

bool IRenderer::ApplyWindowSize()
{
    if (holder->FullScreen())
        return false;
    const HudSize size = holder->ConfiguredSize();
    SetPanelSize(size.width, size.height);
    holder->LayOutPreview();
    return true;
}
