/*
 * Builds the preferences window: a list of six pages whose controls are tied to fields of Prefs by
 * member pointers. The constructor loads the page icons, lets one Build method make each page,
 * adds "Ok" and "Cancel", and fills the controls from the store at the end. Edits stay in the
 * controls until "Ok" runs Apply, while "Show all" on the Expert page changes the store at once.
 * Controls that other methods have to reach later are kept in members; the rest are local to their
 * page.
 */
#include "prefs/PrefsDialog.h"

#include "hud/Constants.h"
#include "prefs/Prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listbook.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// Names the two fields behind one row of the Helpers page. Member pointers hold no store, so one
// constant table serves whichever Prefs the dialog was given.
struct HelperSetting
{
    bool Prefs::*enable;
    ColourValue Prefs::*colour;
};
// In the order of the rows: selected background, selected outline, unselected background,
// unselected outline.
const HelperSetting kHelperSettings[PrefsDialog::kHelperRows] = {
    {&Prefs::helper_selbg_enable, &Prefs::helper_selbg_color},
    {&Prefs::helper_selol_enable, &Prefs::helper_selol_color},
    {&Prefs::helper_bg_enable, &Prefs::helper_bg_color},
    {&Prefs::helper_ol_enable, &Prefs::helper_ol_color},
};

// Controls of a group are created as children of the sizer's static box, obtained with
// GetStaticBox(), and not of the page; the box then encloses them as windows too.
wxStaticBoxSizer* Group(wxWindow* parent, const wxString& label, int orientation = wxVERTICAL)
{
    return new wxStaticBoxSizer(orientation, parent, label);
}

// The caller places the label in a sizer; the parent window owns and deletes it.
wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}
} // namespace

// `store` is held by reference and must outlive the dialog. `dataDir` is needed just here, to find
// the icons.
PrefsDialog::PrefsDialog(wxWindow* parent, Prefs& store, const wxString& dataDir)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog"),
      prefs(store)
{
    auto* book = new wxListbook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);
    auto* images = new wxImageList(16, 16, true);
    // The order has to match the Build calls below, which take their icon by position:
    // imageIndex[0] goes to Display and imageIndex[5] to Helpers.
    const char* const icons[] = {"display", "general", "expert", "presets", "network", "helpers"};
    int imageIndex[6];
    for (int i = 0; i < 6; ++i)
    {
        const wxString path = dataDir + "/images/icons/prefs_" + icons[i] + ".png";
        wxImage image;
        // -1 means no image. It stays when the icon is missing or unreadable, and the page is then
        // listed by its title alone.
        imageIndex[i] = -1;
        // Silences wxWidgets' log messages until the end of this pass, so an unreadable icon does
        // not bring up an error window.
        wxLogNull quiet;
        if (wxFileExists(path) && image.LoadFile(path, wxBITMAP_TYPE_PNG))
        {
            // The image list was made for 16 by 16 pictures, so other sizes are scaled before they
            // are added.
            if (image.GetWidth() != 16 || image.GetHeight() != 16)
                image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
            // The list's own index is kept because it can differ from i: if "display" fails to
            // load, "general" is added first and gets 0, not 1.
            imageIndex[i] = images->Add(wxBitmap(image));
        }
    }
    // The book takes ownership, so the list is not deleted here. It is assigned before the pages,
    // whose image numbers refer to it.
    book->AssignImageList(images);

    // The order of these calls is the order of the pages in the list.
    BuildDisplayPage(book, imageIndex[0]);
    BuildGeneralPage(book, imageIndex[1]);
    BuildExpertPage(book, imageIndex[2]);
    BuildPresetsPage(book, imageIndex[3]);
    BuildNetworkPage(book, imageIndex[4]);
    BuildHelpersPage(book, imageIndex[5]);

    auto* ok = new wxButton(this, wxID_OK, "Ok", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");

    SetTitle("Preferences");
    // Enter presses this button unless the focused control uses the key itself.
    ok->SetDefault();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The book alone has a vertical proportion, so it takes the extra height when the user
    // enlarges the dialog.
    top->Add(book, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                              "staticLine"),
             0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Fitting needs the finished pages and buttons, and centring needs the final size, hence this
    // order.
    SetSizerAndFit(top);
    CentreOnParent();

    // The handler does not skip the event, so wxDialog's own treatment of wxID_OK does not run and
    // closing is left to Apply. "Cancel" has no handler here and gets the standard one, which
    // closes the dialog.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    // Closing by the title bar ends the dialog like "Cancel", without going through Apply.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });

    // Comes after the pages because building them creates the controls and registers their
    // bindings.
    FillFromStore();
    ok->SetFocus();
}

