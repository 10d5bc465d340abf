/*
 * Finds the slowest single frame of a chest reveal instead of its average. The popup is built once
 * from its layout; then each iteration sets it up with the same ten results, skips to the grid and
 * times 120 frames one by one. The slowest of them is passed to the benchmark library as the
 * iteration's time. Screen, tables and layout readers are process-wide and must be ready before
 * the popup is instantiated.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "config/loader/loader.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta_ui/shop/popups/gacha_result_popup.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "widgets/widgets_layout_readers.h"

namespace {

// A ten-result chest reveal on the shipped result popup, headless: the grid's fire, the burst and
// the cells' entry, every frame of its two seconds stepped at 60 Hz. The time is the busiest
// frame's. Budget: a quarter of a 60 Hz frame (4 ms).
void BM_GachaRevealFrame(benchmark::State& state) {
    namespace Shop = Game::MetaUI::Shop;
    platform::FrameLoop::ResetForTesting();
    platform::Screen::SetSize({1080, 2160});
    platform::UiSystem::Main().fonts().UseFixedAdvance();
    Game::Config::Loader::Install(Game::Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    platform::AssetCatalogue::Main().SetRoot(
        (platform::FileAssetStore::Main().Root().parent_path() / "assets").string());
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Game::Navigation::RegisterNavigationLayoutReaders();
    Game::Navigation::Common::RegisterCommonLayoutReaders();
    Game::Widgets::RegisterWidgetsLayoutReaders();
    Game::MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Shop::RegisterShopLayoutReaders();

    platform::GameObject* canvas = platform::CreateUiObject("Canvas");
    canvas->AddComponent<platform::Canvas>()->UpdatePlacement();
    canvas->AddComponent<platform::CanvasScaler>();
    auto* popup = platform::LayoutLoader::Instantiate(Shop::kGachaResultAddress, canvas)
                      ->GetComponent<Shop::GachaResultPopup>();
    auto& loop = platform::FrameLoop::Main();
    popup->InitializeAsync({}).Forget();
    loop.Step(1.0 / 60);
    using Game::Resource;
    std::vector<Resource> results;
    // Results 0, 3, 6 and 9 are equipment with ids 101, 401, 101 and 401; the other six are gold,
    // from 200 for k = 1 to 900 for k = 8.
    for (int k = 0; k < 10; ++k)
        results.push_back(
            k % 3 == 0
                ? Resource::Equipment(101 + 100 * (k % 6), Game::RetentionLayer::EquipmentRarity::Epic, 1)
                : Resource::Currency(Game::RetentionLayer::CurrencyType::Gold, 100 * (k + 1)));
    const auto request =
        std::make_shared<Shop::GachaResultPopupState>(Game::Config::ChestType::Legendary, results);
    double busiest = 0;
    for (auto _ : state) {
        auto setup = popup->SetupAsync(request, {});
        // Gives the setup one frame to get going before the skip. This frame and the setup call
        // lie outside the measured span.
        loop.Step(1.0 / 60);
        popup->containerChest->OnClickSkip();  // straight to the grid
        double worst = 0;
        // 120 frames at 60 Hz are the two seconds of the reveal.
        for (int frame = 0; frame < 120; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            loop.Step(1.0 / 60);
            worst = std::max(worst,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // The library takes seconds, as worst is kept. It averages them over the iterations, while
        // busiest keeps the maximum: worst frames of 2 ms and 3 ms give a time of 2.5 ms and a
        // busiestMs of 3.
        state.SetIterationTime(worst);
        busiest = std::max(busiest, worst);
        // The setup task is neither awaited nor asked for its result, so it is marked as observed
        // before it goes out of scope.
        setup.MarkObserved();
    }
    state.counters["busiestMs"] = busiest * 1000;
    platform::GameObject::Destroy(canvas);
    loop.Step(1.0 / 60);
    // The tween manager is shared by the process, so tweens still running from the reveal are
    // ended here and do not carry over into another bench.
    platform::TweenManager::Main().KillAll();
    Game::Config::Loader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}
BENCHMARK(BM_GachaRevealFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
