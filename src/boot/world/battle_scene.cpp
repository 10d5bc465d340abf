#include "boot/world/battle_scene.h"

#include <string>
#include <utility>

#include "accounts/screens/account_screens_layout_readers.h"
#include "boot/boot_layout_readers.h"
#include "boot/persistent_root.h"
#include "boot/world/battle_scene_layout_readers.h"
#include "boot/world/stand_in_popup.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/visuals/item_impact_effects.h"
#include "combat_presentation/board/board.h"
#include "combat_presentation/board/board_layout_readers.h"
#include "combat_presentation/clips/battle_presentation.h"
#include "combat_presentation/clips/clip_handler.h"
#include "combat_presentation/effects/effect_controller.h"
#include "combat_presentation/effects/effects_layout_readers.h"
#include "combat_presentation/effects/indicators.h"
#include "combat_presentation/hud/battle_hud.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_presentation/hud/hud_layout_readers.h"
#include "combat_world/canvas_wiggle.h"
#include "combat_world/combat_world_settings.h"
#include "kit/particles/attachment_particle.h"
#include "kit/ui/interaction_layout_readers.h"
#include "kit/ui/tooltip_system.h"
#include "meta_ui/ascension/ascension_layout_readers.h"
#include "meta_ui/class_progression/class_progression_layout_readers.h"
#include "meta_ui/equipment/selection/selection_layout_readers.h"
#include "meta_ui/home/drawer/drawer_layout_readers.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "meta_ui/home/settings/home_settings_layout_readers.h"
#include "meta_ui/profile/profile_layout_readers.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/campaign/campaign_rewards_layout_readers.h"
#include "meta_ui/rewards/mail/mail_layout_readers.h"
#include "meta_ui/rewards/power_toast/power_toast_layout_readers.h"
#include "meta_ui/rewards/privilege_cards/privilege_cards_layout_readers.h"
#include "meta_ui/rewards/seven_day_quest/seven_day_quest_layout_readers.h"
#include "meta_ui/shop/caches/cache_layout_readers.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/toast_notification.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render_system.h"
#include "run/services/settings/settings_api.h"
#include "run_ui/popups/character_status/character_status_layout_readers.h"
#include "run_ui/popups/enemy_intent/enemy_intent_layout_readers.h"
#include "run_ui/popups/inventory/inventory_layout_readers.h"
#include "run_ui/popups/item_information/item_information_layout_readers.h"
#include "run_ui/popups/run_result/run_result_layout_readers.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"
#include "run_ui/run_ui_layout_readers.h"
#include "run_ui/stage_event/stage_event_layout_readers.h"
#include "run_ui/stage_event/stage_event_view.h"
#include "stage_event_ui/stage_event_ui_layout_readers.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "widgets/base/widgets_base_layout_readers.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"
#include "widgets/economy_tooltip_layout_readers.h"
#include "widgets/item_widget_layout_readers.h"
#include "widgets/widget_layout_readers.h"

