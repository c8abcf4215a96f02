/*
 * Passes the document's drawing and loading requests to whichever renderer is active. The renderer
 * is looked up anew on each call, so a switch of views leaves no stale pointer here, and a request
 * made while there is no renderer is dropped.
 */
#include "app/AppHudListener.h"

#include "app/MainFrame.h"
#include "app/Zorvex.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

namespace
{
// The renderer that shows the document, if one is active yet.
IRenderer* Active()
{
    const RendererHolder* holder = wxGetApp().GetRendererHolder();
    return holder ? holder->GetActive() : nullptr;
}
} // namespace

void AppHudListener::RefreshRect(const HudRect& area)
{
    if (IRenderer* renderer = Active())
        renderer->RefreshRect(area);
}

void AppHudListener::RenderItem(IHudItem& item, void* context)
{
    if (IRenderer* renderer = Active())
        renderer->RenderItem(item, context);
}

void AppHudListener::PrepareItem(IHudItem& item)
{
    if (IRenderer* renderer = Active())
        renderer->PrepareItem(item);
}

void AppHudListener::LoadItemModel(HudItem& item)
{
    if (IRenderer* renderer = Active())
        renderer->LoadItemModel(item);
}

void AppHudListener::LoadItemSkin(HudItem& item)
{
    if (IRenderer* renderer = Active())
        renderer->LoadItemSkin(item);
}

HudSize AppHudListener::ViewSize() const
{
    // The holder itself is asked, so its size counts even while no renderer is active; the base
    // class answers when there is no holder.
    if (const RendererHolder* holder = wxGetApp().GetRendererHolder())
        return holder->ViewSize();
    return HudListener::ViewSize();
}

void AppHudListener::ModifiedChanged(Hud&)
{
    if (MainFrame* frame = wxGetApp().GetMainFrame())
        frame->UpdateTitle();
}
