#include "hud/HudItem.h"

#include "hud/CommandValue.h"
#include "hud/ElementSpec.h"
#include "hud/Hud.h"
#include "hud/NumberScanner.h"
#include "hud/StringUtil.h"

#include <algorithm>
#include <cmath>
#include <wx/log.h>

namespace
{
const wxString kQuotes = "\"'";

wxString Quoted(const wxString& keyword, const wxString& value)
{
    return keyword + " \"" + value + "\"";
}

// Angles are whole degrees: a decimal whole number is taken exactly, any other number is
// truncated toward zero. A number beyond the int range has no angle to stand for.
bool ReadAngle(const wxString& word, int& angle)
{
    NumberScanner whole(word);
    int exact = 0;
    if (whole.Decimal(exact) && whole.AtEnd())
    {
        angle = exact;
        return true;
    }
    float value = 0;
    if (!ReadFloatToken(word, value) || !(value > -2147483904.0f && value < 2147483648.0f))
        return false;
    angle = TruncToInt(value);
    return true;
}
} // namespace

HudItem::HudItem(const ElementSpec& spec)
    : HudItem(spec.name, spec.desc, spec.options, spec.type, spec.text, spec.icon)
{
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
    comments.unknown.clear();
    Changed(HC_PROPERTY, before);
}

wxString HudItem::EffectiveFont() const
{
    if (has & HIH_FONT)
        return font;
    const HudItem* source = Source(HIH_FONT);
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
    for (const HudItem* item = this; item; item = item->Source(bit))
        if (item->*flag)
            return true;
    return false;
}

bool HudItem::EffectiveFill() const
{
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

bool HudItem::DoParseCommand(const wxString& keyword, const wxString& args)
{
    const wxString key = keyword.Lower();
    if (key == "rect")
        return IHudItem::DoParseCommand(keyword, args);
    if (key == "doublebar")
    {
        if (type != HIT_BAR)
        {
            wxLogWarning("%s", "Found command `doublebar' which the element `" + name +
                                   "' does not support.");
            return true;
        }
        doublebar = true;
        has |= HIH_DOUBLEBAR;
    }
    else if (key == "font")
    {
        font = args;
        has |= HIH_FONT;
    }
    else if (key == "fontsize")
        ParseFontSize(args);
    else if (key == "color")
        ParseColourCommand(key, args, color, HIH_COLOR);
    else if (key == "bgcolor")
        ParseColourCommand(key, args, bgcolor, HIH_BGCOLOR);
    else if (key == "fade")
        ParseColourCommand(key, args, fade, HIH_FADE);
    else if (key == "time")
        ParseCount(key, args, time, HIH_TIME, "a whole number of milliseconds");
    else if (key == "textalign")
        ParseTextAlign(args);
    else if (key == "textstyle")
        ParseCount(key, args, textstyle, HIH_TEXTSTYLE, "a whole number");
    else if (key == "monospace")
    {
        monospace = true;
        has |= HIH_MONOSPACE;
    }
    else if (key == "fill")
    {
        fill = true;
        has |= HIH_FILL;
    }
    else if (key == "draw3d")
    {
        draw3d = true;
        has |= HIH_DRAW3D;
    }
    else if (key == "image")
    {
        image = zorvex::Trim(args, kQuotes);
        has |= HIH_IMAGE;
    }
    else if (key == "model")
    {
        // Icons draw their own picture in 3D; a model path means nothing to them.
        if (type == HIT_ICON)
        {
            draw3d = true;
            has |= HIH_DRAW3D;
        }
        else
        {
            model = zorvex::Trim(args, kQuotes);
            has |= HIH_MODEL;
        }
    }
    else if (key == "offset")
        ParseOffset(args);
    else if (key == "angles")
        ParseAngles(args);
    else
        return false;
    return true;
}

void HudItem::ParseCount(const wxString& key, const wxString& args, int& target, uint32_t bit,
                         const wxString& kind)
{
    int value = 0;
    if (!NumberScanner(args).Decimal(value) || value < 0)
    {
        wxLogWarning("%s", "Unknown `" + key + "' argument `" + args + "' in element `" + name +
                               "', should be " + kind + " from 0 on. (ignored)");
        return;
    }
    target = value;
    has |= bit;
}

void HudItem::ParseFontSize(const wxString& args)
{
    const std::vector<wxString> words = zorvex::SplitWords(args);
    const wxString problem = "Unknown `fontsize' argument in element `" + name +
                             "', should be one (pointsize) or two (xy-size) numbers. ";
    int sizes[2] = {0, 0};
    bool ok = words.size() == 1 || words.size() == 2;
    for (size_t i = 0; ok && i < words.size(); ++i)
        ok = NumberScanner(words[i]).Decimal(sizes[i]);
    if (!ok)
    {
        wxLogWarning("%s", problem + "(ignored)");
        return;
    }
    if (words.size() == 1)
    {
        pointsize = sizes[0];
        fontsizeX = fontsizeY = -1;
        fontsizeMode = 0;
    }
    else
    {
        fontsizeX = sizes[0];
        fontsizeY = sizes[1];
        pointsize = -1;
        fontsizeMode = 1;
    }
    has |= HIH_FONTSIZE;
}

void HudItem::ParseColourCommand(const wxString& key, const wxString& args, ColourValue& target,
                                 uint32_t bit)
{
    if (!ParseColour(args, target))
        wxLogWarning("%s", "Unknown `" + key + "' argument: " + args);
    has |= bit;
}

void HudItem::ParseTextAlign(const wxString& args)
{
    const wxChar align = wxToupper(args.empty() ? textalign : wxChar(args[0]));
    if (align == 'C' || align == 'L' || align == 'R')
        textalign = align;
    else
    {
        wxLogWarning("%s", "Unknown `textalign' argument: " + wxString(align));
        textalign = 'L';
    }
    has |= HIH_TEXTALIGN;
}

void HudItem::ParseOffset(const wxString& args)
{
    const std::vector<wxString> words = zorvex::SplitWords(args);
    float values[3];
    bool ok = words.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i)
        ok = ReadFloatToken(words[i], values[i]);
    if (!ok)
    {
        wxLogWarning("%s", "Unknown `offset' argument in element `" + name +
                               "', should be three numbers (z x y). (ignored)");
        return;
    }
    offsetX = values[0];
    offsetY = values[1];
    offsetZ = values[2];
    has |= HIH_OFFSET;
}

