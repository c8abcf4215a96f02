#include "app/ProblemsPanel.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/Problem.h"
#include "prefs/Prefs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/log.h>

// Filling the Problems panel, shown in a frame, with 20,000 rows after a file was read, up to
// the first drawing of the rows on the screen; it should take well under a second. Arg 0: the
// reader's messages (a bad value in each block); arg 1: the live checks' (each element partly
// off the screen), found by checking every element.
namespace
{
using Clock = std::chrono::steady_clock;

void BM_ProblemsPanelFill(benchmark::State& state)
{
    const bool live = state.range(0) == 1;
    constexpr int kRows = 20000;
    wxString text;
    for (int i = 0; i < kRows; ++i)
        text +=
            live ? wxString::Format("PostDecorate { rect 630 %d 40 20; }\n", i % 460)
                 : wxString::Format("PostDecorate { rect 10 %d 40 20; color 1 x 1 1; }\n", i % 460);
    Prefs prefs;
    Hud hud;
    HudSpecs specs(hud);
    {
        const wxLogNull quiet;
        if (!specs.Load(ZORVEX_BUILD_DIR, wxString()))
        {
            state.SkipWithError("no catalog");
            return;
        }
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "problems", wxDefaultPosition, wxSize(900, 300));
    auto* panel = new ProblemsPanel(frame, hud, prefs, {});
    frame->Show();
    wxTheApp->Yield();
    for (auto _ : state)
    {
        zorvex::ProblemCollector collector;
        specs.SetProblemCollector(&collector);
        specs.ReadHudText(text, "bench.cfg");
        specs.SetProblemCollector(nullptr);
        const Clock::time_point start = Clock::now();
        panel->SetReadMessages("bench.cfg", collector.Problems());
        panel->List().Update();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (panel->Count() != static_cast<size_t>(kRows))
            state.SkipWithError("not every row came");
    }
    state.counters["rows"] = static_cast<double>(panel->Count());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
} // namespace

BENCHMARK(BM_ProblemsPanelFill)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