namespace Game::Boot::World {
namespace {

// What the scene's layout instances needs read; each registration happens once a process, so the
// app's own list and a test's scene share them.
void RegisterReaders() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    RegisterParticleLayoutReaders();
    RegisterClawMachineLayoutReaders();
    CraneControls::RegisterLayoutReaders();
    Navigation::RegisterNavigationLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsBaseLayoutReaders();
    Widgets::RegisterWidgetLayoutReaders();
    Widgets::RegisterEconomyTooltipLayoutReaders();
    Hud::RegisterHudLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Board::RegisterBoardLayoutReaders();
    Widgets::RegisterItemWidgetLayoutReaders();
    Effects::RegisterEffectsLayoutReaders();
    RunUI::RegisterRunUiLayoutReaders();
    RunUI::RegisterTooltipsLayoutReaders();
    RunUI::RegisterItemInformationLayoutReaders();
    RunUI::RegisterInventoryLayoutReaders();
    RunUI::RegisterRunResultLayoutReaders();
    RunUI::RegisterEnemyIntentLayoutReaders();
    RunUI::RegisterCharacterStatusLayoutReaders();
    StageEventPopups::RegisterStageEventUiLayoutReaders();
    RegisterBattleSceneLayoutReaders();
    Boot::RegisterBootLayoutReaders();
    // The game's own popups share the controller (the obtained rewards, the announcements).
    Widgets::RegisterEconomyLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Frontend::UI::Popup::RegisterAnnouncementsLayoutReaders();
    Frontend::UI::Popup::RegisterMailLayoutReaders();
    Frontend::UI::Popup::RegisterCampaignRewardsLayoutReaders();
    Frontend::UI::Popup::SevenDays::RegisterSevenDayQuestLayoutReaders();
    Frontend::UI::Popup::RegisterPrivilegeCardsLayoutReaders();
    // The persistent root holds the combat-power toast.
    Frontend::UI::Popup::RegisterPowerToastLayoutReaders();
    // The home's drawer has a row in the game's popups, which the scene's controller loads too.
    MetaUI::Home::RegisterMainMenuLayoutReaders();
    MetaUI::Home::Drawers::RegisterDrawerLayoutReaders();
    // The player panel and the run result open the hero's profile.
    MetaUI::Profile::RegisterProfileLayoutReaders();
    // The HUD's settings button opens the in-run settings, whose block is the home settings' one.
    MetaUI::Home::HomeSettings::RegisterHomeSettingsLayoutReaders();
    // The manage-account popup has a row in the game's popups.
    Accounts::Screens::RegisterAccountScreensLayoutReaders();
    // Every rewarded advert of a run asks through the shop's confirmation popup.
    MetaUI::Shop::RegisterShopLayoutReaders();
    // The storage and cache popups have their rows too.
    MetaUI::Shop::RegisterCacheLayoutReaders();
    // The equipment item popup has its row too: an equipment reward's preview opens it.
    Frontend::UI::Popup::SelectionEquipment::RegisterSelectionEquipmentLayoutReaders();
    Frontend::UI::View::AscendEquipment::RegisterAscensionLayoutReaders();
    // The class progression popup has its row too.
    Frontend::UI::Popup::ClassProgressionReward::RegisterClassProgressionLayoutReaders();
    // The account screens have their rows too.
    Accounts::Screens::RegisterAccountScreensLayoutReaders();
}

}  // namespace

namespace {
constexpr const char* kHintCursorsAddress = "layouts/hint_cursors";
}  // namespace

BattleScene::BattleScene() : clipHandler_(std::make_shared<Game::ClipHandler>()) {
    factories_ = DefaultFactories();
}

BattleScene::BattleScene(Factories factories)
    : factories_(std::move(factories)), clipHandler_(std::make_shared<Game::ClipHandler>()) {}

BattleScene::Factories BattleScene::DefaultFactories() {
    Factories factories;
    factories.hud = [this](platform::GameObject&) -> std::shared_ptr<IIngameUIController> {
        const Hud::BattleHud hud = Hud::InstantiateBattleHud(root_);
        hudRoot_ = hud.root;
        // The controller lives on the HUD's node, which the scene's root owns.
        return std::shared_ptr<IIngameUIController>(std::shared_ptr<void>(), hud.UIController());
    };
    factories.combatView = [](platform::GameObject& parent) { return RunUI::MakeCombatView(parent); };
    return factories;
}

std::unique_ptr<BattleScene> BattleScene::WithStageEventView() {
    auto scene = std::make_unique<BattleScene>();
    scene->factories_.stageEvent = StageEventViewFactory();
    return scene;
}

Game::Headless::HeadlessWorldBuilder::StageEventScreenFactory BattleScene::StageEventViewFactory() {
    return [](platform::GameObject& parent) -> IStageEventScreen* {
        RunUI::RegisterStageEventLayoutReaders();
        IStageEventScreen* view = RunUI::MakeStageEventView(parent);
        view->gameObject().SetActive(false);
        return view;
    };
}

BattleScene::~BattleScene() {
    if (answersStandIns_) StandInPopup::AnswerWith({});
    popupsAgeing_.Cancel();
    if (effectsFilled_) ItemImpactEffects::Current() = {};
    if (settingsMade_)
        GameSystem::Settings::API::Slot::CreateNew(std::shared_ptr<GameSystem::Settings::Data>());
    if (scalesBefore_) {
        platform::Time::setTimeScale(scalesBefore_->first);
        platform::TweenManager::Main().timeScale = scalesBefore_->second;
    }
    if (clearBefore_) platform::RenderSystem::Main().clearColor = *clearBefore_;
    if (auto node = ownedRoot_.lock()) platform::GameObject::Destroy(node.get());
    if (auto node = ownedPersistentRoot_.lock()) platform::GameObject::Destroy(node.get());
}

