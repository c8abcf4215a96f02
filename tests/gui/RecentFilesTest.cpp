// File > Open Recent: the files last opened or saved, kept in the settings.
#include "AppTest.h"
#include "app/FileCommands.h"

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

class RecentFiles : public AppTest
{
protected:
    void SetUp() override
    {
        WriteConfig(QuietConfig());
        Start();
        for (const char* name : {"one.cfg", "two.cfg", "three.cfg"})
        {
            ASSERT_TRUE(WriteTextFile(files.File(name), "Score_OWN { rect 1 2 3 4 }\n"));
            wxTEST_DIALOG(RunMenu(wxID_OPEN), wxExpectModal<wxFileDialog>(files.File(name)));
        }
    }

    // The files of the list and the labels of the menu, top first: each label ends with the
    // name of its file.
    std::vector<wxString> Listed()
    {
        std::vector<wxString> paths;
        const wxFileHistory& recent = Frame().GetRecentFiles();
        wxMenuBar& bar = *Frame().GetMenuBar();
        const wxMenuItem* item = bar.FindItem(bar.FindMenuItem("File", "Open Recent"));
        if (!item || !item->GetSubMenu())
        {
            ADD_FAILURE() << "no File > Open Recent";
            return paths;
        }
        const wxMenuItemList& entries = item->GetSubMenu()->GetMenuItems();
        EXPECT_EQ(entries.size(), recent.GetCount());
        size_t i = 0;
        for (const wxMenuItem* entry : entries)
        {
            const wxString path = recent.GetHistoryFile(i++);
            EXPECT_TRUE(entry->GetItemLabelText().EndsWith(path.AfterLast('/')))
                << entry->GetItemLabelText();
            paths.push_back(path);
        }
        return paths;
    }

    TempDir files;
};

TEST_F(RecentFiles, TheMenuListsTheOpenedFilesNewestFirstAndKeepsThemOverARestart)
{
    const std::vector<wxString> expected = {files.File("three.cfg"), files.File("two.cfg"),
                                            files.File("one.cfg")};
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Store().recent_files, expected[0] + "\n" + expected[1] + "\n" + expected[2]);

    Shutdown();
    Start();
    // The last one opened again at the start, as before, at the top still.
    EXPECT_EQ(Listed(), expected);

    // A file saved under a new name joins them at the top.
    const wxString saved = files.File("saved.cfg");
    wxTEST_DIALOG(RunMenu(wxID_SAVEAS), wxExpectModal<wxFileDialog>(saved));
    EXPECT_EQ(Listed().front(), saved);
}

TEST_F(RecentFiles, ChoosingOneOpensItAndMovesItToTheTop)
{
    EXPECT_TRUE(RunMenu(MainFrame::ID_RECENT_FIRST + 2));
    EXPECT_EQ(Doc().GetFileName(), files.File("one.cfg"));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Listed(), (std::vector<wxString>{files.File("one.cfg"), files.File("three.cfg"),
                                               files.File("two.cfg")}));

    // Unsaved changes are asked about first; Cancel keeps the document.
    RunMenu(MainFrame::ID_DISABLE_ALL);
    wxTEST_DIALOG(RunMenu(MainFrame::ID_RECENT_FIRST + 1),
                  wxExpectModal<wxMessageDialog>(wxID_CANCEL).Describe("save changes?"));
    EXPECT_EQ(Doc().GetFileName(), files.File("one.cfg"));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RecentFiles, AMissingFileIsSaidAndLeavesTheList)
{
    ASSERT_TRUE(wxRemoveFile(files.File("two.cfg")));
    RunMenu(MainFrame::ID_DISABLE_ALL);
    // No question about the changes: nothing would be opened.
    EXPECT_TRUE(RunMenu(MainFrame::ID_RECENT_FIRST + 1));
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{"The file `" + files.File("two.cfg") +
                                                    "' no longer exists; it was removed from "
                                                    "the recent files."});
    EXPECT_EQ(Listed(), (std::vector<wxString>{files.File("three.cfg"), files.File("one.cfg")}));
    EXPECT_EQ(Store().recent_files, files.File("three.cfg") + "\n" + files.File("one.cfg"));
    EXPECT_EQ(Doc().GetFileName(), files.File("three.cfg"));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RecentFiles, TheListHoldsTheTenNewest)
{
    for (int i = 0; i < 12; ++i)
    {
        const wxString name = files.File(wxString::Format("more%d.cfg", i));
        ASSERT_TRUE(WriteTextFile(name, "Score_OWN { rect 1 2 3 4 }\n"));
        ASSERT_TRUE(Frame().GetFileCommands().Open(Doc(), name));
    }
    const std::vector<wxString> listed = Listed();
    ASSERT_EQ(listed.size(), 10u);
    EXPECT_EQ(listed.front(), files.File("more11.cfg"));
    EXPECT_EQ(listed.back(), files.File("more2.cfg"));
}
