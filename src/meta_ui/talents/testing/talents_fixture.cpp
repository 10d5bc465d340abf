/*
 * Brings up the home with the real talent view, input, tooltip controller and tutorial overlay,
 * and gives tests short helpers to tap and read them. SetUp binds the saves first, then installs
 * ports and readers, and only then opens the home, which relies on them. OpenTalentTree must run
 * before the helpers that go through Shown, since they use the view without checking for null.
 * TearDown takes things down in an order that lets waiting flows end while their services still
 * exist.
 */
#include "meta_ui/talents/testing/talents_fixture.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "kit/input/g_input_manager.h"
#include "kit/input/input_settings.h"
#include "kit/ui/global_tooltip_controller.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/talents/talents_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/service_port.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "tutorial/overlay/tutorials_controller.h"

namespace Game::Frontend::UI::View::TalentTrees::Testing {

namespace Retention = RetentionLayer;
using Inventories = Retention::Economy::Inventories::API;

void TalentTreeFixture::SetUp() {
    HomeScreensFixture::SetUp();
    BindTalentsToSqlite();
    GameSystem::Port<GameSystem::ITalentsApi>::Install(std::make_shared<Retention::Talents::TalentsPort>());
    RegisterTalentsLayoutReaders();
    // The feature is switched on before the home opens, so the talent tab is available from the
    // start.
    Retention::Features::API::ActiveFeatures({Retention::FeaturesType::UnlockTalent});
    // The presses reach the tooltip controller as the game's UI controller relays them.
    Quendar::Core::GInputManager::ResetForTesting();
    Quendar::Core::GInputManager::Initialize(Quendar::Core::InputSettings::kDefaults);
    // The input manager is updated once per frame at the last stage. The subscription is kept in a
    // member, because TearDown must end it before the manager is reset.
    inputUpdate = platform::FrameLoop::Main().On(platform::FramePhase::LastStage,
                                                 [] { Quendar::Core::GInputManager::Update(); });
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    Quendar::Core::Utils::GlobalTooltipController::Initialize();
    // The talent tab opens the real view; the other tabs are only recorded.
    MetaUI::Home::MainMenu::openerForTesting = [this](MainMenuFooterType type,
                                                      platform::CancellationToken token) {
        if (type == MainMenuFooterType::TalentTree)
            return MetaUI::Home::MainMenu::ShowTalentTreeViewAsync(std::move(token));
        opened.push_back(type);
        return platform::CompletedTask();
    };
    // A fatal failure inside OpenHome would only leave that function; this wrapper makes SetUp
    // stop too, before the overlay is built.
    ASSERT_NO_FATAL_FAILURE(OpenHome({GameSystem::ViewIndex::TalentTree}, {}, {}));
    // Over the views, as in the game.
    overlay = Tutorial::InstantiateTutorialOverlay(canvasObject);
    overlay->Enable();
    // The port gets a pointer that shares ownership with the overlay component itself, not a
    // second owner.
    GameSystem::Port<GameSystem::ITutorialsController>::Install(
        std::dynamic_pointer_cast<GameSystem::ITutorialsController>(overlay->shared_from_this()));
}

void TalentTreeFixture::TearDown() {
    // A flow still waiting on an overlay step ends cancelled with the view.
    std::shared_ptr<GameSystem::IView> view;
    // The controller may still be null if SetUp stopped early, so it is checked before use.
    if (viewController && viewController->TryGetView(GameSystem::ViewIndex::TalentTree, view))
        if (auto* shown = dynamic_cast<TalentTreeView*>(view.get()))
            platform::GameObject::Destroy(&shown->gameObject());
    // The frames let cancelled flows finish while the overlay and its port are still there; the
    // resets below would pull both away from under them.
    Step(2);
    quit.Cancel();
    Tutorial::TutorialsController::ResetForTesting();
    GameSystem::Port<GameSystem::ITutorialsController>::ResetForTesting();
    inputUpdate.Dispose();
    Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    Quendar::Core::GInputManager::ResetForTesting();
    HomeScreensFixture::TearDown();
}

void TalentTreeFixture::BindTalentsToSqlite() {
    using Quendar::Core::StoreDataStorage;
    auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
    // A talent's unlock brings the hero's stats up to date, equipment included.
    namespace Equipments = Retention::Progressions::Equipments;
    // Each slot is reset before it is initialized, so data held from an earlier test does not
    // carry over and the record is read from this test's save.
    Equipments::API::Slot::ResetForTesting();
    Equipments::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Equipments::Data>>("EquipmentData", converter, *sqliteQueue));
    Equipments::API::Initialize();
    GameSystem::Port<GameSystem::IEquipmentsApi>::Install(std::make_shared<Equipments::EquipmentsPort>());
    Retention::Progressions::Models::API::Slot::ResetForTesting();
    Retention::Progressions::Models::API::Slot::Initialize(
        std::make_shared<StoreDataStorage<Retention::Progressions::Models::Data>>("ProgressionData",
                                                                                  converter, *sqliteQueue));
    Inventories::Slot::ResetForTesting();
    Inventories::Slot::Initialize(
        std::make_shared<StoreDataStorage<Retention::Economy::Inventories::PlayerInventory>>(
            "InventoryData", converter, *sqliteQueue));
    Inventories::Initialize();
    // The talents come last, once the slots for equipment, progression and inventory are bound.
    Retention::Talents::API::Initialize();
}

