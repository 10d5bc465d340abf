/*
 * Leads the player through opening the silver chest in two overlay steps: a press on the chest
 * button, which shows a fixed reward, then a press on the menu's Equipment toggle, which adds that
 * reward to the inventory and switches view. Finishing records the tutorial as done, which is what
 * stops ShopView from starting it on later shows. The step callbacks hold this object's address,
 * so it must outlive the overlay run.
 */
#include "meta_ui/shop/view/trigger_tutorial_open_silver.h"

#include <memory>
#include <utility>

#include "meta/economy/inventories_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/tabs/container_equipment_chest.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/rect_transform.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Shop {
namespace {

using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;
using GameSystem::FocusTarget;

// A missing button becomes an empty focus target instead of a null dereference.
FocusTarget FocusOf(const platform::RectTransform* rect) {
    return rect ? FocusTarget::FromRectTransform(*rect) : FocusTarget{};
}

}  // namespace

// Shared by both steps, so what the popup shows is what the inventory receives.
const Resource ShopView::TriggerTutorialOpenSilver::DefaultReward =
    Resource::Equipment(10, RetentionLayer::EquipmentRarity::Common, 1);

platform::Task<> ShopView::TriggerTutorialOpenSilver::TriggerAsync(platform::CancellationToken token) {
    _shopView->TemporarySetFreeCostSilverChest();
    // Position 0 is the bottom of the chest list and duration 0 asks for no hold. The frame and
    // the 0.2 pause that follow pass before the overlay starts and reads the button's rect.
    co_await _shopView->ShowEquipmentTab(0, 0);
    co_await platform::NextFrame(token);
    co_await platform::Delay(0.2, token);
    GameSystem::ITutorialsController::State state;
    state.providers = GetTutorialProviders();
    state.onFinish = [this] { OnFinish(); };
    co_await Overlay::Get().RunAsync(std::move(state), token);
}

void ShopView::TriggerTutorialOpenSilver::OnFinish() {
    RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::OpenSilverChest);
}

std::vector<GameSystem::TutorialProvider> ShopView::TriggerTutorialOpenSilver::GetTutorialProviders() {
    using GameSystem::CursorPreset;
    using GameSystem::TutorialProvider;
    // A local copy, since the first focus lambda captures the view by value rather than through
    // this flow.
    ShopView* view = _shopView;
    // Both click areas are read when their step starts: the list and the menu may have moved.
    return {
        TutorialProvider::Normal(
            0, [view] { return FocusOf(view->GetRectButtonSilverEquipmentTab()); }, CursorPreset::PressDown,
            {}, [this](platform::CancellationToken token) { return OnFinishStep1(std::move(token)); }),
        TutorialProvider::Normal(
            0,
            [] {
                return ::Game::MainMenu::IsInstalled()
                           ? FocusOf(::Game::MainMenu::Get().GetRectToggle(MainMenuFooterType::Equipment))
                           : FocusTarget{};
            },
            CursorPreset::PressDown, {},
            [this](platform::CancellationToken token) { return OnFinishStep2(std::move(token)); })};
}

platform::Task<> ShopView::TriggerTutorialOpenSilver::OnFinishStep1(platform::CancellationToken token) {
    Overlay::Get().TemporaryDisable();
    // The step ends when the player has closed the reward popup, not when it has opened.
    auto closed = std::make_shared<platform::CompletionSource<void>>();
    RetentionLayer::Economy::GResources::Operations::ResourceOperations::OnClose onClose =
        [closed](platform::CancellationToken) -> platform::Task<> {
        closed->TrySetResult();
        co_return;
    };
    co_await RetentionLayer::Economy::GResources::Operations::ResourceOperations::ShowRewardsAsync(
        DefaultReward, onClose, token);
    co_await *closed;
    // Redraws the chest cards after the popup has closed and before the overlay returns for the
    // second step.
    _shopView->UpdateEquipmentChest();
    Overlay::Get().Enable();
}

platform::Task<> ShopView::TriggerTutorialOpenSilver::OnFinishStep2(platform::CancellationToken token) {
    // Added before the switch, so the item is already in the inventory when the Equipment view
    // opens. It is added without a main menu too; only the switch is skipped.
    RetentionLayer::Economy::Inventories::API::AddResource(DefaultReward);
    if (::Game::MainMenu::IsInstalled())
        co_await ::Game::MainMenu::Get().SwitchViewAsync(MainMenuFooterType::Equipment, token);
}

}  // namespace Game::MetaUI::Shop
