/*
 * Builds the radio menu of preview shapes and applies the one picked. Each item's handler passes
 * its shape text to SetScreenShape, which stores it in the preferences and has the active
 * renderer, if there is one, update its layout.
 */
#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "hud/ScreenShape.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"
#include "render/RendererHolder.h"

#include <wx/menu.h>

namespace
{
struct ShapeItem
{
    int id;
    const char* shape;
};

const ShapeItem kShapeItems[] = {
    {MainFrame::ID_SHAPE_4_3, "4:3"},
    {MainFrame::ID_SHAPE_16_10, "16:10"},
    {MainFrame::ID_SHAPE_16_9, "16:9"},
    {MainFrame::ID_SHAPE_21_9, "21:9"},
};
} // namespace

wxMenu* MainFrame::BuildShapeMenu()
{
    const Prefs& prefs = services.prefs;
    auto* menu = new wxMenu;
    int checked = ID_SHAPE_CUSTOM;
    for (const ShapeItem& item : kShapeItems)
    {
        menu->AppendRadioItem(item.id, item.shape);
        Bind(
            wxEVT_MENU, [this, shape = item.shape](wxCommandEvent&) { SetScreenShape(shape); },
            item.id);
        // The parsed shape is dereferenced unchecked, so each text in kShapeItems must be one
        // ParseScreenShape accepts. A custom shape equal to 16:9 still checks the custom item,
        // because the setting itself says custom.
        if (prefs.Shape() == *ParseScreenShape(item.shape) &&
            prefs.screen_shape != Prefs::kCustomShape)
            checked = item.id;
    }
    // The custom shape comes from the settings file only; the item says which it is.
    const std::optional<ScreenShape> custom = ParseScreenShape(prefs.screen_shape_custom);
    menu->AppendRadioItem(ID_SHAPE_CUSTOM, "Custom (" + prefs.screen_shape_custom + ")");
    // A custom text that does not parse greys the item, unless it is the current choice.
    menu->Enable(ID_SHAPE_CUSTOM, custom.has_value() || checked == ID_SHAPE_CUSTOM);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SetScreenShape(Prefs::kCustomShape); },
        ID_SHAPE_CUSTOM);
    menu->Check(checked, true);
    return menu;
}

void MainFrame::SetScreenShape(const wxString& shape)
{
    services.prefs.screen_shape = shape;
    if (const RendererHolder* holder = services.renderers; holder && holder->GetActive())
        holder->GetActive()->UpdateLayout();
}
