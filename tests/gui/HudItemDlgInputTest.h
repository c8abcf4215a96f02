/*
 * Each test starts the application on a small HUD file, selects an element so that the dialog
 * shows it, turns to a page, and then drives the controls with simulated mouse and keyboard input.
 * The input helpers wait until their events are handled before they return, so a test can check
 * the element, the saved file and the undo history straight afterwards. A click that opens a modal
 * dialog is wrapped in wxTEST_DIALOG with one of the two answer classes, which check the dialog
 * and supply its result. Controls are looked up again on every call, in whatever dialog the
 * application currently has.
 */
#pragma once

// The properties dialog as the application shows it, its controls pressed and typed into with
// real input and found by their window names.

#include "AppTest.h"
#include "NativeChoosers.h"
#include "RealDialog.h"
#include "app/PropertiesWindow.h"
#include "app/Workspace.h"
#include "edit/HudItemDlg.h"
#include "edit/RectCommand.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"

#include <initializer_list>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Closes an inheritance notice with "Okay", checking which notice it is.
class NoticeAnswer : public wxExpectModalBase<OptionalMessageDialog, NoticeAnswer>
{
public:
    explicit NoticeAnswer(const char* expectedText) : text(expectedText) {}

protected:
    int OnInvoked(OptionalMessageDialog* dialog) const override
    {
        bool found = false;
        // Only direct children are searched, and the expected fragment must lie within a single
        // label.
        for (wxWindow* child : dialog->GetChildren())
            if (auto* label = wxDynamicCast(child, wxStaticText))
                found = found || label->GetLabel().Contains(text);
        // A mismatch is recorded without leaving the function, so the modal call still gets its
        // answer.
        EXPECT_TRUE(found) << text;
        return wxID_OK;
    }

private:
    // Only the pointer is kept, so the string must outlive the answer; the tests pass literals.
    const char* text;
};

// Answers the colour dialog with `button` after checking what it was opened with; with OK it
// picks `chosen` in it first, when one is given.
class ColourAnswer : public wxExpectModalBase<wxColourDialog, ColourAnswer>
{
public:
    ColourAnswer(const wxColour& initial, int button, const wxColour& pick = wxNullColour)
        : start(initial), id(button), chosen(pick)
    {
    }

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        wxColourData& data = dialog->GetColourData();
        EXPECT_TRUE(data.GetChooseFull());
        EXPECT_EQ(data.GetColour().GetAsString(), start.GetAsString());
        // Custom colours are numbered 0 to 15, so this looks at the last slot.
        EXPECT_EQ(data.GetCustomColour(15), wxColour(240, 240, 240));
        // The default wxNullColour is not Ok, so the dialog keeps the colour it opened with. That
        // is how a test confirms an unchanged colour with OK and expects no undo step.
        if (chosen.IsOk())
            PickInNativeChooser(*dialog, chosen);
        return id;
    }

private:
    wxColour start;
    int id;
    wxColour chosen;
};

// The tests rely on these values: the opacity 0.29 shows as 28 %, the two font sizes select the
// x/y mode, and elements without a `textalign` take theirs from !DEFAULT, which tooltips call
// block 1.
inline const char* const kHud =
    "!DEFAULT { textalign R; fontsize 16 20; color 1 1 0 0.29; }\n"
    "StatusBar_HealthCount { rect 64 440 100 16; font idblock; }\n"
    "StatusBar_HealthBar\n{\n    rect 64 440 100 36\n    doublebar\n}\n"
    "StatusBar_HealthIcon { rect 10 20 101 101; image icons/head.tga; }\n"
    "WarmupInfo { rect 220 60 200 20; textalign C; time 2000; }\n";

class HudItemDlgInputTest : public AppTest
{
protected:
    void SetUp() override
    {
        hudPath = files.File("test.cfg");
        ASSERT_TRUE(WriteTextFile(hudPath, kHud));
        // The short delay lets a test see a typed name still waiting, and then its result, without
        // a long pause.
        WriteConfig(QuietConfig(hudPath) + "image_loading_delay=1\n");
        Start();
        // A fatal failure here keeps the test body from running on the wrong document.
        ASSERT_EQ(Doc().GetFileName(), hudPath) << Messages();
    }

    // The name must exist in the document, as the result is dereferenced unchecked. Fetch the
    // element again after the file is reread, rather than keeping the old reference.
    HudItem& Item(const char* name) { return *static_cast<HudItem*>(Doc().FindByName(name)); }

