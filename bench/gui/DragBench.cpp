#include "DemoArchives.h"
#include "app/RenderCommand.h"
#include "edit/UndoHistory.h"
#include "edit/ViewInteraction.h"
#include "hud/ElementSpec.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <wx/cmdproc.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/statusbr.h>

// A drag in the preview as the mouse handling sees it: pointer events handed to the view's
// input, which snaps the element to its neighbours and moves it.
namespace
{
wxMouseEvent Pointer(wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    return event;
}

// Presses on the middle of `element` and moves far enough to start dragging it; the view's
// pixels are `scale` times the virtual ones.
void StartDrag(RendererHolder& holder, const IHudItem& element, int scale, wxPoint& pointer)
{
    const HudRect r = element.GetRect();
    pointer = wxPoint((r.x + r.width / 2) * scale, (r.y + r.height / 2) * scale);
    wxMouseEvent press = Pointer(wxEVT_LEFT_DOWN, pointer.x, pointer.y);
    holder.HandleMouse(press);
    wxMouseEvent begin = Pointer(wxEVT_MOTION, pointer.x + 10, pointer.y);
    holder.HandleMouse(begin);
}

// One step of a drag of the demo HUD's health bar at 1280 x 960: the pointer moves, the bar
// is snapped and moved, and the view paints the frame that shows it. Compare with
// BM_PaintDemoHud/1, the plain repaint of the same frame.
void BM_DragStepWithRepaint(benchmark::State& state)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    if (!specs.Load(ZORVEX_BUILD_DIR, wxString()) ||
        !specs.ReadHudFile(ZORVEX_BUILD_DIR "/demo/vrel/hud/demo_full.cfg"))
    {
        state.SkipWithError("cannot read the demo HUD");
        return;
    }
    Prefs prefs;
    const OffscreenView view(hud, HudSize{1280, 960}, prefs, DemoArchives(), ZORVEX_BUILD_DIR);
    OpenGLRenderer* renderer = view.Renderer();
    IHudItem* dragged = hud.FindByName("StatusBar_HealthBar");
    if (!renderer || !dragged)
    {
        state.SkipWithError("no OpenGL view or no element to drag");
        return;
    }
    UndoHistory history(hud);
    RendererHolder& holder = view.Holder();
    holder.SetViewInput(std::make_unique<ViewInteraction>(holder, history, nullptr));
    wxPoint pointer;
    StartDrag(holder, *dragged, 2, pointer);
    renderer->Paint(nullptr);
    int step = 0;
    for (auto _ : state)
    {
        wxMouseEvent motion = Pointer(wxEVT_MOTION, pointer.x + 2 * (step % 50), pointer.y);
        ++step;
        holder.HandleMouse(motion);
        renderer->Paint(nullptr);
        glFinish();
    }
}
BENCHMARK(BM_DragStepWithRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One drag step without the paint against a document of N elements spread over the screen,
// each a snap target: the cost of snapping grows with N and nothing else.
void BM_DragStepSnapping(benchmark::State& state)
{
    wxLogNull quiet;
    Hud hud;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        ElementSpec spec;
        spec.name = wxString::Format("Element%d", i);
        spec.type = HIT_TEXT;
        spec.enable = true;
        auto item = std::make_unique<HudItem>(spec);
        item->ParseCommand("rect", wxString::Format("%d %d 24 12", (i * 37) % 600, (i * 53) % 460));
        hud.Append(std::move(item));
    }
    IHudItem& dragged = *hud.Items().front();
    dragged.ParseCommand("rect", "300 200 40 20");
    Prefs prefs;
    const OffscreenView view(hud, HudSize{640, 480}, prefs, DemoArchives(), ZORVEX_BUILD_DIR);
    if (!view.Renderer())
    {
        state.SkipWithError("no OpenGL view");
        return;
    }
    UndoHistory history(hud);
    RendererHolder& holder = view.Holder();
    // The status line costs the same at any count and would hide what snapping costs.
    wxFrame& frame = holder.GetMainWindow();
    wxStatusBar* statusLine = frame.GetStatusBar();
    frame.SetStatusBar(nullptr);
    statusLine->Destroy();
    holder.SetViewInput(std::make_unique<ViewInteraction>(holder, history, nullptr));
    wxPoint pointer;
    StartDrag(holder, dragged, 1, pointer);
    int step = 0;
    for (auto _ : state)
    {
        wxMouseEvent motion = Pointer(wxEVT_MOTION, pointer.x + step % 50, pointer.y + step % 7);
        ++step;
        holder.HandleMouse(motion);
    }
}
BENCHMARK(BM_DragStepSnapping)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
} // namespace
