#pragma once

// The element list under real input, and the fixture its tests share.

#include "AppTest.h"
#include "RealDialog.h"
#include "app/HudItemsDialog.h"
#include "app/HudItemsTree.h"
#include "app/PropertiesWindow.h"
#include "app/Workspace.h"
#include "edit/HudItemDlg.h"
#include "edit/RectCommand.h"
#include "edit/RemoveCommand.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/cmdproc.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

namespace
{
const char* const kCatalog = "Alpha=type=text:enable\n"
                             "Beta=type=text\n"
                             "Gamma=type=text:enable\n"
                             "Deco=type=usericon:notuniqa\n"
                             "Always=type=text:enablealways\n";
} // namespace

// The real application with a small catalog, the text view and the element list beside the
// preview.
class ElementList : public AppTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteTextFile(files.File("list.dat"), kCatalog));
        WriteConfig(QuietConfig());
        CommandLine cmd;
        cmd.catalog = files.File("list.dat");
        wxGetApp().SetStartupCommandLine(cmd);
        Start();
        // The properties dialog opens on the first choice and could take clicks meant for the
        // list: these tests are about the list alone.
        if (Frame().GetViewMenu()->IsChecked(MainFrame::ID_VIEW_PROPERTIES))
            RunMenu(MainFrame::ID_VIEW_PROPERTIES);
        WaitUntil([this] { return List().IsShownOnScreen(); }, "the element list to show");
        WaitUntil(InputHandled(), "the element list's first events to be handled");
    }

    HudItemsDialog& List() { return *wxGetApp().GetItemsDialog(); }
    HudItemsTree& Tree() { return List().Tree(); }
    wxCommandProcessor& History() { return *wxGetApp().GetCommandProcessor(); }
    IHudItem& Item(const wxString& name) { return *Doc().FindByName(name); }

    std::vector<wxString> Names()
    {
        std::vector<wxString> names;
        for (const Hud::ItemPtr& item : Doc().Items())
            names.push_back(item->GetName());
        return names;
    }
    // The rows' labels, checked against the elements they stand for.
    std::vector<wxString> Rows()
    {
        std::vector<wxString> labels;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId row = Tree().GetFirstChild(Tree().GetRootItem(), cookie); row.IsOk();
             row = Tree().GetNextChild(Tree().GetRootItem(), cookie))
        {
            labels.push_back(Tree().GetItemText(row));
            const IHudItem* element = Tree().ElementOf(row);
            EXPECT_TRUE(element && element->GetName() == labels.back());
            EXPECT_EQ(Tree().RowOf(element), row);
        }
        return labels;
    }
    // 0 the enabled icon, 1 the disabled one.
    // The icon the row shows, chosen or not.
    int IconOf(const wxString& name)
    {
        const wxTreeItemId row = Tree().RowOf(&Item(name));
        const int shown = Tree().GetItemImage(row);
        const int chosen = Tree().GetItemImage(row, wxTreeItemIcon_Selected);
        EXPECT_TRUE(chosen == -1 || chosen == shown) << name << " shows another icon when chosen";
        return shown;
    }
    wxString SelectedRow()
    {
        const IHudItem* element = Tree().SelectedElement();
        return element ? element->GetName() : wxString("(none)");
    }

    wxPoint RowCentre(const wxString& name)
    {
        wxRect row;
        EXPECT_TRUE(Tree().GetBoundingRect(Tree().RowOf(&Item(name)), row, true));
        return Tree().ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2));
    }
    void ClickRow(const wxString& name, bool twice = false)
    {
        // Clicks closer together than twice the double-click time would make one of more
        // clicks (a double click after a double click is a triple click).
        const long apart = 2 * std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500) + 100;
        WaitUntil([this, apart] { return sinceClick.Time() > apart; },
                  "the double-click time to pass");
        wxUIActionSimulator input;
        MovePointerTo(RowCentre(name));
        if (twice)
            input.MouseDblClick();
        else
            input.MouseClick();
        WaitUntil(InputHandled(), "the click to be handled");
        sinceClick.Start();
    }
    // Presses on the row, moves the pointer in steps to `to` and releases there.
    void DragRow(const wxString& name, const wxPoint& to)
    {
        const wxPoint from = RowCentre(name);
        MovePointerTo(from);
        Press();
        for (int step = 1; step <= 8; ++step)
            MovePointerTo(from + (to - from) * step / 8);
        Release();
    }
    static void Press()
    {
        wxUIActionSimulator().MouseDown();
        WaitUntil([] { return wxGetMouseState().LeftIsDown(); }, "the button to go down");
        WaitUntil(InputHandled(), "the press to be handled");
    }
    static void Release()
    {
        wxUIActionSimulator().MouseUp();
        WaitUntil([] { return !wxGetMouseState().LeftIsDown(); }, "the button to go up");
        WaitUntil(InputHandled(), "the release to be handled");
    }
    void Click(wxWindow& button)
    {
        ClickOn(button);
        WaitUntil(InputHandled(), "the click to be handled");
    }
    wxWindow& Button(int id) { return *List().FindWindow(id); }
    void Menu(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        List().ProcessWindowEvent(command);
    }
    wxString LastStep()
    {
        const wxCommand* step = History().GetCurrentCommand();
        return step ? step->GetName() : wxString("(none)");
    }
    // File > Save; the saved file without its first line, which holds the time of writing.
    std::string Saved()
    {
        Doc().SetFileName(files.File("saved.cfg"));
        RunMenu(wxID_SAVE);
        EXPECT_FALSE(Doc().IsModified());
        const std::string text = ReadFileBytes(files.File("saved.cfg"));
        return text.substr(text.find('\n') + 1);
    }

    TempDir files;
    wxStopWatch sinceClick;
};
