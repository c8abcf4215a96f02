/*
 * Turns one element's commands into fields and those fields back into text. DoParseCommand picks a
 * field or a Parse helper by keyword, and the helpers for numbers store nothing until the whole
 * argument has been accepted. A property the element states sets its bit in `has`, which stops it
 * from being inherited and tells WriteCommands to write it. PostLoad has to run after the last
 * command, because only then is it known whether "image" meant a picture or the skin of a model.
 */
#include "hud/CommandValue.h"
#include "hud/HudItem.h"
#include "hud/NumberScanner.h"
#include "hud/StringUtil.h"

#include <wx/log.h>

// Reading an element's commands from a HUD file and writing them back.

namespace
{
// Either kind of quote is stripped on reading, while Quoted writes double ones: a path in single
// quotes comes back in double quotes.
const wxString kQuotes = "\"'";

wxString Quoted(const wxString& keyword, const wxString& value)
{
    return keyword + wxS(" \"") + value + wxS("\"");
}

// Angles are whole degrees: a decimal whole number is taken exactly, any other number is
// truncated toward zero. A number beyond the int range has no angle to stand for.
bool ReadAngle(const wxString& word, int& angle)
{
    // Whole numbers bypass the float, which has only 24 significant bits: 16777217 would turn into
    // 16777216. The AtEnd test sends a word such as 12.5 on to the float branch, which gives 12.
    NumberScanner whole(word);
    int exact = 0;
    if (whole.Decimal(exact) && whole.AtEnd())
    {
        angle = exact;
        return true;
    }
    float value = 0;
    // The lower bound is the nearest float below -2147483648, so the smallest int itself still
    // passes; the upper bound is one past the largest int. Written as a negated range, the test
    // also refuses NaN, for which both comparisons are false.
    if (!ReadFloatToken(word, value) || !(value > -2147483904.0f && value < 2147483648.0f))
        return false;
    angle = TruncToInt(value);
    return true;
}
} // namespace

// Apart from rect, whose result comes from the base class, false means that no branch knows the
// keyword. A known keyword with a bad argument still returns true: it is answered with a warning
// and does not count as an unknown command.
bool HudItem::DoParseCommand(const wxString& keyword, const wxString& args)
{
    const wxString key = keyword.Lower();
    if (key == "rect")
        return IHudItem::DoParseCommand(keyword, args);
    if (key == "doublebar")
    {
        if (type != HIT_BAR)
        {
            // The message is passed through "%s" because it holds text from the file, where a
            // percent sign would otherwise be read as a format.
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
            // WriteCommands then writes this command back as draw3d, since the path is not stored.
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
    // A refused count leaves target and bit as they were, so an element that inherited the
    // property still does. It also means that -1, the "no time" default, cannot be read from a
    // file.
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
    // Checking the number of words first keeps the loop inside the two places of sizes.
    bool ok = words.size() == 1 || words.size() == 2;
    for (size_t i = 0; ok && i < words.size(); ++i)
        ok = NumberScanner(words[i]).Decimal(sizes[i]);
    if (!ok)
    {
        wxLogWarning("%s", problem + "(ignored)");
        return;
    }
    // "12" gives mode 0, pointsize 12 and -1 for both sides; "8 12" gives mode 1, 8 x 12 and
    // pointsize -1. The -1 marks the form not in use, and WriteCommands chooses the form by the
    // mode.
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
    // Set whether or not the colour could be read, so the element counts as stating it and no
    // longer inherits it.
    has |= bit;
}

void HudItem::ParseTextAlign(const wxString& args)
{
    // Only the first letter counts, in either case: "center" gives C. An empty argument falls back
    // on the current value, so args[0] is never taken from an empty string.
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
    // Left without values at first: they are used only when all three words have been converted,
    // as the loop ends at the first failure.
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
    // The zeros supply a missing fourth word: "10 20 30" sets pan to 0, and WriteCommands leaves a
    // zero pan out again, so three numbers stay three.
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
    // Has to be taken before any field changes, since Changed is given the rectangle as it was.
    const HudRect before = RectBeforeChange();
    // In a HUD file "image" next to "model" names the model's skin.
    modelMode = !model.empty();
    // With model a.md3 and image b.tga, the skin becomes b.tga, HIH_SKIN is set and HIH_IMAGE
    // cleared; the image field keeps its text. The two commands may stand in either order, so
    // DoParseCommand cannot decide this itself.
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
        out.Command(wxS("font ") + font);
    // The value is tested besides the bit, because a negative time has no written form: ParseCount
    // would refuse it when the file is read again.
    if ((has & HIH_TIME) && time >= 0)
        out.Command(zorvex::NumbersCommand("time", {time}));
    if (has & HIH_FONTSIZE)
    {
        if (fontsizeMode == 0)
            out.Command(zorvex::NumbersCommand("fontsize", {pointsize}));
        else if (fontsizeMode == 1)
            out.Command(zorvex::NumbersCommand("fontsize", {fontsizeX, fontsizeY}));
    }
    // Commands without an argument follow the flag itself, not its has bit: a file can only switch
    // them on, so there is nothing to write for false.
    if (monospace)
        out.Command(wxS("monospace"));
    if ((has & HIH_TEXTSTYLE) && textstyle >= 0)
        out.Command(zorvex::NumbersCommand("textstyle", {textstyle}));
    if ((has & HIH_TEXTALIGN) && textalign != ' ')
        out.Command(wxS("textalign ") + wxString(textalign));
    if (has & HIH_COLOR)
        out.Command(wxS("color ") + FormatColour(color));
    if (has & HIH_BGCOLOR)
        out.Command(wxS("bgcolor ") + FormatColour(bgcolor));
    if (fill)
        out.Command(wxS("fill"));
    if (doublebar)
        out.Command(wxS("doublebar"));
    if (draw3d)
        out.Command(wxS("draw3d"));
    if (has & HIH_FADE)
        out.Command(wxS("fade ") + FormatColour(fade));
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
        out.Command(wxS("offset ") + FormatNumber(offsetX) + wxS(" ") + FormatNumber(offsetY) +
                    wxS(" ") + FormatNumber(offsetZ));
    if (has & HIH_ANGLES)
    {
        // Whole numbers print the same as FormatNumber would, without passing through a
        // float that cannot hold every int.
        out.Command(pan != 0 ? zorvex::NumbersCommand("angles", {pitch, yaw, roll, pan})
                             : zorvex::NumbersCommand("angles", {pitch, yaw, roll}));
    }
    // Commands no element knows go back to the file as they were read.
    for (size_t i = 0; i < unknownCommands.size(); ++i)
        out.UnknownCommand(i, unknownCommands[i]);
}
