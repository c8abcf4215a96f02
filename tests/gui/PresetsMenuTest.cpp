/*
 * Runs presets from the Presets menu against a data directory made for the test, and checks the
 * menu built from the files, the changes to the document and the undo history. The fixture writes
 * the preset files before the application starts, because the menu is filled from them at startup.
 * The tests find an entry by its label, run it, and compare snapshots of the document taken before
 * and after, undone and redone.
 */
#include "AppTest.h"
#include "RealDialog.h"
#include "hud/HudFileWriter.h"
#include "hud/HudItem.h"
#include "hud/Paths.h"
#include "prefs/Prefs.h"

#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/uiaction.h>

namespace
{
// Everything of the document that a preset may change: order, enabled flags and the
// commands of every element (the writer leaves out unused ones).
wxString Snapshot(const Hud& hud)
{
    wxString text;
    wxStringOutputStream out(&text);
    wxTextOutputStream stream(out);
    for (const Hud::ItemPtr& item : hud.Items())
    {
        stream << item->GetName() << (item->IsEnabled() ? " on {" : " off {");
        item->Write(stream);
        stream << "}\n";
    }
    return text;
}

// A data directory with the shipped catalog and fixture presets.
class PresetsMenuTest : public AppTest
{
protected:
    // The order matters: the files have to exist and the data directory has to be set before
    // Start, which reads both. The errors of the conflicting preset are kept aside and the log is
    // cleared, so each test sees only its own messages.
    void SetUp() override
    {
        wxMkdir(data.File("hudspecs"));
        ASSERT_TRUE(wxCopyFile(wxString(ZORVEX_BUILD_DIR) + "/hudspecs/100.dat",
                               data.File("hudspecs/100.dat")));
        wxMkdir(data.File("presets"));
        wxMkdir(data.File("presets/bars"));
        Preset("bars/health.preset", "Bars/Health & armour\n"
                                     "StatusBar_HealthCount { rect 10 440 60 30 }\n"
                                     "StatusBar_HealthBar { rect 80 450 100 8 }\n"
                                     "pre { rect 0 430 640 50; bgcolor 0 0 0 0.5; fill }\n"
                                     "PreDecorate { rect 0 428 640 2; fill }\n"
                                     "StatusBar_ArmorBar { rect 200 450 100 8 }\n");
        // The first element is valid and the second unknown, so a test can tell whether the
        // commands before the error were kept.
        Preset("broken.preset", "Broken\n"
                                "StatusBar_HealthBar { rect 80 450 100 8 }\n"
                                "NoSuchElement { fill }\n");
        // Sorts after "broken.preset", whose entry "Broken" it would make a submenu.
        Preset("conflict.preset", "Broken/Inside\nFPS { fill }\n");
        wxGetApp().SetProgramDataDir(data.Path());
        WriteConfig(QuietConfig());
        Start();
        startupErrors = log.Errors();
        log.Clear();
        // The tests check IsModified after running a preset, so they have to begin with an
        // unmodified document.
        Doc().SetModified(false);
    }

    // The application is taken down first, while its data directory is still the one it was
    // started with. The directory is a member and is removed only after this.
    void TearDown() override
    {
        AppTest::TearDown();
        wxGetApp().SetProgramDataDir(ZORVEX_BUILD_DIR);
    }

    void Preset(const wxString& name, const std::string& text)
    {
        ASSERT_TRUE(WriteTextFile(data.File("presets/" + name), text));
    }

    // The id of the Presets entry that shows `label`, in any submenu.
    int IdOf(const wxString& label)
    {
        wxMenuBar* bar = Frame().GetMenuBar();
        const int id = Find(*bar->GetMenu(bar->FindMenu("Presets")), label);
        EXPECT_NE(id, wxNOT_FOUND) << label.utf8_string();
        return id;
    }

    // Searches depth first and returns the first match. A submenu without the label gives
    // wxNOT_FOUND, and the search goes on with the next entry; a submenu's own label is never
    // matched.
    static int Find(const wxMenu& menu, const wxString& label)
    {
        for (const wxMenuItem* item : menu.GetMenuItems())
        {
            if (item->IsSubMenu())
            {
                if (const int id = Find(*item->GetSubMenu(), label); id != wxNOT_FOUND)
                    return id;
            }
            else if (item->GetItemLabelText() == label)
                return item->GetId();
        }
        return wxNOT_FOUND;
    }

    wxCommandProcessor& History() { return *wxGetApp().GetCommandProcessor(); }

