// The presets shipped in data/presets: each applies without a message to a new document and
// to the demo HUDs, and the result saves and reads back cleanly.
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/PresetApplier.h"
#include "hud/PresetMenu.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
// wxString is the left operand because two plain string literals cannot be joined with +. The
// shipped data directory is reached from the fixtures directory by going two levels up.
const wxString kDataDir = wxString(ZORVEX_FIXTURES) + "/../../data";
const wxString kDemoHudDir = wxString(ZORVEX_BUILD_DIR) + "/demo/vrel/hud";

// Joins the logged texts, one to a line, so that a failed "log is empty" expectation shows the
// messages themselves and not just that there were some.
std::string Describe(const LogCapture& log)
{
    std::string all;
    for (const LogCapture::Entry& entry : log.Entries())
        all += entry.text.utf8_string() + "\n";
    return all;
}

TEST(ShippedPresetsTest, ApplyCleanlyToNewAndDemoDocuments)
{
    PresetMenu menu;
    {
        // The inner block ends this capture before the loop below opens its own, so messages about
        // building the menu stay apart from those about applying presets.
        LogCapture log;
        menu.Build(kDataDir + "/presets");
        EXPECT_TRUE(log.Entries().empty()) << Describe(log);
    }
    ASSERT_GE(menu.Files().size(), 12u);
    EXPECT_GE(menu.Root().children.size(), 4u) << "presets come in a few submenus";

    wxArrayString huds;
    wxDir::GetAllFiles(kDemoHudDir, &huds, "*.cfg", wxDIR_FILES);
    ASSERT_GE(huds.size(), 1u) << "the build draws the demo HUDs";
    std::vector<wxString> documents(huds.begin(), huds.end());
    // An empty name stands for a new document. The loop tests for it to choose between NewDocument
    // and ReadHudFile, and to call the document "new" in traces and file names.
    documents.insert(documents.begin(), wxString());

    // With ZORVEX_PRESET_PREVIEWS set to a directory, every applied document is kept there
    // as PRESET-on-HUD.cfg, to be drawn with "zorvex render".
    wxString previews;
    // If the variable is unset, previews stays empty and the results go to the temporary directory
    // instead.
    wxGetEnv("ZORVEX_PRESET_PREVIEWS", &previews);
    TempDir dir;
    for (const auto& [id, preset] : menu.Files())
        for (const wxString& document : documents)
        {
            const wxString presetName = wxFileName(preset).GetName();
            const wxString hudName = document.empty() ? "new" : wxFileName(document).GetName();
            SCOPED_TRACE((presetName + " on " + hudName).utf8_string());
            // Each pair of preset and document gets its own Hud and specs, so nothing applied
            // earlier can hide or cause a failure here.
            Hud hud;
            HudSpecs specs(hud);
            ASSERT_TRUE(specs.LoadFile(kDataDir + "/hudspecs/100.dat"));
            LogCapture log;
            if (document.empty())
                specs.NewDocument(false);
            else
                ASSERT_TRUE(specs.ReadHudFile(document));
            // Reading the document may log messages of its own. They are dropped so that the check
            // below judges what applying the preset logs.
            log.Clear();

            DirectPresetEditor editor(hud, true);
            EXPECT_TRUE(PresetApplier(hud, specs).ApplyFile(preset, {}, editor));
            EXPECT_TRUE(log.Entries().empty()) << Describe(log);

            const wxString saved = (previews.empty() ? dir.Path() : previews) + "/" + presetName +
                                   "-on-" + hudName + ".cfg";
            ASSERT_TRUE(HudFileWriter(hud).Write(saved));
            // The saved file is read into a second, empty Hud, so the result depends on what was
            // written and not on what the first Hud still holds.
            Hud reread;
            HudSpecs rereadSpecs(reread);
            ASSERT_TRUE(rereadSpecs.LoadFile(kDataDir + "/hudspecs/100.dat"));
            // Cleared once more, after the save and the second loading of the specs, so that the
            // last check sees what ReadHudFile logs for the saved file.
            log.Clear();
            EXPECT_TRUE(rereadSpecs.ReadHudFile(saved));
            EXPECT_TRUE(log.Entries().empty()) << Describe(log);
        }
}
} // namespace
