#include "prefs/PrefsDialog.h"

#include "hud/Constants.h"
#include "hud/Paths.h"
#include "prefs/FileChooser.h"
#include "prefs/Prefs.h"

#include <cmath>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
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
// The renderers the dialog offers; the native one is chosen in the View menu or the file.
const RendererKind kOfferedRenderers[] = {RendererKind::Text, RendererKind::OpenGL};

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
const char* const kHelperNames[PrefsDialog::kHelperRows] = {"helper_selbg", "helper_selol",
                                                            "helper_bg", "helper_ol"};

wxStaticBoxSizer* Group(wxWindow* parent, const wxString& label, int orientation = wxVERTICAL)
{
    return new wxStaticBoxSizer(orientation, parent, label);
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}
} // namespace

PrefsDialog::PrefsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog")
{
    auto* book = new wxListbook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);
    auto* images = new wxImageList(16, 16, true);
    const char* const icons[] = {"display", "general", "expert", "presets", "network", "helpers"};
    int imageIndex[6];
    for (int i = 0; i < 6; ++i)
    {
        const wxString path = zorvex::ProgramDataDir() + "/images/icons/prefs_" + icons[i] + ".png";
        wxImage image;
        imageIndex[i] = -1;
        wxLogNull quiet;
        if (wxFileExists(path) && image.LoadFile(path, wxBITMAP_TYPE_PNG))
        {
            if (image.GetWidth() != 16 || image.GetHeight() != 16)
                image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
            imageIndex[i] = images->Add(wxBitmap(image));
        }
    }
    book->AssignImageList(images);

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
    ok->SetDefault();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(book, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                              "staticLine"),
             0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();

    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialog(wxID_CANCEL); });

    FillFromStore();
    ok->SetFocus();
}

wxPanel* PrefsDialog::AddPage(wxListbook* book, const wxString& title, const wxColour& headerColour,
                              int image, wxSizer*& content)
{
    auto* page = new wxPanel(book, wxID_ANY);
    auto* header = new wxStaticText(
        page, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxBORDER_SIMPLE, "staticText");
    header->SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    header->SetForegroundColour(*wxBLACK);
    header->SetBackgroundColour(headerColour);
    content = new wxBoxSizer(wxVERTICAL);
    content->Add(header, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(content);
    book->AddPage(page, title, false, image);
    return page;
}

wxSpinCtrl* PrefsDialog::Spin(wxWindow* parent, const wxString& name, int max)
{
    return new wxSpinCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 0, max, 0, name);
}

wxCheckBox* PrefsDialog::Check(wxWindow* parent, const wxString& name, const wxString& label,
                               int id)
{
    return new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, name);
}

wxTextCtrl* PrefsDialog::Text(wxWindow* parent, const wxString& name)
{
    return new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, name);
}

