#include "hud/ElementsText.h"

#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"

#include <unordered_set>

namespace
{
// Whether an element that inherits `bit` shows a flag set: on itself or on any inheriter it
// takes the bit from, and on theirs.
bool FlagShown(const Hud& hud, const HudItem& item, bool (HudItem::*flag)() const, uint32_t bit)
{
    for (const IHudItem* at = &item; at; at = hud.FindInheritSource(at, bit))
        if (const auto* source = dynamic_cast<const HudItem*>(at); source && (source->*flag)())
            return true;
    return false;
}
} // namespace

namespace zorvex
{
std::unique_ptr<HudItem> StandaloneCopy(const HudItem& item)
{
    auto copy = std::make_unique<HudItem>(item);
    copy->SetHud(nullptr);
    const Hud* hud = item.GetHud();
    if (!hud || item.HasOption(HIO_NOINHERIT))
        return copy;
    // The element that passes `bit` on, when the element does not state it itself.
    const auto source = [&](uint32_t bit) -> const HudItem*
    {
        if (item.GetHas() & bit)
            return nullptr;
        return dynamic_cast<const HudItem*>(hud->FindInheritSource(&item, bit));
    };
    if (source(HIH_RECT))
        copy->RestoreRect(item.IHudItem::GetRect(), copy->GetHas() | HIH_RECT);
    if (const HudItem* from = source(HIH_TIME))
        copy->SetTime(from->GetTime());
    if (const HudItem* from = source(HIH_FONT))
        copy->SetFont(from->GetFont());
    if (source(HIH_FONTSIZE))
    {
        const FontSize size = item.EffectiveFontSize();
        copy->SetFontsizeMode(size.mode);
        copy->SetPointsize(size.pointsize);
        copy->SetFontsizeX(size.sizeX);
        copy->SetFontsizeY(size.sizeY);
    }
    if (const HudItem* from = source(HIH_TEXTSTYLE))
        copy->SetTextstyle(from->GetTextstyle());
    if (const HudItem* from = source(HIH_TEXTALIGN))
        copy->SetTextalign(from->GetTextalign());
    if (const HudItem* from = source(HIH_COLOR))
        copy->SetColor(from->GetColor());
    if (const HudItem* from = source(HIH_BGCOLOR))
        copy->SetBgcolor(from->GetBgcolor());
    if (const HudItem* from = source(HIH_FADE))
        copy->SetFade(from->GetFade());
    // In model mode "image" is the skin; a model is the element's own choice.
    const HudItem* image = item.GetModelMode() ? nullptr : source(HIH_IMAGE);
    if (image)
        copy->SetImage(image->GetImage());
    if (const HudItem* from = source(HIH_OFFSET))
        copy->SetOffset(from->GetOffsetX(), from->GetOffsetY(), from->GetOffsetZ());
    if (const HudItem* from = source(HIH_ANGLES))
        copy->SetAngles(from->GetPitch(), from->GetYaw(), from->GetRoll(), from->GetPan());
    uint32_t stated = 0;
    for (uint32_t bit : {HIH_TIME, HIH_FONT, HIH_FONTSIZE, HIH_TEXTSTYLE, HIH_TEXTALIGN, HIH_COLOR,
                         HIH_BGCOLOR, HIH_FADE, HIH_OFFSET, HIH_ANGLES})
        if (source(bit))
            stated |= bit;
    if (image)
        stated |= HIH_IMAGE;
    // A flag set by an inheriter cannot be taken back, so only a set one is stated.
    const struct
    {
        bool (HudItem::*get)() const;
        void (HudItem::*set)(bool);
        uint32_t bit;
    } flags[] = {
        {&HudItem::GetMonospace, &HudItem::SetMonospace, HIH_MONOSPACE},
        {&HudItem::GetFill, &HudItem::SetFill, HIH_FILL},
        {&HudItem::GetDoublebar, &HudItem::SetDoublebar, HIH_DOUBLEBAR},
        {&HudItem::GetDraw3d, &HudItem::SetDraw3d, HIH_DRAW3D},
    };
    for (const auto& flag : flags)
        if (!(item.*flag.get)() && FlagShown(*hud, item, flag.get, flag.bit))
        {
            ((*copy).*flag.set)(true);
            stated |= flag.bit;
        }
    copy->AddHas(stated);
    return copy;
}

wxString ElementsText(const std::vector<IHudItem*>& items)
{
    wxString text;
    for (const IHudItem* item : items)
    {
        if (!item || !item->IsInUse())
            continue;
        if (const auto* element = dynamic_cast<const HudItem*>(item))
            WriteBlock(*StandaloneCopy(*element), text);
        else
            WriteBlock(*item, text);
    }
    return text;
}

bool PlanPaste(const HudSpecs& catalog, const Hud& target, const wxString& text,
               const wxString& name, PastePlan& plan)
{
    plan = PastePlan();
    // Text without a brace is no HUD text: read as a file it would be one unknown element.
    if (text.find('{') == wxString::npos)
        return false;
    Hud scratch;
    HudSpecs reader(catalog, scratch);
    if (!reader.ReadHudText(text, name))
        return false;
    // The reader puts the elements the text names first, in its order, enabled; the
    // catalog's others follow disabled.
    for (IHudItem* read : scratch.ItemsCopy())
    {
        if (!read->IsEnabled())
            break;
        Hud::ItemPtr owned = scratch.Remove(read);
        owned->SetHud(nullptr);
        PastePlan::Entry entry;
        entry.element.reset(static_cast<HudItem*>(owned.release()));
        const ElementSpec* spec = catalog.FindSpec(entry.element->GetName());
        if (spec && !(spec->options & HIO_NOTUNIQ))
            entry.replaces = target.FindByName(entry.element->GetName());
        plan.entries.push_back(std::move(entry));
    }
    std::unordered_set<const IHudItem*> replaced;
    for (const PastePlan::Entry& entry : plan.entries)
        if (entry.replaces)
            replaced.insert(entry.replaces);
    for (const Hud::ItemPtr& item : target.Items())
        if (replaced.count(item.get()) && item->IsInUse())
        {
            plan.overwritten.push_back(item.get());
            plan.overwrittenNames += item->GetName() + " ";
        }
    return !plan.entries.empty();
}
} // namespace zorvex
