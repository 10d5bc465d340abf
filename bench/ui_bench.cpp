#include <benchmark/benchmark.h>

#include <string>

#include "platform/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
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
    int count = 1;
    for (int r = 0; r < 25; ++r) {
        GameObject* row = CreateUiObject("Row" + std::to_string(r), root);
        auto* rt = AsRect(row);
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, -r * 86.0f});
        rt->SetSizeDelta({-20, 80});
        row->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.2f, 1});
        row->AddComponent<RectMask>();
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->settings().spacing = 4;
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

}  // namespace
