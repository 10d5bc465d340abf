/*
 * Builds one gallery page that shows the loading screen in four progress states side by side. A
 * canvas is described in JSON, split into quarters by anchors, and each quarter receives its own
 * instance of the shipped layout. The bar is then set directly on the controller's slider, so no
 * loading has to run.
 */
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "boot/boot_layout_readers.h"
#include "boot/loading_view_controller.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace Game::App::Gallery {
namespace loading_screen_page {

using nlohmann::json;

[[maybe_unused]] constexpr int kWidth = 540, kHeight = 1080;

// The zero size makes the rect fill exactly the fraction of the parent its anchors span.
json Rect(float x0, float y0, float x1, float y1) {
    return {{"anchorMin", {x0, y0}}, {"anchorMax", {x1, y1}}, {"size", {0, 0}}};
}

// The loading screen four times, one quarter each, its bar where a run holds it: at the start,
// the phase-1 hold, the phase-2 hold and full.
platform::GameObject* Build() {
    // Must precede Instantiate, which needs these readers for the controller in the layout.
    Boot::RegisterBootLayoutReaders();
    const json page = {
        {"name", "LoadingScreenPage"},
        {"rect", Rect(0, 0, 1, 1)},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"}, {"props", {{"referenceResolution", {1080, 2160}}, {"match", 0}}}}}}};
    platform::GameObject* root =
        platform::LayoutLoader::Build(page.dump(), nullptr, "gallery/loading_screen");
    constexpr std::array<float, 4> kBars{0.0f, Boot::LoadingViewController::kPhase1Cap,
                                         Boot::LoadingViewController::kPhase2Cap, 1.0f};
    for (size_t i = 0; i < kBars.size(); ++i) {
        // Fills row by row from the top: index 1 gives (0.5, 0.5), the upper right, and index 2
        // gives (0, 0), the lower left.
        const float x = static_cast<float>(i % 2) * 0.5f;
        const float y = i < 2 ? 0.5f : 0.0f;
        const json region = {{"name", "Quarter" + std::to_string(i)},
                             {"rect", Rect(x, y, x + 0.5f, y + 0.5f)}};
        platform::GameObject* quarter =
            platform::LayoutLoader::Build(region.dump(), root, "gallery/loading_screen");
        platform::GameObject* made =
            platform::LayoutLoader::Instantiate(Boot::kLoadingScreenAddress, quarter);
        auto* screen = made->GetComponent<Boot::LoadingViewController>();
        screen->rectContent->gameObject().SetActive(true);
        // Moves the bar without telling the slider's listeners.
        screen->sliderProgress->SetValueWithoutNotify(kBars[i]);
    }
    // Run once all four exist, so scaling and layout reach every quarter.
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
    return root;
}

}  // namespace loading_screen_page

GalleryPage LoadingScreenPage() {
    using namespace loading_screen_page;
    return {"loading_screen", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
