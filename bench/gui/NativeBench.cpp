#include "DemoArchives.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "render/NativeRenderer.h"
#include "render/RendererHolder.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>

// One frame of the native view as its paint handler draws it (the frame composed from the
// background and the helpers of every drawable element, then drawn on the device context), at
// 640 x 480, into a bitmap instead of a window. The demo HUD with semi-transparent helper
// backgrounds on every element is measured against a document without elements, which draws
// only the background: their ratio is the cost of the helpers. The composition alone is
// measured too.
namespace
{
enum class Measure
{
    Paint,
    Compose,
};

void DrawFrames(benchmark::State& state, bool elements, Measure measure)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    if (!specs.Load(ZORVEX_BUILD_DIR, wxString()) ||
        (elements && !specs.ReadHudFile(ZORVEX_BUILD_DIR "/demo/vrel/hud/demo_full.cfg")))
    {
        state.SkipWithError("cannot read the demo HUD");
        return;
    }
    Prefs prefs;
    prefs.helper_enable = true;
    prefs.helper_bg_enable = true;
    prefs.helper_bg_color = ColourValue(1, 1, 1, 0.5f);
    prefs.helper_selbg_enable = true;
    prefs.helper_selbg_color = ColourValue(1, 0, 0, 0.5f);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    frame->CreateStatusBar(3);
    frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    {
        RendererHolder holder(*frame, hud, prefs, DemoArchives(), ZORVEX_BUILD_DIR,
                              HudSize{640, 480});
        auto* renderer = dynamic_cast<NativeRenderer*>(holder.GetRenderer(RendererKind::Native));
        if (!renderer || !renderer->Init(holder) || !renderer->WindowBackground().IsOk())
            state.SkipWithError("no native view with a background");
        else if (measure == Measure::Compose)
            for (auto _ : state)
                benchmark::DoNotOptimize(renderer->ComposeFrame());
        else
        {
            wxBitmap target(640, 480, 24);
            wxMemoryDC dc(target);
            for (auto _ : state)
                renderer->Paint(dc);
        }
    }
    frame->Destroy();
    state.SetLabel(elements ? "demo HUD, helper backgrounds at 50 %" : "background only");
}

void BM_NativePaintBackgroundOnly(benchmark::State& state)
{
    DrawFrames(state, false, Measure::Paint);
}
BENCHMARK(BM_NativePaintBackgroundOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NativePaintDemoHudBlended(benchmark::State& state)
{
    DrawFrames(state, true, Measure::Paint);
}
BENCHMARK(BM_NativePaintDemoHudBlended)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NativeComposeBackgroundOnly(benchmark::State& state)
{
    DrawFrames(state, false, Measure::Compose);
}
BENCHMARK(BM_NativeComposeBackgroundOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NativeComposeDemoHudBlended(benchmark::State& state)
{
    DrawFrames(state, true, Measure::Compose);
}
BENCHMARK(BM_NativeComposeDemoHudBlended)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
