#pragma once

#include "hud/ElementOptions.h"
#include "hud/HudRect.h"

#include <cstdint>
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
    void MoveBy(int dx, int dy)
    {
        MoveTo(ClampToInt(int64_t{x} + dx), ClampToInt(int64_t{y} + dy));
    }
    void MoveTo(const HudPoint& pos) { MoveTo(pos.x, pos.y); }
    virtual void MoveTo(int newX, int newY) = 0;
    void ResizeBy(int dw, int dh)
    {
        Resize(ClampToInt(int64_t{width} + dw), ClampToInt(int64_t{height} + dh));
    }
    virtual void Resize(int w, int h) = 0;

    // Asks the active renderer to draw the element, when it is drawable.
    virtual void Render(void* context) = 0;
    // Asks the active renderer to prepare the element for drawing, when it is drawable.
    virtual void Prepare() {}
    // Applies one HUD command; false when the keyword is unknown. Knows only "rect" here.
    virtual bool ParseCommand(const wxString& keyword, const wxString& args);
    // Repaints GetRect(), united with `oldRect` when given.
    virtual void Refresh(const HudRect* oldRect = nullptr);
    virtual void ShowProperties() = 0;
    virtual void NotifyDialog(int kind) = 0;

    // The effective rectangle: own when bit rect is set, else inherited, else 0 0 64 32.
    virtual HudRect GetRect() const;
    // GetRect() in view pixels.
    HudRect GetScreenRect() const;

    void SetHas(uint32_t mask) { has = mask; }
    uint32_t GetHas() const { return has; }
    void AddHas(uint32_t bits) { has |= bits; }
    void RemoveHas(uint32_t bits) { has &= ~bits; }

    // Called once after the last command of a block was read.
    virtual void PostLoad() {}
    // Writes the element's commands (not the surrounding block).
    virtual void Write(wxTextOutputStream& stream) const;

    // Not drawnever, and drawalways, enablealways or enabled.
    bool IsDrawable() const;
    // Enabled, or enablealways: the element is part of the written HUD.
    bool IsInUse() const;

    const wxString& GetName() const { return name; }
    void SetName(const wxString& n) { name = n; }
    const wxString& GetDesc() const { return desc; }
    uint32_t GetOptions() const { return options; }
    bool HasOption(uint32_t o) const { return (options & o) != 0; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool s) { selected = s; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool e) { enabled = e; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    // The element's own four fields, whatever the has mask says.
    HudRect GetRawRect() const { return HudRect{x, y, width, height}; }

    Hud* GetHud() const { return hud; }
    void SetHud(Hud* document) { hud = document; }

protected:
    // Writes one command: "\n  " + command, or command + "; " for short elements.
    void WriteCommand(wxTextOutputStream& stream, const wxString& command) const;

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
    Hud* hud = nullptr;
};
