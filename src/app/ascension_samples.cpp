#include <iostream>
#include <memory>
#include <string>
#include <tuple>

#include "app/main_menu_start.h"
#include "app/preview_samples.h"
#include "boot/persistent_root.h"
#include "meta/equipment/equipment_operations.h"
#include "meta/equipment/equipments_api.h"
#include "meta_ui/ascension/ascend_equipment_view.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "platform/console.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::App {
namespace {

namespace Meta = RetentionLayer::Progressions::Equipments;
using RetentionLayer::EquipmentRarity;

// The ascension view as the equipment tab's ascend button switches to it, over the entered chrome
// (the equipment tab itself is left out: on a fresh save its equip tutorial would open an item
// popup over the view).
platform::Task<> ShowAscensionViewAsync() {
    MetaUI::Home::MainMenu* menu = BuildMainMenu(Boot::CurrentPersistentRoot());
    (void)co_await menu->InitializeAsync(false, {});
    co_await menu->RefreshAsync({});
    co_await menu->ShowAsync(MainMenuFlags::All, {});
    Meta::API::LoadGuidSufficientAscend();
    auto& views = GameSystem::Port<GameSystem::IViewController>::Get();
    auto state = std::make_shared<Meta::AscendEquipmentView::State>(Meta::Operations::GetAscendController());
    co_await views.SwitchViewAsync(GameSystem::ViewIndex::AscendEquipment, state, {});
    // What it lists, said headless too.
    auto shown = co_await views.GetViewAsync(GameSystem::ViewIndex::AscendEquipment, false, {});
    if (auto* view = dynamic_cast<Frontend::UI::View::AscendEquipment::AscendEquipmentView*>(shown.get()))
        std::cout << "ascension view: items " << view->equipmentStates().size() << std::endl;
    else
        std::cout << "ascension view: not loaded" << std::endl;
}

// One Rare sword ascended to Epic, with the dialog of its step.
platform::Task<> ShowAscendResultAsync() {
    const Meta::EquipmentModel before(-1, 101, EquipmentRarity::Rare);
    const auto [name, description, stats] = Meta::Operations::GetEquipmentDialog(before);
    auto state = std::make_shared<Meta::AscendResultPopup::State>(
        before.WithRarity(EquipmentRarity::Epic),
        Meta::ContainerAscendDialog::State(name, description, stats), [] {
            platform::Console::Log("The ascension result closed");
            return platform::CompletedTask();
        });
    return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
        GameSystem::PopupIndex::AscendResult, state, {});
}

}  // namespace

void RegisterAscensionSamples() {
    RegisterViewSample(GameSystem::ViewIndex::AscendEquipment, ShowAscensionViewAsync);
    RegisterPopupSample(GameSystem::PopupIndex::AscendResult, ShowAscendResultAsync);
}

}  // namespace Game::App
