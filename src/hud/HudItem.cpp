/*
 * Keeps an element's own values and works out the ones it shows. The bits in has tell which values
 * the element states itself; for the others most Effective getters go to the element that Source
 * finds through the document, and end at a default when there is none. Changes follow one order:
 * leave early when the value is refused or nothing differs, take the old rectangle, assign, then
 * call Changed with what changed and that rectangle.
 */
#include "hud/HudItem.h"

#include "hud/CommandValue.h"
#include "hud/ElementSpec.h"
#include "hud/Hud.h"

#include <algorithm>
#include <cmath>

HudItem::HudItem(const ElementSpec& spec)
    : HudItem(spec.name, spec.desc, spec.options, spec.type, spec.text, spec.icon)
{
    // The catalog entry decides which values a new element states from the start instead of
    // inheriting.
    has = spec.overwrites;
    enabled = spec.enable;
}

HudItem::HudItem(const wxString& itemName, const wxString& description, uint32_t itemOptions,
                 ElementType itemType, const wxString& sampleText, const wxString& iconPath)
    : IHudItem(itemName, description, itemOptions), type(itemType), text(sampleText), icon(iconPath)
{
}

const HudItem* HudItem::Source(uint32_t bit) const
{
    // An element outside a document has nobody to inherit from. The result is also null when the
    // source found is not a HudItem, so callers need a fallback for null.
    if (!hud)
        return nullptr;
    return dynamic_cast<const HudItem*>(hud->FindInheritSource(this, bit));
}

// Moving or resizing an element that inherits its rectangle makes it state the rectangle it
// shows, so that only the changed coordinates differ from what the user saw.
bool HudItem::StateRect()
{
    if (has & HIH_RECT)
        return false;
    // Read before HIH_RECT is set, while the element still counts as inheriting its rectangle.
    const HudRect shown = IHudItem::GetRect();
    x = shown.x;
    y = shown.y;
    width = shown.width;
    height = shown.height;
    has |= HIH_RECT;
    return true;
}

void HudItem::MoveTo(int newX, int newY)
{
    const HudRect oldRect = GetRect();
    const bool stated = StateRect();
    // When StateRect has just copied the rectangle, the element has changed even if the position
    // has not. Moving an inheriting element shown at 10,20 to 10,20 still reports HC_RECT and
    // HC_HAS; a second such call returns here.
    if (!stated && x == newX && y == newY)
        return;
    x = newX;
    y = newY;
    Changed(stated ? HC_RECT | HC_HAS : uint32_t{HC_RECT}, oldRect);
}

void HudItem::Resize(int w, int h)
{
    const HudRect oldRect = GetRect();
    const bool stated = StateRect();
    // Clamped before the comparison, so that Resize(-5, 0) on an element of size 0 by 0 that
    // states its rectangle counts as no change.
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (!stated && width == w && height == h)
        return;
    width = w;
    height = h;
    Changed(stated ? HC_RECT | HC_HAS : uint32_t{HC_RECT}, oldRect);
}

void HudItem::CopyFrom(const HudItem& other)
{
    Take(other, false);
}

void HudItem::PasteFrom(const HudItem& other)
{
    Take(other, true);
}

void HudItem::Take(const HudItem& other, bool keepIdentity)
{
    if (&other == this)
        return;
    const HudRect before = RectBeforeChange();
    // Plain assignment of the HudItem part takes every field; the name, the owning document
    // and the selection (which is the document's) belong to this element and stay, and so
    // does, on request, what the catalog says the element is.
    const HudItem own = *this;
    // The has bits come along too, so a value the other element inherits is inherited here as
    // well, but from the source this element finds in its own document.
    HudItem::operator=(other);
    name = own.name;
    hud = own.hud;
    selected = own.selected;
    if (keepIdentity)
    {
        desc = own.desc;
        options = own.options;
        type = own.type;
        text = own.text;
        icon = own.icon;
    }
    Changed(HC_ALL, before);
}

bool HudItem::AssignText(wxString& field, const wxString& value, bool quoted, uint32_t what)
{
    // A refused value leaves the field as it was. True means the value is acceptable, not that it
    // differed from the old one.
    if (!zorvex::ValueProblem(value,
                              quoted ? zorvex::ValueQuoting::Quoted : zorvex::ValueQuoting::Bare)
             .empty())
        return false;
    Assign(field, value, what);
    return true;
}

bool HudItem::SetFont(const wxString& v)
{
    return AssignText(font, v, false, HC_FONT);
}

bool HudItem::SetImage(const wxString& v)
{
    return AssignText(image, v, true, HC_IMAGE);
}

bool HudItem::SetModel(const wxString& v)
{
    return AssignText(model, v, true, HC_MODEL);
}

bool HudItem::SetSkin(const wxString& v)
{
    return AssignText(skin, v, true, HC_MODEL);
}

