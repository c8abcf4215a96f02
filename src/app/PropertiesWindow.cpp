/*
 * Creates the element properties dialog when it is first needed and docks it in the main window.
 * The selection signal calls Create once the current element is a HudItem, and OnTab turns menu
 * commands into page numbers. Frame and dialog are weak references that turn null when the window
 * is destroyed, so they are tested before use.
 */
#include "app/PropertiesWindow.h"

#include "app/FrameServices.h"
#include "app/MainFrame.h"
#include "app/Workspace.h"
#include "edit/HudItemDlg.h"
#include "edit/UndoHistory.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"
#include "render/RendererHolder.h"

#include <algorithm>

const char* const PropertiesWindow::kPaneName = "properties";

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
    mainFrame.Bind(wxEVT_MENU, &PropertiesWindow::OnTab, this, MainFrame::ID_TAB_POSITION,
                   MainFrame::ID_TAB_MISC);
}

PropertiesWindow::~PropertiesWindow()
{
    // A frame that is already destroyed took its bindings along. Otherwise the same handler and id
    // range as in Bind are needed to find the binding.
    if (frame)
    {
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
    services.dataDir = app.dataDir;
    auto* created = new HudItemDlg(frame.get(), hud, prefs, std::move(services));
    dialog = created;
    created->ShowProperties(dynamic_cast<HudItem*>(hud.Current()));

    PaneSpec pane;
    pane.name = kPaneName;
    pane.viewCommand = MainFrame::ID_VIEW_PROPERTIES;
    // Right of the preview and of the element list, the whole height of the window.
    pane.dock = PaneDock{wxAUI_DOCK_RIGHT, 1, 0, 0};
    pane.bestSize = created->GetBestSize();
    pane.minSize = wxSize(200, 200);
    // The larger value wins: with a best width of 420 and a stored width of 300 the pane floats at
    // 420.
    pane.floatingSize = wxSize(std::max(pane.bestSize.x, prefs.window_props_width),
                               std::max(pane.bestSize.y, prefs.window_props_height));
    frame->GetWorkspace().AddPane(*created, pane);
    return created;
}

void PropertiesWindow::OnTab(wxCommandEvent& event)
{
    // ID_TAB_POSITION gives page 0 and the next id page 1, so the ids must be consecutive and in
    // page order.
    if (dialog)
        dialog->SelectPage(event.GetId() - MainFrame::ID_TAB_POSITION);
    if (frame)
        frame->SetFocus();
}
