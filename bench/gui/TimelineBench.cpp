#include "DemoArchives.h"
#include "app/RenderCommand.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"
#include "render/Timeline.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

// The demo HUD in the OpenGL view at 1280 x 720, a 16:9 player's screen, while the messages
// timeline plays: each frame moves the moment on by one frame of the time bar (16 ms, from
// the start again at the end of the longest time) and paints it. Measured against a still
// frame of the same view without the timeline ("show all"), in the same run: their ratio is
// what playing costs. The still frame comes from the view's kept frame; drawn whole, it is
// what the view costs after a change its kept frame cannot follow. Wall-clock time, as
// Mesa's software renderer draws on threads of its own.
namespace
{
const HudSize kSize{1280, 720};
const int kFrameMs = 16;

enum class Frames
{
    // The same frame again: the view's kept frame serves it.
    Still,
    // The same frame drawn whole, as after any change the kept frame cannot follow.
    StillWhole,
    Playing,
};

void PaintFrames(benchmark::State& state, Frames frames)
{
    Hud hud;
    HudSpecs specs(hud);
    if (!ReadDemoHud(specs))
    {
        state.SkipWithError("cannot read the demo HUD");
        return;
    }
    const int length = LongestTime(hud);
    const bool playing = frames == Frames::Playing;
    if (playing && length <= 0)
    {
        state.SkipWithError("no element of the demo HUD has a time");
        return;
    }
    Prefs prefs;
    prefs.screen_shape = "16:9";
    const OffscreenView view(hud, kSize, prefs, DemoArchives(), ZORVEX_BUILD_DIR);
    OpenGLRenderer* renderer = view.Renderer();
    if (!renderer)
    {
        state.SkipWithError("no OpenGL view");
        return;
    }
    RendererHolder& holder = view.Holder();
    renderer->Paint(nullptr);
    int moment = 0;
    for (auto _ : state)
    {
        if (playing)
        {
            holder.SetMoment(moment);
            moment = moment + kFrameMs > length ? 0 : moment + kFrameMs;
        }
        if (frames == Frames::StillWhole)
            renderer->Refresh();
        renderer->Paint(nullptr);
        glFinish();
    }
    state.SetLabel("1280x720 16:9");
}

void BM_StillFrame(benchmark::State& state)
{
    PaintFrames(state, Frames::Still);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StillFrameDrawnWhole(benchmark::State& state)
{
    PaintFrames(state, Frames::StillWhole);
}
BENCHMARK(BM_StillFrameDrawnWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayingTimelineFrame(benchmark::State& state)
{
    PaintFrames(state, Frames::Playing);
}
BENCHMARK(BM_PlayingTimelineFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
