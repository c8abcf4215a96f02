#include "hud/ColourValue.h"

#include <benchmark/benchmark.h>

// Formatting colours and numbers runs for every command of every element on each save and
// on every change in the text view.
static void BM_FormatColour(benchmark::State& state)
{
    const ColourValue colour(0.125f, 0.5f, 1.0f, 0.75f);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatColour(colour));
}
BENCHMARK(BM_FormatColour);