    // Selects the element through the document, as the element list and the view do.
    HudItemDlg& Show(const char* name)
    {
        Doc().SetSelection({&Item(name)});
        HudItemDlg* dialog = wxGetApp().GetPropertiesWindow()->Dialog();
        EXPECT_NE(dialog, nullptr);
        // Without a window manager nothing keeps a floating pane above the main window.
        wxGetTopLevelParent(dialog)->Raise();
        // Clicks aim at screen positions, so the dialog has to be on screen before any input is
        // sent.
        WaitUntil([dialog] { return dialog->IsShownOnScreen(); }, "the properties dialog to show");
        WaitUntil(InputHandled(), "the properties dialog's first events to be handled");
        return *dialog;
    }

    // Turns the dialog to a page, as its tab does.
    void ShowPage(int page)
    {
        // SetSelection sends the page-change events, which ChangeSelection would not.
        Book()->SetSelection(page);
        WaitUntil([this, page] { return Book()->GetPage(page)->IsShownOnScreen(); },
                  "the page to show");
        WaitUntil(InputHandled(), "the page's first events to be handled");
    }

    void Click(wxWindow* window)
    {
        // This ends only Click; the calling test carries on after the failure.
        ASSERT_TRUE(window->IsShownOnScreen());
        const wxRect rect = window->GetScreenRect();
        // Aims near the left edge, where a check box or radio button has its mark: a control 200
        // wide is hit 8 pixels in, not 100, and one 12 wide at 6.
        MovePointerTo(wxPoint(rect.x + std::min(rect.width / 2, 8), rect.y + rect.height / 2));
        sim.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
    }

    // Clicks into a field, selects what it holds and types `text` over it.
    void Type(wxWindow* field, const wxString& text)
    {
        const wxRect rect = field->GetScreenRect();
        // A third of the width stays on the text, clear of the arrows at the right end of spin
        // controls and combo boxes.
        MovePointerTo(wxPoint(rect.x + rect.width / 3, rect.y + rect.height / 2));
        sim.MouseClick();
        // A composite control may hand the focus to an inner window, so a focused descendant
        // counts too. Keys sent any earlier could land in another control.
        WaitUntil([field]
                  { return field->HasFocus() || field->IsDescendant(wxWindow::FindFocus()); },
                  "the field to take the focus");
        WaitUntil(InputHandled(), "the click to be handled");
        sim.Char('a', wxMOD_CONTROL);
        WaitUntil(InputHandled(), "the selection to be handled");
        // Each character arrives as its own keystroke and edit: typing "my{font" leaves the font
        // "my", because the brace is refused.
        sim.Text(text.utf8_str());
        WaitUntil(InputHandled(), "the typing to be handled");
    }

    // The key goes to whichever window has the focus, so call Type or SetFocus first.
    void Key(int keycode, int modifiers = wxMOD_NONE)
    {
        sim.Char(keycode, modifiers);
        WaitUntil(InputHandled(), "the key to be handled");
    }

    wxCommandProcessor& History() { return *wxGetApp().GetCommandProcessor(); }

    // Saves the document and gives the file's text.
    std::string Saved()
    {
        // Saving also clears the document's modified state, which matters to tests that check
        // IsModified afterwards.
        RunMenu(wxID_SAVE);
        return ReadFileBytes(hudPath);
    }

    wxString LastStep()
    {
        // Null before the first edit and once everything is undone; after a single undo it is the
        // step before the undone one.
        const wxCommand* current = History().GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }

    // Undone steps still count until a new command replaces them.
    size_t Steps() { return History().GetCommands().GetCount(); }