void TalentTreeFixture::OpenTalentTree(bool byTab) {
    Enter();
    // Cleared after Enter, so whatever the home opened on its way in does not show up in a test's
    // expectations.
    opened.clear();
    if (byTab)
        Tap(MainMenuFooterType::TalentTree);
    else
        (void)MetaUI::Home::MainMenu::ShowTalentTreeViewAsync({});
    Step(30);
    ASSERT_NE(Shown(), nullptr);
    ASSERT_TRUE(viewController->IsSameView(GameSystem::ViewIndex::TalentTree));
}

TalentTreeView* TalentTreeFixture::Shown() {
    std::shared_ptr<GameSystem::IView> view;
    // Null means that the view was not created, or that the cast below found another type.
    if (!viewController->TryGetView(GameSystem::ViewIndex::TalentTree, view)) return nullptr;
    return dynamic_cast<TalentTreeView*>(view.get());
}

Elements::TalentTreeElement* TalentTreeFixture::Row(int32_t levelIndex) {
    auto* list = Shown()->containerTalentTree;
    // The list shows the highest level first. With 30 rows, level index 0 is row 29 and level
    // index 29 is row 0.
    return list->RowAt(list->Count() - 1 - levelIndex);
}

void TalentTreeFixture::TapNode(platform::GameObject& node, int frames) {
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
    Step(frames);
}

void TalentTreeFixture::TapCore(int32_t levelIndex, int frames) {
    auto* row = Row(levelIndex);
    // Throwing names the missing level in the test's output, where using the null row would crash
    // the run.
    if (!row) throw std::runtime_error("no row for level index " + std::to_string(levelIndex));
    TapNode(row->statIconElement->icon->gameObject(), frames);
}

void TalentTreeFixture::TapPerk(int32_t levelIndex, int frames) {
    auto* row = Row(levelIndex);
    if (!row) throw std::runtime_error("no row for level index " + std::to_string(levelIndex));
    TapNode(row->perkIconElement->icon->gameObject(), frames);
}

void TalentTreeFixture::TapUnlock(int frames) {
    TapNode(Shown()->talentTreeTooltipElement->btnUnlock->gameObject(), frames);
}

void TalentTreeFixture::TapOverlay(int frames) {
    // The tap goes to the overlay's own button, so it moves the current step on wherever the focus
    // lies.
    TapNode(overlay->settings.btnOnClick->gameObject(), frames);
}

bool TalentTreeFixture::TooltipShown() {
    return Shown()->talentTreeTooltipElement->IsShown();
}

void TalentTreeFixture::SetGold(int32_t amount) {
    // This sets the balance and does not add to it.
    Inventories::SetResource(Resource::Currency(Retention::CurrencyType::Gold, amount));
}

int32_t TalentTreeFixture::Gold() {
    return Inventories::GetResource(ResourceType::Currency,
                                    Id(static_cast<int32_t>(Retention::CurrencyType::Gold)));
}

nlohmann::json TalentTreeFixture::SavedTalents() {
    const std::string saved = SavedRecord("ProgressionData");
    // Parsing an empty string would throw, so a record not yet written is returned as an empty
    // object.
    return saved.empty() ? nlohmann::json::object() : nlohmann::json::parse(saved);
}

}  // namespace Game::Frontend::UI::View::TalentTrees::Testing
