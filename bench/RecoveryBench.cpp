#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/RecoveryFile.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

// Writing the recovery file, as autosave does while the user works: the whole document,
// checksummed, to a temporary file that reaches the disk and then replaces the previous one.
// It runs on the GUI thread between two edits, so the demo HUD must take under 5 ms and a HUD
// of 20,000 elements under 100 ms.
namespace
{
const wxString kCatalog = ZORVEX_SOURCE_DIR "/data/hudspecs/100.dat";
const wxString kDemoHud = ZORVEX_SOURCE_DIR "/tools/demo/hud/demo_full.cfg";

void WriteRecovery(benchmark::State& state, Hud& hud)
{
    const wxString folder = wxFileName::CreateTempFileName("zorvex-bench");
    wxRemoveFile(folder);
    wxMkdir(folder);
    const wxString path = folder + "/bench.recovery";
    zorvex::RecoveryInfo info;
    info.original = kDemoHud;
    wxString problem;
    for (auto _ : state)
        if (!zorvex::WriteRecoveryFile(path, info, hud, problem))
            state.SkipWithError(problem.utf8_string().c_str());
    wxRemoveFile(path);
    wxRmdir(folder);
}
} // namespace

static void BM_WriteRecoveryDemoHud(benchmark::State& state)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadFile(kCatalog);
    if (!specs.ReadHudFile(kDemoHud))
        state.SkipWithError("the demo HUD cannot be read");
    // Every element of the catalog in use, as after Enable All: the most the demo writes.
    for (const Hud::ItemPtr& item : hud.Items())
        item->SetEnabled(true);
    WriteRecovery(state, hud);
}
BENCHMARK(BM_WriteRecoveryDemoHud)->Unit(benchmark::kMillisecond);

static void BM_WriteRecoveryLargeHud(benchmark::State& state)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadFile(kCatalog);
    wxString text;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += wxString::Format("PreDecorate { rect %lld 440 640 40; bgcolor 0 0 0 0.5; fill }\n",
                                 static_cast<long long>(i % 640));
    specs.ReadHudText(text, "large.cfg");
    WriteRecovery(state, hud);
}
BENCHMARK(BM_WriteRecoveryLargeHud)->Arg(20000)->ArgName("elements")->Unit(benchmark::kMillisecond);
