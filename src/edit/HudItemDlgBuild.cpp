// Construction of the properties dialog's controls and pages.
#include "edit/HudItemDlg.h"
#include "hud/ElementOptions.h"
#include "hud/Paths.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <cstdlib>
#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// A picture below the program's data directory, or an empty 16 x 16 one when it is missing
// (the dialog works without its icons).
wxBitmap Icon(const wxString& name)
{
    wxImage image;
    {
        // Keeps wxWidgets from reporting a missing or unreadable file to the user; the check of
        // IsOk below deals with it. The scope ends the silence right after the load.
        wxLogNull quiet;
        image.LoadFile(zorvex::ProgramDataDir() + "/images/icons/" + name, wxBITMAP_TYPE_PNG);
    }
    if (!image.IsOk())
    {
        image.Create(16, 16);
        // Without an argument this creates the alpha channel, which a new image does not have. The
        // fill then sets all 256 values to 0, so the picture is fully transparent and not a black
        // square.
        image.SetAlpha();
        std::fill_n(image.GetAlpha(), 16 * 16, 0);
    }
    return wxBitmap(image);
}

// A spin field as wide as the longest number of its range with the toolkit's buttons.
wxSpinCtrl* Spin(wxWindow* parent, int low, int high)
{
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, low, high, 0, "text");
    // The end of the range with more digits decides the width, and the extra "0" leaves some room.
    // For -360 to 360 the absolute values are equal, so the width is that of "3600", which leaves
    // a place for the minus sign.
    const wxString widest = wxString::Format("%d", std::abs(low) > high ? low : high);
    spin->SetInitialSize(spin->GetSizeFromTextSize(spin->GetTextExtent(widest + "0").x));
    return spin;
}

wxCheckBox* Check(wxWindow* parent, const wxString& label)
{
    return new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "check");
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

// Turns the stored setting into a notebook style. 0 and values outside 1 to 3 put the tabs on top.
long NotebookSide(int tabs)
{
    switch (tabs)
    {
    case 1:
        return wxNB_LEFT;
    case 2:
        return wxNB_RIGHT;
    case 3:
        return wxNB_BOTTOM;
    default:
        return wxNB_TOP;
    }
}

// The commands of Ctrl+1 to Ctrl+5, from the dialog's own range of command ids.
constexpr int kPageKeys = 7098;

// LoadStatusImages copies these by index into statusImages, which is then read by load state, as
// BuildNameField does with LOAD_NONE. The order of the names must therefore follow that of the
// states.
const char* const kStatusIcons[] = {"image_none.png", "image_editing.png", "image_loading.png",
                                    "image_loaded.png", "image_notfound.png"};
} // namespace

