#include "DemoArchives.h"
#include "gamedata/Pk3Index.h"
#include "hud/HudSpecs.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

namespace
{
Pk3Index* demoArchives = nullptr;
} // namespace

Pk3Index& DemoArchives()
{
    return *demoArchives;
}

bool ReadDemoHud(HudSpecs& specs)
{
    wxLogNull quiet;
    return specs.Load(ZORVEX_BUILD_DIR, wxString()) &&
           specs.ReadHudFile(ZORVEX_BUILD_DIR "/demo/vrel/hud/demo_full.cfg");
}

// The benchmarks of the OpenGL view draw into real windows: they need a display (Xvfb will
// do) and take the demo game data that the build generates.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv))
    {
        std::fputs("zorvex_gl_bench needs a display\n", stderr);
        return 2;
    }
    wxInitAllImageHandlers();
    {
        Pk3Index archives{wxString()};
        archives.Init(Pk3Settings{ZORVEX_BUILD_DIR "/demo"});
        demoArchives = &archives;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        demoArchives = nullptr;
    }
    wxEntryCleanup();
    return 0;
}