void BattleScene::Build() {
    RegisterReaders();
    // What shows through where nothing is drawn is the machine's inside, behind the heap and below
    // the water line, rather than black.
    clearBefore_ = platform::RenderSystem::Main().clearColor;
    platform::RenderSystem::Main().clearColor = kMachineInside;
    // The speed the HUD's button applies is the stored one; without stored settings (a screenshot,
    // a test) a default record stands in while the scene lives.
    scalesBefore_ = std::make_pair(static_cast<float>(platform::Time::timeScale()),
                                   platform::TweenManager::Main().timeScale);
    using SettingsSlot = GameSystem::Settings::API::Slot;
    if (!SettingsSlot::IsContains()) {
        SettingsSlot::CreateNew();
        settingsMade_ = true;
    }
    root_ = platform::LayoutLoader::Instantiate(kLayoutAddress);
    ownedRoot_ = root_->shared_from_this();
    platform::GameObject* controlsCanvas = nullptr;
    platform::GameObject* boardNode = nullptr;
    platform::LayoutBinder(root_, kLayoutAddress)
        .Bind(camera_, "MainCamera")
        .Bind(canvasScreenspace_, "CanvasScreenspace")
        .Bind(rectSafeAreaCamera_, "CanvasScreenspace/SafeArea/SafeAreaCamera")
        .Bind(rectItemDropPos_, "CanvasScreenspace/ItemDropPos")
        .Bind(canvasEffects_, "CanvasEffects")
        .Bind(canvasWiggle_, "CanvasWiggle")
        .Bind(boardNode, "Board")
        .Bind(controlsCanvas, "CanvasControls");
    board_ = boardNode->GetComponent<Board::Board>();
    if (!board_)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        std::string("Layout ") + kLayoutAddress + ": no Board at \"Board\"");
    // The screens live on the persistent root's navigation root, the game's only one; a scene that
    // finds none builds it, starts it and takes it away again when it goes.
    Boot::PersistentRoot persistent = Boot::CurrentPersistentRoot();
    if (!persistent.root) {
        auto rows = Boot::ReadNavigationCollections();
        if (rows.IsErr()) platform::Throw(platform::ExceptionKind::InvalidOperation, *rows.Message);
        persistent = Boot::BuildPersistentRoot();
        ownedPersistentRoot_ = persistent.root->shared_from_this();
        // The app-wide toast lives in the navigation root's own canvas, above the popups.
        if (auto* toast =
                persistent.root->GetComponentInChildren<Navigation::Common::ToastNotification>(true))
            toast->InstallAsPort();
        // The game's popups, and a stand-in for each battle popup whose screen has not landed.
        rows.Value.popups = StandInPopup::BattleCollection(std::move(rows.Value.popups));
        popupsStarted_ =
            Boot::InitializeNavigationAsync(persistent, std::move(rows.Value), popupsAgeing_.Token());
    }
    popups_ = persistent.popups;
    // The tooltip layer is the persistent root's too, started with its navigation.
    tooltips_ = &persistent.tooltips->gameObject();
    controls_ = CraneControls::Build(*controlsCanvas);
    // The hint pointers over the day's choices, above the stage-event screen (8) and below the
    // popups (10); the scene's is the one the screens find.
    RunUI::RegisterStageEventLayoutReaders();
    platform::LayoutLoader::Instantiate(kHintCursorsAddress, canvasScreenspace_);
    BuildTutorialOverlay();
}

void BattleScene::BuildTutorialOverlay() {
    platform::GameObject* canvasObject = platform::CreateUiObject("CanvasTutorial", root_);
    auto* canvas = canvasObject->AddComponent<platform::Canvas>();
    canvas->SetSortingOrder(kTutorialSortingOrder);
    auto* scaler = canvasObject->AddComponent<platform::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 2160});
    scaler->SetMatchWidthOrHeight(0);
    overlay_ = Tutorial::InstantiateTutorialOverlay(canvasObject);
}

void BattleScene::AnswerStandInsWith(StandInAnswer answer) {
    answersStandIns_ = static_cast<bool>(answer);
    StandInPopup::AnswerWith(std::move(answer));
}

