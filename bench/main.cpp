/*
 * Runs the registered benchmarks inside an initialised wxWidgets, which is torn down as main
 * returns.
 */
#include <benchmark/benchmark.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    wxInitializer base;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