// Makes a page with a coloured title bar. It returns the panel, which serves as parent for the
// page's groups, and hands back in `content` the vertical sizer to which the caller adds them
// below the title.
wxPanel* PrefsDialog::AddPage(wxListbook* book, const wxString& title, const wxColour& headerColour,
                              int image, wxSizer*& content)
{
    auto* page = new wxPanel(book, wxID_ANY);
    // Without wxST_NO_AUTORESIZE the text could shrink to its own width; keeping the width the
    // sizer gives lets the colour and the centring span the page.
    auto* header = new wxStaticText(
        page, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxBORDER_SIMPLE, "staticText");
    header->SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    // The background is a fixed colour, so the text colour is fixed too and does not depend on the
    // desktop theme.
    header->SetForegroundColour(*wxBLACK);
    header->SetBackgroundColour(headerColour);
    content = new wxBoxSizer(wxVERTICAL);
    content->Add(header, 0, wxEXPAND | wxALL, 5);
    // The panel owns the sizer from here on; callers may add to it but must not delete it.
    page->SetSizer(content);
    // `false` adds the page without selecting it.
    book->AddPage(page, title, false, image);
    return page;
}

// Each group here follows one pattern: make the box, create controls as its children, add them to
// its sizer, then add the group to the page. The handlers are bound last, when the controls they
// concern exist.
void PrefsDialog::BuildDisplayPage(wxListbook* book, int image)
{
    // Set by AddPage through its reference parameter; null until then.
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Display", wxColour(219, 219, 112), image, content);

    wxStaticBoxSizer* resolution = Group(page, "Resolution", wxHORIZONTAL);
    // Width and height are two separate fields, laid out to read as "width x height pixels".
    resolution->Add(Spin(resolution->GetStaticBox(), &Prefs::window_width), 0,
                    wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    resolution->Add(Label(resolution->GetStaticBox(), "x"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    resolution->Add(Spin(resolution->GetStaticBox(), &Prefs::window_height), 0,
                    wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    resolution->Add(Label(resolution->GetStaticBox(), "pixels"), 0, wxALL | wxALIGN_CENTRE_VERTICAL,
                    3);
    content->Add(resolution, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* backgroundGroup = Group(page, " Background Image", wxHORIZONTAL);
    wxWindow* box = backgroundGroup->GetStaticBox();
    background = Text(box, &Prefs::background_filepath);
    backgroundBrowse = new wxButton(box, ID_BACKGROUND_BROWSE, "...", wxDefaultPosition,
                                    wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
    // "Use default" stands for an empty path; its binding comes after the path's, so that "Ok"
    // stores the empty path even while the field still shows the old one.
    backgroundDefault = new wxCheckBox(box, ID_BACKGROUND_DEFAULT, "Use default", wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, "background_default");
    // The first function fills the box from the store, the second writes back on "Ok". With
    // "/a.png" in the text field and the box ticked, the path's binding stores "/a.png" and this
    // one then clears it; unticked, it leaves the path as stored.
    bindings.push_back({[this] { backgroundDefault->SetValue(prefs.background_filepath.empty()); },
                        [this]
                        {
                            if (backgroundDefault->GetValue())
                                prefs.background_filepath.clear();
                        }});
    backgroundGroup->Add(background, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    backgroundGroup->Add(backgroundBrowse, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    backgroundGroup->Add(backgroundDefault, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(backgroundGroup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* rendererGroup = Group(page, "Renderer", wxHORIZONTAL);
    renderer = RendererChoice(rendererGroup->GetStaticBox(), &Prefs::renderer);
    // Starts empty and is filled according to the chosen renderer; its proportion of 1 in the row
    // leaves it the remaining width.
    rendererDescription = Label(rendererGroup->GetStaticBox(), wxString());
    rendererGroup->Add(renderer, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    rendererGroup->Add(rendererDescription, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(rendererGroup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* props = Group(page, "Hud Properties", wxHORIZONTAL);
    // The labels stand in the order of the numbers window_props_tabs uses: 0 top, 1 left, 2 right,
    // 3 bottom. Moving a label would give a stored number another meaning.
    wxChoice* tabsPosition = NumberChoice(props->GetStaticBox(), &Prefs::window_props_tabs,
                                          {"Top", "Left", "Right", "Bottom"});
    props->Add(Label(props->GetStaticBox(), "Tabs position"), 0, wxALL | wxALIGN_CENTRE_VERTICAL,
               3);
    props->Add(tabsPosition, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    props->Add(Label(props->GetStaticBox(), "(Needs restart)"), 0, wxALL | wxALIGN_CENTRE_VERTICAL,
               3);
    content->Add(props, 0, wxEXPAND | wxALL, 5);

    backgroundBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseBackground(); });
    // wxWidgets sends this event for a user's click but not for SetValue, so code that sets the
    // box itself has to call UpdateBackgroundControls too. The same holds for the renderer choice
    // below.
    backgroundDefault->Bind(wxEVT_CHECKBOX,
                            [this](wxCommandEvent&) { UpdateBackgroundControls(); });
    renderer->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateRendererDescription(); });
}

// The directory field is kept in a member because the browse handler works with it after this
// method has returned; the browse button is needed here alone and stays local.
void PrefsDialog::BuildGeneralPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "General", wxColour(128, 126, 225), image, content);

    wxStaticBoxSizer* dirGroup = Group(page, "Kelmar Directory", wxHORIZONTAL);
    gameDir = Text(dirGroup->GetStaticBox(), &Prefs::kelmar_data_dir);
    auto* dirBrowse =
        new wxButton(dirGroup->GetStaticBox(), ID_GAMEDIR_BROWSE, "...", wxDefaultPosition,
                     wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
    dirGroup->Add(gameDir, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    dirGroup->Add(dirBrowse, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(dirGroup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* saving = Group(page, "Saving / Startup");
    saving->Add(
        Check(saving->GetStaticBox(), &Prefs::hud_backup_on_save, "Create backup before saving"), 0,
        wxALL, 3);
    saving->Add(Check(saving->GetStaticBox(), &Prefs::reload_last_opened,
                      "Reload last opened hudfile on startup"),
                0, wxALL, 3);
    // A row of its own inside the vertical group, so that the number stands within the sentence:
    // "every [n] seconds".
    auto* autosave = new wxBoxSizer(wxHORIZONTAL);
    autosave->Add(Label(saving->GetStaticBox(), "Keep unsaved changes for recovery every"), 0,
                  wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    autosave->Add(Spin(saving->GetStaticBox(), &Prefs::autosave_seconds), 0,
                  wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    autosave->Add(Label(saving->GetStaticBox(), "seconds (0: never)"), 0,
                  wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    // No border here, since the items of the row already bring their own 3 pixels and line up with
    // the check boxes above.
    saving->Add(autosave, 0, 0, 0);
    content->Add(saving, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* loading = Group(page, "Image Loading", wxHORIZONTAL);
    loading->Add(Spin(loading->GetStaticBox(), &Prefs::image_loading_delay), 0,
                 wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    loading->Add(
        Label(loading->GetStaticBox(), "seconds delay before loading (while editing the path)"), 0,
        wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(loading, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* keys = Group(page, "Moving With Keys", wxHORIZONTAL);
    // The first field is the step of the plain arrow keys, the second the step with Shift held.
    keys->Add(Spin(keys->GetStaticBox(), &Prefs::move_step_big), 0, wxALL | wxALIGN_CENTRE_VERTICAL,
              3);
    keys->Add(Label(keys->GetStaticBox(), "px Step"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    keys->Add(Spin(keys->GetStaticBox(), &Prefs::move_step_small), 0,
              wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    keys->Add(Label(keys->GetStaticBox(), "px Small step"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(keys, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* mouse = Group(page, "Moving With Mouse");
    // The grid fills row by row, so field and label have to be added alternately; its columns keep
    // both labels at the same left edge.
    auto* grid = new wxFlexGridSizer(2, 2, 3, 3);
    grid->Add(Spin(mouse->GetStaticBox(), &Prefs::drag_snap_threshold));
    grid->Add(Label(mouse->GetStaticBox(), "Snapping threshold"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(Spin(mouse->GetStaticBox(), &Prefs::drag_start_tolerance));
    grid->Add(Label(mouse->GetStaticBox(), "Dragging start tolerance"), 0, wxALIGN_CENTRE_VERTICAL);
    mouse->Add(grid, 0, wxALL, 3);
    content->Add(mouse, 0, wxEXPAND | wxALL, 5);

    dirBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseGameDir(); });
}

// Caching takes effect after a restart, as its label says, whereas the button for the message
// dialogs works immediately.
void PrefsDialog::BuildExpertPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Expert", wxColour(204, 50, 50), image, content);

    wxStaticBoxSizer* caching = Group(page, "Caching");
    caching->Add(Check(caching->GetStaticBox(), &Prefs::cache_enable, "Enable (needs restart)"), 0,
                 wxALL, 3);
    caching->Add(Label(caching->GetStaticBox(),
                       "If enabled, we cache the contents of the pk3 files once. \nThis is "
                       "supposed to reduce image finding time (because \nwithout caching we "
                       "look in each pk3 file). But might be\nnegligible with only few "
                       "files.\n\nRecommended: not enabled"),
                 0, wxALL, 3);
    content->Add(caching, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* pk3 = Group(page, "PK3 Files");
    pk3->Add(Text(pk3->GetStaticBox(), &Prefs::kelmar_pk3_files), 0, wxEXPAND | wxALL, 3);
    // The recommendation is taken from the constant, so the text follows when the default patterns
    // change.
    pk3->Add(Label(pk3->GetStaticBox(), "Separate with ; to specify multiple, use wildcards * "
                                        "and ?\n\nRecommended:\n" +
                                            zorvex::kDefaultPk3Patterns),
             0, wxALL, 3);
    content->Add(pk3, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* messages = Group(page, "Message Dialogs", wxHORIZONTAL);
    auto* showAll = new wxButton(messages->GetStaticBox(), ID_SHOW_ALL, "Show all",
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    messages->Add(showAll, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    messages->Add(Label(messages->GetStaticBox(),
                        "Some message dialogs have a checkbox where you can\ndisable them. If "
                        "you want to re-enable them all again,\nclick here."),
                  0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(messages, 0, wxEXPAND | wxALL, 5);

    // Acts on the store directly, with no binding in between: "Cancel" does not bring the
    // remembered answers back.
    showAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { prefs.ResetDialogDefaults(); });
}

// Both boxes are members because their states are related: the text under the second says that it
// implies a dry run.
void PrefsDialog::BuildPresetsPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Presets", wxColour(219, 112, 147), image, content);

    wxStaticBoxSizer* applying = Group(page, "Applying");
    wxWindow* box = applying->GetStaticBox();
    dryRun = Check(box, &Prefs::preset_dryrun, "Perform a dryrun", ID_DRYRUN);
    overwrite = Check(box, &Prefs::preset_overwrite_without_asking,
                      "Don't confirm overwriting of elements, just do it");
    applying->Add(dryRun, 0, wxALL, 3);
    applying->Add(Label(box, "While applying a preset we first check for errors and\ncollect "
                             "the names of those elements going to be\noverwritten.\n"),
                  0, wxALL, 3);
    applying->Add(overwrite, 0, wxALL, 3);
    applying->Add(Label(box, "This option implies a dryrun."), 0, wxALL, 3);
    content->Add(applying, 0, wxEXPAND | wxALL, 5);

    // A click on the dry run box refreshes the page's dependent controls; the overwrite box gets
    // no handler of its own here.
    dryRun->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateDryRunControls(); });
}

// The proxy's check box, host and port are members so that UpdateProxyControls can reach them
// after the page is built.
void PrefsDialog::BuildNetworkPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Network", wxColour(0, 127, 255), image, content);

    wxStaticBoxSizer* startup = Group(page, "Startup");
    startup->Add(Check(startup->GetStaticBox(), &Prefs::startup_checkforupdates,
                       "Check for updates on startup"),
                 0, wxALL, 3);
    content->Add(startup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* proxyGroup = Group(page, "HTTP Proxy");
    wxWindow* box = proxyGroup->GetStaticBox();
    proxy = Check(box, &Prefs::proxy_enable, "Use Proxy", ID_PROXY);
    proxyHost = Text(box, &Prefs::proxy_host);
    // The port is a string in Prefs, hence a text field and not a spin control.
    proxyPort = Text(box, &Prefs::proxy_port);
    proxyGroup->Add(proxy, 0, wxALL, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label(box, "Hostname"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    // The host name takes the spare width of the row; the port keeps its natural size.
    row->Add(proxyHost, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    row->Add(Label(box, "Port"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    row->Add(proxyPort, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    proxyGroup->Add(row, 0, wxEXPAND);
    content->Add(proxyGroup, 0, wxEXPAND | wxALL, 5);

    proxy->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateProxyControls(); });
}

// Builds four rows of the same kind from kHelperSettings, two in each group. The row number links
// everything: table entry, slot in `helpers`, control id and the argument of the handlers.
void PrefsDialog::BuildHelpersPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Helpers", wxColour(192, 192, 192), image, content);
    // This text belongs to no group, so its parent is the page itself.
    content->Add(Label(page, "Additionally drawn to help visualize the positions "
                             "better.\nCan be quickly toggled in 'Tools->Draw helpers'."),
                 0, wxALL, 5);

    const char* const groups[] = {"Selected Elements", "Unselected Elements"};
    for (int g = 0; g < 2; ++g)
    {
        wxStaticBoxSizer* group = Group(page, groups[g]);
        wxWindow* box = group->GetStaticBox();
        // Two rows of four cells: check box, colour button, the word "Opaque:" and the opacity
        // control.
        auto* grid = new wxFlexGridSizer(2, 4, 3, 6);
        for (int r = 0; r < 2; ++r)
        {
            // Gives 0 and 1 for the selected elements, 2 and 3 for the unselected ones. With g = 1
            // and r = 0 it is 2, the unselected background, as in the table; a change of order has
            // to be made in both places.
            const int row = g * 2 + r;
            // A reference, so that what HelperColour stores in helpers[row] is visible through
            // `helper` below.
            HelperRow& helper = helpers[row];
            // The four boxes use consecutive ids from ID_HELPER_CHECK to ID_HELPER_CHECK + 3,
            // which other controls must not take.
            helper.check = Check(box, kHelperSettings[row].enable,
                                 r == 0 ? "Background" : "Outline", ID_HELPER_CHECK + row);
            // Has to run before the grid is filled: it provides the row's colour button and
            // opacity control, both used just below.
            HelperColour(box, row, kHelperSettings[row].colour);
            grid->Add(helper.check, 0, wxALIGN_CENTRE_VERTICAL);
            grid->Add(helper.colourButton, 0, wxALIGN_CENTRE_VERTICAL);
            grid->Add(Label(box, "Opaque:"), 0, wxALIGN_CENTRE_VERTICAL);
            grid->Add(helper.opacity, 0, wxALIGN_CENTRE_VERTICAL);
            // The row is captured by value because the handlers run long after the loop variables
            // are gone.
            helper.check->Bind(wxEVT_CHECKBOX,
                               [this, row](wxCommandEvent&) { UpdateHelperRow(row); });
            helper.colourButton->Bind(wxEVT_BUTTON,
                                      [this, row](wxCommandEvent&) { ChooseHelperColour(row); });
        }
        group->Add(grid, 0, wxALL, 3);
        content->Add(group, 0, wxEXPAND | wxALL, 5);
    }
}
