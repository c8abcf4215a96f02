#pragma once

#include "hud/ColourValue.h"
#include "hud/Constants.h"

#include <functional>
#include <vector>
#include <wx/colour.h>
#include <wx/dialog.h>

class Prefs;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListbook;
class wxPanel;
class wxSizer;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

// The preferences: six pages of settings ("Display", "General", "Expert", "Presets",
// "Network", "Helpers"). The controls are filled from the settings store when the dialog is
// made; "Ok" writes every setting back and saves them, "Cancel" drops the changes. "Show all"
// acts at once. The dialog only stores: the caller brings the view up to date after "Ok".
//
// Each control that edits a setting is made from the setting's field: the settings table
// gives it its window name (the setting's key) and its range, and binds it to the field, so
// that filling the controls and "Ok" go through one list of bindings.
class PrefsDialog : public wxDialog
{
public:
    // Ids of the controls with handlers.
    enum
    {
        ID_BACKGROUND_BROWSE = 7001,
        ID_BACKGROUND_DEFAULT,
        ID_RENDERER,
        ID_GAMEDIR_BROWSE,
        ID_SHOW_ALL,
        ID_DRYRUN,
        ID_PROXY,
        ID_HELPER_CHECK, // four: the rows in the order of kHelperRows
        ID_HELPER_COLOUR = ID_HELPER_CHECK + 4,
    };

    // Its page icons come from the program data folder `dataDir`.
    PrefsDialog(wxWindow* parent, Prefs& prefs, const wxString& dataDir);

    // The helper rows: selected background and outline, unselected background and outline.
    static constexpr int kHelperRows = 4;
    // The renderers the list offers; the native one is chosen in the View menu or the file.
    static constexpr RendererKind kOfferedRenderers[] = {RendererKind::Text, RendererKind::OpenGL};

private:
    struct HelperRow
    {
        wxCheckBox* check = nullptr;
        wxButton* colourButton = nullptr;
        wxSpinCtrl* opacity = nullptr;
        wxColour colour;
    };
    // One setting shown in controls: how they take the stored value, and how "Ok" stores
    // theirs. Bindings run in the order they were made.
    struct Binding
    {
        std::function<void()> show;
        std::function<void()> store;
    };

    wxPanel* AddPage(wxListbook* book, const wxString& title, const wxColour& headerColour,
                     int image, wxSizer*& content);
    void BuildDisplayPage(wxListbook* book, int image);
    void BuildGeneralPage(wxListbook* book, int image);
    void BuildExpertPage(wxListbook* book, int image);
    void BuildPresetsPage(wxListbook* book, int image);
    void BuildNetworkPage(wxListbook* book, int image);
    void BuildHelpersPage(wxListbook* book, int image);

    // Controls bound to a setting, named after its key.
    wxSpinCtrl* Spin(wxWindow* parent, int Prefs::*field);
    wxCheckBox* Check(wxWindow* parent, bool Prefs::*field, const wxString& label,
                      int id = wxID_ANY);
    wxTextCtrl* Text(wxWindow* parent, wxString Prefs::*field);
    // A list whose entry N stands for the number N; a number without an entry shows none.
    wxChoice* NumberChoice(wxWindow* parent, int Prefs::*field,
                           const std::vector<wxString>& entries);
    wxChoice* RendererChoice(wxWindow* parent, RendererKind Prefs::*field);
    // The "Change" button and the opacity field of a helper colour.
    void HelperColour(wxWindow* parent, int row, ColourValue Prefs::*field);

    void FillFromStore();
    void UpdateRendererDescription();
    void UpdateBackgroundControls();
    void UpdateDryRunControls();
    void UpdateProxyControls();
    void UpdateHelperRow(int row);
    void ShowHelperColour(int row);
    void ChooseBackground();
    void ChooseGameDir();
    void ChooseHelperColour(int row);
    void Apply();

    Prefs& prefs;
    std::vector<Binding> bindings;
    wxTextCtrl* background = nullptr;
    wxButton* backgroundBrowse = nullptr;
    wxCheckBox* backgroundDefault = nullptr;
    wxChoice* renderer = nullptr;
    wxStaticText* rendererDescription = nullptr;
    wxTextCtrl* gameDir = nullptr;
    wxCheckBox* dryRun = nullptr;
    wxCheckBox* overwrite = nullptr;
    wxCheckBox* proxy = nullptr;
    wxTextCtrl* proxyHost = nullptr;
    wxTextCtrl* proxyPort = nullptr;
    HelperRow helpers[kHelperRows];
};
