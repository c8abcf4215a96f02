#include "edit/ViewInteraction.h"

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

    void SetUp() override
    {
        // The elements the game always shows are kept out of the way (no area at the origin).
        const wxString hudFile = game.File("vrel/view.cfg");
        ASSERT_TRUE(WriteTextFile(hudFile, "GameType { rect 0 0 0 0; }\n"
                                           "Score_Limit { rect 0 0 0 0; }\n"
                                           "Score_NME { rect 0 0 0 0; }\n"
                                           "Score_OWN { rect 0 0 0 0; }\n"
                                           "WarmupInfo { rect 0 0 0 0; }\n"
                                           "StatusBar_HealthCount { rect 100 100 100 40; }\n"
                                           "StatusBar_ArmorCount { rect 300 300 60 20; }\n"
                                           "AmmoMessage { rect 400 40 60 60; }\n"
                                           "AttackerIcon { rect 400 40 60 60; }\n"
                                           "AttackerName { rect 400 40 60 60; }\n"));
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
        ASSERT_TRUE(Doc().FindByName("AttackerName")) << Messages();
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

TEST_F(ViewInteractionTest, ADragMovesSnapsShowsItsRectangleAndIsOneUndoStep)
{
    // Left edge proposed at x = 2: the screen's edge, 3 away at most, takes it to 0.
    Drag(150, 120, -98, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
    EXPECT_EQ(Status(1), "StatusBar_HealthCount @ (0,100)-(99,139)");
    EXPECT_EQ(Status(0), "(52,120)");
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_HealthCount")});
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move StatusBar_HealthCount");

    // At x = 4 it stays where it is put.
    Drag(50, 120, 4, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 4);

    // 100 wide with its left edge at 538: its right edge goes onto the screen's (2 away).
    Drag(80, 130, 534, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{540, 100, 100, 40}));

    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 4);
    Key('Z', wxMOD_CONTROL);
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_FALSE(History().CanUndo());
    Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
}

TEST_F(ViewInteractionTest, AWobbleWithinTheToleranceIsAClickNotADrag)
{
    MoveTo(150, 120);
    Press();
    MoveTo(151, 121);
    Release();
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_TRUE(Item("StatusBar_HealthCount").IsSelected());
}

TEST_F(ViewInteractionTest, ClicksWalkThroughStackedElementsAndEmptySpaceKeepsTheSelection)
{
    // The three lie on each other at (400, 40); clicks land on different spots of them, far
    // enough apart not to make a double-click.
    const char* const expected[] = {"AmmoMessage", "AttackerIcon", "AttackerName", "AmmoMessage"};
    int spot = 0;
    for (const char* name : expected)
    {
        SCOPED_TRACE(name);
        Click(405 + 15 * (spot % 3), 45 + 15 * (spot % 3));
        ++spot;
        EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item(name)});
        EXPECT_EQ(Doc().Current(), &Item(name));
    }
    Click(600, 400);
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("AmmoMessage")});
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ViewInteractionTest, TheRightButtonAndEscapeCancelADragAndRecordNothing)
{
    const wxString before = SavedText();
    int spot = 0;
    for (const bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "Escape" : "right button");
        Drag(120 + 30 * spot++, 120, 40, 30, false);
        EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 140);
        if (escape)
            Key(WXK_ESCAPE);
        else
        {
            mouse.MouseClick(wxMOUSE_BTN_RIGHT);
            WaitUntil(InputHandled(), "the click to be handled");
        }
        EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
        EXPECT_EQ(Status(1), "StatusBar_HealthCount @ (100,100)-(199,139)");
        MoveTo(250, 200);
        Release();
        EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
        EXPECT_FALSE(History().CanUndo());
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(SavedText(), before);
    }
}

TEST_F(ViewInteractionTest, ADragWithCtrlKeepsToOneAxisAndLeavesTheSelectionAlone)
{
    Click(150, 120);
    mouse.KeyDown(WXK_CONTROL);
    Drag(160, 125, 40, 10);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{140, 100, 100, 40}));
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_HealthCount")});
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
}

