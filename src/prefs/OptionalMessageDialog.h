#pragma once

#include <map>
#include <vector>
#include <wx/dialog.h>

class Prefs;
class wxButton;
class wxCheckBox;
class wxStaticLine;
class wxStaticText;

// A modal notice with a "Do not show this message again" box. Each notice has a name; once
// the user ticks the box, the button that closed the dialog is remembered in the settings
// ("dlgdef_" + name) and from then on the notice is not shown: ShowModal answers that button.
//
// Use: construct with the settings that remember the answers and the name, AddButton, Create,
// ShowModal.
class OptionalMessageDialog : public wxDialog
{
public:
    OptionalMessageDialog(Prefs& prefs, const wxString& name);

    bool Show(bool show = true) override;
    // The id of the button that closed the dialog, or the remembered answer without showing
    // anything.
    int ShowModal() override;

    // Builds the window, unless an answer is remembered or the window exists already. An
    // empty caption shows the application name.
    virtual bool Create(wxWindow* parent, const wxString& message, const wxString& caption,
                        wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);
    // Asks for a button with this label (closing with wxID_OK); a label asked for twice
    // gives one button. Only before Create.
    void AddButton(const wxString& label);

private:
    Prefs& prefs;
    int rememberedAnswer;
    wxString name;
    bool created = false;
    std::map<wxString, int> pendingButtons;
    std::vector<wxButton*> buttons;
    wxStaticText* messageText = nullptr;
    wxStaticLine* separatorLine = nullptr;
    wxCheckBox* checkBox = nullptr;
};
