#pragma once

#include "AppTest.h"
#include "RealDialog.h"
#include "prefs/Prefs.h"
#include "prefs/PrefsDialog.h"

#include <functional>
#include <string>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbook.h>
#include <wx/uiaction.h>

// The preferences dialog under real input: helpers that wait, click and type as the user
// does, and a fixture that opens the dialog over a started application.

inline void Click(wxWindow* window)
{
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([window] { return window->IsShownOnScreen(); }, "a control to show"));
    const wxRect rect = window->GetScreenRect();
    MovePointerTo(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    wxUIActionSimulator().MouseClick();
    WaitUntil(InputHandled(), "the click to be handled");
}

// Types `text` over what a field shows, and leaves it with Tab.
inline void TypeOver(wxWindow* field, const char* text)
{
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(WaitUntil([field] { return field->IsShownOnScreen(); }, "a field to show"));
    wxUIActionSimulator input;
    // Inside the text: a spin field has its buttons on the right.
    const wxRect rect = field->GetScreenRect();
    MovePointerTo(wxPoint(rect.x + rect.width / 5, rect.y + rect.height / 2));
    input.MouseClick();
    WaitUntil([field] { return field->HasFocus() || field->IsDescendant(wxWindow::FindFocus()); },
              "the field to take the focus");

    input.Char('a', wxMOD_CONTROL);
    input.Text(text);
    input.Char(WXK_TAB);
    WaitUntil(InputHandled(), "the typing to be handled");
}

class PrefsDialogRealInputTest : public AppTest
{
protected:
    void SetUp() override
    {
        WriteConfig(QuietConfig() + extraConfig);
        Start();
    }

    // Opens the dialog without a modal loop of its own, as the user sees it.
    void Open()
    {
        dialog = new PrefsDialog(&Frame(), Store(), wxGetApp().GetProgramDataDir());
        dialog->Show();
        dialog->Raise();
        ASSERT_TRUE(WaitUntil([this] { return dialog->IsShownOnScreen(); }, "the dialog to show"));
        WaitUntil(InputHandled(), "the dialog's first events to be handled");
    }

    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        AppTest::TearDown();
    }

    template <typename T> T* Get(const wxString& name)
    {
        auto* control = wxDynamicCast(dialog->FindWindow(name), T);
        EXPECT_NE(control, nullptr) << name.utf8_string();
        return control;
    }

    wxButton* Button(const wxString& label)
    {
        auto* button = wxDynamicCast(wxWindow::FindWindowByLabel(label, dialog), wxButton);
        EXPECT_NE(button, nullptr) << label.utf8_string();
        return button;
    }

    void ShowPage(int page)
    {
        wxListbook* book = nullptr;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* found = wxDynamicCast(child, wxListbook))
                book = found;
        ASSERT_NE(book, nullptr);
        book->ChangeSelection(page);
        WaitUntil([book, page] { return book->GetPage(page)->IsShownOnScreen(); },
                  "the page to show");
        WaitUntil(InputHandled(), "the page's first events to be handled");
    }

    // Ticks or unticks a check box with the mouse.
    void SetCheck(const wxString& name, bool value)
    {
        auto* box = Get<wxCheckBox>(name);
        if (box->GetValue() != value)
            Click(box);
        EXPECT_EQ(box->GetValue(), value) << name.utf8_string();
    }

    void PressOk()
    {
        ShowPage(0);
        Click(Button("Ok"));
        EXPECT_TRUE(WaitUntil([this] { return !dialog->IsShown(); }, "the dialog to close"));
    }

    std::string Settings() const { return ReadFileBytes(ConfigPath()); }

    // Opens Tools > Preferences as the user does; `step` drives the shown dialog and should
    // end it. False when the dialog never showed.
    bool RunPreferences(const std::function<void(PrefsDialog&)>& step)
    {
        RealDialog shown([&step](wxDialog& prefs) { step(dynamic_cast<PrefsDialog&>(prefs)); });
        RunMenu(MainFrame::ID_PREFERENCES);
        return shown.Driven();
    }

    std::string extraConfig;
    PrefsDialog* dialog = nullptr;
};
