#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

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
// Controls that edit a setting carry the setting's key as their window name.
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

    explicit PrefsDialog(wxWindow* parent);

    // The helper rows: selected background and outline, unselected background and outline.
    static constexpr int kHelperRows = 4;

private:
    struct HelperRow
    {
        wxCheckBox* check = nullptr;
        wxButton* colourButton = nullptr;
        wxSpinCtrl* opacity = nullptr;
        wxColour colour;
    };

    wxPanel* AddPage(wxListbook* book, const wxString& title, const wxColour& headerColour,
                     int image, wxSizer*& content);
    void BuildDisplayPage(wxListbook* book, int image);
    void BuildGeneralPage(wxListbook* book, int image);
    void BuildExpertPage(wxListbook* book, int image);
    void BuildPresetsPage(wxListbook* book, int image);
    void BuildNetworkPage(wxListbook* book, int image);
    void BuildHelpersPage(wxListbook* book, int image);
    wxSpinCtrl* Spin(wxWindow* parent, const wxString& name, int max);
    wxCheckBox* Check(wxWindow* parent, const wxString& name, const wxString& label,
                      int id = wxID_ANY);
    wxTextCtrl* Text(wxWindow* parent, const wxString& name);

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

    wxSpinCtrl* windowWidth = nullptr;
    wxSpinCtrl* windowHeight = nullptr;
    wxTextCtrl* background = nullptr;
    wxButton* backgroundBrowse = nullptr;
    wxCheckBox* backgroundDefault = nullptr;
    wxChoice* renderer = nullptr;
    wxStaticText* rendererDescription = nullptr;
    wxChoice* tabsPosition = nullptr;
    wxTextCtrl* gameDir = nullptr;
    wxCheckBox* backup = nullptr;
    wxCheckBox* reloadLast = nullptr;
    wxSpinCtrl* imageDelay = nullptr;
    wxSpinCtrl* stepBig = nullptr;
    wxSpinCtrl* stepSmall = nullptr;
    wxSpinCtrl* snapThreshold = nullptr;
    wxSpinCtrl* dragTolerance = nullptr;
    wxCheckBox* cache = nullptr;
    wxTextCtrl* pk3Files = nullptr;
    wxCheckBox* dryRun = nullptr;
    wxCheckBox* overwrite = nullptr;
    wxCheckBox* checkUpdates = nullptr;
    wxCheckBox* proxy = nullptr;
    wxTextCtrl* proxyHost = nullptr;
    wxTextCtrl* proxyPort = nullptr;
    HelperRow helpers[kHelperRows];
};
