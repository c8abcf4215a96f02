#pragma once

#include "hud/ColourValue.h"
#include "hud/IHudItem.h"

#include <optional>
#include <vector>

struct ElementSpec;

// Effective font size: mode 0 uses `pointsize`, mode 1 `sizeX` x `sizeY`.
struct FontSize
{
    int mode = 0;
    int pointsize = 12;
    int sizeX = 12;
    int sizeY = 12;
};

// An element with every HUD property. Properties the element does not state itself (its has
// mask bit is clear) are taken from the inheritance source through the Effective* getters.
class HudItem : public IHudItem
{
public:
    // A new element of a catalog entry: name, desc, options, type, text, icon from the entry,
    // has mask = its `overwrites`, enabled = its `enable`, rectangle 0 0 64 32.
    explicit HudItem(const ElementSpec& spec);
    HudItem(const wxString& name, const wxString& desc, uint32_t options, ElementType type,
            const wxString& text, const wxString& icon);

    using IHudItem::MoveTo;
    void MoveTo(int newX, int newY) override;
    void Resize(int w, int h) override;
    void PostLoad() override;

    // Takes every field of `other` except the name, the selection and the counts of
    // multiplied elements.
    void CopyFrom(const HudItem& other);
    // Takes what the user set on `other` (its commands, has mask, enabled state, comments and
    // unknown commands) and keeps what the catalog says this element is: name, description,
    // options (enablealways...), type, sample text and icon.
    void PasteFrom(const HudItem& other);

    wxString EffectiveFont() const;
    FontSize EffectiveFontSize() const;
    ColourValue EffectiveColor() const;
    ColourValue EffectiveBgColor() const;
    // How long the element shows, in ms: none for an element always shown (no time, or 0).
    std::optional<int> EffectiveTime() const;
    // The colour the foreground turns to over the time; none when no element states one.
    std::optional<ColourValue> EffectiveFade() const;
    wxChar EffectiveTextAlign() const;
    wxString EffectiveImage() const;
    bool EffectiveFill() const;
    bool EffectiveMonospace() const;
    bool EffectiveDoublebar() const;

    // Commands whose keyword no element knows, kept as read (trimmed) and written back after
    // the known ones, so that a save never drops what the user wrote. Clearing them drops
    // their comments too. Adding refuses (false) a command a HUD file would not give back as
    // it is (zorvex::CommandProblem).
    const std::vector<wxString>& GetUnknownCommands() const { return unknownCommands; }
    bool AddUnknownCommand(const wxString& command);
    void ClearUnknownCommands();

