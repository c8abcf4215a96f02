// When the unsaved changes are written to the recovery file: soon after the first changes,
// never while the pointer holds a drag, not at all when switched off.
#include "app/Autosave.h"

#include "RealDialog.h"
#include "hud/Hud.h"
#include "hud/RecoveryFile.h"
#include "prefs/Prefs.h"
#include "support/ElementBuilder.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace
{
class AutosaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        element = AddItem(hud, "Score_OWN");
        hud.SetFileName(dir.File("mine.cfg"));
        hud.SetModified(false);
        // Far longer than any test waits: what is written comes from the first changes.
        prefs.autosave_seconds = 3600;
        ASSERT_TRUE(autosave.Start(dir.File("recovery")));
    }

    bool Kept() const { return wxFileExists(autosave.RecoveryPath()); }

    // The element's x as the recovery file has it.
    wxString KeptText() const
    {
        zorvex::RecoveredDocument recovered;
        wxString problem;
        EXPECT_TRUE(zorvex::ReadRecoveryFile(autosave.RecoveryPath(), recovered, problem))
            << problem;
        EXPECT_EQ(recovered.info.original, dir.File("mine.cfg"));
        return recovered.hudText;
    }

    TempDir dir;
    Hud hud;
    HudItem* element = nullptr;
    Prefs prefs;
    bool held = false;
    int heldAsked = 0;
    Autosave autosave{hud, prefs,
                      [this]
                      {
                          ++heldAsked;
                          return held;
                      },
                      [this]
                      {
                          zorvex::RecoveryInfo info;
                          info.original = hud.GetFileName();
                          return info;
                      }};
};
} // namespace

TEST_F(AutosaveTest, TheFirstChangesAreKeptSoonAndGoWhenTheDocumentMatchesItsFile)
{
    element->MoveTo(17, 5);
    ASSERT_TRUE(WaitUntil([this] { return Kept(); }, "the change to be kept"));
    EXPECT_NE(KeptText().Find("rect 17 5"), wxNOT_FOUND) << KeptText();

    element->MoveTo(23, 5);
    ASSERT_TRUE(WaitUntil([this] { return KeptText().Find("rect 23 5") != wxNOT_FOUND; },
                          "the next change to be kept"));

    // Saved, read or undone to the saved state: nothing is left to recover.
    hud.SetModified(false);
    EXPECT_FALSE(Kept());
    autosave.Stop();
    EXPECT_FALSE(wxFileExists(autosave.RecoveryPath()));
}

TEST_F(AutosaveTest, NothingIsWrittenWhileThePointerHoldsADrag)
{
    held = true;
    element->MoveTo(40, 5);
    // Asked at least twice: the write was put off, then tried again.
    ASSERT_TRUE(WaitUntil([this] { return heldAsked >= 2; }, "the write to be tried"));
    EXPECT_FALSE(Kept());
    EXPECT_TRUE(autosave.Pending());
    held = false;
    ASSERT_TRUE(WaitUntil([this] { return Kept(); }, "the change to be kept after the drag"));
    EXPECT_FALSE(autosave.Pending());
}

TEST_F(AutosaveTest, ZeroSecondsSwitchesItOff)
{
    prefs.autosave_seconds = 0;
    element->MoveTo(40, 5);
    autosave.WriteNow();
    EXPECT_FALSE(Kept());
}
