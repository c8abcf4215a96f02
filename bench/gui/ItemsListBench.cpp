#include "app/HudItemsDialog.h"
#include "app/HudItemsTree.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "prefs/Prefs.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>

// The element list of a large document: refilling every row, and choosing a row from either
// side (a click on it, the preview choosing the element through the document).
namespace
{
constexpr size_t kElements = 20000;

struct ListFixture
{
    ListFixture()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        frame->CreateStatusBar(3);
        for (size_t i = 0; i < kElements; ++i)
        {
            ElementSpec spec;
            spec.name = wxString::Format("Element%zu", i);
            spec.type = HIT_TEXT;
            spec.enable = i % 3 != 0;
            hud.Append(std::make_unique<HudItem>(spec));
        }
        list = new HudItemsDialog(frame, "Hud items", hud, specs, history, ZORVEX_BUILD_DIR);
        list->Show();
    }
    ~ListFixture()
    {
        list->Destroy();
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    Prefs prefs;
    Hud hud;
    HudSpecs specs{hud};
    wxCommandProcessor history;
    wxFrame* frame = nullptr;
    HudItemsDialog* list = nullptr;
};

void BM_ListRebuild(benchmark::State& state)
{
    ListFixture fixture;
    for (auto _ : state)
        fixture.list->Rebuild();
    state.SetLabel(std::to_string(kElements) + " elements");
}
BENCHMARK(BM_ListRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// A click on a row: the document's selection and the status line follow.
void BM_ListSelectRow(benchmark::State& state)
{
    ListFixture fixture;
    HudItemsTree& tree = fixture.list->Tree();
    size_t i = 0;
    for (auto _ : state)
    {
        i = (i + 7919) % kElements;
        tree.SelectItem(tree.RowOf(fixture.hud.Items()[i].get()));
    }
}
BENCHMARK(BM_ListSelectRow)->Unit(benchmark::kMicrosecond);

// The preview chooses an element: the list selects its row through the document.
void BM_ListFollowsDocumentSelection(benchmark::State& state)
{
    ListFixture fixture;
    size_t i = 0;
    for (auto _ : state)
    {
        i = (i + 7919) % kElements;
        IHudItem* item = fixture.hud.Items()[i].get();
        fixture.hud.SetSelection({item}, item);
    }
}
BENCHMARK(BM_ListFollowsDocumentSelection)->Unit(benchmark::kMicrosecond);
} // namespace