    // Plain accessors.
    bool GetDoublebar() const { return doublebar; }
    void SetDoublebar(bool v) { Assign(doublebar, v, HC_FLAGS); }
    const wxString& GetFont() const { return font; }
    // The text setters (font, image, model, skin) refuse a value that a HUD file would not
    // give back as it is (zorvex::ValueProblem): false, and the element stays as it was.
    bool SetFont(const wxString& v);
    int GetFontsizeMode() const { return fontsizeMode; }
    void SetFontsizeMode(int v) { Assign(fontsizeMode, v, HC_FONT); }
    int GetPointsize() const { return pointsize; }
    void SetPointsize(int v) { Assign(pointsize, v, HC_FONT); }
    int GetFontsizeX() const { return fontsizeX; }
    void SetFontsizeX(int v) { Assign(fontsizeX, v, HC_FONT); }
    int GetFontsizeY() const { return fontsizeY; }
    void SetFontsizeY(int v) { Assign(fontsizeY, v, HC_FONT); }
    wxChar GetTextalign() const { return textalign; }
    void SetTextalign(wxChar v) { Assign(textalign, v, HC_FONT); }
    int GetTime() const { return time; }
    void SetTime(int v) { Assign(time, v, HC_PROPERTY); }
    int GetTextstyle() const { return textstyle; }
    void SetTextstyle(int v) { Assign(textstyle, v, HC_FONT); }
    bool GetMonospace() const { return monospace; }
    void SetMonospace(bool v) { Assign(monospace, v, HC_FONT); }
    const ColourValue& GetColor() const { return color; }
    void SetColor(const ColourValue& v) { Assign(color, v, HC_COLOUR); }
    const ColourValue& GetBgcolor() const { return bgcolor; }
    void SetBgcolor(const ColourValue& v) { Assign(bgcolor, v, HC_COLOUR); }
    bool GetFill() const { return fill; }
    void SetFill(bool v) { Assign(fill, v, HC_COLOUR); }
    const ColourValue& GetFade() const { return fade; }
    void SetFade(const ColourValue& v) { Assign(fade, v, HC_COLOUR); }
    const wxString& GetImage() const { return image; }
    bool SetImage(const wxString& v);
    const wxString& GetModel() const { return model; }
    bool SetModel(const wxString& v);
    const wxString& GetSkin() const { return skin; }
    bool SetSkin(const wxString& v);
    float GetOffsetX() const { return offsetX; }
    float GetOffsetY() const { return offsetY; }
    float GetOffsetZ() const { return offsetZ; }
    // Refuses (false) a value that is not a finite number: a HUD file cannot hold it.
    bool SetOffset(float ox, float oy, float oz);
    int GetPitch() const { return pitch; }
    int GetYaw() const { return yaw; }
    int GetRoll() const { return roll; }
    int GetPan() const { return pan; }
    void SetAngles(int p, int yw, int r, int pn);
    bool GetDraw3d() const { return draw3d; }
    void SetDraw3d(bool v) { Assign(draw3d, v, HC_MODEL); }
    ElementType GetType() const { return type; }
    const wxString& GetText() const { return text; }
    const wxString& GetIcon() const { return icon; }
    bool GetModelMode() const { return modelMode; }
    void SetModelMode(bool v) { Assign(modelMode, v, HC_MODEL); }

protected:
    bool DoParseCommand(const wxString& keyword, const wxString& args) override;
    void WriteCommands(CommandWriter& out) const override;

    // The inheritance source of this element for `bit`, as a HudItem (or none).
    const HudItem* Source(uint32_t bit) const;

    bool doublebar = false;
    wxString font;
    int fontsizeMode = 0;
    int pointsize = 12;
    int fontsizeX = 12;
    int fontsizeY = 12;
    wxChar textalign = 'L';
    int time = -1;
    int textstyle = 0;
    bool monospace = false;
    ColourValue color;
    ColourValue bgcolor;
    bool fill = false;
    ColourValue fade;
    wxString image;
    wxString model;
    wxString skin;
    float offsetZ = 0;
    float offsetX = 0;
    float offsetY = 0;
    int pitch = 0;
    int yaw = 0;
    int roll = 0;
    int pan = 0;
    bool draw3d = false;
    ElementType type = HIT_NONE;
    wxString text;
    wxString icon;
    bool modelMode = false;
    std::vector<wxString> unknownCommands;

private:
    // A text setter: refuses a value a HUD file would not give back, in its form (quoted for
    // image, model and skin).
    bool AssignText(wxString& field, const wxString& value, bool quoted, uint32_t what);
    // CopyFrom, or with keepIdentity PasteFrom.
    void Take(const HudItem& other, bool keepIdentity);
    // Before a move or resize: an element that inherits its rectangle takes the one it shows.
    // True when it did, which changes its has mask.
    bool StateRect();
    // True when this element or one of its sources for `bit` has the flag set.
    bool EffectiveFlag(bool HudItem::*flag, uint32_t bit) const;
    // A count from 0 on (time, textstyle); anything else is reported and changes nothing.
    void ParseCount(const wxString& key, const wxString& args, int& target, uint32_t bit,
                    const wxString& kind);
    void ParseFontSize(const wxString& args);
    void ParseColourCommand(const wxString& key, const wxString& args, ColourValue& target,
                            uint32_t bit);
    void ParseTextAlign(const wxString& args);
    void ParseOffset(const wxString& args);
    void ParseAngles(const wxString& args);
};