TEST_F(ViewInteractionTest, ADoubleClickSwitchesFullScreenOnAndOff)
{
    for (const bool expected : {true, false})
    {
        MoveTo(600 - 100 * expected, 400);
        mouse.MouseDblClick();
        WaitUntil([expected] { return Prefs::Get().fullscreen == expected; },
                  "full screen to switch");
        EXPECT_EQ(Prefs::Get().fullscreen, expected);
        EXPECT_EQ(Frame().GetViewMenu()->IsChecked(MainFrame::ID_FULLSCREEN), expected);
        EXPECT_EQ(Frame().IsFullScreen(), expected);
    }
}

TEST_F(ViewInteractionTest, KeysThatReachTheMainWindowGoToTheView)
{
    // The main window's key hook sees every key pressed in it before the child with the
    // focus does.
    Doc().SetSelection({&Item("StatusBar_ArmorCount")});
    wxKeyEvent right(wxEVT_CHAR_HOOK);
    right.m_keyCode = WXK_RIGHT;
    Frame().GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 310);
    EXPECT_EQ(Status(1), "StatusBar_ArmorCount @ (310,300)-(369,319)");

    // Other keys are left to the menus and the focused child.
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'Q';
    Frame().GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(other.GetSkipped());
}

TEST_F(ViewInteractionTest, CtrlClickAddsAndRemovesAndEveryKeyPressIsOneStepForAll)
{
    Click(150, 120);
    MoveTo(320, 310);
    mouse.MouseClick(wxMOUSE_BTN_LEFT);
    WaitUntil(InputHandled(), "the click to be handled");
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_ArmorCount")});

    // Ctrl+click adds the other one and keeps the first.
    mouse.KeyDown(WXK_CONTROL);
    Click(150, 120);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_EQ(Doc().Selection(), (std::vector<IHudItem*>{&Item("StatusBar_HealthCount"),
                                                         &Item("StatusBar_ArmorCount")}));

    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 120);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 320);
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move 2 elements");
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 110);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 310);

    // Alt resizes, Shift takes the small step.
    Key(WXK_LEFT, wxMOD_ALT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").width, 90);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").width, 50);
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo resize 2 elements");
    Key(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").y, 101);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").y, 301);

    // Ctrl+click on a selected one takes it out.
    mouse.KeyDown(WXK_CONTROL);
    Click(330, 310);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{&Item("StatusBar_HealthCount")});
}

TEST_F(ViewInteractionTest, ADragMovesEverySelectedElementAsOneStep)
{
    Doc().SetSelection({&Item("StatusBar_HealthCount"), &Item("StatusBar_ArmorCount")});
    Drag(150, 120, 20, 10);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{120, 110, 100, 40}));
    EXPECT_EQ(RectOf("StatusBar_ArmorCount"), (HudRect{320, 310, 60, 20}));
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move 2 elements");
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_EQ(RectOf("StatusBar_ArmorCount"), (HudRect{300, 300, 60, 20}));
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ViewInteractionTest, ASnappedDragShowsItsGuideUntilItEnds)
{
    OpenGLRenderer& renderer = dynamic_cast<OpenGLRenderer&>(*Holder().GetActive());
    const auto guidePixels = [&](int column)
    {
        const wxImage picture = renderer.Capture();
        int count = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            if (picture.GetRed(column, y) < 40 && picture.GetGreen(column, y) > 200 &&
                picture.GetBlue(column, y) > 220)
                ++count;
        return count;
    };
    // Proposed at (298, 280), 2 from ArmorCount's left edge at 300, and with its bottom edge
    // on ArmorCount's: both edges show.
    Drag(150, 120, 198, 180, false);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 300);
    ASSERT_TRUE(Holder().GetDragState().guideX);
    EXPECT_EQ(*Holder().GetDragState().guideX, 300);
    EXPECT_EQ(Holder().GetDragState().guideY, 320);
    EXPECT_GT(guidePixels(300), 400);
    Release();
    EXPECT_FALSE(Holder().GetDragState().guideX);
    EXPECT_EQ(guidePixels(300), 0);
}