bool HudItem::SetOffset(float ox, float oy, float oz)
{
    // Besides keeping such numbers out, this makes the comparison below reliable: NaN never equals
    // itself, so a stored NaN would look like a change on every call.
    if (!std::isfinite(ox) || !std::isfinite(oy) || !std::isfinite(oz))
        return false;
    if (offsetX == ox && offsetY == oy && offsetZ == oz)
        return true;
    const HudRect before = RectBeforeChange();
    offsetX = ox;
    offsetY = oy;
    offsetZ = oz;
    Changed(HC_MODEL, before);
    return true;
}

void HudItem::SetAngles(int p, int yw, int r, int pn)
{
    if (pitch == p && yaw == yw && roll == r && pan == pn)
        return;
    const HudRect before = RectBeforeChange();
    pitch = p;
    yaw = yw;
    roll = r;
    pan = pn;
    Changed(HC_MODEL, before);
}

bool HudItem::AddUnknownCommand(const wxString& command)
{
    if (!zorvex::CommandProblem(command).empty())
        return false;
    const HudRect before = RectBeforeChange();
    // Commands are kept in the order they are added, and one added twice is kept twice.
    unknownCommands.push_back(command);
    Changed(HC_PROPERTY, before);
    return true;
}

void HudItem::ClearUnknownCommands()
{
    if (unknownCommands.empty())
        return;
    const HudRect before = RectBeforeChange();
    unknownCommands.clear();
    // The comments kept for these commands go with them, or they would outlast what they describe.
    comments.unknown.clear();
    Changed(HC_PROPERTY, before);
}

wxString HudItem::EffectiveFont() const
{
    if (has & HIH_FONT)
        return font;
    const HudItem* source = Source(HIH_FONT);
    // Asking the source's getter instead of reading its field lets the search go on when the
    // source does not state the font itself.
    return source ? source->EffectiveFont() : wxString("vrel");
}

FontSize HudItem::EffectiveFontSize() const
{
    // The element's own numbers, overlaid by the mode and the numbers of that mode of the
    // element that states the size (itself or its source). Without one the own point size
    // counts, in point-size mode.
    FontSize result{0, pointsize, fontsizeX, fontsizeY};
    const HudItem* stating = (has & HIH_FONTSIZE) ? this : Source(HIH_FONTSIZE);
    if (!stating)
        return result;
    // With own values of 12 points and 8 by 12, and a source in mode 1 with 16 by 16, the result
    // is mode 1, 16 by 16, and still 12 points.
    result.mode = stating->fontsizeMode;
    if (stating->fontsizeMode == 0)
        result.pointsize = stating->pointsize;
    else if (stating->fontsizeMode == 1)
    {
        result.sizeX = stating->fontsizeX;
        result.sizeY = stating->fontsizeY;
    }
    return result;
}

ColourValue HudItem::EffectiveColor() const
{
    if (has & HIH_COLOR)
        return color;
    const HudItem* source = Source(HIH_COLOR);
    return source ? source->EffectiveColor() : ColourValue(1, 1, 1, 1);
}

ColourValue HudItem::EffectiveBgColor() const
{
    if (has & HIH_BGCOLOR)
        return bgcolor;
    const HudItem* source = Source(HIH_BGCOLOR);
    return source ? source->EffectiveBgColor() : ColourValue(1, 1, 1, 0);
}

std::optional<int> HudItem::EffectiveTime() const
{
    const HudItem* stating = (has & HIH_TIME) ? this : Source(HIH_TIME);
    // A stated time of 0 or less means no time and also hides the source's: an element stating 0
    // gives nothing even if its source states 500.
    if (!stating || stating->time <= 0)
        return std::nullopt;
    return stating->time;
}

std::optional<ColourValue> HudItem::EffectiveFade() const
{
    const HudItem* stating = (has & HIH_FADE) ? this : Source(HIH_FADE);
    if (!stating)
        return std::nullopt;
    return stating->fade;
}

wxChar HudItem::EffectiveTextAlign() const
{
    if (has & HIH_TEXTALIGN)
        return textalign;
    const HudItem* source = Source(HIH_TEXTALIGN);
    return source ? source->EffectiveTextAlign() : wxChar('L');
}

wxString HudItem::EffectiveImage() const
{
    if (has & HIH_IMAGE)
        return image;
    const HudItem* source = Source(HIH_IMAGE);
    return source ? source->EffectiveImage() : wxString();
}

bool HudItem::EffectiveFlag(bool HudItem::*flag, uint32_t bit) const
{
    // The flag counts as on when any element along the chain has it on. The bit only picks the
    // next element, so a false flag here does not stop a true one further up, whatever has says.
    for (const HudItem* item = this; item; item = item->Source(bit))
        if (item->*flag)
            return true;
    return false;
}

bool HudItem::EffectiveFill() const
{
    // The member and the bit must belong together, here and in the two getters below, or the
    // search would follow the source of one property and read another.
    return EffectiveFlag(&HudItem::fill, HIH_FILL);
}

bool HudItem::EffectiveMonospace() const
{
    return EffectiveFlag(&HudItem::monospace, HIH_MONOSPACE);
}

bool HudItem::EffectiveDoublebar() const
{
    return EffectiveFlag(&HudItem::doublebar, HIH_DOUBLEBAR);
}