    TempDir data;
    std::vector<wxString> startupErrors;
};

// Three files give only two entries, since the conflicting preset is left out and reported. The
// ids 7121 and 7122 run on across the submenu, in menu order.
TEST_F(PresetsMenuTest, MenuFollowsTheFiles)
{
    wxMenuBar* bar = Frame().GetMenuBar();
    wxMenu* presets = bar->GetMenu(bar->FindMenu("Presets"));
    ASSERT_EQ(presets->GetMenuItemCount(), 2u);
    wxMenuItem* bars = presets->FindItemByPosition(0);
    ASSERT_TRUE(bars->IsSubMenu());
    EXPECT_EQ(bars->GetItemLabelText(), "Bars");
    ASSERT_EQ(bars->GetSubMenu()->GetMenuItemCount(), 1u);
    EXPECT_EQ(bars->GetSubMenu()->FindItemByPosition(0)->GetItemLabelText(), "Health & armour");
    EXPECT_EQ(bars->GetSubMenu()->FindItemByPosition(0)->GetId(), 7121);
    EXPECT_EQ(presets->FindItemByPosition(1)->GetItemLabelText(), "Broken");
    EXPECT_EQ(presets->FindItemByPosition(1)->GetId(), 7122);
    EXPECT_EQ(startupErrors,
              std::vector<wxString>{"Conflict in preset names.\n(There exists a non-submenu item "
                                    "named `Broken'\nwhile we are trying to create a submenu.)"});
}

// The id belongs to none of the fixture's presets, so the call has to end with an error and leave
// the document unmodified.
TEST_F(PresetsMenuTest, AnIdWithoutAPresetRunsNothing)
{
    Frame().RunPreset(7377);
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Unknown preset id."});
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(PresetsMenuTest, AppliesAsOneUndoStep)
{
    Store().preset_dryrun = true;
    const wxString before = Snapshot(Doc());
    const size_t count = Doc().Count();
    // StatusBar_HealthCount is enabled in a new document: the question comes, answered Yes.
    wxTEST_DIALOG(RunMenu(IdOf("Health & armour")),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("overwrite question"));
    EXPECT_TRUE(Doc().IsModified());
    // The preset has five blocks but adds a single element; the others change elements that the
    // document already holds.
    EXPECT_EQ(Doc().Count(), count + 1) << "a PreDecorate instance before StatusBar_ArmorBar";
    IHudItem* armour = Doc().FindByName("StatusBar_ArmorBar");
    IHudItem* instance = Doc().ItemBefore(armour);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetName(), "PreDecorate");
    EXPECT_TRUE(instance->IsEnabled());
    EXPECT_TRUE(Doc().FindByName("!PreDecorate1")->IsEnabled());
    // The star has to stand right behind the separator " - ", which is three characters long,
    // hence the 3 added to its position.
    EXPECT_EQ(Frame().GetTitle().Find('*'), static_cast<int>(Frame().GetTitle().find(" - ") + 3));
    const wxString after = Snapshot(Doc());

    ASSERT_TRUE(History().CanUndo());
    EXPECT_EQ(History().GetUndoMenuLabel(), "&Undo apply preset Health & armour\tCtrl+Z");
    ASSERT_TRUE(RunMenu(wxID_UNDO));
    EXPECT_EQ(Snapshot(Doc()), before);
    EXPECT_EQ(Doc().Count(), count);
    // A single undo has to empty the history, so the added element and all changed commands belong
    // to the same step.
    EXPECT_FALSE(History().CanUndo()) << "one step";
    ASSERT_TRUE(RunMenu(wxID_REDO));
    EXPECT_EQ(Snapshot(Doc()), after);
    EXPECT_TRUE(log.Errors().empty()) << Messages();
}

TEST_F(PresetsMenuTest, ErrorWithoutDryRunKeepsWhatCameBeforeAsOneStep)
{
    const wxString before = Snapshot(Doc());
    // Without the dry run the commands are applied as they are read, so the health bar is already
    // enabled when the unknown name stops the preset.
    Store().preset_dryrun = false;
    RunMenu(IdOf("Broken"));
    EXPECT_EQ(log.Errors(),
              std::vector<wxString>{"ERROR while loading preset `" +
                                    data.File("presets/broken.preset") +
                                    "':\n Could not find an element with name `NoSuchElement'.\n"
                                    "The presets file might be outdated or contains spelling "
                                    "errors."});
    EXPECT_TRUE(Doc().FindByName("StatusBar_HealthBar")->IsEnabled());
    ASSERT_TRUE(RunMenu(wxID_UNDO));
    EXPECT_EQ(Snapshot(Doc()), before);
    EXPECT_FALSE(History().CanUndo());

    // With the dry run nothing changes and no step is stored.
    log.Clear();
    Store().preset_dryrun = true;
    RunMenu(IdOf("Broken"));
    // The error is still reported once, although this time it is found before the document is
    // touched.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Snapshot(Doc()), before);
    EXPECT_FALSE(History().CanUndo());
}

// The overwrite question answered for real: Return takes the default button, No. While it is
// shown, the elements it names are selected in the preview.
using PresetsMenuRealInputTest = PresetsMenuTest;

TEST_F(PresetsMenuRealInputTest, OverwriteQuestionDefaultsToNoAndHighlightsTheElements)
{
    Store().preset_dryrun = true;
    IHudItem* fps = Doc().FindByName("FPS");
    // The selected element is one the preset does not name, so the selection during the question
    // and its return afterwards can be told apart.
    Doc().SetSelection({fps});
    const wxString before = Snapshot(Doc());

    // Names are collected while the question is open, because the selection is put back once it
    // closes. They are compared later, outside the dialog's handler.
    std::vector<wxString> selectedWhileAsked;
    wxString question;
    {
        RealDialog asked(
            [&](wxDialog&)
            {
                for (IHudItem* item : Doc().Selection())
                    selectedWhileAsked.push_back(item->GetName());
                wxUIActionSimulator().Char(WXK_RETURN);
            });
        RunMenu(IdOf("Health & armour"));
        EXPECT_TRUE(asked.Closed());
        question = asked.Title();
    }
    EXPECT_EQ(question, "Overwrite elements?");
    // The preset names several elements, but only the one that was already enabled would be
    // overwritten, so it alone is highlighted.
    EXPECT_EQ(selectedWhileAsked, std::vector<wxString>{"StatusBar_HealthCount"});
    EXPECT_EQ(Snapshot(Doc()), before);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(Doc().Selection(), std::vector<IHudItem*>{fps}) << "the selection comes back";
    // The current element is checked as well as the selection, since both have to be restored.
    EXPECT_EQ(Doc().Current(), fps);
}
} // namespace
