/*
 * Sets up a home screen on which the class progression popup runs against shipped tables, a real
 * save and the game's own ports, and gives tests the means to open, tap and read it. SetUp works
 * from the bottom up: the base home, the config set, the class storage, the ports, the tooltip
 * layer, and last the home itself. A test may then swap the progression table, open the popup at
 * some experience or with a ready level record, and look up cells by step id. The loader, the
 * class slot, the ports and the tooltip controller are reached through static calls, so they are
 * replaced or reset around each test.
 */
#include "meta_ui/class_progression/testing/class_progression_fixture.h"

#include <filesystem>
#include <utility>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/reward.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "kit/ui/global_tooltip_controller.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/notification/noti_system.h"
#include "meta/rewards/resource_operations.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta_ui/class_progression/class_progression_layout_readers.h"
#include "meta_ui/class_progression/container_class_progression_reward.h"
#include "platform/assets/file_asset_store.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "run/services/class_operations.h"
#include "run/services/ports/classes_api.h"
#include "run/services/ports/inventories_api.h"
#include "run/services/ports/resource_operations.h"
#include "run/services/ports/service_port.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward::Testing {
namespace {

// The shipped tables once per process; records are immutable, so the tests share them.
std::shared_ptr<const Config::TableSet> ShippedTableSet() {
    // The asset store is a local of the lambda and ends with it, so the built set must not refer
    // back to it.
    static const std::shared_ptr<const Config::TableSet> set = [] {
        platform::FileAssetStore store(std::filesystem::path(CLAWRUN_SOURCE_DIR) / "data");
        return Config::Loader::BuildSet(store);
    }();
    return set;
}

}  // namespace

void ClassProgressionFixture::SetUp() {
    HomeScreensFixture::SetUp();
    // A copy is changed and installed, as the current set is shared with its other holders. Tables
    // not assigned below stay those of the base fixture.
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    const auto shipped = ShippedTableSet();
    set->ItemConfig = shipped->ItemConfig;
    set->Passive.PerkConfig = shipped->Passive.PerkConfig;
    set->Class.PassiveConfig = shipped->Class.PassiveConfig;
    set->Class.ProgressionConfig = shipped->Class.ProgressionConfig;
    set->AlchemistConfig = shipped->AlchemistConfig;
    // Installed before the class records and the home are initialised, so that what they read from
    // the loader comes from the mixed set.
    Config::Loader::Install(set);
    // The level-up marks are reached statically and could carry over from an earlier test in the
    // same process.
    RetentionLayer::Notification::NotiSystem::Classes::ObservableLevelUpClasses().clear();
    // The slot is emptied before it gets a storage on this test's own SQLite queue. "ClassData" is
    // the key that SavedClasses reads back.
    Classes::Slot::ResetForTesting();
    Classes::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Progressions::Classes::Data>>(
            "ClassData", std::make_shared<Quendar::Core::JsonConvertData>(), *sqliteQueue));
    Classes::Initialize();
    GameSystem::Port<GameSystem::IClassesApi>::Install(
        std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
    // The class levels read the player's experience as the game does.
    GameSystem::Port<GameSystem::IExperiencesApi>::Install(std::make_shared<::Game::Api::ExperiencesPort>());
    // A claim grants into the wallet and opens the obtained rewards through the popup controller.
    GameSystem::Port<GameSystem::IInventoriesApi>::Install(std::make_shared<::Game::Api::InventoriesPort>());
    GameSystem::Port<GameSystem::IResourceOperations>::Install(
        std::make_shared<RetentionLayer::Economy::GResources::Operations::RunResourceOperations>());
    RegisterClassProgressionLayoutReaders();
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    Quendar::Core::Utils::GlobalTooltipController::Initialize();
    // A fatal assertion inside OpenHome returns from that helper alone; the macro makes SetUp stop
    // there as well.
    ASSERT_NO_FATAL_FAILURE(OpenHome({}, {PopupIndex::ClassProgressionReward},
                                     {PopupIndex::ObtainReward, PopupIndex::ItemInformation}));
}

