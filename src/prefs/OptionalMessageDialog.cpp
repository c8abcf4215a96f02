/*
 * Puts a notice with a tick box in front of the user unless an answer kept in Prefs already stands
 * in for it. The constructor looks that answer up once; AddButton collects labels, Create turns
 * them into controls, and ShowModal stores the closing id when the box is ticked. With a
 * remembered answer Create builds no window, so the controls stay null and ShowModal returns
 * before touching them.
 */
#include "prefs/OptionalMessageDialog.h"

#include "hud/Constants.h"
#include "prefs/Prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

// The lookup goes through the member prefs, which is set in time because the class declares it
// before rememberedAnswer.
OptionalMessageDialog::OptionalMessageDialog(Prefs& settings, const wxString& dialogName)
    : prefs(settings), rememberedAnswer(prefs.GetDialogDefault(dialogName)), name(dialogName)
{
}

void OptionalMessageDialog::AddButton(const wxString& label)
{
    // Once the window exists its buttons are fixed, so a late label is dropped.
    if (!created)
        pendingButtons.emplace(label, wxID_OK);
}

bool OptionalMessageDialog::Create(wxWindow* parent, const wxString& message,
                                   const wxString& caption, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size)
{
    // Reports success although no window may exist; a caller goes on to ShowModal, which answers
    // without one.
    if (rememberedAnswer != -1 || created)
        return true;
    if (!wxDialog::Create(parent, id, caption.empty() ? zorvex::kAppName : caption, pos, size,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"))
        return false;

    messageText = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
    // The map is walked in label order, not in the order of the AddButton calls: "Yes" added
    // before "No" still puts "No" on the left.
    for (const auto& [label, buttonId] : pendingButtons)
        buttons.push_back(new wxButton(this, buttonId, label, wxDefaultPosition, wxDefaultSize, 0,
                                       wxDefaultValidator, "button"));
    separatorLine = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxLI_HORIZONTAL, "staticLine");
    checkBox = new wxCheckBox(this, wxID_ANY, "Do not show this message again", wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "check");
    pendingButtons.clear();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(messageText, 1, wxEXPAND | wxALL, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // The stretching spacer takes the spare width and so pushes the buttons to the right edge.
    buttonRow->Add(20, 20, 1);
    for (wxButton* button : buttons)
        buttonRow->Add(button, 0, wxALL, 10);
    column->Add(buttonRow, 0, wxEXPAND);
    column->Add(separatorLine, 0, wxEXPAND);
    column->Add(checkBox, 0, wxALL, 3);
    SetSizerAndFit(column);

    created = true;
    return true;
}

int OptionalMessageDialog::ShowModal()
{
    if (rememberedAnswer != -1)
        return rememberedAnswer;
    // Without a window there is nothing to ask, and the notice counts as cancelled.
    if (!created)
        return wxID_CANCEL;
    const int answer = wxDialog::ShowModal();
    // Whatever id closed the dialog is stored, wxID_CANCEL included. This object's
    // rememberedAnswer stays -1; the stored value counts for dialogs constructed later.
    if (checkBox->IsChecked())
        prefs.SetDialogDefault(name, answer);
    return answer;
}

bool OptionalMessageDialog::Show(bool show)
{
    // No window was built in this case, so the base class must not be asked to show one.
    if (rememberedAnswer != -1)
        return IsShown();
    return wxDialog::Show(show);
}