TEST_F(ViewInteractionTest, HistoryAndDeletionDuringADragLeaveTheDocumentAsBeforeIt)
{
    using Gesture = std::function<void()>;
    struct Case
    {
        const char* label;
        Gesture during;
        Gesture after; // undoes what `during` did besides the drag, if anything
    };
    const Case cases[] = {
        {"Ctrl+Z", [this] { Key('Z', wxMOD_CONTROL); }, [this] { Key('Y', wxMOD_CONTROL); }},
        {"Redo from the menu",
         [this]
         {
             History().Undo();
             RunMenu(wxID_REDO);
         },
         nullptr},
        {"delete of the dragged element",
         [this]
         {
             History().Submit(new RemoveCommand(Doc(), Item("StatusBar_HealthCount"),
                                                "delete StatusBar_HealthCount"));
             WaitUntil(InputHandled(), "the removal to be shown");
         },
         [this] { Key('Z', wxMOD_CONTROL); }},
    };
    int spot = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A move before the drag gives the history something to undo and redo.
        History().Submit(RectCommand::MoveBy(Item("StatusBar_ArmorCount"), 5, 0).release());
        const wxString before = SavedText();
        // Presses far enough apart not to make a double-click.
        Drag(120 + 20 * spot++, 120, 30, 20, false);
        EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 130);
        c.during();
        EXPECT_EQ(Holder().GetDragState().phase, DragState::Idle);
        EXPECT_FALSE(Holder().GetDragState().guideX);
        Release();
        MoveTo(200, 200);
        if (c.after)
            c.after();
        EXPECT_EQ(SavedText(), before);
        ASSERT_TRUE(Doc().FindByName("StatusBar_HealthCount"));
        EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    }
}

TEST_F(ViewInteractionTest, AnUndoThatTakesTheDraggedElementAwayEndsTheDrag)
{
    auto inserted = std::make_unique<HudItem>(MakeSpec("Inserted"));
    inserted->ParseCommand("rect", "500 300 50 50");
    inserted->SetEnabled(true);
    const wxString before = SavedText();
    History().Submit(
        new InsertCommand(Doc(), std::move(inserted), Doc().Count(), "insert Inserted"));
    Drag(520, 320, -40, 30, false);
    EXPECT_EQ(RectOf("Inserted").x, 460);
    Key('Z', wxMOD_CONTROL);
    EXPECT_FALSE(Doc().FindByName("Inserted"));
    EXPECT_EQ(Holder().GetDragState().phase, DragState::Idle);
    MoveTo(400, 300);
    Release();
    EXPECT_EQ(SavedText(), before);
    // Redo brings it back where it was inserted, not where the drag had it.
    Key('Y', wxMOD_CONTROL);
    ASSERT_TRUE(Doc().FindByName("Inserted"));
    EXPECT_EQ(RectOf("Inserted"), (HudRect{500, 300, 50, 50}));
}

