#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

// Reading and writing HUD files of growing size. The cost per block ("per_block", seconds)
// must stay about the same from 100 to 10,000 blocks: nothing in reading or writing may
// grow with the square of the file.
namespace
{
const wxString kCatalog = ZORVEX_SOURCE_DIR "/data/hudspecs/100.dat";

// Blocks of the elements a HUD may repeat, in the forms players write them.
const char* const kBlocks[] = {
    "!DEFAULT { textalign R; fontsize 16 20; font vrel }\n",
    "PreDecorate { rect 0, 440, 640, 40; bgcolor 0 0 0 0.5; fill }\n",
    "PreDecorate\n{\n  rect 64 457 100 2\n  bgcolor 1 1 1 1\n  fill\n}\n",
    "# a separator line\nPostDecorate { rect 0 438 640 2; bgcolor 1 1 1 1; fill; }\n",
    "PostDecorate {\n\tRECT 10 20 30 40\n\timage \"gfx/frame.tga\"   # the frame\n}\n",
};

// A temporary HUD file of a number of blocks, removed when the benchmark is done with it.
class HudFile
{
public:
    explicit HudFile(int64_t blocks) : path(wxFileName::CreateTempFileName("zorvex-bench"))
    {
        wxString text;
        for (int64_t i = 0; i < blocks; ++i)
            text += kBlocks[i % (sizeof kBlocks / sizeof kBlocks[0])];
        wxFFile(path, "w").Write(text, wxConvUTF8);
    }
    ~HudFile() { wxRemoveFile(path); }
    HudFile(const HudFile&) = delete;
    HudFile& operator=(const HudFile&) = delete;

    const wxString path;
};

void SetPerBlock(benchmark::State& state)
{
    state.counters["per_block"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
} // namespace

static void BM_ReadHudFile(benchmark::State& state)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadFile(kCatalog);
    const HudFile file(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(specs.ReadHudFile(file.path));
    SetPerBlock(state);
}
BENCHMARK(BM_ReadHudFile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_WriteHudFile(benchmark::State& state)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadFile(kCatalog);
    specs.ReadHudFile(HudFile(state.range(0)).path);
    const HudFile out(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(HudFileWriter(hud).Write(out.path));
    SetPerBlock(state);
}
BENCHMARK(BM_WriteHudFile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
