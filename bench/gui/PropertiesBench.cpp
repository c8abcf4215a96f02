#include "DemoArchives.h"
#include "app/HudItemsDialog.h"
#include "app/HudItemsTree.h"
#include "app/RenderCommand.h"
#include "edit/HudItemDlg.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"
#include "render/OpenGLRenderer.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>

// Showing another element as the user does, with a click on its row in the element list: the
// document's selection and the status line follow, the properties dialog shows the new current
// element (every control filled again, none rebuilt) and the view paints the frame. Compare with
// BM_PaintDemoHud of the same size: the dialog should cost less than the paint itself.
namespace
{
void BM_ShowAnotherElement(benchmark::State& state)
{
    const HudSize sizes[] = {{640, 480}, {1280, 960}};
    const HudSize size = sizes[state.range(0)];
    Hud hud;
    HudSpecs specs(hud);
    if (!ReadDemoHud(specs))
    {
        state.SkipWithError("cannot read the demo HUD");
        return;
    }
    Prefs prefs;
    const OffscreenView view(hud, size, prefs, DemoArchives(), ZORVEX_BUILD_DIR);
    OpenGLRenderer* renderer = view.Renderer();
    IHudItem* first = hud.FindByName("StatusBar_HealthCount");
    IHudItem* second = hud.FindByName("StatusBar_HealthIcon");
    if (!renderer || !first || !second)
    {
        state.SkipWithError("no OpenGL view or no elements to show");
        return;
    }
    wxCommandProcessor history;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    frame->CreateStatusBar(3);
    auto* list = new HudItemsDialog(frame, "Hud items", hud, specs, history, ZORVEX_BUILD_DIR);
    list->Show();
    HudItemsTree& tree = list->Tree();
    const wxTreeItemId rows[] = {tree.RowOf(first), tree.RowOf(second)};
    HudItemDlg::Services services;
    services.history = [&history] { return &history; };
    services.renderer = [renderer]() -> IRenderer* { return renderer; };
    auto* dialog = new HudItemDlg(frame, hud, prefs, std::move(services));
    dialog->Show();
    renderer->Paint(nullptr);
    bool toggle = false;
    for (auto _ : state)
    {
        toggle = !toggle;
        tree.SelectItem(rows[toggle ? 0 : 1]);
        renderer->Paint(nullptr);
        glFinish();
    }
    if (frame->GetStatusBar()->GetStatusText(1).empty())
        state.SkipWithError("the status line does not follow the list");
    dialog->Destroy();
    list->Destroy();
    frame->Destroy();
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}
BENCHMARK(BM_ShowAnotherElement)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
