/*
 * Builds a gallery page that sets small widgets out in four rows of two, each row showing one
 * widget in two contrasting states. SmallControlsPage hands out the page's name, size and Build
 * function without building anything itself. When Build is called, it loads a canvas with a plain
 * background from JSON, hangs the widget layouts under that root through Place, and runs the main
 * frame loop before returning the root.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "config/tables/meta/goods_state.h"
#include "config/types/currency_type.h"
#include "config/values/resource.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/control_layout_readers.h"
#include "widgets/currency_element.h"
#include "widgets/switch_control.h"

namespace Game::App::Gallery {
namespace {

// Used both as the reported page size and as the canvas reference resolution, so the offsets in
// Build are in page units.
constexpr int kWidth = 540, kHeight = 460;

// Returns the new node so that callers can chain straight into GetComponent; the position is
// relative to the anchors of the node's own rect.
platform::GameObject* Place(const char* address, platform::GameObject* root, platform::Vector2 at) {
    platform::GameObject* node = platform::LayoutLoader::Instantiate(address, root);
    platform::AsRect(node)->SetAnchoredPosition(at);
    return node;
}

platform::GameObject* Build() {
    using nlohmann::json;
    Widgets::RegisterControlLayoutReaders();
    const json page = {
        {"name", "SmallControlsPage"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"}, {"props", {{"referenceResolution", {kWidth, kHeight}}, {"match", 0}}}}}},
        {"children",
         json::array({{{"name", "Background"},
                       {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                       {"components", {{{"type", "Image"}, {"props", {{"color", "#283040FF"}}}}}}}})}};
    platform::GameObject* root =
        platform::LayoutLoader::Build(page.dump(), nullptr, "gallery/small_controls");

    // Row 1: one price that can be paid and one that cannot.
    const GoodsState states[] = {GoodsState::CanBuy, GoodsState::CannotAfford};
    // The column offset is -130 + 260 * i, giving x = -130 and x = 130, symmetric about zero. The
    // index also picks from states, which needs an entry for each column.
    for (int i = 0; i < 2; ++i) {
        auto* currency = Place("layouts/currency_element", root, {-130.0f + 260 * i, 170})
                             ->GetComponent<Widgets::CurrencyElement>();
        // Forget drops the task instead of waiting for it, so setup may still be pending when the
        // loop moves on; the frames run at the end give it time.
        currency->SetupAsync({Resource::GameCurrency(CurrencyType::Coin, 12345), states[i], {}, {}}, {})
            .Forget();
    }
    // Row 2: a plain button and a grey one.
    for (int i = 0; i < 2; ++i)
        Place("layouts/button_general", root, {-130.0f + 260 * i, 75})
            ->GetComponent<Widgets::ButtonGeneral>()
            ->SetTitle("OK")
            .SetGrayscale(i == 1);
    // Row 3: a switch on and one off.
    for (int i = 0; i < 2; ++i)
        Place("layouts/switch", root, {-130.0f + 260 * i, -20})
            ->GetComponent<Widgets::Switch>()
            ->Init(i == 0, {});
    // Row 4: a locked element (grey and dark, the padlock shown) and an open one.
    for (int i = 0; i < 2; ++i) {
        auto* lock = Place("layouts/lock_element", root, {-130.0f + 260 * i, -135})
                         ->GetComponent<Widgets::BaseLockElement>();
        const bool locked = i == 0;
        lock->ActiveObjects(locked);
        lock->SetGrayScale(locked);
        lock->SetDarken(locked);
    }
    // The knobs slide for 0.2 s and the icons load: let both finish.
    platform::FrameLoop::Main().RunFrames(30, 1.0 / 60.0);
    return root;
}

}  // namespace

GalleryPage SmallControlsPage() {
    return {"small_controls", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