// The order of the steps matters. The status images come before the pages that show them, the
// table of property boxes comes after the pages that create the boxes, and the document is
// observed and shown once every control exists.
HudItemDlg::HudItemDlg(wxWindow* parent, Hud& document, Services app)
    : IHudItemDlg(parent, "Properties"), hud(document), services(std::move(app))
{
    // BuildNameField puts one of these images into each status picture, so they have to be loaded
    // before the Model/Image page is built.
    LoadStatusImages();

    auto* top = new wxBoxSizer(wxVERTICAL);
    BuildVisibility(*top);
    notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              NotebookSide(Prefs::Get().window_props_tabs));
    // The pages are added in the order of the Page enum. SelectPage works with the notebook's
    // index, so Ctrl+1 opens the first page added here and Ctrl+5 the last.
    notebook->AddPage(BuildPositionPage(*notebook), "Position");
    notebook->AddPage(BuildFontPage(*notebook), "Font");
    notebook->AddPage(BuildColorPage(*notebook), "Color");
    notebook->AddPage(BuildModelPage(*notebook), "Model/Image");
    notebook->AddPage(BuildMiscPage(*notebook), "Misc");
    top->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    descText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                              wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    top->Add(descText, 0, wxEXPAND | wxALL, 5);

    // Ties each property box to its flag and its name, so that one handler can serve them all. The
    // pointers are copied, which is why the table is filled only after the pages have created the
    // boxes. A new property box needs a row here to be bound to OnPropertyBox.
    propertyBoxes = {
        {overwriteBox, HIH_RECT, "rect"},
        {durationBox, HIH_TIME, "time"},
        {typeBox, HIH_FONT, "font"},
        {sizeBox, HIH_FONTSIZE, "fontsize"},
        {styleBox, HIH_TEXTSTYLE, "textstyle"},
        {alignBox, HIH_TEXTALIGN, "textalign"},
        {colours[0].box, HIH_COLOR, "color"},
        {colours[1].box, HIH_BGCOLOR, "bgcolor"},
        {colours[2].box, HIH_FADE, "fade"},
        {nameFields[NAME_IMAGE].box, HIH_IMAGE, "image"},
        {nameFields[NAME_MODEL].box, HIH_MODEL, "model"},
        {nameFields[NAME_SKIN].box, HIH_SKIN, "skin"},
        {offsetBox, HIH_OFFSET, "offset"},
        {anglesBox, HIH_ANGLES, "angles"},
    };
    for (const PropertyBox& property : propertyBoxes)
        property.box->Bind(wxEVT_CHECKBOX, &HudItemDlg::OnPropertyBox, this);
    Bind(wxEVT_CLOSE_WINDOW, &HudItemDlg::OnClose, this);
    BindKeys();

    SetTitle("Properties:");
    // The settings from here to the sizer call use controls of several pages, so they too have to
    // wait until all pages are built.
    enableBox->SetToolTip("Do you want this element to be included in the Hud");
    fontCombo->SetSelection(wxNOT_FOUND);
    for (NameFieldControls& field : nameFields)
        field.status->SetToolTip(wxString());
    // Fits the dialog to its contents and makes that its smallest size. Controls added later would
    // not be counted in.
    SetSizerAndFit(top);

    // A signal can lead to a refresh of the controls at once, so the connections are made last.
    // The first refresh then shows the state of the document as it is now.
    ObserveDocument(document);
    RefreshAll();
}

void HudItemDlg::BindKeys()
{
    // The main window's shortcuts for undo, redo and the pages work here too: the keyboard
    // focus is in the dialog while the user edits.
    std::vector<wxAcceleratorEntry> keys{{wxACCEL_CTRL, 'Z', wxID_UNDO},
                                         {wxACCEL_CTRL, 'Y', wxID_REDO}};
    // The keys and the ids both count up from page 0: '1' with 7098, '2' with 7099, up to '5' with
    // 7102.
    for (int page = 0; page < 5; ++page)
        keys.emplace_back(wxACCEL_CTRL, '1' + page, kPageKeys + page);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    // An accelerator arrives as a menu event with its command id, although the dialog has no menu.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { UndoOrRedo(true); }, wxID_UNDO);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { UndoOrRedo(false); }, wxID_REDO);
    // One handler covers the five ids. Subtracting the first gives the page index, so 7100 selects
    // page 2, the third one.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { SelectPage(event.GetId() - kPageKeys); },
        kPageKeys, kPageKeys + 4);
}

// Loads each picture once; the status fields share them. A file that cannot be loaded gives a
// transparent picture, so each entry is a usable bitmap.
void HudItemDlg::LoadStatusImages()
{
    for (size_t i = 0; i < statusImages.size(); ++i)
        statusImages[i] = Icon(kStatusIcons[i]);
}