    HudItemDlg& dialog() { return *wxGetApp().GetPropertiesWindow()->Dialog(); }
    // The dialog's control of that window name and class.
    template <class Control> Control* Find(const wxString& name)
    {
        // Null for a missing name as well as for a control of another class; the failure message
        // gives the name.
        auto* control = wxDynamicCast(dialog().FindWindow(name), Control);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static wxString Nth(std::initializer_list<const char*> names, int i)
    {
        // The index is not checked, so it must be below the length of the list. AlignButton(4),
        // for example, looks up "align_middle".
        return names.begin()[i];
    }
    wxNotebook* Book() { return Find<wxNotebook>("pages"); }
    wxCheckBox* EnableBox() { return Find<wxCheckBox>("enable"); }
    wxCheckBox* DurationBox() { return Find<wxCheckBox>("time"); }
    wxSpinCtrl* DurationSpin() { return Find<wxSpinCtrl>("duration"); }
    wxCheckBox* OverwriteBox() { return Find<wxCheckBox>("rect"); }
    wxSpinCtrl* XSpin() { return Find<wxSpinCtrl>("x"); }
    // Gives the value, unlike XSpin and WidthSpin, which give the control; use YSpinCtrl to type
    // into it.
    int YSpin() { return YSpinCtrl()->GetValue(); }
    wxSpinCtrl* YSpinCtrl() { return Find<wxSpinCtrl>("y"); }
    wxSpinCtrl* WidthSpin() { return Find<wxSpinCtrl>("width"); }
    wxBitmapButton* AlignButton(int i)
    {
        return Find<wxBitmapButton>(Nth({"align_left", "align_center", "align_right", "align_top",
                                         "align_middle", "align_bottom"},
                                        i));
    }
    wxCheckBox* TypeBox() { return Find<wxCheckBox>("font"); }
    wxComboBox* FontCombo() { return Find<wxComboBox>("font_name"); }
    wxButton* SizeModeButton() { return Find<wxButton>("fontsize_mode"); }
    wxSpinCtrl* Size1() { return Find<wxSpinCtrl>("fontsize_1"); }
    wxSpinCtrl* Size2() { return Find<wxSpinCtrl>("fontsize_2"); }
    wxCheckBox* MonospaceBox() { return Find<wxCheckBox>("monospace"); }
    wxRadioButton* AlignRadio(int i)
    {
        return Find<wxRadioButton>(
            Nth({"textalign_left", "textalign_center", "textalign_right"}, i));
    }
    wxCheckBox* StyleBox() { return Find<wxCheckBox>("textstyle"); }
    wxCheckBox* AnglesBox() { return Find<wxCheckBox>("angles"); }
    wxCheckBox* AlignBox() { return Find<wxCheckBox>("textalign"); }
    wxCheckBox* ShadowBox() { return Find<wxCheckBox>("shadow"); }
    // One index reaches a colour's whole row: 1 gives the box "bgcolor", the button
    // "bgcolor_change" and the field "bgcolor_opacity".
    static wxString Colour(int i) { return Nth({"color", "bgcolor", "fade"}, i); }
    wxCheckBox* ColourBox(int i) { return Find<wxCheckBox>(Colour(i)); }
    wxButton* ColourButton(int i) { return Find<wxButton>(Colour(i) + "_change"); }
    wxSpinCtrl* Opacity(int i) { return Find<wxSpinCtrl>(Colour(i) + "_opacity"); }
    wxCheckBox* SpecialBox() { return Find<wxCheckBox>("special"); }
    wxRadioButton* TeamRadio() { return Find<wxRadioButton>("team"); }
    wxRadioButton* EnemyRadio() { return Find<wxRadioButton>("enemy"); }
    wxCheckBox* FillBox() { return Find<wxCheckBox>("fill"); }
    wxRadioButton* ImageMode() { return Find<wxRadioButton>("image_mode"); }
    wxRadioButton* ModelMode() { return Find<wxRadioButton>("model_mode"); }
    // Works like Colour: 0 gives the box "image", the text field "image_name" and the status
    // picture "image_status".
    static wxString Name(int i) { return Nth({"image", "model", "skin"}, i); }
    wxCheckBox* NameBox(int i) { return Find<wxCheckBox>(Name(i)); }
    wxTextCtrl* NameText(int i) { return Find<wxTextCtrl>(Name(i) + "_name"); }
    wxStaticBitmap* NameStatus(int i) { return Find<wxStaticBitmap>(Name(i) + "_status"); }
    wxCheckBox* OffsetBox() { return Find<wxCheckBox>("offset"); }
    wxTextCtrl* OffsetText(int i)
    {
        return Find<wxTextCtrl>(Nth({"offset_x", "offset_y", "offset_z"}, i));
    }
    wxSpinCtrl* PitchSpin() { return Find<wxSpinCtrl>("pitch"); }
    wxCheckBox* DoublebarBox() { return Find<wxCheckBox>("doublebar"); }
    wxCheckBox* Draw3dBox() { return Find<wxCheckBox>("draw3d"); }
    wxTextCtrl* DescText() { return Find<wxTextCtrl>("description"); }

    TempDir files;
    // Set in SetUp and read by Saved, so saving must keep the document at this path.
    wxString hudPath;
    wxUIActionSimulator sim;
};
