#pragma once

#include "RealDialog.h"
#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/Zorvex.h"
#include "edit/UndoHistory.h"
#include "hud/Hud.h"
#include "prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/testing.h>

// Answers a directory chooser with `path` (and the button `id`).
template <> class wxExpectModal<wxDirDialog> : public wxExpectModalBase<wxDirDialog>
{
public:
    explicit wxExpectModal(const wxString& chosen, int answer = wxID_OK) : path(chosen), id(answer)
    {
    }

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        // The native dialog reports only what the user picked in it: set the answer itself.
        dialog->wxDirDialogBase::SetPath(path);
        return id;
    }

private:
    wxString path;
    int id;
};

// A folder the editor accepts as the game directory: it has "basekelmar" and "vrel".
class GameDir : public TempDir
{
public:
    GameDir()
    {
        wxMkdir(File("basekelmar"));
        wxMkdir(File("vrel"));
    }
};

// Runs the real application's start-up in a temporary home, and its shutdown afterwards.
// Every message is captured; a modal dialog that a test does not expect fails the test.
class AppTest : public testing::Test
{
protected:
    void TearDown() override { Shutdown(); }

    wxString ConfigPath() const { return home.Path() + "/.zorvex/zorvex.conf"; }

    // Writes the configuration file that the next start-up reads (key=value lines).
    void WriteConfig(const std::string& lines)
    {
        wxMkdir(home.Path() + "/.zorvex");
        ASSERT_TRUE(WriteTextFile(ConfigPath(), lines));
    }

    // A configuration for a quiet start: a valid game directory, the text view, and
    // `lastFile` to reopen (none when empty).
    std::string QuietConfig(const wxString& lastFile = wxString()) const
    {
        return "kelmar_data_dir=" + game.Path().utf8_string() + "\nrenderer=0\n" +
               (lastFile.empty()
                    ? "reload_last_opened=0\n"
                    : "reload_last_opened=1\nlast_file_open=" + lastFile.utf8_string() + "\n");
    }

    void Start() { ASSERT_TRUE(wxGetApp().CallOnInit()); }

    // Closes the main window without a save question, if it is still open, and ends the
    // application.
    void Shutdown()
    {
        Zorvex& app = wxGetApp();
        if (!app.GetHud())
            return;
        MainFrame* closed = nullptr;
        if (MainFrame* frame = app.GetMainFrame(); frame && !frame->IsBeingDeleted())
        {
            if (UndoHistory* history = app.GetCommandProcessor())
                history->SetSavePoint();
            else
                app.GetHud()->SetModified(false);
            frame->Close(true);
            closed = frame;
        }
        WaitUntil(InputHandled(), "the close to be handled");
        WaitUntil([closed] { return !wxTheApp->IsScheduledForDestruction(closed); },
                  "the main window to be deleted");
        app.OnExit();
        // The next start in this process sees a command line of its own, or none.
        wxGetApp().SetStartupCommandLine(CommandLine());
    }

    // Every captured message, one per line, for failure output.
    std::string Messages() const
    {
        std::string all;
        for (const LogCapture::Entry& entry : log.Entries())
            all += entry.text.utf8_string() + "\n";
        return all;
    }

    MainFrame& Frame() { return *wxGetApp().GetMainFrame(); }
    // The settings of the running application.
    Prefs& Store() { return *wxGetApp().GetPrefs(); }
    Hud& Doc() { return *wxGetApp().GetHud(); }
    // Runs a menu command as if chosen by the user; a check item changes its mark first.
    bool RunMenu(int id) { return Frame().ProcessCommand(id); }

    TempHome home;
    GameDir game;
    LogCapture log;
};
