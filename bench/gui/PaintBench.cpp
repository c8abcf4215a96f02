#include "DemoArchives.h"
#include "app/RenderCommand.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "render/OpenGLRenderer.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/log.h>

// One frame of the OpenGL view as its paint handler draws it (prepare, clear, background,
// elements, swap), finished before the clock stops. The demo HUD is measured against a
// document without elements, which draws only the background, at the same size in the same
// run: their ratio is the cost of the HUD itself. Mesa's software renderer draws on threads
// of its own, so the wall-clock time is the one that counts.
namespace
{
const HudSize kSizes[] = {{640, 480}, {1280, 960}};

HudSize SizeOf(const benchmark::State& state)
{
    return kSizes[state.range(0)];
}

void SetLabel(benchmark::State& state)
{
    const HudSize size = SizeOf(state);
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

// The demo HUD read with the shipped catalog into the catalog's document; that document
// stays empty when `elements` is false.
bool LoadDocument(HudSpecs& specs, bool elements)
{
    wxLogNull quiet;
    if (!specs.Load(ZORVEX_BUILD_DIR, wxString()))
        return false;
    return !elements || specs.ReadHudFile(ZORVEX_BUILD_DIR "/demo/vrel/hud/demo_full.cfg");
}

void PaintFrames(benchmark::State& state, bool elements)
{
    Hud hud;
    HudSpecs specs(hud);
    if (!LoadDocument(specs, elements))
    {
        state.SkipWithError("cannot read the demo HUD");
        return;
    }
    Prefs prefs;
    const OffscreenView view(hud, SizeOf(state), prefs, DemoArchives(), ZORVEX_BUILD_DIR);
    OpenGLRenderer* renderer = view.Renderer();
    if (!renderer)
    {
        state.SkipWithError("no OpenGL view");
        return;
    }
    renderer->Paint(nullptr);
    for (auto _ : state)
    {
        renderer->Paint(nullptr);
        glFinish();
    }
    SetLabel(state);
}

void BM_PaintBackgroundOnly(benchmark::State& state)
{
    PaintFrames(state, false);
}
BENCHMARK(BM_PaintBackgroundOnly)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintDemoHud(benchmark::State& state)
{
    PaintFrames(state, true);
}
BENCHMARK(BM_PaintDemoHud)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of a drag: the element moves by a pixel (which asks for a repaint of its old and
// new area) and the view paints the frame that shows it.
void BM_DragStep(benchmark::State& state)
{
    Hud hud;
    HudSpecs specs(hud);
    if (!LoadDocument(specs, true))
    {
        state.SkipWithError("cannot read the demo HUD");
        return;
    }
    Prefs prefs;
    const OffscreenView view(hud, SizeOf(state), prefs, DemoArchives(), ZORVEX_BUILD_DIR);
    OpenGLRenderer* renderer = view.Renderer();
    IHudItem* dragged = hud.FindByName("StatusBar_HealthBar");
    if (!renderer || !dragged)
    {
        state.SkipWithError("no OpenGL view or no element to drag");
        return;
    }
    renderer->Paint(nullptr);
    int step = 0;
    for (auto _ : state)
    {
        dragged->MoveTo(100 + step % 50, 400);
        ++step;
        renderer->Paint(nullptr);
        glFinish();
    }
    SetLabel(state);
}
BENCHMARK(BM_DragStep)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
