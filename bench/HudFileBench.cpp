#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <iterator>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

// Reading and writing HUD files of growing size. The cost per block ("per_block", seconds)
// must stay about the same from 100 to 10,000 blocks: nothing in reading or writing may
// grow with the square of the file. Files with a comment for every command show what keeping
// comments costs.
namespace
{
const wxString kCatalog = ZORVEX_SOURCE_DIR "/data/hudspecs/100.dat";

// Blocks of the elements a HUD may repeat, in the forms players write them: without comments,
// and with one comment per command, after it on its line or on a line of its own before it.
const char* const kPlainBlocks[] = {
    "!DEFAULT { textalign R; fontsize 16 20; font vrel }\n",
    "PreDecorate { rect 0, 440, 640, 40; bgcolor 0 0 0 0.5; fill }\n",
    "PreDecorate\n{\n  rect 64 457 100 2\n  bgcolor 1 1 1 1\n  fill\n}\n",
    "PostDecorate { rect 0 438 640 2; bgcolor 1 1 1 1; fill; }\n",
    "PostDecorate {\n\tRECT 10 20 30 40\n\timage \"gfx/frame.tga\"\n}\n",
};
const char* const kCommentedBlocks[] = {
    "!DEFAULT {\n  textalign R # right\n  # big\n  fontsize 16 20\n  font vrel # plain\n}\n",
    "PreDecorate {\n  # the bar\n  rect 0, 440, 640, 40\n  bgcolor 0 0 0 0.5 # dark\n"
    "  fill # filled\n}\n",
    "PreDecorate\n{\n  rect 64 457 100 2 # line\n  bgcolor 1 1 1 1 # white\n  # solid\n"
    "  fill\n}\n",
    "PostDecorate {\n  rect 0 438 640 2 # top\n  bgcolor 1 1 1 1 # white\n  fill # solid\n}\n",
    "PostDecorate {\n\t# the frame\n\tRECT 10 20 30 40\n\timage \"gfx/frame.tga\" # picture\n}\n",
};
static_assert(std::size(kPlainBlocks) == std::size(kCommentedBlocks));

// A temporary HUD file of a number of blocks, with comments or without, removed when the benchmark
// is done with it.
class HudFile
{
public:
    HudFile(int64_t blocks, bool commented) : path(wxFileName::CreateTempFileName("zorvex-bench"))
    {
        const char* const* const forms = commented ? kCommentedBlocks : kPlainBlocks;
        wxString text;
        for (int64_t i = 0; i < blocks; ++i)
            text += forms[static_cast<size_t>(i) % std::size(kPlainBlocks)];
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
    const HudFile file(state.range(0), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(specs.ReadHudFile(file.path));
    SetPerBlock(state);
}
BENCHMARK(BM_ReadHudFile)
    ->ArgNames({"blocks", "commented"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

static void BM_WriteHudFile(benchmark::State& state)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadFile(kCatalog);
    specs.ReadHudFile(HudFile(state.range(0), state.range(1) != 0).path);
    const HudFile out(0, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(HudFileWriter(hud).Write(out.path));
    SetPerBlock(state);
}
BENCHMARK(BM_WriteHudFile)
    ->ArgNames({"blocks", "commented"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
