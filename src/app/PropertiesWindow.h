#pragma once

#include "hud/Notifier.h"

#include <wx/event.h>
#include <wx/weakref.h>

class Hud;
class HudItemDlg;
class MainFrame;
class Prefs;
struct FrameServices;

// Wires the element properties dialog into the application: creates it when the document
// first has a current element, shows and hides it from the View menu ("Element properties"
// and the five tab commands), and keeps its place in `prefs` for the next start.
class PropertiesWindow : public wxEvtHandler
{
public:
    // The dialog's edits go to the history `services` hold and its previews to their renderers,
    // as they are at the time.
    PropertiesWindow(MainFrame& frame, Hud& document, Prefs& prefs, const FrameServices& services);
    ~PropertiesWindow() override;
    PropertiesWindow(const PropertiesWindow&) = delete;
    PropertiesWindow& operator=(const PropertiesWindow&) = delete;

    // None until an element was shown or Create was called.
    HudItemDlg* Dialog() const { return dialog.get(); }
    // Creates the dialog at its stored place, shown when the View menu says so, if it does not
    // exist yet (it is otherwise created when the document first has a current element).
    HudItemDlg* Create();
    // Stores the dialog's position and size in the settings (the main window's close).
    void StorePlace() const;

private:
    void OnView(wxCommandEvent& event);
    void OnTab(wxCommandEvent& event);

    wxWeakRef<MainFrame> frame;
    Hud& hud;
    Prefs& prefs;
    const FrameServices& app;
    wxWeakRef<HudItemDlg> dialog;
    Connection selection;
};
