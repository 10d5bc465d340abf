// The inventory key in a battle opens the inventory through the installed popup controller.
#include <gtest/gtest.h>

#include <memory>

#include "combat/testing/combat_fixture.h"
#include "navigation/asset_collection.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "run/mode/alchemist_service.h"
#include "run/mode/base_gameplay_mode.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/inventory_popup_state.h"
#include "run/services/ports/service_port.h"

namespace Game::Combat {
namespace {

using GameSystem::PopupIndex;
using Navigation::Popup::PopupController;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// Keeps the state of each set-up.
class InventoryProbe : public Navigation::Popup::BasePopup {
public:
    // Static because the controller works with instances that come from the layout or from Clone,
    // which the test holds no pointer to. It outlives a test, so SetUp clears it.
    inline static std::vector<std::shared_ptr<GameSystem::IPopupState>> setups;
    Navigation::Popup::PopupIndex PopupIndex() const override { return PopupIndex::Inventory; }
    std::shared_ptr<platform::Component> Clone() const override { return std::make_shared<InventoryProbe>(); }
    platform::Task<> SetupAsync(std::shared_ptr<GameSystem::IPopupState> state,
                                platform::CancellationToken) override {
        setups.push_back(std::move(state));
        co_return;
    }
};

// Builds a popup controller whose only entry is the probe, installs it as the port, and then puts
// a gameplay mode into the combat fixture's world, so that a key press travels the whole way from
// the input system to a popup's set-up.
class InstalledPopupsTest : public Testing::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        InventoryProbe::setups.clear();
        ToastNotification::Install(toasts);
        LoadingViewController::Install(loading);
        // The name has to match the component type in the layout below, and the reader has to be
        // registered before the controller loads that layout.
        platform::LayoutLoader::RegisterReader("InventoryProbe", [](const platform::ComponentEntry& e) {
            e.node.AddComponent<InventoryProbe>();
        });
        // The layout's content is given inline in the entry. Its address is the link to the
        // collection below, which maps the inventory index to the same string.
        platform::AssetCatalogue::Main().Register(
            {"layouts/test_inventory",
             "layout",
             "inventory.json",
             {{"inline", {{"name", "Inventory"}, {"components", {{{"type", "InventoryProbe"}}}}}}}});
        Quendar::Navigation::BaseAssetCollection<PopupIndex> collection;
        collection.collection[PopupIndex::Inventory] = "layouts/test_inventory";
        controller = PopupController::Instance();
        controller->anchor = platform::GameObject::Create("Popups");
        auto init = controller->InitializeAsync(collection, quit.Token());
        RunUntil(init);
        // The port is installed only after initialization has succeeded; a failure ends the set-up
        // here.
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        controller->InstallAsPort();

        // The deleter does nothing because the data belongs to the fixture; the mode only shares
        // it and must not free it.
        mode = std::make_unique<BaseGameplayMode>(
            nullptr, std::shared_ptr<BaseGameplayModeData>(&data, [](BaseGameplayModeData*) {}), world());
        alchemist = std::make_unique<AlchemistService>(data, world());
        world().InitializeGameplayModeData(*mode, data, *alchemist);
    }
    // The scene goes first, followed by a frame, while the mode and the alchemist service that the
    // world was given by reference still exist. The base fixture is torn down last, as it was set
    // up first.
    void TearDown() override {
        scene.reset();
        Step();
        alchemist.reset();
        mode.reset();
        quit.Cancel();
        Popups::ResetForTesting();
        PopupController::ResetForTesting();
        ToastNotification::ResetForTesting();
        LoadingViewController::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        CombatFixture::TearDown();
    }
    void PressInventoryKey() {
        auto& input = platform::InputSystem::Main();
        // Press and release each get a frame of their own. The key is up again on return, so a
        // second call counts as a new press.
        input.QueueKey("i", true);
        Step();
        input.QueueKey("i", false);
        Step();
    }

    platform::CancellationTokenSource quit;
    // Not owned: this is the shared instance, which TearDown lets go through ResetForTesting.
    PopupController* controller = nullptr;
    std::shared_ptr<RecordingToastNotification> toasts = std::make_shared<RecordingToastNotification>();
    std::shared_ptr<RecordingLoadingViewController> loading =
        std::make_shared<RecordingLoadingViewController>();
    std::unique_ptr<BaseGameplayMode> mode;
    std::unique_ptr<AlchemistService> alchemist;
};

TEST_F(InstalledPopupsTest, TheInventoryKeyReachesThePopupsSetUpWithItsStateAndOpensItOnce) {
    world().StartCombat();
    PressInventoryKey();
    // The popup opens asynchronously, so it gets two more frames before the count is read.
    Step(2);
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(InventoryProbe::setups.size(), 1u);
    auto state = std::dynamic_pointer_cast<GameSystem::InventoryPopupState>(InventoryProbe::setups[0]);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->isShowIconMachine);
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::Inventory);
    // On top already: the key opens nothing more.
    PressInventoryKey();
    // Waits as long as the first opening was given, so a second set-up would have had time to be
    // recorded.
    Step(2);
    EXPECT_EQ(InventoryProbe::setups.size(), 1u);
}

}  // namespace
}  // namespace Game::Combat
