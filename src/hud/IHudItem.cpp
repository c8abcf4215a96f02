/*
 * Gives elements their shared behaviour: reading the `rect` command, moving and sizing, writing
 * commands back, and telling the document about changes. A change takes the shown rectangle first,
 * alters the fields, then passes the old rectangle to Changed, since afterwards it could no longer
 * be worked out. MoveBy and ResizeBy only compute targets; the virtual MoveTo and Resize store
 * them. The has mask decides whether the rectangle is the element's own, and so both what GetRect
 * answers and what WriteCommands writes.
 */
#include "hud/IHudItem.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/NumberScanner.h"
#include "hud/StringUtil.h"

#include <wx/log.h>
#include <wx/txtstrm.h>

IHudItem::IHudItem(const wxString& itemName, const wxString& description, uint32_t itemOptions)
    : name(itemName), desc(description), options(itemOptions)
{
}

bool IHudItem::ParseCommand(const wxString& keyword, const wxString& args)
{
    const HudRect before = RectBeforeChange();
    // On false nobody is told, so an override must not alter the element before it refuses a
    // keyword.
    if (!DoParseCommand(keyword, args))
        return false;
    // A command may state any property; observers take it as a change of everything.
    Changed(HC_ALL, before);
    return true;
}

wxString IHudItem::PlaceText() const
{
    // Right and bottom are inclusive: x 10 with width 64 gives 73. The sums run in 64 bits and are
    // clamped, so extreme coordinates cannot overflow int.
    const HudRect r = GetRect();
    return name + wxString::Format(" @ (%i,%i)-(%i,%i)", r.x, r.y,
                                   ClampToInt(int64_t{r.x} + r.width - 1),
                                   ClampToInt(int64_t{r.y} + r.height - 1));
}

HudRect IHudItem::RectBeforeChange() const
{
    // While a document is read its observers hear nothing, and the inheritance search
    // behind GetRect would make reading quadratic.
    return hud && !hud->IsReplacing() ? GetRect() : HudRect{};
}

void IHudItem::Changed(uint32_t what, const HudRect& oldRect)
{
    if (hud)
        hud->ItemChanged(*this, what, oldRect);
}

void IHudItem::MoveBy(int dx, int dy)
{
    // The qualified call bypasses overrides of GetRect, so a multiplied rectangle is never stored
    // back as the base one. With an inherited x of 100 and dx 5 the target is 105, whatever the
    // own x holds.
    const HudRect shown = IHudItem::GetRect();
    MoveTo(ClampToInt(int64_t{shown.x} + dx), ClampToInt(int64_t{shown.y} + dy));
}

void IHudItem::ResizeBy(int dw, int dh)
{
    const HudRect shown = IHudItem::GetRect();
    Resize(ClampToInt(int64_t{shown.width} + dw), ClampToInt(int64_t{shown.height} + dh));
}

void IHudItem::RestoreRect(const HudRect& own, uint32_t hasMask)
{
    // The mask is compared too: equal numbers with another mask can show a different, inherited
    // rectangle.
    if (GetRawRect() == own && has == hasMask)
        return;
    const HudRect before = GetRect();
    x = own.x;
    y = own.y;
    width = own.width;
    height = own.height;
    has = hasMask;
    Changed(HC_RECT | HC_HAS, before);
}

bool IHudItem::DoParseCommand(const wxString& keyword, const wxString& args)
{
    if (!keyword.IsSameAs("rect", false))
        return false;
    // Each of the first four words sets its field; a missing one keeps it, and so does an
    // unreadable one, with a warning.
    int* const fields[] = {&x, &y, &width, &height};
    // For `10 abc 30` x becomes 10, y stays, width becomes 30 and the warning names `abc`. Words
    // after the fourth are ignored without a warning.
    const std::vector<wxString> words = zorvex::SplitWords(args);
    wxString unread;
    for (size_t i = 0; i < 4 && i < words.size(); ++i)
    {
        int value = 0;
        if (NumberScanner(words[i]).Decimal(value))
            *fields[i] = value;
        else
            unread += (unread.empty() ? "" : " ") + words[i];
    }
    // The message holds text from the file, so it goes through "%s"; a percent sign in it would
    // otherwise be taken as a format.
    if (!unread.empty())
        wxLogWarning("%s", "Unknown `rect' argument `" + unread + "' in element `" + name +
                               "', should be whole numbers. (ignored)");
    // Set even when no word was readable: the element then owns the rectangle its fields hold and
    // stops inheriting one.
    has |= HIH_RECT;
    return true;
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

void IHudItem::Write(wxString& text, CommentMode mode) const
{
    CommandWriter out(text, WritesOneLine(mode),
                      mode == CommentMode::Keep && comments.HasInner() ? &comments : nullptr);
    WriteCommands(out);
    out.Finish();
}

void IHudItem::Write(wxTextOutputStream& stream, CommentMode mode) const
{
    wxString text;
    Write(text, mode);
    stream << text;
}

bool IHudItem::WritesOneLine(CommentMode mode) const
{
    return HasOption(HIO_SHORT) && (mode == CommentMode::Strip || !comments.HasInner());
}

void IHudItem::WriteCommands(CommandWriter& out) const
{
    // An inherited rectangle is not written, so the element still inherits it when the text is
    // read again.
    if (has & HIH_RECT)
        out.Command(zorvex::NumbersCommand("rect", {x, y, width, height}));
}

void IHudItem::AddComments(BlockComments more)
{
    if (more.empty())
        return;
    const HudRect before = RectBeforeChange();
    comments.Take(std::move(more));
    Changed(HC_PROPERTY, before);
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

zorvex::SourcePlace IHudItem::CommandPlace(const wxString& keyword) const
{
    // SetCommandPlace stores lower-case keys, so the lookup must lower the keyword as well.
    const auto found = commandPlaces.find(keyword.Lower());
    return found == commandPlaces.end() ? sourcePlace : found->second;
}
