/*
 * Measures the UI pipeline under three loads: a static screen of masked rows, a crowd of particles
 * and a long scrolling list. Each benchmark resets the frame loop, builds its scene before timing
 * starts and then rebuilds one draw list per iteration. The static screen is timed twice, with and
 * without the renderer, so the gap between the two results is the cost of clearing and drawing.
 * Counters are filled after the loop and describe the state the last iteration left.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/ui_particle.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace platform;

// 500 elements at half the reference size: 25 masked rows, each a row layout of a background,
// 9 tiles (images) and 9 labels (text), plus the row's mask node.
void BuildScreen() {
    Screen::SetSize({540, 1080});
    GameObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    // Counts the objects made, starting with the root. Each row adds 1 + 9 * 2 = 19, so 25 rows
    // end at 1 + 475 = 476, below the 500 at which the tile loop would stop.
    int count = 1;
    for (int r = 0; r < 25; ++r) {
        GameObject* row = CreateUiObject("Row" + std::to_string(r), root);
        auto* rt = AsRect(row);
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        // Rows hang from the top edge, 86 apart and 80 high, which leaves gaps of 6. The last one
        // starts at 24 * 86 = 2064 and ends at 2144.
        rt->SetAnchoredPosition({0, -r * 86.0f});
        rt->SetSizeDelta({-20, 80});
        row->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.2f, 1});
        row->AddComponent<RectMask>();
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->settings().spacing = 4;
        // The tiles are given no size of their own; the group sets it.
        h->settings().childControlWidth = h->settings().childControlHeight = true;
        ++count;
        for (int i = 0; i < 9 && count < 500; ++i) {
            GameObject* tile = CreateUiObject("Tile", row);
            tile->AddComponent<Image>()->SetColor({0.2f + 0.05f * i, 0.4f, 0.6f, 1});
            GameObject* label = CreateUiObject("Label", tile);
            auto* lr = AsRect(label);
            lr->SetAnchors({0, 0}, {1, 1});
            lr->SetSizeDelta({0, 0});
            auto* t = label->AddComponent<Text>();
            // Texts repeat across rows: tile 1 of row 0 and tile 0 of row 7 both read "x7". The
            // 225 labels hold 81 different strings, x0 to x80, which matters when reading the
            // cached text counter.
            t->SetText("x" + std::to_string(i * 7 + r));
            t->SetFontSize(28);
            t->SetAlignment(TextAnchor::MiddleCenter);
            count += 2;
        }
    }
}

void BM_UiLayoutAndDrawOffscreen(benchmark::State& state) {
    FrameLoop::ResetForTesting();
    BuildScreen();
    auto renderer = Renderer::CreateOffscreen(540, 1080);
    DrawList list;
    for (auto _ : state) {
        // Nothing on the screen changes between iterations, so the rebuild is forced to keep the
        // layout cost in every one. It comes before the draw list, which is built from the
        // laid-out rectangles.
        UiSystem::Main().ForceRebuildLayoutImmediate();
        UiSystem::Main().BuildDrawList(list);
        renderer->Clear(Color::black());
        renderer->Draw(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = static_cast<double>(list.quads.size());
    state.counters["cachedTexts"] = static_cast<double>(renderer->cachedTextCount());
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_UiLayoutAndDrawOffscreen)->Unit(benchmark::kMillisecond);

// The same screen and layout work as above, stopping at the draw list: no renderer is created and
// nothing is drawn.
void BM_UiDrawListOnly(benchmark::State& state) {
    FrameLoop::ResetForTesting();
    BuildScreen();
    DrawList list;
    for (auto _ : state) {
        UiSystem::Main().ForceRebuildLayoutImmediate();
        UiSystem::Main().BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_UiDrawListOnly)->Unit(benchmark::kMillisecond);

// 2,000 live UI particles (four systems under a mask), stepped and drawn into the draw list each
// frame. Goal: under 1 ms a frame.
void BM_UiParticles2000(benchmark::State& state) {
    FrameLoop::ResetForTesting();
    Screen::SetSize({540, 1080});
    GameObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* view = CreateUiObject("View", root);
    view->AddComponent<RectMask>();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 4; ++i) {
        GameObject* node = CreateUiObject("Effect" + std::to_string(i), view);
        auto* p = node->AddComponent<ParticleSystem>();
        p->settings().startLifetime = 1000;
        p->settings().duration = 1000;
        p->settings().looping = false;
        p->settings().rateOverTime = 0;
        // One burst of 500 per system at time 0, with no steady emission and no looping, gives 4 *
        // 500 = 2,000 particles. Their lifetime of 1000 s equals 60,000 steps of 1/60 s, so the
        // number stays level in a run shorter than that.
        p->settings().bursts = {{0, 500}};
        p->settings().gravity = 10;
        p->settings().startSize = 20;
        node->AddComponent<UIParticle>();
        p->Play();
        systems.push_back(p);
    }
    auto& loop = FrameLoop::Main();
    loop.Step(1.0 / 60.0);
    DrawList list;
    for (auto _ : state) {
        // The systems are stepped directly, not through the frame loop, so the rest of a frame's
        // work stays out of the timing.
        for (auto* p : systems) p->Simulate(1.0f / 60.0f);
        UiSystem::Main().BuildDrawList(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    // Summed from the systems after the run, so the counter shows how many particles were really
    // alive and not the number asked for.
    size_t live = 0;
    for (auto* p : systems) live += p->particleCount();
    state.counters["particles"] = static_cast<double>(live);
    state.counters["quads"] = static_cast<double>(list.quads.size());
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_UiParticles2000)->Unit(benchmark::kMillisecond);

// Rows of two templates and two sizes, recycled as the list scrolls.
class BenchCell : public VirtualListCellView {
public:
    // Makes the copy as a BenchCell, so that cells cloned from a template keep the template's
    // concrete type, and leaves the shared cell state to CopyCellViewTo.
    std::shared_ptr<Component> Clone() const override {
        auto copy = std::make_shared<BenchCell>();
        CopyCellViewTo(*copy);
        return copy;
    }
};

class BenchRows : public IVirtualListDelegate {
public:
    // Index 0 is for even rows and index 1 for odd ones. The pointers are not owned, and both must
    // be set before the list asks for a cell.
    BenchCell* templates[2] = {nullptr, nullptr};
    int GetNumberOfCells(VirtualList&) override { return 10000; }
    // Uses the same parity as GetCellView, so a row's size and its template agree. The 10,000 rows
    // add up to 5,000 * 120 + 5,000 * 80 = 1,000,000 units before spacing.
    float GetCellViewSize(VirtualList&, int i) override { return i % 2 == 0 ? 120.0f : 80.0f; }
    VirtualListCellView* GetCellView(VirtualList& list, int i, int) override {
        return list.GetCellView(templates[i % 2]);
    }
};

// A 10,000-row list scrolled by a fifth of its viewport each frame, its rows drawn. Goal: under
// 1 ms a frame.
void BM_VirtualList10000Scrolled(benchmark::State& state) {
    FrameLoop::ResetForTesting();
    Screen::SetSize({540, 1080});
    GameObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* view = CreateUiObject("List", root);
    auto* vr = AsRect(view);
    vr->SetAnchors({0, 0}, {1, 1});
    vr->SetSizeDelta({0, 0});
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->settings().horizontal = false;
    GameObject* content = CreateUiObject("Content", view);
    scroll->SetContent(AsRect(content));
    auto* list = view->AddComponent<VirtualList>();
    list->settings().spacing = 8;
    list->SetScrollRect(scroll);
    BenchRows rows;
    for (int t = 0; t < 2; ++t) {
        GameObject* o = CreateUiObject(t == 0 ? "Tall" : "Short", root);
        o->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.5f, 1});
        rows.templates[t] = o->AddComponent<BenchCell>();
        // A template only serves as a source for cells, so it is switched off to keep it from
        // being drawn itself.
        o->SetActive(false);
    }
    // The delegate and its templates are in place before the reload, which needs the row count and
    // sizes. The list gets a plain pointer to a local, so rows must stay alive while the list uses
    // it.
    list->Delegate = &rows;
    list->ReloadData(0);
    DrawList list2;
    float position = 0;
    const float step = list->ViewportHeight() / 5;
    for (auto _ : state) {
        position += step;
        // Starts again from the top once past the end, so the list keeps moving however many
        // iterations run.
        if (position > list->ScrollSize()) position = 0;
        list->SetScrollPosition(position);
        UiSystem::Main().BuildDrawList(list2);
        benchmark::DoNotOptimize(list2.quads.data());
    }
    // Cells in use plus those waiting for reuse. A total far below 10,000 shows that rows share
    // cells.
    state.counters["views"] = static_cast<double>(list->ActiveCellViews().size() + list->RecycledCount());
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_VirtualList10000Scrolled)->Unit(benchmark::kMillisecond);

}  // namespace
