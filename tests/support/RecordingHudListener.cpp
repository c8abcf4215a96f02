/*
 * Turns the model's calls into lines of one shared list, so a test can check the order between
 * different kinds of call. The constructor registers the object and the destructor leaves no
 * listener set, whatever was registered before, so two of these should not overlap.
 */
#include "support/RecordingHudListener.h"

#include "hud/HudItem.h"

RecordingHudListener::RecordingHudListener()
{
    SetHudListener(this);
}

RecordingHudListener::~RecordingHudListener()
{
    SetHudListener(nullptr);
}

void RecordingHudListener::RefreshRect(const HudRect& area)
{
    calls.push_back(
        wxString::Format("RefreshRect %d %d %d %d", area.x, area.y, area.width, area.height));
}

void RecordingHudListener::RenderItem(IHudItem& item, void*)
{
    calls.push_back("RenderItem " + item.GetName());
}

void RecordingHudListener::PrepareItem(IHudItem& item)
{
    calls.push_back("PrepareItem " + item.GetName());
}

void RecordingHudListener::LoadItemModel(HudItem& item)
{
    // Records the model's name, not the element's; LoadItemSkin does likewise with the skin.
    calls.push_back("LoadItemModel " + item.GetModel());
}

void RecordingHudListener::LoadItemSkin(HudItem& item)
{
    calls.push_back("LoadItemSkin " + item.GetSkin());
}

void RecordingHudListener::ShowProperties(IHudItem& item)
{
    calls.push_back("ShowProperties " + item.GetName());
}

void RecordingHudListener::NotifyDialog(IHudItem& item, int kind)
{
    calls.push_back(wxString::Format("NotifyDialog %s %d", item.GetName(), kind));
}

void RecordingHudListener::ModifiedChanged(Hud&)
{
    // The text does not tell which document changed.
    calls.push_back("ModifiedChanged");
}