void HudItem::ParseAngles(const wxString& args)
{
    const std::vector<wxString> words = zorvex::SplitWords(args);
    int values[4] = {0, 0, 0, 0};
    bool ok = words.size() == 3 || words.size() == 4;
    for (size_t i = 0; ok && i < words.size(); ++i)
        ok = ReadAngle(words[i], values[i]);
    if (!ok)
    {
        wxLogWarning("%s", "Unknown `angles' argument in element `" + name +
                               "', should be three numbers (z x y). (ignored)");
        return;
    }
    pitch = values[0];
    yaw = values[1];
    roll = values[2];
    pan = values[3];
    has |= HIH_ANGLES;
}

void HudItem::PostLoad()
{
    const HudRect before = RectBeforeChange();
    // In a HUD file "image" next to "model" names the model's skin.
    modelMode = !model.empty();
    if (modelMode)
    {
        has &= ~uint32_t{HIH_IMAGE};
        if (!image.empty())
        {
            skin = image;
            has |= HIH_SKIN;
        }
    }
    Changed(HC_MODEL | HC_HAS, before);
}

void HudItem::WriteCommands(CommandWriter& out) const
{
    IHudItem::WriteCommands(out);
    if ((has & HIH_FONT) && !font.empty())
        out.Command("font " + font);
    if ((has & HIH_TIME) && time >= 0)
        out.Command(wxString::Format("time %d", time));
    if (has & HIH_FONTSIZE)
    {
        if (fontsizeMode == 0)
            out.Command(wxString::Format("fontsize %d", pointsize));
        else if (fontsizeMode == 1)
            out.Command(wxString::Format("fontsize %d %d", fontsizeX, fontsizeY));
    }
    if (monospace)
        out.Command("monospace");
    if ((has & HIH_TEXTSTYLE) && textstyle >= 0)
        out.Command(wxString::Format("textstyle %d", textstyle));
    if ((has & HIH_TEXTALIGN) && textalign != ' ')
        out.Command("textalign " + wxString(textalign));
    if (has & HIH_COLOR)
        out.Command("color " + FormatColour(color));
    if (has & HIH_BGCOLOR)
        out.Command("bgcolor " + FormatColour(bgcolor));
    if (fill)
        out.Command("fill");
    if (doublebar)
        out.Command("doublebar");
    if (draw3d)
        out.Command("draw3d");
    if (has & HIH_FADE)
        out.Command("fade " + FormatColour(fade));
    // A file reads as model mode only with a model name, and reads "image" next to it as the
    // skin: an empty model or skin is left out, as reading would lose it.
    if (modelMode && !model.empty())
    {
        if (has & HIH_MODEL)
            out.Command(Quoted("model", model));
        if ((has & HIH_SKIN) && !skin.empty())
            out.Command(Quoted("image", skin));
    }
    else if (has & HIH_IMAGE)
        out.Command(Quoted("image", image));
    // The view of a model: also written without model mode, since an icon element shows its
    // own 3D model (draw3d) and keeps its offset and angles.
    if (has & HIH_OFFSET)
        out.Command("offset " + FormatNumber(offsetX) + " " + FormatNumber(offsetY) + " " +
                    FormatNumber(offsetZ));
    if (has & HIH_ANGLES)
    {
        // Whole numbers print the same as FormatNumber would, without passing through a
        // float that cannot hold every int.
        wxString angles = wxString::Format("angles %d %d %d", pitch, yaw, roll);
        if (pan != 0)
            angles += wxString::Format(" %d", pan);
        out.Command(angles);
    }
    // Commands no element knows go back to the file as they were read.
    for (size_t i = 0; i < unknownCommands.size(); ++i)
        out.UnknownCommand(i, unknownCommands[i]);
}