TEST_F(ViewInteractionTest, ASaveDuringADragWritesTheDocumentAsBeforeIt)
{
    const wxString file = game.File("vrel/view.cfg");
    const wxString before = SavedText();
    Drag(150, 120, 60, 40, false);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 160);
    Key('S', wxMOD_CONTROL);
    Release();
    wxString written;
    ASSERT_TRUE(wxFile(file).ReadAll(&written));
    EXPECT_EQ(written.AfterFirst('\n'), before);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ViewInteractionTest, AnElementThatInheritsItsRectangleInheritsItAgainAfterUndo)
{
    const wxString hudFile = game.File("vrel/inherit.cfg");
    ASSERT_TRUE(WriteTextFile(hudFile, "GameType { rect 0 0 0 0; }\n"
                                       "Score_Limit { rect 0 0 0 0; }\n"
                                       "Score_NME { rect 0 0 0 0; }\n"
                                       "Score_OWN { rect 0 0 0 0; }\n"
                                       "WarmupInfo { rect 0 0 0 0; }\n"
                                       "!DEFAULT { rect 200 200 80 40; }\n"
                                       "FragMessage { color 1 0 0 1; }\n"));
    ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), hudFile));
    WaitUntil(InputHandled(), "the opened file to be shown");
    const wxString before = SavedText();
    Drag(240, 220, 50, 30);
    EXPECT_EQ(RectOf("FragMessage"), (HudRect{250, 230, 80, 40}));
    EXPECT_TRUE(Item("FragMessage").GetHas() & HIH_RECT);
    EXPECT_EQ(RectOf("!DEFAULT"), (HudRect{200, 200, 80, 40}));
    Key('Z', wxMOD_CONTROL);
    EXPECT_FALSE(Item("FragMessage").GetHas() & HIH_RECT);
    EXPECT_EQ(RectOf("FragMessage"), (HudRect{200, 200, 80, 40}));
    EXPECT_EQ(SavedText(), before);
}

TEST_F(ViewInteractionTest, ASavePointCutAwayByNewWorkLeavesTheDocumentModified)
{
    const wxString file = game.File("vrel/view.cfg");
    Click(320, 310);
    Key(WXK_RIGHT);
    Key('S', wxMOD_CONTROL);
    EXPECT_FALSE(Frame().GetTitle().Contains("*")) << Frame().GetTitle();
    Key('Z', wxMOD_CONTROL);
    EXPECT_TRUE(Frame().GetTitle().Contains("*"));
    // The step the file was saved at goes for good.
    Key(WXK_LEFT);
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 300);
    wxString written;
    ASSERT_TRUE(wxFile(file).ReadAll(&written));
    EXPECT_TRUE(written.Contains("rect 310 300 60 20")) << written;
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Frame().GetTitle().Contains("*")) << Frame().GetTitle();

    // Closing asks before the change is dropped.
    wxTEST_DIALOG(Frame().Close(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_FALSE(Frame().IsBeingDeleted());
    Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 290);
    EXPECT_TRUE(Doc().IsModified());
}

// The same editing in the native view, which draws with the toolkit.
class NativeViewInteractionTest : public ViewInteractionTest
{
protected:
    RendererKind View() const override { return RendererKind::Native; }
};

