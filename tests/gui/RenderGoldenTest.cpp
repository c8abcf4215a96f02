#include "Pictures.h"
#include "app/RenderCommand.h"
#include "gamedata/Pk3Index.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <ostream>
#include <wx/filefn.h>
#include <wx/utils.h>

// Each HUD file of tests/fixtures/render is drawn and compared with the picture next to it.
// The HUD files say in their comments what the pictures show. To draw the expected pictures
// anew (after a deliberate change of the drawing, which the commit then explains), run the
// tests with ZORVEX_UPDATE_GOLDENS=1 and look at every picture before committing it.
namespace
{
struct GoldenCase
{
    const char* name;       // NAME.cfg drawn, compared with NAME.png
    const char* selected;   // element to select first, or none
    HudSize size;           // of the view
    bool helperBackgrounds; // helper_bg_enable and helper_selbg_enable
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& c)
{
    return out << c.name;
}

// Small differences in how an OpenGL implementation filters textures are no fault; a
// missing or misplaced line or fill changes pixels by far more.
constexpr int kTolerance = 6;

const GoldenCase kCases[] = {
    {"fills", nullptr, {640, 480}, false},
    {"bars", nullptr, {640, 480}, false},
    {"texts", nullptr, {640, 480}, false},
    {"team", nullptr, {640, 480}, false},
    {"usericons", nullptr, {640, 480}, false},
    // A view size that is no multiple of the virtual screen, with helper backgrounds on.
    {"selected", "FragMessage", {800, 600}, true},
};

class RenderGolden : public testing::TestWithParam<GoldenCase>
{
protected:
    TempHome home;
    TempDir scratch;
    LogCapture log;
    Prefs prefs;
    Pk3Index archives{wxString()};
};
} // namespace

TEST_P(RenderGolden, DrawsTheExpectedPicture)
{
    const GoldenCase& golden = GetParam();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    UseDemoGame(scratch, prefs, archives);
    prefs.helper_bg_enable = golden.helperBackgrounds;
    prefs.helper_selbg_enable = golden.helperBackgrounds;

    Hud hud;
    HudSpecs specs(hud);
    ASSERT_TRUE(specs.Load(ZORVEX_BUILD_DIR, wxString()));
    const wxString base = wxString(ZORVEX_FIXTURES "/render/") + golden.name;
    ASSERT_TRUE(specs.ReadHudFile(base + ".cfg"));
    if (golden.selected)
    {
        IHudItem* item = hud.FindByName(golden.selected);
        ASSERT_NE(item, nullptr);
        hud.Select(*item, true);
    }

    const wxImage actual = RenderHudPicture(hud, golden.size, prefs, archives, ZORVEX_BUILD_DIR);
    ASSERT_TRUE(actual.IsOk());
    EXPECT_EQ(actual.GetWidth(), golden.size.width);
    EXPECT_EQ(actual.GetHeight(), golden.size.height);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front().utf8_string();
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front().utf8_string();

    if (wxGetenv("ZORVEX_UPDATE_GOLDENS"))
    {
        ASSERT_TRUE(actual.SaveFile(base + ".png", wxBITMAP_TYPE_PNG));
        GTEST_SKIP() << "wrote " << base.utf8_string() << ".png";
    }
    const wxImage expected(base + ".png", wxBITMAP_TYPE_PNG);
    const long different = CountDifferentPixels(actual, expected, kTolerance);
    if (different != 0)
    {
        const wxString saved = ZORVEX_BUILD_DIR "/tests/render-actual";
        wxMkdir(saved);
        actual.SaveFile(saved + "/" + golden.name + ".png", wxBITMAP_TYPE_PNG);
        ADD_FAILURE() << different << " pixels differ from " << base.utf8_string()
                      << ".png; the picture drawn is in " << saved.utf8_string();
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RenderGolden, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GoldenCase>& param)
                         { return std::string(param.param.name); });
