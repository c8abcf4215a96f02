#include "app/PropertiesWindow.h"

#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "app/Zorvex.h"
#include "edit/HudItemDlg.h"
#include "edit/UndoHistory.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"
#include "render/RendererHolder.h"

#include <algorithm>
#include <wx/menu.h>
#include <wx/settings.h>

PropertiesWindow::PropertiesWindow(MainFrame& mainFrame, Hud& document, Prefs& settings,
                                   const FrameServices& frameServices)
    : frame(&mainFrame), hud(document), prefs(settings), app(frameServices)
{
    selection = hud.selectionChanged.Connect(
        [this]
        {
            if (!dialog && dynamic_cast<HudItem*>(hud.Current()))
                Create();
        });
    mainFrame.Bind(wxEVT_MENU, &PropertiesWindow::OnView, this, MainFrame::ID_VIEW_PROPERTIES);
    mainFrame.Bind(wxEVT_MENU, &PropertiesWindow::OnTab, this, MainFrame::ID_TAB_POSITION,
                   MainFrame::ID_TAB_MISC);
}

PropertiesWindow::~PropertiesWindow()
{
    if (frame)
    {
        frame->Unbind(wxEVT_MENU, &PropertiesWindow::OnView, this, MainFrame::ID_VIEW_PROPERTIES);
        frame->Unbind(wxEVT_MENU, &PropertiesWindow::OnTab, this, MainFrame::ID_TAB_POSITION,
                      MainFrame::ID_TAB_MISC);
    }
}

HudItemDlg* PropertiesWindow::Create()
{
    if (dialog || !frame)
        return dialog.get();
    HudItemDlg::Services services;
    services.history = [this]() -> wxCommandProcessor* { return app.history; };
    services.renderer = [this]() -> IRenderer*
    {
        const RendererHolder* holder = app.renderers;
        return holder ? holder->GetActive() : nullptr;
    };
    services.hidden = [this]
    {
        if (frame)
            frame->GetViewMenu()->Check(MainFrame::ID_VIEW_PROPERTIES, false);
    };
    services.dataDir = app.dataDir;
    auto* created = new HudItemDlg(frame.get(), hud, prefs, std::move(services));
    dialog = created;
    created->ShowProperties(dynamic_cast<HudItem*>(hud.Current()));

    wxRect place = created->GetRect();
    place.SetPosition(wxPoint(prefs.window_props_x, prefs.window_props_y));
    if (prefs.window_props_width > 0 && prefs.window_props_height > 0)
        place.SetSize(wxSize(prefs.window_props_width, prefs.window_props_height));
    created->SetSize(place);
    // A dialog wider than the stored place allows (its controls need the room) moves left to
    // stay on the screen, rather than over the main window's corner.
    const int screenWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
    if (created->GetRect().GetRight() >= screenWidth)
        created->Move(std::max(0, screenWidth - created->GetSize().x), place.y);
    EnsureOnScreen(created);
    // The View menu's mark says whether the user wants the dialog.
    if (frame->GetViewMenu()->IsChecked(MainFrame::ID_VIEW_PROPERTIES))
        created->Show();
    return created;
}

void PropertiesWindow::StorePlace() const
{
    if (!dialog)
        return;
    const wxRect place = dialog->GetRect();
    prefs.window_props_x = place.x;
    prefs.window_props_y = place.y;
    prefs.window_props_width = place.width;
    prefs.window_props_height = place.height;
}

void PropertiesWindow::OnView(wxCommandEvent& event)
{
    if (dialog)
        dialog->Show(event.IsChecked());
    if (frame)
        frame->SetFocus();
}

void PropertiesWindow::OnTab(wxCommandEvent& event)
{
    if (dialog)
        dialog->SelectPage(event.GetId() - MainFrame::ID_TAB_POSITION);
    if (frame)
        frame->SetFocus();
}
