#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/IHudItem.h"
#include "hud/LiveChecks.h"
#include "hud/ProblemList.h"

#include <benchmark/benchmark.h>
#include <wx/log.h>

// The checks that follow the user's edits, at the reader's limit of 20,000 elements. A drag
// step moves one element; the checks after it look at that element only, so "step+checks"
// must cost about what "step" costs, whatever the number of elements (the whole drag step of
// the preview, with its painting, is measured by the OpenGL view's benchmarks, and the checks
// may take at most a tenth of it). "full" checks every element, as after opening a file.
namespace
{
const wxString kCatalog = ZORVEX_SOURCE_DIR "/data/hudspecs/100.dat";

// A document of `blocks` decorations, half of them partly off the screen, so that the checks
// find something everywhere.
class BigDocument
{
public:
    explicit BigDocument(int64_t blocks) : specs(hud)
    {
        const wxLogNull quiet;
        specs.LoadFile(kCatalog);
        wxString text;
        for (int64_t i = 0; i < blocks; ++i)
            text += wxString::Format("PostDecorate { rect %d %d 40 20; bgcolor 1 1 1 1; fill }\n",
                                     static_cast<int>(i % 700) - 30, static_cast<int>(i % 470));
        specs.ReadHudText(text, "bench.cfg");
    }

    IHudItem& Middle() const { return *hud.Items()[hud.Count() / 2]; }

    Hud hud;
    HudSpecs specs;
};
} // namespace

static void BM_DragStep(benchmark::State& state)
{
    BigDocument document(state.range(0));
    IHudItem& item = document.Middle();
    int dx = 1;
    for (auto _ : state)
    {
        item.MoveBy(dx, 0);
        dx = -dx;
    }
}
BENCHMARK(BM_DragStep)->Arg(1000)->Arg(20000);

static void BM_DragStepWithChecks(benchmark::State& state)
{
    BigDocument document(state.range(0));
    zorvex::LiveChecks checks(document.hud, {});
    checks.Update();
    IHudItem& item = document.Middle();
    int dx = 1;
    for (auto _ : state)
    {
        item.MoveBy(dx, 0);
        dx = -dx;
        benchmark::DoNotOptimize(checks.Update());
    }
}
BENCHMARK(BM_DragStepWithChecks)->Arg(1000)->Arg(20000);

// The same with the rows of the Problems panel brought up to date after each step (about
// 3,000 at 20,000 elements); the moved element stands partly off the screen, so its row changes
// with every step and is replaced in the sorted rows.
static void BM_DragStepWithProblemRows(benchmark::State& state)
{
    BigDocument document(state.range(0));
    zorvex::ProblemList rows(document.hud, {});
    rows.Update();
    IHudItem& item = document.Middle();
    item.MoveTo(620, item.GetRect().y);
    int dx = 1;
    for (auto _ : state)
    {
        item.MoveBy(dx, 0);
        dx = -dx;
        benchmark::DoNotOptimize(rows.Update());
    }
    state.counters["rows"] = static_cast<double>(rows.Count());
}
BENCHMARK(BM_DragStepWithProblemRows)->Arg(1000)->Arg(20000);

static void BM_CheckWholeDocument(benchmark::State& state)
{
    BigDocument document(state.range(0));
    for (auto _ : state)
    {
        zorvex::LiveChecks checks(document.hud, {});
        checks.Update();
        benchmark::DoNotOptimize(checks.Problems().size());
    }
}
BENCHMARK(BM_CheckWholeDocument)->Arg(20000)->Unit(benchmark::kMillisecond);
