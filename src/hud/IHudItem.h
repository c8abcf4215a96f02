#pragma once

#include "hud/BlockComments.h"
#include "hud/CommandWriter.h"
#include "hud/ElementOptions.h"
#include "hud/HudChange.h"
#include "hud/HudRect.h"
#include "hud/SourcePlace.h"

#include <cstdint>
#include <unordered_map>
#include <wx/object.h>
#include <wx/string.h>

class Hud;
class wxTextOutputStream;

// An element of a HUD file: a named block with a rectangle on the virtual 640 x 480 screen.
// Elements are owned by their document; `hud` is the document the element belongs to (set by
// the catalog and by the document's insert operations) and answers inheritance questions.
class IHudItem : public wxObject
{
public:
    IHudItem(const wxString& name, const wxString& desc, uint32_t options);
    ~IHudItem() override = default;

    void MoveBy(const HudPoint& delta) { MoveBy(delta.x, delta.y); }
    // Relative to the rectangle the element shows, own or inherited (not multiplied).
    void MoveBy(int dx, int dy);
    void MoveTo(const HudPoint& pos) { MoveTo(pos.x, pos.y); }
    virtual void MoveTo(int newX, int newY) = 0;
    void ResizeBy(int dw, int dh);
    virtual void Resize(int w, int h) = 0;
    // Puts the own rectangle and the has mask back exactly as they were (undo of a move).
    void RestoreRect(const HudRect& own, uint32_t hasMask);

    // Applies one HUD command; false when the keyword is unknown. The document hears of it.
    bool ParseCommand(const wxString& keyword, const wxString& args);

    // The effective rectangle: own when bit rect is set, else inherited, else 0 0 64 32.
    virtual HudRect GetRect() const;

    void SetHas(uint32_t mask) { Assign(has, mask, HC_HAS); }
    uint32_t GetHas() const { return has; }
    void AddHas(uint32_t bits) { SetHas(has | bits); }
    void RemoveHas(uint32_t bits) { SetHas(has & ~bits); }

    // Called once after the last command of a block was read.
    virtual void PostLoad() {}
    // Appends the element's commands (not the surrounding block) to `text`, in the one-line
    // layout when WritesOneLine says so; with their comments when they are kept.
    void Write(wxString& text, CommentMode mode = CommentMode::Keep) const;
    // The same commands, given to the stream in one piece.
    void Write(wxTextOutputStream& stream, CommentMode mode = CommentMode::Keep) const;
    // Short elements are written on one line, unless comments stand between their braces.
    bool WritesOneLine(CommentMode mode) const;

    // The comments of the element's blocks, as read.
    const BlockComments& GetComments() const { return comments; }
    // Adds the comments of one more block after those the element has. The document hears of
    // it.
    void AddComments(BlockComments more);

    // Not drawnever, and drawalways, enablealways or enabled.
    bool IsDrawable() const;
    // Enabled, or enablealways: the element is part of the written HUD.
    bool IsInUse() const;

    const wxString& GetName() const { return name; }
    void SetName(const wxString& n) { Assign(name, n, HC_PROPERTY); }
    const wxString& GetDesc() const { return desc; }
    // "NAME @ (left,top)-(right,bottom)" with the last pixel of the shown rectangle, as the
    // status line says it.
    wxString PlaceText() const;
    uint32_t GetOptions() const { return options; }
    bool HasOption(uint32_t o) const { return (options & o) != 0; }
    // Selection is the document's: Hud::Select and its siblings change it.
    bool IsSelected() const { return selected; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool e) { Assign(enabled, e, HC_VISIBILITY); }
    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // The element's own four fields, whatever the has mask says.
    HudRect GetRawRect() const { return HudRect{x, y, width, height}; }

    // Where the file read last names the element first; not known for one it does not name.
    zorvex::SourcePlace GetSourcePlace() const { return sourcePlace; }
    // Where the command `keyword` (any case) that set the property stands, the last of that
    // keyword the file gives the element; the element's place when the file gives none.
    zorvex::SourcePlace CommandPlace(const wxString& keyword) const;
    // The reader's record of places: not a change of the element, nobody hears of it.
    void SetSourcePlace(zorvex::SourcePlace place) { sourcePlace = place; }
    void SetCommandPlace(const wxString& keyword, zorvex::SourcePlace place)
    {
        commandPlaces[keyword.Lower()] = place;
    }

    Hud* GetHud() const { return hud; }
    void SetHud(Hud* document) { hud = document; }

protected:
    // The command's own work, without telling anyone.
    virtual bool DoParseCommand(const wxString& keyword, const wxString& args);

    // Sets a field and tells the document, when the value differs.
    template <typename T> void Assign(T& field, const T& value, uint32_t what)
    {
        if (field == value)
            return;
        const HudRect before = RectBeforeChange();
        field = value;
        Changed(what, before);
    }
    // The rectangle to hand to Changed: GetRect() while the document has observers to tell.
    HudRect RectBeforeChange() const;
    // Tells the document (if any) that `what` changed; it marks itself modified.
    void Changed(uint32_t what, const HudRect& oldRect);

    // Writes each command the element states, in the fixed order.
    virtual void WriteCommands(CommandWriter& out) const;

    wxString name;
    wxString desc;
    uint32_t options = 0;
    bool selected = false;
    uint32_t has = 0;
    bool enabled = false;
    int x = 0;
    int y = 0;
    int width = 64;
    int height = 32;
    BlockComments comments;
    Hud* hud = nullptr;
    zorvex::SourcePlace sourcePlace;
    std::unordered_map<wxString, zorvex::SourcePlace> commandPlaces;

    friend class Hud;
};
