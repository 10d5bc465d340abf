/*
 * Measures refilling a whole UI collection on every frame while one item's value changes. The
 * canvas, the collection and its elements are built once, outside the timed loop. Each iteration
 * then edits the state, hands it to the collection's set-up and steps one frame.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_collection.h"

namespace {

using namespace platform;

// An icon-like element: its set-up writes a label and a tint, and it shows at once.
class BenchElement : public Component, public Game::Widgets::IUICollectionElement<int> {
public:
    Text* label = nullptr;
    Image* image = nullptr;
    // Has no await, so it finishes without suspending. Both pointers are used unchecked and must
    // be wired before the first set-up.
    Task<> SetupAsync(int item, CancellationToken) override {
        label->SetText(std::to_string(item));
        image->SetColor({item % 2 ? 1.0f : 0.5f, 1, 1, 1});
        co_return;
    }
};

struct BenchState : Game::Widgets::IUICollectionState<int> {
    std::vector<int> items;
    // Points into this state's own vector, so the state must outlive whatever reads the items.
    const std::vector<int>* Items() const override { return &items; }
};

class BenchCollection : public Game::Widgets::UICollection<int, BenchElement, BenchState> {};

// A 200-element collection set up again every frame, then the frame stepped.
void BM_UICollectionSetup200(benchmark::State& state) {
    FrameLoop::ResetForTesting();
    Screen::SetSize({540, 1080});
    GameObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* host = CreateUiObject("Collection", root);
    auto* collection = host->AddComponent<BenchCollection>();
    collection->container = AsRect(host);
    for (int i = 0; i < 200; ++i) {
        GameObject* o = CreateUiObject("Element" + std::to_string(i), host);
        auto* e = o->AddComponent<BenchElement>();
        e->image = o->AddComponent<Image>();
        e->label = CreateUiObject("Label", o)->AddComponent<Text>();
        // One element for each of the 200 items filled in below.
        collection->elements.push_back(e);
    }
    BenchState s;
    for (int i = 0; i < 200; ++i) s.items.push_back(i);
    auto& loop = FrameLoop::Main();
    int frame = 0;
    for (auto _ : state) {
        // Changes one item per frame, in turn: frame 0 takes item 0 from 0 to 1, which alters its
        // label and flips its tint.
        s.items[static_cast<size_t>(frame++ % 200)] += 1;
        auto task = collection->SetupAsync(s, {});
        benchmark::DoNotOptimize(task.IsCompleted());
        loop.Step(1.0 / 60.0);
    }
    FrameLoop::ResetForTesting();
}
BENCHMARK(BM_UICollectionSetup200)->Unit(benchmark::kMillisecond);

}  // namespace
