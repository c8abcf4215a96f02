#include "app/FileCommands.h"
#include "app/FrameServices.h"
#include "app/GameFiles.h"
#include "app/MainFrame.h"
#include "app/ProblemsPanel.h"
#include "prefs/Prefs.h"
#include "render/RendererHolder.h"

#include <wx/menu.h>
#include <wx/sizer.h>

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
    // As wide as the preview, whatever its columns need.
    problemsPanel->SetMinSize(FromDIP(wxSize(200, 150)));
    frameSizer->Add(problemsPanel, 0, wxEXPAND);
    problemsPanel->OnCountChanged(
        [this](size_t count)
        {
            SetStatusText(
                count == 1 ? wxString("1 problem") : wxString::Format("%zu problems", count), 3);
        });
    fileCommands->SetMessagesRead(
        [this](const wxString& file, std::vector<zorvex::Problem> messages)
        { problemsPanel->SetReadMessages(file, std::move(messages)); });

    size_t place = 0;
    viewMenu->FindChildItem(ID_VIEW_PROPERTIES, &place);
    viewMenu->InsertCheckItem(place + 1, ID_VIEW_PROBLEMS, "&Problems\tF9");
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event)
        {
            services.prefs.view_problems = event.IsChecked();
            ShowProblemsPanel();
        },
        ID_VIEW_PROBLEMS);
    ShowProblemsPanel();
}

void MainFrame::ShowProblemsPanel()
{
    const Prefs& prefs = services.prefs;
    viewMenu->Check(ID_VIEW_PROBLEMS, prefs.view_problems);
    // Full screen belongs to the preview alone. The window never stands smaller than what it
    // shows.
    problemsPanel->Show(prefs.view_problems && !prefs.fullscreen);
    frameSizer->SetSizeHints(this);
    Layout();
}