void PrefsDialog::BuildDisplayPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Display", wxColour(219, 219, 112), image, content);

    wxStaticBoxSizer* resolution = Group(page, "Resolution", wxHORIZONTAL);
    windowWidth = Spin(resolution->GetStaticBox(), "window_width", 9999);
    windowHeight = Spin(resolution->GetStaticBox(), "window_height", 9999);
    resolution->Add(windowWidth, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    resolution->Add(Label(resolution->GetStaticBox(), "x"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    resolution->Add(windowHeight, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    resolution->Add(Label(resolution->GetStaticBox(), "pixels"), 0, wxALL | wxALIGN_CENTRE_VERTICAL,
                    3);
    content->Add(resolution, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* backgroundGroup = Group(page, " Background Image", wxHORIZONTAL);
    wxWindow* box = backgroundGroup->GetStaticBox();
    background = Text(box, "background_filepath");
    backgroundBrowse = new wxButton(box, ID_BACKGROUND_BROWSE, "...", wxDefaultPosition,
                                    wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
    backgroundDefault = Check(box, "background_default", "Use default", ID_BACKGROUND_DEFAULT);
    backgroundGroup->Add(background, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    backgroundGroup->Add(backgroundBrowse, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    backgroundGroup->Add(backgroundDefault, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(backgroundGroup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* rendererGroup = Group(page, "Renderer", wxHORIZONTAL);
    renderer = new wxChoice(rendererGroup->GetStaticBox(), ID_RENDERER, wxDefaultPosition,
                            wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, "renderer");
    for (RendererKind kind : kOfferedRenderers)
        renderer->Append(zorvex::kRendererNames[static_cast<size_t>(kind)]);
    rendererDescription = Label(rendererGroup->GetStaticBox(), wxString());
    rendererGroup->Add(renderer, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    rendererGroup->Add(rendererDescription, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(rendererGroup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* props = Group(page, "Hud Properties", wxHORIZONTAL);
    const wxString positions[] = {"Top", "Left", "Right", "Bottom"};
    tabsPosition = new wxChoice(props->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                4, positions, 0, wxDefaultValidator, "window_props_tabs");
    props->Add(Label(props->GetStaticBox(), "Tabs position"), 0, wxALL | wxALIGN_CENTRE_VERTICAL,
               3);
    props->Add(tabsPosition, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    props->Add(Label(props->GetStaticBox(), "(Needs restart)"), 0, wxALL | wxALIGN_CENTRE_VERTICAL,
               3);
    content->Add(props, 0, wxEXPAND | wxALL, 5);

    backgroundBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseBackground(); });
    backgroundDefault->Bind(wxEVT_CHECKBOX,
                            [this](wxCommandEvent&) { UpdateBackgroundControls(); });
    renderer->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateRendererDescription(); });
}

void PrefsDialog::BuildGeneralPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "General", wxColour(128, 126, 225), image, content);

    wxStaticBoxSizer* dirGroup = Group(page, "Kelmar Directory", wxHORIZONTAL);
    gameDir = Text(dirGroup->GetStaticBox(), "kelmar_data_dir");
    auto* dirBrowse =
        new wxButton(dirGroup->GetStaticBox(), ID_GAMEDIR_BROWSE, "...", wxDefaultPosition,
                     wxSize(30, -1), 0, wxDefaultValidator, "button");
    dirGroup->Add(gameDir, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    dirGroup->Add(dirBrowse, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(dirGroup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* saving = Group(page, "Saving / Startup");
    backup = Check(saving->GetStaticBox(), "hud_backup_on_save", "Create backup before saving");
    reloadLast = Check(saving->GetStaticBox(), "reload_last_opened",
                       "Reload last opened hudfile on startup");
    saving->Add(backup, 0, wxALL, 3);
    saving->Add(reloadLast, 0, wxALL, 3);
    content->Add(saving, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* loading = Group(page, "Image Loading", wxHORIZONTAL);
    imageDelay = Spin(loading->GetStaticBox(), "image_loading_delay", 100);
    loading->Add(imageDelay, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    loading->Add(
        Label(loading->GetStaticBox(), "seconds delay before loading (while editing the path)"), 0,
        wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(loading, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* keys = Group(page, "Moving With Keys", wxHORIZONTAL);
    stepBig = Spin(keys->GetStaticBox(), "move_step_big", 100);
    stepSmall = Spin(keys->GetStaticBox(), "move_step_small", 100);
    keys->Add(stepBig, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    keys->Add(Label(keys->GetStaticBox(), "px Step"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    keys->Add(stepSmall, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    keys->Add(Label(keys->GetStaticBox(), "px Small step"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    content->Add(keys, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* mouse = Group(page, "Moving With Mouse");
    snapThreshold = Spin(mouse->GetStaticBox(), "drag_snap_threshold", 100);
    dragTolerance = Spin(mouse->GetStaticBox(), "drag_start_tolerance", 100);
    auto* grid = new wxFlexGridSizer(2, 2, 3, 3);
    grid->Add(snapThreshold);
    grid->Add(Label(mouse->GetStaticBox(), "Snapping threshold"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(dragTolerance);
    grid->Add(Label(mouse->GetStaticBox(), "Dragging start tolerance"), 0, wxALIGN_CENTRE_VERTICAL);
    mouse->Add(grid, 0, wxALL, 3);
    content->Add(mouse, 0, wxEXPAND | wxALL, 5);

    dirBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseGameDir(); });
}

void PrefsDialog::BuildExpertPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Expert", wxColour(204, 50, 50), image, content);

    wxStaticBoxSizer* caching = Group(page, "Caching");
    cache = Check(caching->GetStaticBox(), "cache_enable", "Enable (needs restart)");
    caching->Add(cache, 0, wxALL, 3);
    caching->Add(Label(caching->GetStaticBox(),
                       "If enabled, we cache the contents of the pk3 files once. \nThis is "
                       "supposed to reduce image finding time (because \nwithout caching we "
                       "look in each pk3 file). But might be\nnegligible with only few "
                       "files.\n\nRecommended: not enabled"),
                 0, wxALL, 3);
    content->Add(caching, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* pk3 = Group(page, "PK3 Files");
    pk3Files = Text(pk3->GetStaticBox(), "kelmar_pk3_files");
    pk3->Add(pk3Files, 0, wxEXPAND | wxALL, 3);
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

    showAll->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { Prefs::Get().ResetDialogDefaults(); });
}

void PrefsDialog::BuildPresetsPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Presets", wxColour(219, 112, 147), image, content);

    wxStaticBoxSizer* applying = Group(page, "Applying");
    wxWindow* box = applying->GetStaticBox();
    dryRun = Check(box, "preset_dryrun", "Perform a dryrun", ID_DRYRUN);
    overwrite = Check(box, "preset_overwrite_without_asking",
                      "Don't confirm overwriting of elements, just do it");
    applying->Add(dryRun, 0, wxALL, 3);
    applying->Add(Label(box, "While applying a preset we first check for errors and\ncollect "
                             "the names of those elements going to be\noverwritten.\n"),
                  0, wxALL, 3);
    applying->Add(overwrite, 0, wxALL, 3);
    applying->Add(Label(box, "This option implies a dryrun."), 0, wxALL, 3);
    content->Add(applying, 0, wxEXPAND | wxALL, 5);

    dryRun->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateDryRunControls(); });
}

void PrefsDialog::BuildNetworkPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Network", wxColour(0, 127, 255), image, content);

    wxStaticBoxSizer* startup = Group(page, "Startup");
    checkUpdates =
        Check(startup->GetStaticBox(), "startup_checkforupdates", "Check for updates on startup");
    startup->Add(checkUpdates, 0, wxALL, 3);
    content->Add(startup, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* proxyGroup = Group(page, "HTTP Proxy");
    wxWindow* box = proxyGroup->GetStaticBox();
    proxy = Check(box, "proxy_enable", "Use Proxy", ID_PROXY);
    proxyHost = Text(box, "proxy_host");
    proxyPort = Text(box, "proxy_port");
    proxyGroup->Add(proxy, 0, wxALL, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Label(box, "Hostname"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    row->Add(proxyHost, 1, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    row->Add(Label(box, "Port"), 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    row->Add(proxyPort, 0, wxALL | wxALIGN_CENTRE_VERTICAL, 3);
    proxyGroup->Add(row, 0, wxEXPAND);
    content->Add(proxyGroup, 0, wxEXPAND | wxALL, 5);

    proxy->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateProxyControls(); });
}

void PrefsDialog::BuildHelpersPage(wxListbook* book, int image)
{
    wxSizer* content = nullptr;
    wxPanel* page = AddPage(book, "Helpers", wxColour(192, 192, 192), image, content);
    content->Add(Label(page, "Additionally drawn to help visualize the positions "
                             "better.\nCan be quickly toggled in 'Tools->Draw helpers'."),
                 0, wxALL, 5);

    const char* const groups[] = {"Selected Elements", "Unselected Elements"};
    for (int g = 0; g < 2; ++g)
    {
        wxStaticBoxSizer* group = Group(page, groups[g]);
        wxWindow* box = group->GetStaticBox();
        auto* grid = new wxFlexGridSizer(2, 4, 3, 6);
        for (int r = 0; r < 2; ++r)
        {
            const int row = g * 2 + r;
            HelperRow& helper = helpers[row];
            const wxString name = kHelperNames[row];
            helper.check = Check(box, name + "_enable", r == 0 ? "Background" : "Outline",
                                 ID_HELPER_CHECK + row);
            helper.colourButton =
                new wxButton(box, ID_HELPER_COLOUR + row, "Change", wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, name + "_color");
            helper.opacity = Spin(box, name + "_opacity", 100);
            grid->Add(helper.check, 0, wxALIGN_CENTRE_VERTICAL);
            grid->Add(helper.colourButton, 0, wxALIGN_CENTRE_VERTICAL);
            grid->Add(Label(box, "Opaque:"), 0, wxALIGN_CENTRE_VERTICAL);
            grid->Add(helper.opacity, 0, wxALIGN_CENTRE_VERTICAL);
            helper.check->Bind(wxEVT_CHECKBOX,
                               [this, row](wxCommandEvent&) { UpdateHelperRow(row); });
            helper.colourButton->Bind(wxEVT_BUTTON,
                                      [this, row](wxCommandEvent&) { ChooseHelperColour(row); });
        }
        group->Add(grid, 0, wxALL, 3);
        content->Add(group, 0, wxEXPAND | wxALL, 5);
    }
}

void PrefsDialog::FillFromStore()
{
    const Prefs& prefs = Prefs::Get();
    stepBig->SetValue(prefs.move_step_big);
    stepSmall->SetValue(prefs.move_step_small);
    snapThreshold->SetValue(prefs.drag_snap_threshold);
    dragTolerance->SetValue(prefs.drag_start_tolerance);
    imageDelay->SetValue(prefs.image_loading_delay);
    windowWidth->SetValue(prefs.window_width);
    windowHeight->SetValue(prefs.window_height);

    reloadLast->SetValue(prefs.reload_last_opened);
    backup->SetValue(prefs.hud_backup_on_save);
    cache->SetValue(prefs.cache_enable);
    dryRun->SetValue(prefs.preset_dryrun);
    overwrite->SetValue(prefs.preset_overwrite_without_asking);
    proxy->SetValue(prefs.proxy_enable);
    checkUpdates->SetValue(prefs.startup_checkforupdates);

    gameDir->ChangeValue(prefs.kelmar_data_dir);
    background->ChangeValue(prefs.background_filepath);
    pk3Files->ChangeValue(prefs.kelmar_pk3_files);
    proxyHost->ChangeValue(prefs.proxy_host);
    proxyPort->ChangeValue(prefs.proxy_port);

    renderer->SetSelection(wxNOT_FOUND);
    for (size_t i = 0; i < std::size(kOfferedRenderers); ++i)
        if (kOfferedRenderers[i] == prefs.renderer)
            renderer->SetSelection(static_cast<int>(i));
    UpdateRendererDescription();

    backgroundDefault->SetValue(prefs.background_filepath.empty());
    UpdateBackgroundControls();

    const bool knownTab = prefs.window_props_tabs >= 0 && prefs.window_props_tabs < 4;
    tabsPosition->SetSelection(knownTab ? prefs.window_props_tabs : wxNOT_FOUND);

    overwrite->Enable(prefs.preset_dryrun);
    UpdateProxyControls();

    for (int row = 0; row < kHelperRows; ++row)
    {
        HelperRow& helper = helpers[row];
        const ColourValue& colour = prefs.*kHelperSettings[row].colour;
        helper.check->SetValue(prefs.*kHelperSettings[row].enable);
        helper.colour = wxColour(static_cast<unsigned char>(colour.r * 255),
                                 static_cast<unsigned char>(colour.g * 255),
                                 static_cast<unsigned char>(colour.b * 255));
        ShowHelperColour(row);
        // Rounded: the stored fraction is a float, and 0.29 must show as 29, not 28.
        helper.opacity->SetValue(static_cast<int>(std::lround(colour.a * 100.0)));
        UpdateHelperRow(row);
    }
}

void PrefsDialog::UpdateRendererDescription()
{
    const int chosen = renderer->GetSelection();
    rendererDescription->SetLabel(
        chosen == wxNOT_FOUND
            ? wxString()
            : zorvex::kRendererDescriptions[static_cast<size_t>(kOfferedRenderers[chosen])]);
}

void PrefsDialog::UpdateBackgroundControls()
{
    const bool own = !backgroundDefault->GetValue();
    background->Enable(own);
    backgroundBrowse->Enable(own);
}

void PrefsDialog::UpdateDryRunControls()
{
    if (!dryRun->GetValue())
        overwrite->SetValue(false);
    overwrite->Enable(dryRun->GetValue());
}

void PrefsDialog::UpdateProxyControls()
{
    proxyHost->Enable(proxy->GetValue());
    proxyPort->Enable(proxy->GetValue());
}

void PrefsDialog::UpdateHelperRow(int row)
{
    const bool on = helpers[row].check->GetValue();
    helpers[row].colourButton->Enable(on);
    helpers[row].opacity->Enable(on);
}

void PrefsDialog::ShowHelperColour(int row)
{
    helpers[row].colourButton->SetBackgroundColour(helpers[row].colour);
    helpers[row].colourButton->Refresh();
}

void PrefsDialog::ChooseBackground()
{
    wxFileDialog chooser(this, "Select background image", Prefs::Get().GetFileDialogPath(),
                         wxString(),
                         "Image Files (*.png;*.jpg;*.jpeg;*.tga)|*.png;*.jpg;*.jpeg;*.tga|All "
                         "Files (*.*)|*.*",
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    const wxString chosen = ChosenPath(chooser);
    if (!chosen.empty())
        background->ChangeValue(chosen);
}

void PrefsDialog::ChooseGameDir()
{
    // The store changes only through "Ok": the chooser's result goes to the field.
    Prefs& prefs = Prefs::Get();
    const wxString stored = prefs.kelmar_data_dir;
    prefs.kelmar_data_dir.clear();
    if (prefs.CheckGameDir())
        gameDir->ChangeValue(prefs.kelmar_data_dir);
    prefs.kelmar_data_dir = stored;
}

void PrefsDialog::ChooseHelperColour(int row)
{
    wxColourData data;
    data.SetChooseFull(true);
    for (int i = 0; i < 16; ++i)
        data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i));
    data.SetColour(helpers[row].colour);
    wxColourDialog chooser(this, &data);
    if (chooser.ShowModal() != wxID_OK)
        return;
    helpers[row].colour = chooser.GetColourData().GetColour();
    ShowHelperColour(row);
}

void PrefsDialog::Apply()
{
    Prefs& prefs = Prefs::Get();
    prefs.move_step_big = stepBig->GetValue();
    prefs.move_step_small = stepSmall->GetValue();
    prefs.drag_snap_threshold = snapThreshold->GetValue();
    prefs.drag_start_tolerance = dragTolerance->GetValue();
    prefs.reload_last_opened = reloadLast->GetValue();
    if (renderer->GetSelection() != wxNOT_FOUND)
        prefs.renderer = kOfferedRenderers[renderer->GetSelection()];
    prefs.window_width = windowWidth->GetValue();
    prefs.window_height = windowHeight->GetValue();
    prefs.preset_overwrite_without_asking = overwrite->GetValue();
    prefs.preset_dryrun = dryRun->GetValue();
    prefs.background_filepath = backgroundDefault->GetValue() ? wxString() : background->GetValue();
    prefs.hud_backup_on_save = backup->GetValue();
    prefs.image_loading_delay = imageDelay->GetValue();
    prefs.kelmar_data_dir = gameDir->GetValue();
    prefs.window_props_tabs = tabsPosition->GetSelection();
    prefs.cache_enable = cache->GetValue();
    prefs.kelmar_pk3_files = pk3Files->GetValue();
    prefs.proxy_enable = proxy->GetValue();
    prefs.proxy_host = proxyHost->GetValue();
    prefs.proxy_port = proxyPort->GetValue();
    prefs.startup_checkforupdates = checkUpdates->GetValue();
    for (int row = 0; row < kHelperRows; ++row)
    {
        const HelperRow& helper = helpers[row];
        prefs.*kHelperSettings[row].enable = helper.check->GetValue();
        ColourValue& colour = prefs.*kHelperSettings[row].colour;
        colour.r = helper.colour.Red() / 255.0f;
        colour.g = helper.colour.Green() / 255.0f;
        colour.b = helper.colour.Blue() / 255.0f;
        const int opacity = helper.opacity->GetValue();
        colour.a = opacity > 100 ? 1.0f : opacity / 100.0f;
    }
    prefs.Save(true);
    EndDialog(wxID_OK);
}
