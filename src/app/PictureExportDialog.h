#pragma once

#include "hud/HudRect.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxSpinCtrl;

// File > Export Picture's question: the picture's size in pixels (the preview's shown size
// to begin with) and whether the helpers are drawn.
class PictureExportDialog : public wxDialog
{
public:
    PictureExportDialog(wxWindow* parent, const HudSize& shown, bool helpers);

    HudSize ChosenSize() const;
    bool Helpers() const;

private:
    wxSpinCtrl* width = nullptr;
    wxSpinCtrl* height = nullptr;
    wxCheckBox* helpers = nullptr;
};
