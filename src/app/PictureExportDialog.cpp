/*
 * Builds a dialog from two number fields and a checkbox, seeded with the caller's values.
 * ChosenSize and Helpers read the controls directly, so they must be called while the dialog still
 * exists.
 */
#include "app/PictureExportDialog.h"

#include "app/CommandLine.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

PictureExportDialog::PictureExportDialog(wxWindow* parent, const HudSize& shown, bool drawHelpers)
    : wxDialog(parent, wxID_ANY, "Export Picture", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "export_picture")
{
    const auto side = [this](int value, const char* name)
    {
        // The range keeps each side that ChosenSize returns between kMinPictureSide and
        // kMaxPictureSide. The dialog, as parent, owns the control.
        return new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, kMinPictureSide, kMaxPictureSide, value, name);
    };
    width = side(shown.width, "picture_width");
    height = side(shown.height, "picture_height");
    helpers = new wxCheckBox(this, wxID_ANY, "Draw &helpers", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "picture_helpers");
    helpers->SetValue(drawHelpers);

    auto* size = new wxBoxSizer(wxHORIZONTAL);
    size->Add(new wxStaticText(this, wxID_ANY, "&Size:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    size->Add(width, 0, wxALIGN_CENTER_VERTICAL);
    size->Add(new wxStaticText(this, wxID_ANY, "x"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT,
              6);
    size->Add(height, 0, wxALIGN_CENTER_VERTICAL);
    size->Add(new wxStaticText(this, wxID_ANY, "pixels"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(size, 0, wxALL, 10);
    column->Add(helpers, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    // This comes after everything is added to the column: the fit takes the dialog's size from
    // what the sizer holds by now.
    SetSizerAndFit(column);
    // Typing starts in the width field.
    width->SetFocus();
}

HudSize PictureExportDialog::ChosenSize() const
{
    return HudSize{width->GetValue(), height->GetValue()};
}

bool PictureExportDialog::Helpers() const
{
    return helpers->GetValue();
}