TEST_F(NativeViewInteractionTest, DragsSnapAndCancelAsInTheOpenGLView)
{
    // Left edge proposed at x = 2: the screen's edge takes it to 0.
    Drag(150, 120, -98, 0);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
    EXPECT_EQ(Status(1), "StatusBar_HealthCount @ (0,100)-(99,139)");
    EXPECT_EQ(Frame().GetEditMenu()->GetLabelText(wxID_UNDO), "Undo move StatusBar_HealthCount");

    // Escape in the middle of a drag puts it back and records nothing.
    Drag(50, 120, 40, 30, false);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 40);
    Key(WXK_ESCAPE);
    Release();
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{0, 100, 100, 40}));
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{100, 100, 100, 40}));
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(NativeViewInteractionTest, ClicksSelectAndArrowsMoveAndResize)
{
    Click(320, 310);
    mouse.KeyDown(WXK_CONTROL);
    Click(150, 120);
    mouse.KeyUp(WXK_CONTROL);
    WaitUntil(InputHandled(), "the key to be handled");
    EXPECT_EQ(Doc().Selection(), (std::vector<IHudItem*>{&Item("StatusBar_HealthCount"),
                                                         &Item("StatusBar_ArmorCount")}));
    Key(WXK_RIGHT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount").x, 110);
    EXPECT_EQ(RectOf("StatusBar_ArmorCount").x, 310);
    Key(WXK_UP, wxMOD_SHIFT);
    Key(WXK_LEFT, wxMOD_ALT);
    EXPECT_EQ(RectOf("StatusBar_HealthCount"), (HudRect{110, 99, 90, 40}));
    EXPECT_EQ(RectOf("StatusBar_ArmorCount"), (HudRect{310, 299, 50, 20}));

    // A double-click switches full screen.
    MoveTo(600, 400);
    mouse.MouseDblClick();
    WaitUntil([this] { return Frame().IsFullScreen(); }, "full screen");
    EXPECT_TRUE(Frame().IsFullScreen());
}

// Random sessions with real input on the preview, the element list and the properties
// dialog (a fixed seed each): the title always tells whether the document is the saved one,
// and undo-all and redo-all give back the document as read and as last edited.
class RandomSessionTest : public ViewInteractionTest
{
protected:
    void SetUp() override
    {
        ViewInteractionTest::SetUp();
        if (HasFatalFailure())
            return;
        // Side by side, so that no window covers another's controls.
        List().Move(700, 20);
        Doc().SetSelection({&Item("StatusBar_HealthCount")});
        Properties().Move(700, 470);
        Properties().Raise();
        List().Raise();
        Frame().Raise();
        WaitUntil(InputHandled(), "the windows to be raised");
    }

    HudItemsDialog& List() { return *wxGetApp().GetItemsDialog(); }
    HudItemDlg& Properties() { return *wxGetApp().GetPropertiesWindow()->Dialog(); }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // The elements with an area on the screen.
    std::vector<IHudItem*> Shown()
    {
        std::vector<IHudItem*> shown;
        for (const Hud::ItemPtr& item : Doc().Items())
        {
            const HudRect rect = item->GetRect();
            if (rect.width > 4 && rect.height > 4 && rect.x >= 0 && rect.y >= 0 &&
                rect.x + rect.width < 640 && rect.y + rect.height < 480)
                shown.push_back(item.get());
        }
        return shown;
    }
    wxPoint CentreOf(const IHudItem& item)
    {
        const HudRect rect = item.GetRect();
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    // Makes the main window the active one by a click on its status line, then presses.
    void MainKey(int keyCode, int modifiers = wxMOD_NONE)
    {
        const wxRect line = Frame().GetStatusBar()->GetScreenRect();
        MovePointerTo(wxPoint(line.x + 20, line.y + line.height / 2));
        mouse.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
        Key(keyCode, modifiers);
    }

    void ClickRow(const IHudItem& item)
    {
        HudItemsTree& tree = List().Tree();
        wxRect row;
        if (!tree.GetBoundingRect(tree.RowOf(&item), row, true))
            return;
        tree.EnsureVisible(tree.RowOf(&item));
        tree.GetBoundingRect(tree.RowOf(&item), row, true);
        MovePointerTo(tree.ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
        mouse.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
    }

    // Types a number into one of the number fields the dialog shows enabled.
    void TypeIntoProperties()
    {
        std::vector<wxSpinCtrl*> fields;
        std::function<void(wxWindow*)> collect = [&](wxWindow* window)
        {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* spin = dynamic_cast<wxSpinCtrl*>(child);
                    spin && spin->IsShownOnScreen() && spin->IsEnabled())
                    fields.push_back(spin);
                collect(child);
            }
        };
        collect(&Properties());
        if (fields.empty())
            return;
        wxSpinCtrl* field =
            fields[static_cast<size_t>(Pick(0, static_cast<int>(fields.size()) - 1))];
        const wxRect rect = field->GetScreenRect();
        MovePointerTo(wxPoint(rect.x + rect.width / 3, rect.y + rect.height / 2));
        mouse.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
        mouse.Char('a', wxMOD_CONTROL);
        mouse.Text(std::to_string(Pick(1, 300)).c_str());
        WaitUntil(InputHandled(), "the typing to be handled");
    }

    // The file's text after its first line (which has the time).
    wxString FileBody()
    {
        wxString written;
        EXPECT_TRUE(wxFile(game.File("vrel/view.cfg")).ReadAll(&written));
        return written.AfterFirst('\n');
    }

    // One random action; returns what it was, for the failure message.
    std::string Act()
    {
        const int action = Pick(0, 99);
        const std::vector<IHudItem*> shown = Shown();
        IHudItem* target =
            shown.empty() ? nullptr
                          : shown[static_cast<size_t>(Pick(0, static_cast<int>(shown.size()) - 1))];
        int dx = Pick(-50, 50);
        int dy = Pick(-50, 50);
        if (target)
        {
            // The pointer stays over the view.
            const wxPoint at = CentreOf(*target);
            dx = std::clamp(at.x + dx, 5, 635) - at.x;
            dy = std::clamp(at.y + dy, 5, 475) - at.y;
        }
        if (action < 12 && target)
        {
            const wxPoint at = CentreOf(*target);
            Click(at.x, at.y);
            return "click " + target->GetName().utf8_string();
        }
        if (action < 30 && target)
        {
            const wxPoint at = CentreOf(*target);
            Drag(at.x, at.y, dx, dy);
            return "drag " + target->GetName().utf8_string() + " by " + std::to_string(dx) + "," +
                   std::to_string(dy);
        }
        if (action < 36 && target)
        {
            const wxPoint at = CentreOf(*target);
            Drag(at.x, at.y, dx, dy, false);
            Key(WXK_ESCAPE);
            Release();
            return "cancelled drag of " + target->GetName().utf8_string();
        }
        if (action < 50)
        {
            const int keys[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int modifiers[] = {wxMOD_NONE, wxMOD_SHIFT, wxMOD_ALT};
            const int key = keys[Pick(0, 3)];
            const int modifier = modifiers[Pick(0, 2)];
            MainKey(key, modifier);
            return "arrow " + std::to_string(key) + " with " + std::to_string(modifier);
        }
        if (action < 62)
        {
            MainKey('Z', wxMOD_CONTROL);
            return "Ctrl+Z";
        }
        if (action < 70)
        {
            MainKey('Y', wxMOD_CONTROL);
            return "Ctrl+Y";
        }
        if (action < 78)
        {
            MainKey('S', wxMOD_CONTROL);
            saved = FileBody();
            return "Ctrl+S";
        }
        if (action < 88 && target)
        {
            ClickRow(*target);
            return "list row " + target->GetName().utf8_string();
        }
        TypeIntoProperties();
        return "typed into the properties";
    }

    std::mt19937 random;
    wxString saved;
};

TEST_F(RandomSessionTest, TitleHistoryAndFileAgree)
{
    const wxString read = SavedText();
    saved = read;
    for (const unsigned seed : {11u, 12u, 13u})
    {
        random.seed(seed);
        std::string actions;
        for (int step = 0; step < 20; ++step)
        {
            actions += Act() + "\n";
            const bool modified = Doc().IsModified();
            ASSERT_EQ(Frame().GetTitle().Contains("*"), modified) << "seed " << seed << " after:\n"
                                                                  << actions;
            if (!modified)
            {
                ASSERT_EQ(SavedText(), saved) << "seed " << seed << " after:\n" << actions;
            }
        }
        const wxString last = SavedText();
        while (History().CanUndo())
            History().Undo();
        EXPECT_EQ(SavedText(), read) << "seed " << seed << " after:\n" << actions;
        while (History().CanRedo())
            History().Redo();
        EXPECT_EQ(SavedText(), last) << "seed " << seed << " after:\n" << actions;
        MainKey('S', wxMOD_CONTROL);
        saved = FileBody();
        EXPECT_EQ(saved, last) << "seed " << seed;
        EXPECT_FALSE(Frame().GetTitle().Contains("*"));
    }
}
