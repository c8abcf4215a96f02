#include "DemoArchives.h"
#include "app/HudItemsDialog.h"
#include "app/ProblemsPanel.h"
#include "app/RenderCommand.h"
#include "edit/HudItemDlg.h"
#include "edit/UndoHistory.h"
#include "edit/ViewInteraction.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>

// The editor's everyday actions on HUDs of growing size, with every window that follows the
// document open (the view at 1280 x 960, the element list, the properties dialog, the
// Problems panel): opening a
// file to the first frame, a click that selects another element, an arrow-key move, a drag
// step, a rebuild of the list. The smallest case is the demo HUD as it is (about 200
// elements); the larger ones add decorations spread over the middle of the screen, with a
// !DEFAULT block now and then, up to 2,000 and 20,000 elements. "x_demo" is the time of an
// action against the same action on the demo HUD: it should stay near 1.
namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kViewScale = 2;
const char* const kDemoHud = ZORVEX_BUILD_DIR "/demo/vrel/hud/demo_full.cfg";

// The demo HUD with decorations added until the document holds `elements` elements, in a
// temporary file that goes with the object.
class ScaledHudFile
{
public:
    ScaledHudFile(size_t elements, size_t demoCount)
        : path(wxFileName::CreateTempFileName("zorvex-scale"))
    {
        wxString text;
        wxFFile(kDemoHud).ReadAll(&text);
        for (size_t i = demoCount; i < elements; ++i)
        {
            const size_t x = 100 + (i * 37) % 400;
            const size_t y = 120 + (i * 53) % 260;
            if (i % 100 == 0)
                text += "!DEFAULT { color 1 1 1 0.9; }\n";
            else if (i % 2)
                text += wxString::Format("PreDecorate { rect %zu %zu 24 12; bgcolor 0 0 0 0.3; "
                                         "fill; }\n",
                                         x, y);
            else
                text += wxString::Format("PostDecorate { rect %zu %zu 16 16; image "
                                         "\"gfx/demo/frame.tga\"; }\n",
                                         x, y);
        }
        wxFFile(path, "w").Write(text, wxConvUTF8);
    }
    ~ScaledHudFile() { wxRemoveFile(path); }
    ScaledHudFile(const ScaledHudFile&) = delete;
    ScaledHudFile& operator=(const ScaledHudFile&) = delete;

    const wxString path;
};

size_t DemoCount()
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    specs.Load(ZORVEX_BUILD_DIR, wxString());
    specs.ReadHudFile(kDemoHud);
    return hud.Count();
}

// The document with every window that follows it, as the editor has them.
struct Editor
{
    Editor()
    {
        wxLogNull quiet;
        specs.Load(ZORVEX_BUILD_DIR, wxString());
        view = std::make_unique<OffscreenView>(hud, HudSize{640 * kViewScale, 480 * kViewScale},
                                               prefs, DemoArchives(), ZORVEX_BUILD_DIR);
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        frame->CreateStatusBar(3);
        list = new HudItemsDialog(frame, "Hud items", hud, specs, history, ZORVEX_BUILD_DIR);
        list->Show();
        problems = new ProblemsPanel(frame, hud, prefs, {});
        HudItemDlg::Services services;
        services.history = [this] { return &history; };
        OpenGLRenderer* renderer = view->Renderer();
        services.renderer = [renderer]() -> IRenderer* { return renderer; };
        properties = new HudItemDlg(frame, hud, prefs, std::move(services));
        properties->Show();
        view->Holder().SetViewInput(
            std::make_unique<ViewInteraction>(view->Holder(), history, nullptr));
    }
    ~Editor()
    {
        properties->Destroy();
        list->Destroy();
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Reads the file as Open does, lets the windows settle and paints the first frame.
    bool Open(const wxString& path)
    {
        wxLogNull quiet;
        if (!specs.ReadHudFile(path))
            return false;
        history.SetSavePoint();
        Settle();
        return true;
    }
    void Settle()
    {
        wxTheApp->ProcessPendingEvents();
        view->Renderer()->Paint(nullptr);
        glFinish();
    }
    void Mouse(wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.m_leftDown = leftDown;
        view->Holder().HandleMouse(event);
    }
    void Key(int code)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        view->Holder().KeyDown(event);
    }
    wxPoint CentreOf(const wxString& name) const
    {
        const HudRect r = hud.FindByName(name)->GetRect();
        return {(r.x + r.width / 2) * kViewScale, (r.y + r.height / 2) * kViewScale};
    }
    // Presses on the element and moves past the drag's start tolerance; where it pressed.
    wxPoint StartDrag(const wxString& name)
    {
        const wxPoint start = CentreOf(name);
        Mouse(wxEVT_LEFT_DOWN, start, true);
        Mouse(wxEVT_MOTION, start + wxPoint(10, 0), true);
        return start;
    }

    Prefs prefs;
    Hud hud;
    HudSpecs specs{hud};
    UndoHistory history{hud};
    std::unique_ptr<OffscreenView> view;
    wxFrame* frame = nullptr;
    HudItemsDialog* list = nullptr;
    HudItemDlg* properties = nullptr;
    ProblemsPanel* problems = nullptr;
};

// Times each run of `action` by the wall clock (the software renderer draws on threads of its
// own) and reports it against the demo HUD's time of the same benchmark.
std::map<std::string, double> demoSeconds;

template <typename Action>
void Measure(benchmark::State& state, const std::string& name, Action action)
{
    double total = 0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        action();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (state.range(0) == 200)
        demoSeconds[name] = mean;
    if (demoSeconds.count(name))
        state.counters["x_demo"] = mean / demoSeconds[name];
}