// The ports go in the reverse of the order in which SetUp installed them, and before the base
// fixture takes down what lies beneath them.
void ClassProgressionFixture::TearDown() {
    GameSystem::Port<GameSystem::IResourceOperations>::ResetForTesting();
    GameSystem::Port<GameSystem::IInventoriesApi>::ResetForTesting();
    GameSystem::Port<GameSystem::IExperiencesApi>::ResetForTesting();
    GameSystem::Port<GameSystem::IClassesApi>::ResetForTesting();
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    HomeScreensFixture::TearDown();
}

// Fills the warrior's reward and the shared columns; the other fields keep the defaults of a new
// record.
Config::ClassProgressionRecord ClassProgressionFixture::Record(int32_t id, int32_t level, int32_t xp,
                                                               std::string logic,
                                                               RewardSystems::LogicParameters parameters) {
    Config::ClassProgressionRecord r;
    r.id = id;
    r.level = level;
    r.xpRequired = xp;
    r.warrior = {std::move(logic), std::move(parameters)};
    return r;
}

// Replaces one table on a copy of the current set, so the other tables stay as installed. If
// SetRecords rejects the records, the assertion returns before anything is installed.
void ClassProgressionFixture::InstallProgression(std::vector<Config::ClassProgressionRecord> records) {
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    auto table = std::make_shared<Config::ClassProgressionConfig>();
    ASSERT_TRUE(static_cast<bool>(table->SetRecords(std::move(records))));
    set->Class.ProgressionConfig = table;
    Config::Loader::Install(set);
}

void ClassProgressionFixture::Open(int32_t exp) {
    // Experience is added, not set: Open(50) followed by Open(30) adds 80 in all, and Open(0) adds
    // none. It has to come before the call below, which works out the popup state from it.
    if (exp > 0) Classes::AddClassXp(1, exp);
    auto shown = popupController->ShowPopupAsync(
        PopupIndex::ClassProgressionReward,
        GameSystem::Operations::ClassOperations::GetProgressionPopupState(1), quit.Token());
    // The show task needs frames to advance, so it is stepped rather than awaited, and the
    // assertion catches one that has not finished by then.
    Step(40);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
}

// Hands the level record straight to the popup, past the class operations, so a test can show
// levels that the saved experience would not give. The title stays "Warrior" whatever the class
// id.
void ClassProgressionFixture::OpenWith(GameSystem::LevelInfo info, int32_t classId) {
    auto shown = popupController->ShowPopupAsync(
        PopupIndex::ClassProgressionReward,
        std::make_shared<GameSystem::ClassProgressionRewardPopupState>(classId, "Warrior", info),
        quit.Token());
    Step(40);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
}

ClassProgressionRewardPopup* ClassProgressionFixture::Shown() const {
    return navigationRoot->GetComponentInChildren<ClassProgressionRewardPopup>(true);
}

// The position of a step in elementStates is also its data index in the scroller: with ids 10, 11
// and 12, id 12 asks for index 2. Null comes back when there is no popup, no such id, no view at
// that index, or a view of another type.
Collections::ContainerBaseClassProgressionElement* ClassProgressionFixture::CellOf(int32_t id) const {
    auto* popup = Shown();
    if (!popup) return nullptr;
    const auto& records = popup->elementStates();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i]->id != id) continue;
        auto* view = popup->classProgressionReward->scroller->GetCellViewAtDataIndex(static_cast<int>(i));
        return dynamic_cast<Collections::ContainerBaseClassProgressionElement*>(view);
    }
    return nullptr;
}

// The node must have a rect, since its centre is where the click lands. The frames stepped
// afterwards let the interface react before the test reads it.
void ClassProgressionFixture::TapNode(platform::GameObject& node, int frames) {
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
    Step(frames);
}

int32_t ClassProgressionFixture::Gold() const {
    return RetentionLayer::Economy::Inventories::CurrencyAPI::GetCurrencyAmount(
        RetentionLayer::CurrencyType::Gold);
}

}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward::Testing