void HudItemDlg::BuildVisibility(wxSizer& sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Visibility");
    // The controls of a group are created as children of its static box, not of the dialog, as
    // wxWidgets advises for a wxStaticBoxSizer. The pages below do the same.
    wxWindow* box = group->GetStaticBox();
    enableBox = Check(box, "Enable");
    enableBox->Bind(wxEVT_CHECKBOX, &HudItemDlg::OnEnable, this);
    group->Add(enableBox, 0, wxALL, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    durationBox = Check(box, "Duration");
    durationSpin = Spin(box, 0, 100000);
    // The arrows raise the spin event and typing raises the text event, so both are bound. One
    // change may arrive as both, and the handler has to cope with being called twice for the same
    // value.
    durationSpin->Bind(wxEVT_SPINCTRL, &HudItemDlg::OnDuration, this);
    durationSpin->Bind(wxEVT_TEXT, &HudItemDlg::OnDuration, this);
    row->Add(durationBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(durationSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(Label(box, "ms"), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(row, 0, wxALL, 3);
    sizer.Add(group, 0, wxEXPAND | wxALL, 5);
}

wxWindow* HudItemDlg::BuildPositionPage(wxNotebook& book)
{
    auto* page = new wxPanel(&book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Lies outside both groups because it stands for the whole rectangle: the table in the
    // constructor ties it to HIH_RECT, and the position and the size below are both parts of that.
    overwriteBox = Check(page, "Overwrite");
    sizer->Add(overwriteBox, 0, wxALL, 5);

    auto* position = new wxStaticBoxSizer(wxVERTICAL, page, "Position");
    wxWindow* box = position->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Negative values are allowed, so an element can be placed left of or above the origin.
    xSpin = Spin(box, -10000, 10000);
    ySpin = Spin(box, -10000, 10000);
    row->Add(Label(box, "X"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(xSpin, 0, wxRIGHT, 10);
    row->Add(Label(box, "Y"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(ySpin);
    position->Add(row, 0, wxALL, 3);
    // The icons, the tips and the number given to OnAlign share one index: 0 to 2 align
    // horizontally, 3 to 5 vertically. A change of order has to be made in both lists and in
    // OnAlign.
    static const char* const icons[] = {"shape_align_left.png",   "shape_align_center.png",
                                        "shape_align_right.png",  "shape_align_top.png",
                                        "shape_align_middle.png", "shape_align_bottom.png"};
    static const char* const tips[] = {"Align left", "Align center", "Align right",
                                       "Align top",  "Align middle", "Align bottom"};
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 6; ++i)
    {
        alignButtons[i] =
            new wxBitmapButton(box, wxID_ANY, Icon(icons[i]), wxDefaultPosition, wxDefaultSize,
                               wxBU_AUTODRAW, wxDefaultValidator, "button");
        alignButtons[i]->SetToolTip(tips[i]);
        // `i` is captured by value, since the loop variable is gone by the time the button is
        // pressed.
        alignButtons[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { OnAlign(i); });
        // The wider gap after the third button sets the horizontal alignments apart from the
        // vertical ones.
        buttons->Add(alignButtons[i], 0, wxRIGHT, i == 2 ? 12 : 2);
    }
    position->Add(buttons, 0, wxALL, 3);
    position->Add(Label(box, "You may also move an element with your arrow keys.\n"), 0, wxALL, 3);
    sizer->Add(position, 0, wxEXPAND | wxALL, 5);

    auto* size = new wxStaticBoxSizer(wxVERTICAL, page, "Size");
    // `box` and `row` are used again for the second group. Controls created from here on belong to
    // the Size box, so the order of the two blocks cannot be mixed.
    box = size->GetStaticBox();
    row = new wxBoxSizer(wxHORIZONTAL);
    widthSpin = Spin(box, -1000, 10000);
    heightSpin = Spin(box, -1000, 10000);
    row->Add(Label(box, "Width"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(widthSpin, 0, wxRIGHT, 10);
    row->Add(Label(box, "Height"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(heightSpin);
    size->Add(row, 0, wxALL, 3);
    size->Add(Label(box, "Keep [Alt] pressed while tapping the arrow keys."), 0, wxALL, 3);
    sizer->Add(size, 0, wxEXPAND | wxALL, 5);

    // The two fields of a pair share one handler, which is not told by its binding which of them
    // changed.
    for (wxSpinCtrl* spin : {xSpin, ySpin})
    {
        spin->Bind(wxEVT_SPINCTRL, &HudItemDlg::OnPosition, this);
        spin->Bind(wxEVT_TEXT, &HudItemDlg::OnPosition, this);
    }
    for (wxSpinCtrl* spin : {widthSpin, heightSpin})
    {
        spin->Bind(wxEVT_SPINCTRL, &HudItemDlg::OnSize, this);
        spin->Bind(wxEVT_TEXT, &HudItemDlg::OnSize, this);
    }
    // The panel takes over the sizer and the notebook is the panel's parent, so nothing here has
    // to be deleted. The caller still has to add the returned panel as a page.
    page->SetSizer(sizer);
    return page;
}

wxWindow* HudItemDlg::BuildFontPage(wxNotebook& book)
{
    auto* page = new wxPanel(&book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxString());
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 5, 8);
    // Only the second column takes extra width. The font field is added with wxEXPAND and grows
    // with it, while the boxes in the first column keep their size.
    grid->AddGrowableCol(1);

    typeBox = Check(box, "Type");
    const wxString fonts[] = {"vrel", "id", "idblock", "threewave"};
    // The four names are suggestions: the field also takes typed text. wxTE_PROCESS_ENTER is
    // needed for the Enter event bound below.
    fontCombo =
        new wxComboBox(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 4, fonts,
                       wxCB_DROPDOWN | wxCB_SORT | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    // Room for the longest of the game's font names; the field grows with the dialog.
    fontCombo->SetInitialSize(
        fontCombo->GetSizeFromTextSize(fontCombo->GetTextExtent("threewave000").x));
    // Choosing from the list, pressing Enter and typing are separate events; all three have to be
    // bound for each way of entering a font to reach OnFont.
    fontCombo->Bind(wxEVT_COMBOBOX, &HudItemDlg::OnFont, this);
    fontCombo->Bind(wxEVT_TEXT_ENTER, &HudItemDlg::OnFont, this);
    fontCombo->Bind(wxEVT_TEXT, &HudItemDlg::OnFont, this);
    grid->Add(typeBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(fontCombo, 1, wxEXPAND);

    sizeBox = Check(box, "Size");
    // The label names the mode in use and the button switches it. This first text is only a start
    // value.
    sizeModeButton = new wxButton(box, wxID_ANY, "pointsize:", wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button");
    sizeModeButton->SetToolTip("Toggle between pointsize and xy-size");
    sizeModeButton->Bind(wxEVT_BUTTON, &HudItemDlg::OnFontSizeMode, this);
    // Both fields are created here whatever the mode. The first comes right after the button, so
    // the label reads as its caption.
    size1Spin = Spin(box, 0, 100);
    size2Spin = Spin(box, 0, 100);
    for (wxSpinCtrl* spin : {size1Spin, size2Spin})
    {
        spin->Bind(wxEVT_SPINCTRL, &HudItemDlg::OnFontSize, this);
        spin->Bind(wxEVT_TEXT, &HudItemDlg::OnFontSize, this);
    }
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(sizeModeButton, 0, wxRIGHT, 5);
    sizeRow->Add(size1Spin, 0, wxRIGHT, 5);
    sizeRow->Add(size2Spin);
    grid->Add(sizeBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(sizeRow);

    styleBox = Check(box, "Style");
    shadowBox = Check(box, "shadow");
    shadowBox->SetToolTip("Dropshadowed text");
    shadowBox->Bind(wxEVT_CHECKBOX, &HudItemDlg::OnShadow, this);
    grid->Add(styleBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(shadowBox);

    alignBox = Check(box, "Align");
    static const char* const icons[] = {"text_align_left.png", "text_align_center.png",
                                        "text_align_right.png"};
    auto* alignRow = new wxBoxSizer(wxHORIZONTAL);
    alignRow->AddSpacer(5);
    for (int i = 0; i < 3; ++i)
    {
        // wxRB_GROUP on the first button starts a group that the next two join, so exactly one
        // alignment can be chosen. The buttons have no text of their own; the icon added after
        // each one is its label.
        alignRadios[i] =
            new wxRadioButton(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, "check");
        alignRadios[i]->Bind(wxEVT_RADIOBUTTON, &HudItemDlg::OnTextAlign, this);
        alignRow->Add(alignRadios[i], 0, wxALIGN_CENTER_VERTICAL);
        alignRow->Add(new wxStaticBitmap(box, wxID_ANY, Icon(icons[i])), 0,
                      wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    }
    grid->Add(alignBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(alignRow);

    monospaceBox = Check(box, "Monospace");
    monospaceBox->SetToolTip("Monospacing forces every character\nto take up the same amount of "
                             "space");
    // The flag is captured in the binding, so OnFlag can serve the flag boxes of all pages. This
    // box is not in the table of property boxes and so never reaches OnPropertyBox.
    monospaceBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFlag(FLAG_MONOSPACE); });
    grid->Add(monospaceBox, 0, wxALIGN_CENTER_VERTICAL);
    // Fills the second cell, as a row of this grid has two. Without it, a control added later
    // would land beside this box and not in a new row.
    grid->AddSpacer(0);

    group->Add(grid, 1, wxEXPAND | wxALL, 5);
    sizer->Add(group, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    return page;
}

// Adds the box, the button and the opacity field of one colour to the shared grid. `which` is
// handed to the handlers as the index of the colour and has to match the entry of `colours` given
// as `controls`; the calls use 0 with colours[0], 1 with colours[1] and 2 with colours[2].
void HudItemDlg::BuildColourRow(wxWindow* page, wxGridBagSizer& grid, int row,
                                const wxString& label, ColourControls& controls, int which)
{
    controls.box = Check(page, label);
    controls.change = new wxButton(page, wxID_ANY, "Change", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "button");
    // `which` is captured by value, because the handlers run long after this method has returned.
    controls.change->Bind(wxEVT_BUTTON, [this, which](wxCommandEvent&) { OnChangeColour(which); });
    // The opacity is entered as a whole percentage from 0 to 100.
    controls.opacity = Spin(page, 0, 100);
    controls.opacity->Bind(wxEVT_SPINCTRL, [this, which](wxCommandEvent&) { OnOpacity(which); });
    controls.opacity->Bind(wxEVT_TEXT, [this, which](wxCommandEvent&) { OnOpacity(which); });
    // Each colour's group starts with a gap above it.
    const int gap = row == 0 ? 0 : 10;
    // The three cells of a row get the same gap, since a different one would put them out of line.
    // Row 0 gets none, rows 2 and 4 get 10.
    grid.Add(controls.box, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP,
             gap);
    grid.Add(controls.change, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP,
             gap);
    auto* opacity = new wxBoxSizer(wxHORIZONTAL);
    opacity->Add(Label(page, "Opaque"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    opacity->Add(controls.opacity, 0, wxRIGHT, 3);
    opacity->Add(Label(page, "%"), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(opacity, wxGBPosition(row, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxTOP, gap);
}

wxWindow* HudItemDlg::BuildColorPage(wxNotebook& book)
{
    auto* page = new wxPanel(&book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // One grid for the three colours, so their buttons and opacity fields line up; the second
    // row of a colour sits under its button.
    auto* grid = new wxGridBagSizer(4, 12);

    // The colours take the rows 0, 2 and 4, which leaves rows 1 and 3 for the extra controls of
    // the first two. Two items cannot share a cell of a wxGridBagSizer, so a new row means
    // renumbering those below it.
    BuildColourRow(page, *grid, 0, "Foreground", colours[0], 0);
    specialBox = Check(page, "Special?");
    // Team starts the radio group and Enemy, created next without the style, joins it. Another
    // radio button created between them would become part of the choice.
    teamRadio = new wxRadioButton(page, wxID_ANY, "Team", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP, wxDefaultValidator, "check");
    enemyRadio = new wxRadioButton(page, wxID_ANY, "Enemy", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "check");
    // The box and both radio buttons lead to the same handler, as together they make up one
    // setting.
    specialBox->Bind(wxEVT_CHECKBOX, &HudItemDlg::OnSpecial, this);
    teamRadio->Bind(wxEVT_RADIOBUTTON, &HudItemDlg::OnSpecial, this);
    enemyRadio->Bind(wxEVT_RADIOBUTTON, &HudItemDlg::OnSpecial, this);
    auto* special = new wxBoxSizer(wxHORIZONTAL);
    special->Add(specialBox, 0, wxRIGHT, 8);
    special->Add(teamRadio, 0, wxRIGHT, 8);
    special->Add(enemyRadio);
    // Starts in column 1 under the button and spans two columns, so the width of this row does not
    // push the opacity fields to the right.
    grid->Add(special, wxGBPosition(1, 1), wxGBSpan(1, 2));

    BuildColourRow(page, *grid, 2, "Background", colours[1], 1);
    fillBox = Check(page, "Fill background");
    fillBox->SetToolTip(
        "If the element has a background color,\nthis fills the area it occupies with that color");
    // This box switches a flag of the element and goes to OnFlag, unlike the Background box above
    // it, which is one of the property boxes.
    fillBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFlag(FLAG_FILL); });
    grid->Add(fillBox, wxGBPosition(3, 1), wxGBSpan(1, 2));

    BuildColourRow(page, *grid, 4, "Fade", colours[2], 2);
    sizer->Add(grid, 0, wxALL, 8);
    sizer->Add(Label(page, "If you have set Duration the text will fade from\nForeground to Fade "
                           "linearly over given ms."),
               0, wxALL, 8);
    page->SetSizer(sizer);
    return page;
}

// Creates the text field, the status picture and the timer binding of one name and adds them to
// `sizer` as a single item. The property box is not made here: the caller creates it and adds it
// first, so that it stands to the left.
void HudItemDlg::BuildNameField(wxWindow* page, wxSizer& sizer, NameField field)
{
    NameFieldControls& controls = nameFields[field];
    controls.text = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    // Starts with the picture for LOAD_NONE, as no name has been looked up yet.
    controls.status = new wxStaticBitmap(page, wxID_ANY, statusImages[LOAD_NONE]);
    // Typing, Enter and the timer have handlers of their own, each given the field, so the three
    // names share the code but not their timers. A typed name can wait for the timer while Enter
    // is told apart from it.
    controls.text->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { OnNameTyped(field); });
    controls.text->Bind(wxEVT_TEXT_ENTER, [this, field](wxCommandEvent&) { OnNameEnter(field); });
    // The handler is bound to the timer itself, so it receives only the events of this one and
    // needs no timer id.
    controls.timer.Bind(wxEVT_TIMER, [this, field](wxTimerEvent&) { OnNameTimer(field); });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(controls.text, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(controls.status, 0, wxALIGN_CENTER_VERTICAL);
    // The proportion stretches the field in a box sizer, as in the image row. In the grid of the
    // model group it is wxEXPAND and the growable column that give it the width.
    sizer.Add(row, 1, wxEXPAND);
}

wxWindow* HudItemDlg::BuildModelPage(wxNotebook& book)
{
    auto* page = new wxPanel(&book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* image = new wxStaticBoxSizer(wxVERTICAL, page, "Image");
    wxWindow* box = image->GetStaticBox();
    imageModeRadio = new wxRadioButton(
        box, wxID_ANY, "You can use any image or shader found in pk3s.", wxDefaultPosition,
        wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "check");
    // Both radio buttons call OnMode, with false for the image and true for the model.
    imageModeRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMode(false); });
    image->Add(imageModeRadio, 0, wxALL, 3);
    auto* imageRow = new wxBoxSizer(wxHORIZONTAL);
    nameFields[NAME_IMAGE].box = Check(box, "Image");
    imageRow->Add(nameFields[NAME_IMAGE].box, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    BuildNameField(box, *imageRow, NAME_IMAGE);
    image->Add(imageRow, 0, wxEXPAND | wxALL, 3);
    sizer->Add(image, 0, wxEXPAND | wxALL, 5);

    auto* model = new wxStaticBoxSizer(wxVERTICAL, page, "Model");
    // From here on `box` is the Model group, so the controls below become its children.
    box = model->GetStaticBox();
    modelModeRadio =
        new wxRadioButton(box, wxID_ANY, "Specify any model (.md3) and a skin (.skin) from pk3s.",
                          wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    modelModeRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMode(true); });
    model->Add(modelModeRadio, 0, wxALL, 3);
    auto* grid = new wxFlexGridSizer(2, 5, 8);
    // Lets the column with the name fields take the extra width.
    grid->AddGrowableCol(1);
    nameFields[NAME_MODEL].box = Check(box, "Model");
    // The grid fills row by row, so each box has to be added right before the control that belongs
    // beside it.
    grid->Add(nameFields[NAME_MODEL].box, 0, wxALIGN_CENTER_VERTICAL);
    BuildNameField(box, *grid, NAME_MODEL);
    nameFields[NAME_SKIN].box = Check(box, "Skin");
    grid->Add(nameFields[NAME_SKIN].box, 0, wxALIGN_CENTER_VERTICAL);
    BuildNameField(box, *grid, NAME_SKIN);

    anglesBox = Check(box, "Angles");
    // The angles reach from -360 to 360, a full turn either way. For the last field the sign also
    // chooses the kind of motion, as the text below the fields tells the user.
    pitchSpin = Spin(box, -360, 360);
    yawSpin = Spin(box, -360, 360);
    rollSpin = Spin(box, -360, 360);
    panSpin = Spin(box, -360, 360);
    // Two angles a row keep the page about as narrow as the others.
    auto* angles = new wxBoxSizer(wxVERTICAL);
    auto* angleGrid = new wxFlexGridSizer(4, 3, 3);
    // Four columns hold two pairs of label and field, so Pitch and Yaw share the first row, Roll
    // and the pan field the second. The first pair is spelled out because the list's element type
    // is deduced from it.
    for (auto [label, spin] : {std::pair<const char*, wxSpinCtrl*>{"Pitch", pitchSpin},
                               {"Yaw", yawSpin},
                               {"Roll", rollSpin},
                               {"+Pan/-Rotate", panSpin}})
    {
        angleGrid->Add(Label(box, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        angleGrid->Add(spin);
    }
    angles->Add(angleGrid);
    angles->Add(Label(box, "Pan: swings the model. (> 0)\nRotate: continuously spins the model. "
                           "(< 0)"),
                0, wxTOP | wxLEFT, 5);
    // All four fields lead to one handler, for the arrows as well as for typing.
    for (wxSpinCtrl* spin : {pitchSpin, yawSpin, rollSpin, panSpin})
    {
        spin->Bind(wxEVT_SPINCTRL, &HudItemDlg::OnAngles, this);
        spin->Bind(wxEVT_TEXT, &HudItemDlg::OnAngles, this);
    }
    // The cell beside it is several lines high, so the box is aligned to the top and stands next
    // to the first row of angles, not halfway down. The small gap lines it up with the fields.
    grid->Add(anglesBox, 0, wxALIGN_TOP | wxTOP, 4);
    grid->Add(angles);

    offsetBox = Check(box, "Offset");
    auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
    static const char* const axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i)
    {
        // These are plain text fields, so there is no range and no check by the control: OnOffset
        // can be called with an empty or half-typed number. The fixed width keeps the three in one
        // row.
        offsetTexts[i] = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                        wxSize(70, -1), 0, wxDefaultValidator, "text");
        offsetTexts[i]->Bind(wxEVT_TEXT, &HudItemDlg::OnOffset, this);
        offsetRow->Add(Label(box, axes[i]), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        offsetRow->Add(offsetTexts[i], 0, wxRIGHT, 8);
    }
    grid->Add(offsetBox, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(offsetRow);
    // The grid is complete here, with its rows in the order Model, Skin, Angles and Offset.
    model->Add(grid, 0, wxEXPAND | wxALL, 3);
    sizer->Add(model, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    return page;
}

wxWindow* HudItemDlg::BuildMiscPage(wxNotebook& book)
{
    auto* page = new wxPanel(&book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxString());
    wxWindow* box = group->GetStaticBox();
    doublebarBox = Check(box, "Double line bar");
    draw3dBox = Check(box, "Draw 3D model instead of flat image (if available)");
    // Each box passes its own flag to the common OnFlag. Neither is tied to a property box.
    doublebarBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFlag(FLAG_DOUBLEBAR); });
    draw3dBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFlag(FLAG_DRAW3D); });
    group->Add(doublebarBox, 0, wxALL, 5);
    group->Add(draw3dBox, 0, wxALL, 5);
    sizer->Add(group, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    return page;
}
