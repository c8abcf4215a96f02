#include "hud/IHudItem.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudListener.h"
#include "hud/NumberScanner.h"
#include "hud/StringUtil.h"

#include <wx/txtstrm.h>

IHudItem::IHudItem(const wxString& itemName, const wxString& description, uint32_t itemOptions)
    : name(itemName), desc(description), options(itemOptions)
{
}

bool IHudItem::ParseCommand(const wxString& keyword, const wxString& args)
{
    if (!keyword.IsSameAs("rect", false))
        return false;
    // Each of the first four words sets its field; a missing or unreadable one keeps it.
    int* const fields[] = {&x, &y, &width, &height};
    const std::vector<wxString> words = zorvex::SplitWords(args);
    for (size_t i = 0; i < 4 && i < words.size(); ++i)
    {
        int value = 0;
        if (NumberScanner(words[i]).Int(value))
            *fields[i] = value;
    }
    AddHas(HIH_RECT);
    return true;
}

void IHudItem::Refresh(const HudRect* oldRect)
{
    HudRect area = GetRect();
    if (oldRect)
        area = area.Union(*oldRect);
    GetHudListener().RefreshRect(area);
}

HudRect IHudItem::GetRect() const
{
    if (has & HIH_RECT)
        return GetRawRect();
    if (hud)
        if (const IHudItem* source = hud->FindInheritSource(this, HIH_RECT))
            return source->GetRawRect();
    return HudRect{0, 0, 64, 32};
}

HudRect IHudItem::GetScreenRect() const
{
    const HudRect virt = GetRect();
    const HudSize view = GetHudListener().ViewSize();
    const double fx = view.width / static_cast<double>(zorvex::kVirtualWidth);
    const double fy = view.height / static_cast<double>(zorvex::kVirtualHeight);
    return HudRect{TruncToInt(virt.x * fx), TruncToInt(virt.y * fy), TruncToInt(virt.width * fx),
                   TruncToInt(virt.height * fy)};
}

void IHudItem::Write(wxTextOutputStream& stream) const
{
    if (has & HIH_RECT)
        WriteCommand(stream, wxString::Format("rect %d %d %d %d", x, y, width, height));
}

bool IHudItem::IsDrawable() const
{
    return !HasOption(HIO_DRAWNEVER) &&
           (HasOption(HIO_DRAWALWAYS) || HasOption(HIO_ENABLEALWAYS) || enabled);
}

bool IHudItem::IsInUse() const
{
    return enabled || HasOption(HIO_ENABLEALWAYS);
}

void IHudItem::WriteCommand(wxTextOutputStream& stream, const wxString& command) const
{
    if (HasOption(HIO_SHORT))
        stream << command << "; ";
    else
        stream << "\n  " << command;
}
