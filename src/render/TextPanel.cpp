#include "render/TextPanel.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
// "Courier New" in the system font's size; where that face is missing, the system's
// fixed-pitch font, so that the file's columns still line up.
wxFont TextFont()
{
    const wxFont system = wxSystemSettings::GetFont(wxSYS_SYSTEM_FONT);
    wxFont font = system;
    if (font.SetFaceName("Courier New"))
        return font;
    return wxFont(system.GetPointSize(), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
                  wxFONTWEIGHT_NORMAL);
}
} // namespace

TextPanel::TextPanel(wxWindow* parent, const wxSize& size)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    text = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL, wxDefaultValidator, "text");
    SetBackgroundColour(wxColour(200, 200, 200));
    text->SetFont(TextFont());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(text, 2, wxEXPAND);
    SetSizer(row);
    row->SetSizeHints(this);
    SetMinSize(size);
    SetMaxSize(size);
}

void TextPanel::SetText(const wxString& value)
{
    text->ChangeValue(value);
}

wxString TextPanel::GetText() const
{
    return text->GetValue();
}
