#include "app/FileCommands.h"
#include "app/FrameServices.h"
#include "app/GameFiles.h"
#include "app/MainFrame.h"
#include "app/ProblemsPanel.h"
#include "app/Workspace.h"
#include "prefs/Prefs.h"
#include "render/RendererHolder.h"

#include <wx/menu.h>

void MainFrame::SetUpProblems()
{
    FrameServices& frame = services;
    problemsPanel =
        new ProblemsPanel(this, services.hud, services.prefs,
                          [&frame](zorvex::GameFileKind kind, const wxString& name)
                          {
                              // Before the archives are read, and without a game directory, nothing
                              // can be looked for: nothing counts as missing.
                              const Prefs& prefs = frame.prefs;
                              if (!frame.renderers || !Prefs::IsValidGameDir(prefs.kelmar_data_dir))
                                  return true;
                              return zorvex::GameFileFound(frame.renderers->GetArchives(),
                                                           prefs.kelmar_data_dir, kind, name);
                          });
    problemsPanel->OnCountChanged(
        [this](size_t count)
        {
            SetStatusText(
                count == 1 ? wxString("1 problem") : wxString::Format("%zu problems", count), 3);
        });
    fileCommands->SetMessagesRead(
        [this](const wxString& file, std::vector<zorvex::Problem> messages)
        { problemsPanel->SetReadMessages(file, std::move(messages)); });
}

void MainFrame::AddProblemsPane()
{
    PaneSpec pane;
    pane.name = "problems";
    pane.caption = "Problems";
    pane.viewCommand = ID_VIEW_PROBLEMS;
    pane.menuLabel = "&Problems\tF9";
    // Below the preview, beside the element list where the list stands there too.
    pane.dock = PaneDock{wxAUI_DOCK_BOTTOM, 0, 0, 1};
    pane.bestSize = wxSize(640, 160);
    // Whatever its columns would ask for: the pane gives it its size.
    problemsPanel->SetMinSize(FromDIP(wxSize(200, 80)));
    pane.minSize = problemsPanel->GetMinSize();
    pane.floatingSize = FromDIP(wxSize(700, 250));
    // Beside the items of the other panes.
    size_t place = 0;
    viewMenu->FindChildItem(ID_VIEW_PROPERTIES, &place);
    viewMenu->InsertCheckItem(place + 1, ID_VIEW_PROBLEMS, pane.menuLabel);
    workspace->AddPane(*problemsPanel, pane);
}