// An editor holding a HUD of state.range(0) elements; none (and the benchmark skipped) when
// the demo HUD or the view cannot be had.
std::unique_ptr<Editor> OpenScaled(benchmark::State& state)
{
    static const size_t demoCount = DemoCount();
    const ScaledHudFile file(static_cast<size_t>(state.range(0)), demoCount);
    auto editor = std::make_unique<Editor>();
    if (!editor->view->Renderer() || !editor->Open(file.path))
    {
        state.SkipWithError("cannot read the HUD or make the view");
        return nullptr;
    }
    state.SetLabel(std::to_string(editor->hud.Count()) + " elements");
    return editor;
}

// Seconds to read the file into a document that no window follows: the reading part of an
// open.
double ReadingSeconds(const wxString& path)
{
    wxLogNull quiet;
    Hud hud;
    HudSpecs specs(hud);
    specs.Load(ZORVEX_BUILD_DIR, wxString());
    const Clock::time_point start = Clock::now();
    specs.ReadHudFile(path);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Also reports the time beyond reading the file ("beyond_read_ms"), what the windows add.
void BM_ScaleOpen(benchmark::State& state)
{
    static const size_t demoCount = DemoCount();
    const ScaledHudFile file(static_cast<size_t>(state.range(0)), demoCount);
    Editor editor;
    if (!editor.view->Renderer())
    {
        state.SkipWithError("no OpenGL view");
        return;
    }
    const double reading = ReadingSeconds(file.path);
    double total = 0;
    Measure(state, "open",
            [&]
            {
                const Clock::time_point start = Clock::now();
                editor.Open(file.path);
                total += std::chrono::duration<double>(Clock::now() - start).count();
            });
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["read_ms"] = reading * 1000;
    state.counters["beyond_read_ms"] = (mean - reading) * 1000;
    state.SetLabel(std::to_string(editor.hud.Count()) + " elements");
}

// A click on one of two elements in turn, each selecting the other: selection, list row,
// status line, properties dialog and the frame.
void BM_ScaleClickSelect(benchmark::State& state)
{
    const std::unique_ptr<Editor> editor = OpenScaled(state);
    if (!editor)
        return;
    const wxPoint points[] = {editor->CentreOf("StatusBar_HealthCount"),
                              editor->CentreOf("StatusBar_ArmorCount")};
    size_t turn = 0;
    Measure(state, "click",
            [&]
            {
                const wxPoint at = points[turn++ % 2];
                editor->Mouse(wxEVT_LEFT_DOWN, at, true);
                editor->Mouse(wxEVT_LEFT_UP, at, false);
                editor->Settle();
            });
}

// An arrow key moving the selected element, one undo step, and the frame.
void BM_ScaleArrowMove(benchmark::State& state)
{
    const std::unique_ptr<Editor> editor = OpenScaled(state);
    if (!editor)
        return;
    editor->hud.SetSelection({editor->hud.FindByName("StatusBar_HealthCount")});
    size_t turn = 0;
    Measure(state, "arrow",
            [&]
            {
                editor->Key(turn++ % 2 ? WXK_LEFT : WXK_RIGHT);
                editor->Settle();
            });
}

// One step of a snapped drag of an element, and the frame.
void BM_ScaleDragStep(benchmark::State& state)
{
    const std::unique_ptr<Editor> editor = OpenScaled(state);
    if (!editor)
        return;
    const wxPoint start = editor->StartDrag("StatusBar_HealthBar");
    int step = 0;
    Measure(state, "drag",
            [&]
            {
                editor->Mouse(wxEVT_MOTION, start + wxPoint(2 * (step++ % 50), 0), true);
                editor->Settle();
            });
    editor->Mouse(wxEVT_LEFT_UP, start, false);
}

// The drag step above with the Problems panel's update after it timed on its own: the live
// checks of the moved element and the rows they change. "checks_share" is its time against
// the rest of the step (the move, the snapping, the frame); it should stay under 0.1.
void BM_ScaleDragStepChecks(benchmark::State& state)
{
    const std::unique_ptr<Editor> editor = OpenScaled(state);
    if (!editor)
        return;
    const wxPoint start = editor->StartDrag("StatusBar_HealthBar");
    editor->problems->UpdateNow();
    int step = 0;
    double checks = 0;
    double rest = 0;
    for (auto _ : state)
    {
        const Clock::time_point begin = Clock::now();
        editor->Mouse(wxEVT_MOTION, start + wxPoint(2 * (step++ % 50), 0), true);
        const Clock::time_point moved = Clock::now();
        editor->problems->UpdateNow();
        const Clock::time_point checked = Clock::now();
        editor->Settle();
        const Clock::time_point end = Clock::now();
        const double mine = std::chrono::duration<double>(checked - moved).count();
        const double whole = std::chrono::duration<double>(end - begin).count();
        checks += mine;
        rest += whole - mine;
        state.SetIterationTime(whole);
    }
    editor->Mouse(wxEVT_LEFT_UP, start, false);
    state.counters["checks_share"] = rest > 0 ? checks / rest : 0;
    state.counters["rows"] = static_cast<double>(editor->problems->Count());
}

void BM_ScaleListRebuild(benchmark::State& state)
{
    const std::unique_ptr<Editor> editor = OpenScaled(state);
    if (!editor)
        return;
    Measure(state, "list", [&] { editor->list->Rebuild(); });
}
} // namespace

BENCHMARK(BM_ScaleOpen)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleClickSelect)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleArrowMove)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleDragStep)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleDragStepChecks)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleListRebuild)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
