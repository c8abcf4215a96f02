#pragma once

#include "hud/Notifier.h"

#include <wx/event.h>
#include <wx/weakref.h>

class Hud;
class HudItemDlg;
class MainFrame;
class Prefs;
struct FrameServices;

// Wires the element properties dialog into the application: creates it as a pane of the main
// window's workspace (at start-up, or when the document first has a current element), whose
// View menu item "Element properties" shows and hides it, and runs the five tab commands.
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
    // The workspace's name of the dialog's pane.
    static const char* const kPaneName;

    // Creates the dialog as a pane if it does not exist yet (it is otherwise created when the
    // document first has a current element).
    HudItemDlg* Create();

private:
    void OnTab(wxCommandEvent& event);

    wxWeakRef<MainFrame> frame;
    Hud& hud;
    Prefs& prefs;
    const FrameServices& app;
    wxWeakRef<HudItemDlg> dialog;
    Connection selection;
};
