#pragma once

// The preview driven with real input, and the fixture its tests share.

#include "AppTest.h"
#include "RealDialog.h"
#include "app/FileCommands.h"
#include "app/HudItemsDialog.h"
#include "app/HudItemsTree.h"
#include "app/PropertiesWindow.h"
#include "edit/HudItemDlg.h"
#include "edit/InsertCommand.h"
#include "edit/RectCommand.h"
#include "edit/RemoveCommand.h"
#include "edit/ViewInteraction.h"
#include "hud/HudFileWriter.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"
#include "render/DragState.h"
#include "render/IRenderer.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"
#include "support/ElementBuilder.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <wx/cmdproc.h>
#include <wx/file.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/sstream.h>
#include <wx/statusbr.h>
#include <wx/txtstrm.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// The preview driven with the real mouse and keyboard: the OpenGL view at 640 x 480, so one
// view pixel is one virtual pixel.
class ViewInteractionTest : public AppTest
{
protected:
    virtual RendererKind View() const { return RendererKind::OpenGL; }
    // The elements the HUD file holds besides those the game always shows.
    virtual const char* Elements() const
    {
        return "StatusBar_HealthCount { rect 100 100 100 40; }\n"
               "StatusBar_ArmorCount { rect 300 300 60 20; }\n"
               "AmmoMessage { rect 400 40 60 60; }\n"
               "AttackerIcon { rect 400 40 60 60; }\n"
               "AttackerName { rect 400 40 60 60; }\n";
    }

    void SetUp() override
    {
        // The elements the game always shows are kept out of the way (no area at the origin).
        const wxString hudFile = game.File("vrel/view.cfg");
        ASSERT_TRUE(WriteTextFile(hudFile, "GameType { rect 0 0 0 0; }\n"
                                           "Score_Limit { rect 0 0 0 0; }\n"
                                           "Score_NME { rect 0 0 0 0; }\n"
                                           "Score_OWN { rect 0 0 0 0; }\n"
                                           "WarmupInfo { rect 0 0 0 0; }\n" +
                                               std::string(Elements())));
        // The native view's notice was answered before.
        WriteConfig("kelmar_data_dir=" ZORVEX_BUILD_DIR "/demo\nrenderer=" +
                    std::to_string(static_cast<int>(View())) +
                    "\ndlgdef_nativerenderer_sucks=5100\n"
                    "window_width=640\nwindow_height=480\nreload_last_opened=1\n"
                    "last_file_open=" +
                    hudFile.utf8_string() + "\n");
        Start();
        Frame().Raise();
        WaitUntil([this] { return Panel().IsShownOnScreen(); }, "the view to show");
        WaitUntil(InputHandled(), "the main window's first events to be handled");
        ASSERT_TRUE(Doc().FindByName("StatusBar_HealthCount")) << Messages();
        ASSERT_EQ(Holder().GetActive()->GetType(), View());
    }

    RendererHolder& Holder() { return *wxGetApp().GetRendererHolder(); }
    wxWindow& Panel() { return *Holder().GetActive()->GetPanel(); }
    wxCommandProcessor& History() { return *wxGetApp().GetCommandProcessor(); }
    IHudItem& Item(const char* name) { return *Doc().FindByName(name); }
    HudRect RectOf(const char* name) { return Item(name).GetRect(); }
    wxString Status(int field) { return Frame().GetStatusBar()->GetStatusText(field); }

    // The mouse to a point of the virtual screen.
    void MoveTo(int x, int y) { MovePointerTo(Panel().ClientToScreen(wxPoint(x, y))); }
    void Press()
    {
        mouse.MouseDown();
        WaitUntil([] { return wxGetMouseState().LeftIsDown(); }, "the button to go down");
        WaitUntil(InputHandled(), "the press to be handled");
    }
    void Release()
    {
        mouse.MouseUp();
        WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button to go up");
        WaitUntil(InputHandled(), "the release to be handled");
    }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        mouse.MouseClick();
        WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button to go up");
        WaitUntil(InputHandled(), "the click to be handled");
    }
    // Presses at (x, y), moves by (dx, dy) in two steps (the first starts the drag) and,
    // unless told otherwise, releases.
    void Drag(int x, int y, int dx, int dy, bool release = true)
    {
        MoveTo(x, y);
        Press();
        MoveTo(x + dx / 2, y + dy / 2);
        MoveTo(x + dx, y + dy);
        if (release)
            Release();
    }
    void Key(int keyCode, int modifiers = wxMOD_NONE)
    {
        mouse.Char(keyCode, modifiers);
        WaitUntil(InputHandled(), "the key to be handled");
    }

    // The HUD file a save would write now, after its first line (which has the time).
    wxString SavedText()
    {
        wxStringOutputStream out;
        wxTextOutputStream text(out);
        WriteHud(Doc(), text);
        return out.GetString().AfterFirst('\n');
    }

    wxUIActionSimulator mouse;
};