void BattleScene::Configure(Game::Headless::HeadlessWorldBuilder& builder) {
    builder.WithoutMainCamera()
        .WithClawMachineFactory([this](platform::GameObject& parent) -> IClawMachine* {
            parent.transform().SetPosition(kMachinePosition);
            machine_ = MakeClawMachine(parent, controls_.schemes);
            return machine_;
        })
        .WithBoardFactory([this](platform::GameObject&) -> IBoard* { return board_; })
        .WithSettings([this](CombatWorldSettings& settings, Game::Headless::HeadlessWorld& scene) {
            scene.camera = camera_;
            scene.safeAreaAnchor = rectSafeAreaCamera_;
            settings.rectSafeAreaCamera = rectSafeAreaCamera_;
            settings.canvasScreenspace = canvasScreenspace_;
            settings.canvasWiggle = canvasWiggle_;
            // The drawing over the effect controller, its canvas and drop point, and the item
            // visuals' effects; the clip handler stays the one the builder was given (the caller
            // may record around this scene's own).
            auto handler = settings.clipHandler;
            BattlePresentation{canvasEffects_, rectItemDropPos_}.InstallInto(settings);
            effectsFilled_ = true;
            if (handler) settings.clipHandler = std::move(handler);
            scene.presentation = settings.presentation;
        });
    if (factories_.hud) builder.WithHudFactory(factories_.hud);
    if (factories_.combatView) builder.WithCombatViewFactory(factories_.combatView);
    if (factories_.stageEvent) builder.WithStageEventScreenFactory(factories_.stageEvent);
}

namespace {

// A rect of the screen canvas kept over a fixed rectangle of the world while the camera moves (the
// screen canvas is an overlay: its world is the screen's pixels).
class WorldAreaOnScreen final : public platform::Component {
public:
    struct Settings {
        platform::Camera* camera = nullptr;
        platform::Rect world{};
    };
    Settings settings;

    void Place() {
        auto* rect = platform::AsRect(&gameObject());
        auto* parent = rect ? platform::AsRect(gameObject().parent()) : nullptr;
        if (!platform::IsAlive(settings.camera) || !parent) return;
        const auto& w = settings.world;
        const platform::Vector3 low = settings.camera->WorldToScreenPoint({w.x, w.y, 0});
        const platform::Vector3 high =
            settings.camera->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0});
        const platform::Vector3 scale = parent->lossyScale();
        if (scale.x == 0 || scale.y == 0) return;
        rect->SetSizeDelta({(high.x - low.x) / scale.x, (high.y - low.y) / scale.y});
        rect->SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, 0});
    }

protected:
    uint32_t Hooks() const override { return platform::kLateUpdateHook; }
    void LateUpdate() override { Place(); }
};

}  // namespace

void BattleScene::PlaceMachineAreas() {
    if (!machine_ || !camera_ || !canvasScreenspace_) return;
    const platform::Vector3 origin = machine_->transform().position();
    auto place = [&](const char* name, float minX, float minY, float maxX, float maxY) {
        platform::GameObject* node = canvasScreenspace_->FindChild(name);
        if (!node) node = platform::CreateUiObject(name, canvasScreenspace_);
        auto* rect = platform::AsRect(node);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        auto* follower = node->GetComponent<WorldAreaOnScreen>();
        if (!follower) follower = node->AddComponent<WorldAreaOnScreen>();
        follower->settings = {camera_, platform::Rect::MinMax(origin.x + minX, origin.y + minY,
                                                              origin.x + maxX, origin.y + maxY)};
        follower->Place();
        return rect;
    };
    using L = ClawMachineLayout;
    machine_->SetScreenAreas(
        place("ClawMachineArea", L::kPoolMinX, L::kFloorTopY, L::kPoolMaxX, L::kWallTopY),
        place("ShieldArea", L::kShieldAreaMinX, L::kFloorTopY, L::kShieldAreaMaxX, L::kShieldAreaMaxY));
}

platform::Task<> BattleScene::PrepareAsync(CombatWorld& world, platform::CancellationToken) {
    world_ = &world;
    // The battle opens on the combat screen, whose showing fades the day track out only after the
    // first frames: hidden now, it never covers the enemies as they come in.
    if (hudRoot_)
        if (auto* track = hudRoot_->GetComponentInChildren<Hud::ContainerDay>(true)) track->HideAtOnce();
    // As a campaign's start does: the battle pools are filled before the first hit.
    platform::Task<> preload = Effects::EffectController::PreloadBattleParticlePoolsAsync();
    co_await preload;
    if (popupsStarted_) {
        const Quendar::Core::Result<> started = co_await *popupsStarted_;
        if (started.IsErr()) platform::Throw(platform::ExceptionKind::InvalidOperation, *started.Message);
    }

    // The stored battle speed (speed 1 is 1.4), as the HUD's speed button applies it.
    GameSystem::Settings::API::UpdateTimeScale();
    // The camera stands where the world put it and the canvases are scaled to the screen: the
    // machine's screen areas are laid under it now.
    PlaceMachineAreas();
}

}  // namespace Game::Boot::World
