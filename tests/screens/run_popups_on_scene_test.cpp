// The run's popups on the battle scene as `clawrun --battle 101 --window` builds it, driven by the
// scripted pointer: an intent opens the enemy intent popup (an avatar switches the enemy, the
// backdrop closes it), the inventory button opens the inventory and one of its icons the item.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/register_all_bindings.h"
#include "boot/world/battle_scene.h"
#include "combat_presentation/board/board.h"
#include "combat_presentation/board/enemy.h"
#include "combat_world/combat_world.h"
#include "navigation/popup/popup_controller.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "run_ui/combat_view.h"
#include "run_ui/popups/enemy_intent/container_selections.h"
#include "run_ui/popups/enemy_intent/enemy_intent_popup.h"
#include "run_ui/popups/enemy_intent/selection_element.h"
#include "run_ui/popups/inventory/inventory_popup.h"
#include "widgets/container_item.h"
#include "widgets/item_icon_element.h"

namespace Game::App::Scene {

using namespace Game::Boot::World;
namespace {

using Headless::BattleFrame;
using Headless::BattleHarness;
using Headless::BattleOptions;
using Headless::BattleResultKind;
using Navigation::Popup::PopupController;
using Navigation::Popup::PopupIndex;

// The steps run from the harness's per-frame hook. Each one returns a screen point to tap, the
// hook then lets frames pass, and the popup on top afterwards is stored in tops under the index of
// the step that caused it.
TEST(RunPopupsOnScene, IntentsAndTheInventoryOpenTheirRealPopups) {
    RegisterAllBindings();
    ASSERT_EQ(BattleHarness::LoadTables(), "");
    BattleScene* scene = nullptr;
    platform::ScriptedPointer pointer;
    // Each step taps somewhere (found when it runs), then waits; the checks read what it left.
    std::vector<std::function<platform::Vector2()>> steps;
    std::vector<PopupIndex> tops;
    bool switched = false;
    RunUI::SelectionElement* before = nullptr;
    size_t next = 0;
    int wait = 0;
    auto centre = [](const platform::Component& part) {
        return platform::ScriptedPointer::CenterOf(*platform::AsRect(&part.gameObject()));
    };
    // The result of the lookup is ignored because callers test the pointer, which starts as null.
    auto intentPopup = [] {
        RunUI::EnemyIntentPopup* popup = nullptr;
        PopupController::Instance()->TryGetPopup(PopupIndex::EnemyIntent, popup);
        return popup;
    };
    // The intent button belongs to the battle board, so its world position goes through the main
    // camera to get a screen point. The popup parts in later steps go through centre() instead.
    steps.push_back([&] {
        for (Game::Board::Enemy* enemy : scene->EnemyBoard()->Enemies()) {
            if (!enemy || !enemy->Entity() || enemy->settings.btnIntent.empty()) continue;
            const auto& rect =
                dynamic_cast<const platform::RectTransform&>(enemy->settings.btnIntent.front()->transform());
            const platform::Vector3 at = scene->MainCamera()->WorldToScreenPoint(rect.position());
            return platform::Vector2{at.x, at.y};
        }
        // A negative x means that no target was found. The hook then skips the click but still
        // waits and records, so the indexes in tops keep matching the steps.
        return platform::Vector2{-1, -1};
    });
    steps.push_back([&] {
        auto* popup = intentPopup();
        if (!popup) return platform::Vector2{-1, -1};
        std::vector<RunUI::SelectionElement*> shown;
        for (auto* slot : popup->settings.containerSelections->selections)
            if (slot->gameObject().activeSelf()) shown.push_back(slot);
        // The selection is remembered before the tap, and a different slot is chosen, because
        // tapping the selected one could not show a switch.
        before = popup->settings.containerSelections->CurrentSelection();
        for (auto* slot : shown)
            if (slot != before) return centre(*slot);
        return platform::Vector2{-1, -1};
    });
    // The avatar tap has had its frames by now and the popup is still open, so the switch has to
    // be read here, before this step's own tap closes it.
    steps.push_back([&] {
        if (auto* popup = intentPopup())
            switched = before && popup->settings.containerSelections->CurrentSelection() != before;
        return platform::Vector2{8, 1072};  // the backdrop, away from the panels
    });
    steps.push_back([&] {
        auto* view = dynamic_cast<RunUI::CombatView*>(scene->World()->CombatView());
        return view ? centre(*view->settings.btnInventory) : platform::Vector2{-1, -1};
    });
    steps.push_back([&] {
        RunUI::InventoryPopup* popup = nullptr;
        if (!PopupController::Instance()->TryGetPopup(PopupIndex::Inventory, popup))
            return platform::Vector2{-1, -1};
        // The first icon that is active in the hierarchy is taken, since an inactive one could not
        // receive the tap.
        for (auto* icon :
             popup->settings.containerItem->gameObject().GetComponentsInChildren<Widgets::ItemIconElement>())
            if (icon->gameObject().activeInHierarchy()) return centre(*icon);
        return platform::Vector2{-1, -1};
    });
    bool started = false;
    BattleOptions options;
    options.afterFrame = [&](const BattleFrame& frame) {
        if (!started) {
            // No tap is made until the battle first waits for the claw. After that the flag stays
            // set, so later changes of that state do not hold the steps back.
            if (!frame.clawWaiting) return true;
            started = true;
        }
        if (wait > 0) {
            --wait;
            return true;
        }
        // This records the outcome of the previous step, so nothing is stored on the first pass.
        // After the fifth step one more pass stores tops[4], and only then does the hook return
        // false.
        if (next > 0) tops.push_back(PopupController::Instance()->GetTopPopup());
        if (next == steps.size()) return false;
        const platform::Vector2 at = steps[next++]();
        if (at.x >= 0) pointer.Click(at);
        // Forty frames pass without a tap, and the next step runs on the frame after them.
        wait = 40;
        return true;
    };
    // The harness owns the scene. The raw pointer is used by the steps alone, which run inside
    // Play.
    options.scene = [&scene] {
        auto made = std::make_unique<BattleScene>();
        scene = made.get();
        return made;
    };
    const auto report = BattleHarness::Play(options);
    // Stopped is the result of the hook returning false, so a battle that ended by itself fails
    // here.
    EXPECT_EQ(report.result, BattleResultKind::Stopped) << report.ResultLine();
    // This has to be an assertion that leaves the test, because the lines below index tops up to
    // 4.
    ASSERT_EQ(tops.size(), steps.size());
    EXPECT_EQ(tops[0], PopupIndex::EnemyIntent);
    EXPECT_EQ(tops[1], PopupIndex::EnemyIntent);  // an avatar switches, the popup stays
    EXPECT_TRUE(switched);
    EXPECT_EQ(tops[2], PopupIndex::None);
    EXPECT_EQ(tops[3], PopupIndex::Inventory);
    EXPECT_EQ(tops[4], PopupIndex::ItemInformation);
}

}  // namespace
}  // namespace Game::App::Scene
