#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "accounts/record_store/runtime_database.h"
#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/equipment_config.h"
#include "config/tables/meta/equipment_enhancement_config.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/classes/classes_api.h"
#include "meta/economy/inventories_api.h"
#include "meta/equipment/equipment_operations.h"
#include "meta/equipment/equipments_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/mailbox/mails_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/ascension/ascend_equipment_view.h"
#include "meta_ui/ascension/ascend_result_popup.h"
#include "meta_ui/ascension/ascension_layout_readers.h"
#include "meta_ui/ascension/container_ascend_dialog.h"
#include "meta_ui/equipment/selection/selection_equipment_popup.h"
#include "meta_ui/equipment/selection/selection_layout_readers.h"
#include "meta_ui/equipment/view/equipment_view.h"
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"
#include "meta_ui/home/campaign/campaign_layout_readers.h"
#include "meta_ui/home/campaign/campaign_view.h"
#include "meta_ui/home/campaign/container_buttons.h"
#include "meta_ui/home/campaign/container_notis.h"
#include "meta_ui/home/class_view/class_view.h"
#include "meta_ui/home/class_view/class_view_layout_readers.h"
#include "meta_ui/home/drawer/container_notis.h"
#include "meta_ui/home/drawer/drawer_layout_readers.h"
#include "meta_ui/home/drawer/drawer_popup.h"
#include "meta_ui/home/main_menu/account_links.h"
#include "meta_ui/home/main_menu/equipment_toggle_control.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/home/main_menu/main_menu_footer.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "meta_ui/home/main_menu/motion_elements.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "meta_ui/home/settings/home_setting_popup.h"
#include "meta_ui/home/settings/home_settings_layout_readers.h"
#include "meta_ui/home/settings/language_popup.h"
#include "meta_ui/home/settings/language_services.h"
#include "meta_ui/home/settings/redeem_code_popup.h"
#include "meta_ui/home/settings/report_popup.h"
#include "meta_ui/home/settings/setting_popup.h"
#include "meta_ui/home/title/authentications_view.h"
#include "meta_ui/home/title/title_layout_readers.h"
#include "meta_ui/profile/player_profile_popup.h"
#include "meta_ui/profile/profile_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/common_popup.h"
#include "platform/assets/file_asset_store.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive.h"
#include "run/entities/player_entity.h"
#include "run/mode/ports/common_popup.h"
#include "run/player_record_controller.h"
#include "run/services/ports/campaign_links.h"
#include "run/services/ports/home_setting_operations.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "run/services/settings/audio_shortcut.h"
#include "widgets/economy_layout_readers.h"
#include "widgets/observable_economy.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace MainMenuChrome {

using nlohmann::json;
using Tab = MainMenuFooterType;
namespace Home = MetaUI::Home;
using Noti = RetentionLayer::Notification::NotiSystem;

// The header's counters are the notification table's, as in the game.
class NotiAmounts final : public Widgets::IObservableAmounts {
public:
    std::shared_ptr<Amount> Find(ResourceType type, const Id& id) override {
        const auto& counters = Noti::Inventories::ObservableResources();
        const auto it = counters.find(RetentionLayer::Economy::Inventories::ObservableKey(type, id));
        return it == counters.end() ? nullptr : it->second;
    }
};

// A fresh player in memory: the meta start-up over a store that is never written to disk. The queue
// is never destroyed: at exit its destructor would flush a waiting save through tables (the enums'
// names) already gone.
void StartMeta() {
    static platform::MemorySaveDataStore& store = *new platform::MemorySaveDataStore();
    static platform::SaveQueue& queue = *new platform::SaveQueue(store);
    if (!Config::Loader::Equipments::EquipmentConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    static platform::NullSoundManager sound;
    if (!GameSystem::Audio::AudioShortcut::IsInitialized())
        GameSystem::Audio::AudioShortcut::Initialize(sound);
    Accounts::RuntimeDatabase::Initialize(queue);
    Api::RunPortAdapters::InstallStandIns();
    Api::RuntimeApi::Initialize();
    GameSystem::Port<Widgets::IObservableAmounts>::Install(std::make_shared<NotiAmounts>());
    if (!GameSystem::Port<GameSystem::IViewController>::IsInstalled())
        GameSystem::Port<GameSystem::IViewController>::Install(
            std::make_shared<GameSystem::RecordingViewController>());
}

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

platform::GameObject* Region(platform::GameObject* root, int i, int count) {
    const json region = {{"name", "Moment" + std::to_string(i)},
                         {"rect",
                          {{"anchorMin", {static_cast<double>(i) / count, 0}},
                           {"anchorMax", {static_cast<double>(i + 1) / count, 1}},
                           {"size", {0, 0}}}}};
    return platform::LayoutLoader::Build(region.dump(), root, "gallery/moment");
}

// One menu in the region, entered as the boot enters it (initialise, show all, the campaign tab),
// then `then` runs on it; every motion is stopped where it stands.
template <class F>
void Moment(platform::GameObject* root, int i, int count, F then) {
    auto* made = platform::LayoutLoader::Instantiate(Home::kMainMenuAddress, Region(root, i, count));
    auto* menu = made->GetComponent<Home::MainMenu>();
    Steps(1);
    (void)menu->InitializeAsync(false, {});
    (void)menu->ShowAsync(MainMenuFlags::All, {});
    Steps(1);
    menu->ForceSwitchView(Tab::Campaign);
    Steps(150);
    then(*menu);
    platform::TweenManager::Main().KillAll(false);
    // The footer's red dots and header counters end with the page, not later.
    menu->footer->Dispose();
}

platform::GameObject* BuildMainMenu() {
    Widgets::RegisterWidgetsLayoutReaders();
    Home::RegisterMainMenuLayoutReaders();
    StartMeta();
    RetentionLayer::Features::API::ActiveFeatures({});
    platform::GameObject* root = PageCanvas("MainMenuPage", "#3A4A5CFF", 5 * 1080);
    constexpr int kCount = 5;
    // Everything shown, the campaign tab chosen, the other tabs locked.
    Moment(root, 0, kCount, [](Home::MainMenu&) {});
    // Money only, as the class view asks.
    Moment(root, 1, kCount, [](Home::MainMenu& menu) {
        (void)menu.ShowAsync(MainMenuFlags::Money, {});
        Steps(2);
    });
    // The shop open: its lock gone, its tab chosen.
    Moment(root, 2, kCount, [](Home::MainMenu& menu) {
        RetentionLayer::Features::API::ActiveFeatures({RetentionLayer::FeaturesType::UnlockShop});
        menu.ActiveFooter(Tab::Shop);
        menu.ForceSwitchView(Tab::Shop);
        Steps(60);
    });
    // The talent tree open, with both red dots on.
    Moment(root, 3, kCount, [](Home::MainMenu& menu) {
        RetentionLayer::Features::API::ActiveFeatures(
            {RetentionLayer::FeaturesType::UnlockTalent, RetentionLayer::FeaturesType::UnlockEquipment});
        (void)menu.RefreshAsync({});
        Noti::Talents::LatestCoreTalentCostProperty().SetValueAndForceNotify(Resource::Free);
        Noti::Talents::LatestPerkTalentCostProperty().SetValueAndForceNotify(
            Resource::Currency(RetentionLayer::CurrencyType::Gold, 0));
        RetentionLayer::Progressions::Equipments::API::HasAvailableSlotsProperty().SetValue(true);
        Steps(2);
    });
    // The campaign tab's motion at 0.9 s: the spark grown in behind the crossed weapons.
    Moment(root, 4, kCount, [](Home::MainMenu& menu) {
        menu.ForceSwitchView(Tab::Campaign);
        Steps(54);
    });
    return root;
}

// The filter near the top of its half: closed on every type, then open with Ring chosen.
platform::GameObject* BuildEquipmentFilter() {
    Home::RegisterMainMenuLayoutReaders();
    platform::GameObject* root = PageCanvas("EquipmentFilterPage", "#3A4A5CFF", 1080, 1080);
    for (int i = 0; i < 2; ++i) {
        auto* made =
            platform::LayoutLoader::Instantiate(Home::kEquipmentToggleControlAddress, Region(root, i, 2));
        platform::AsRect(made)->SetAnchors({0.5f, 1}, {0.5f, 1});
        platform::AsRect(made)->SetAnchoredPosition({0, -120});
        auto* filter = made->GetComponent<Home::EquipmentToggleControl>();
        filter->Initialize([](Home::EquipmentType) {});
        Steps(1);
        if (i == 1) {
            filter->ActiveType(Home::EquipmentType::Ring);
            filter->OnClickFilter();
            Steps(12);
            Quendar::Core::Utils::GlobalTooltipController::ClearProcessor();
        }
    }
    return root;
}

// One campaign view in the region under the chrome, set up on `state` after `before`; `then` runs
// on it once set up.
template <class Before, class Then>
void CampaignMoment(platform::GameObject* root, int i, int count, Home::CampaignView::State state,
                    Before before, Then then) {
    platform::GameObject* region = Region(root, i, count);
    auto* made = platform::LayoutLoader::Instantiate(Home::kCampaignViewAddress, region);
    auto* view = made->GetComponent<Home::CampaignView>();
    auto* chrome = platform::LayoutLoader::Instantiate(Home::kMainMenuAddress, region);
    auto* menu = chrome->GetComponent<Home::MainMenu>();
    before();
    Steps(1);
    (void)menu->InitializeAsync(false, {});
    (void)menu->ShowAsync(MainMenuFlags::All, {});
    (void)view->InitializeAsync({});
    (void)view->SetupAsync(std::make_shared<Home::CampaignView::State>(state), {});
    Steps(90);
    then(*view);
    Steps(2);
    platform::TweenManager::Main().KillAll(false);
    menu->footer->Dispose();
    // Its subscriptions end here, so a later moment's energy or flags leave this one's look as it
    // is; hiding deactivates the view, which is then put back on the page.
    (void)view->HideAsync({});
    view->gameObject().SetActive(true);
}

platform::GameObject* BuildCampaignView() {
    namespace Retention = RetentionLayer;
    using Retention::FeaturesType;
    Widgets::RegisterWidgetsLayoutReaders();
    Home::RegisterMainMenuLayoutReaders();
    Home::RegisterCampaignLayoutReaders();
    StartMeta();
    const Resource energy(ResourceType::Stamina, Id(0), 0);
    const auto setEnergy = [energy](int32_t amount) {
        Retention::Economy::Inventories::API::SetResource(Resource(energy.type, energy.id, amount));
    };
    platform::GameObject* root = PageCanvas("CampaignViewPage", "#3A4A5CFF", 4 * 1080);
    constexpr int kCount = 4;
    // Chapter 0 with its emblem, the cost affordable.
    CampaignMoment(
        root, 0, kCount, {0, 3}, [&] { setEnergy(30); }, [](Home::CampaignView&) {});
    // Short of energy, with a chapter pack counting down a day and a bit.
    CampaignMoment(
        root, 1, kCount, {1, 12},
        [&] {
            Retention::Features::API::ActiveFeatures({FeaturesType::UnlockChapterPack});
            GameSystem::CampaignLinks::hasChapterPacks = [] { return true; };
            GameSystem::CampaignLinks::packLeastRemainingTime = [] {
                return Quendar::Core::TickSpan(std::chrono::hours(26) + std::chrono::minutes(5));
            };
        },
        // Spent down after the set-up (the energy refills from the real clock at the start): the
        // cost turns at once.
        [&](Home::CampaignView&) { setEnergy(5); });
    GameSystem::CampaignLinks::Clear();
    // Another chapter's look by the console's entry: a volcano chapter has no emblem, its picture.
    CampaignMoment(
        root, 2, kCount, {0, 3}, [&] { setEnergy(30); },
        [](Home::CampaignView& view) {
            view.DEBUG_SetVisual(7);
            Steps(5);
        });
    // Every feature of the bar open and every red dot on.
    CampaignMoment(
        root, 3, kCount, {1, 40},
        [&] {
            Retention::Features::API::ActiveFeatures({FeaturesType::UnlockIdleReward,
                                                      FeaturesType::UnlockSevenDaysQuest,
                                                      FeaturesType::UnlockPrivilegeCard});
            Noti::Idles::TimerFinishProperty().SetValue(true);
            Noti::Campaigns::HasClaimedMileStonesProperty().SetValue(true);
            Noti::Inventories::HasNotiProperty().SetValue(true);
            Noti::PrivilegeCards::HasDailyRewardsProperty().SetValue(true);
            Noti::SevenDaysQuests::HasRewardProperty().SetValue(true);
        },
        [](Home::CampaignView&) {});
    return root;
}

// The account record of a moment: none, or a signed-in player's.
void UseAccount(bool stored) {
    Home::AccountLinks::hasData = [stored] { return stored; };
    Home::AccountLinks::getData = [stored] {
        return stored ? Home::AccountInfo{"Ada Lovelace", "8f3c2a91-77d4", "", false} : Home::AccountInfo{};
    };
}

// The title view without an account record (the layout's looks: sign in and play) and with one
// (play alone).
platform::GameObject* BuildTitleScreen() {
    namespace Title = Frontend::UI::View::Authentications;
    Title::RegisterTitleLayoutReaders();
    platform::GameObject* root = PageCanvas("TitleScreenPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        UseAccount(i == 1);
        auto* made =
            platform::LayoutLoader::Instantiate(Title::kAuthenticationViewAddress, Region(root, i, 2));
        auto* view = made->GetComponent<Title::AuthenticationsView>();
        (void)view->InitializeAsync({});
        (void)view->SetupAsync(nullptr, {});
        Steps(2);
    }
    Home::AccountLinks::Clear();
    return root;
}

// The drawer of a fresh player without an account record and with a signed-in one, both red dots
// on, its show motion played to the end.
platform::GameObject* BuildDrawer() {
    Widgets::RegisterWidgetsLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Home::RegisterMainMenuLayoutReaders();
    Home::Drawers::RegisterDrawerLayoutReaders();
    StartMeta();
    Noti::Inventories::HasNotiProperty().SetValue(true);
    RetentionLayer::Mails::API::HasNotiProperty().SetValue(true);
    platform::GameObject* root = PageCanvas("DrawerPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        UseAccount(i == 1);
        auto* made =
            platform::LayoutLoader::Instantiate(Home::Drawers::kDrawerPopupAddress, Region(root, i, 2));
        auto* drawer = made->GetComponent<Home::Drawers::DrawerPopup>();
        (void)drawer->InitializeAsync({});
        (void)drawer->SetupAsync(nullptr, {});
        (void)drawer->ShowAsync({});
        Steps(40);
        // Its red dots end with the page, not later.
        (void)drawer->containerNotis->HideAsync({});
    }
    Home::AccountLinks::Clear();
    return root;
}

// One equipment view in the region under the chrome, opened on the equipment after `own` made
// it; every motion played out.
template <class Own>
void EquipmentMoment(platform::GameObject* root, int i, int count, Own own) {
    namespace Views = Frontend::UI::View::Equipments;
    using Equipments = RetentionLayer::Progressions::Equipments::API;
    Equipments::OverwriteData(std::make_shared<RetentionLayer::Progressions::Equipments::Data>());
    own();
    platform::GameObject* region = Region(root, i, count);
    auto* made = platform::LayoutLoader::Instantiate("layouts/views/equipment_view", region);
    auto* view = made->GetComponent<Views::EquipmentView>();
    auto* chrome = platform::LayoutLoader::Instantiate(Home::kMainMenuAddress, region);
    auto* menu = chrome->GetComponent<Home::MainMenu>();
    Steps(1);
    (void)menu->InitializeAsync(false, {});
    (void)view->InitializeAsync({});
    (void)view->SetupAsync(std::make_shared<Views::EquipmentView::State>(
                               RetentionLayer::Progressions::Equipments::Operations::GetAscendController()),
                           {});
    Steps(2);
    (void)view->ShowAsync({});
    Steps(120);
    platform::TweenManager::Main().KillAll(false);
    menu->footer->Dispose();
    (void)view->HideAsync({});
}

platform::GameObject* BuildEquipmentView() {
    namespace Retention = RetentionLayer;
    using Equipments = Retention::Progressions::Equipments::API;
    using Retention::EquipmentRarity;
    Widgets::RegisterWidgetsLayoutReaders();
    Home::RegisterMainMenuLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Frontend::UI::View::Equipments::RegisterEquipmentViewLayoutReaders();
    StartMeta();
    // The stats and power read the hero's three features through the run's ports.
    using namespace GameSystem;
    if (!Port<IEquipmentsApi>::IsInstalled())
        Port<IEquipmentsApi>::Install(
            std::make_shared<Retention::Progressions::Equipments::EquipmentsPort>());
    if (!Port<ITalentsApi>::IsInstalled())
        Port<ITalentsApi>::Install(std::make_shared<Retention::Talents::TalentsPort>());
    if (!Port<IClassesApi>::IsInstalled())
        Port<IClassesApi>::Install(std::make_shared<Retention::Progressions::Classes::ClassesPort>());
    // The equip tutorial done, so no overlay step stands over the page.
    Retention::Tutorials::API::FinishTutorial(Retention::TutorialsType::EquipEquipment);
    platform::GameObject* root = PageCanvas("EquipmentViewPage", "#3A4A5CFF", 2 * 1080);
    auto own = [](int32_t configId, EquipmentRarity rarity) {
        auto item = Equipments::Create(configId, rarity);
        Equipments::Add(item);
        return item;
    };
    // Three worn pieces, unworn ones below them (the pieces for empty slots or above the worn
    // rarity tagged), a class ready to level up.
    EquipmentMoment(root, 0, 2, [&] {
        for (auto [id, rarity] :
             {std::pair{101, EquipmentRarity::Rare}, std::pair{201, EquipmentRarity::Common},
              std::pair{401, EquipmentRarity::Uncommon}}) {
            auto item = own(id, rarity);
            (void)Equipments::Equip(item.GetSlotEquipment(), item.guid);
        }
        for (auto [id, rarity] :
             {std::pair{102, EquipmentRarity::Common}, std::pair{202, EquipmentRarity::Epic},
              std::pair{301, EquipmentRarity::Rare}, std::pair{302, EquipmentRarity::Common},
              std::pair{501, EquipmentRarity::Uncommon}, std::pair{403, EquipmentRarity::Common},
              std::pair{601, EquipmentRarity::Legendary}, std::pair{104, EquipmentRarity::Common}})
            own(id, rarity);
        Noti::Classes::HasClassLevelUpProperty().SetValue(true);
    });
    // Everything owned is worn: the list's empty state.
    EquipmentMoment(root, 1, 2, [&] {
        Noti::Classes::HasClassLevelUpProperty().SetValue(false);
        auto item = own(103, EquipmentRarity::Common);
        (void)Equipments::Equip(item.GetSlotEquipment(), item.guid);
    });
    Equipments::OverwriteData(std::make_shared<Retention::Progressions::Equipments::Data>());
    return root;
}

// One profile of a run's hero in the region: opened, shown, then `then` on it, every motion
// played out.
template <class Then>
void ProfileMoment(platform::GameObject* root, int i, std::shared_ptr<BaseGameplayModeData> data, Then then) {
    namespace Profile = MetaUI::Profile;
    auto* made = platform::LayoutLoader::Instantiate(Profile::kPlayerProfilePopupAddress, Region(root, i, 2));
    auto* popup = made->GetComponent<Profile::PlayerProfilePopup>();
    (void)popup->InitializeAsync({});
    Steps(1);
    (void)popup->SetupAsync(std::make_shared<Profile::PlayerProfilePopup::State>(
                                std::make_shared<PlayerRecordController>(std::move(data))),
                            {});
    (void)popup->ShowAsync({});
    Steps(2);
    then(*popup);
    Steps(90);
    platform::TweenManager::Main().KillAll(true);
    Steps(1);
}

// A run's hero: the bag tab with items, perks, five curses and the coins and gems; the equipment
// tab with five pieces and one empty slot, the run's stats and the account's power; no curses.
platform::GameObject* BuildPlayerProfile() {
    using RetentionLayer::EquipmentRarity;
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    Home::RegisterMainMenuLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    MetaUI::Profile::RegisterProfileLayoutReaders();
    StartMeta();
    using namespace GameSystem;
    if (!Port<IEquipmentsApi>::IsInstalled())
        Port<IEquipmentsApi>::Install(
            std::make_shared<RetentionLayer::Progressions::Equipments::EquipmentsPort>());
    if (!Port<ITalentsApi>::IsInstalled())
        Port<ITalentsApi>::Install(std::make_shared<RetentionLayer::Talents::TalentsPort>());
    if (!Port<IClassesApi>::IsInstalled())
        Port<IClassesApi>::Install(std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
    platform::GameObject* root = PageCanvas("PlayerProfilePage", "#3A4A5CFF", 2 * 1080);
    int64_t guid = 300000000;
    auto hero = [] {
        auto data = std::make_shared<BaseGameplayModeData>();
        data->player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                      Categories::None, std::vector<int32_t>{});
        return data;
    };
    auto passive = [](BaseGameplayModeData& data, PassiveType type, int32_t id, int32_t stacks) {
        auto made = std::make_shared<Passive>(StackManager(), 0, type, id, std::to_string(id));
        made->stackManager.CurrentStack = stacks;
        data.player->PassiveManager().passiveByTypes[type][0].insert_or_assign(std::to_string(id), made);
    };
    auto bag = hero();
    for (auto [id, rank] : {std::pair{1001, 1}, std::pair{1004, 2}, std::pair{1010, 1}, std::pair{1022, 3},
                            std::pair{1035, 1}, std::pair{1002, 1}})
        (void)bag->player->Inventory().AddItem(
            std::make_shared<ItemEntity>(EntityId(++guid), Id(id), EntityId::Empty, rank));
    for (auto [id, stacks] : {std::pair{1000, 1}, std::pair{1002, 2}, std::pair{1003, 1}})
        passive(*bag, PassiveType::Perk, id, stacks);
    for (int32_t id : {2000, 2001, 2002, 2003, 2004})
        passive(*bag, PassiveType::Curse, id, id == 2001 ? 2 : 1);
    bag->player->Inventory().AddCurrency(::Game::CurrencyType::Coin, 135);
    bag->player->Inventory().AddCurrency(::Game::CurrencyType::PerkGem, 4);
    ProfileMoment(root, 0, bag, [](auto&) {});

    auto gear = hero();
    for (auto [type, value] :
         {std::pair{StatType::Attack, 62.2f}, std::pair{StatType::Defense, 55.0f},
          std::pair{StatType::MaxHealth, 310.5f}, std::pair{StatType::HealAmplify, 50.0f},
          std::pair{StatType::CriticalChance, 0.15f}, std::pair{StatType::CriticalDamage, 0.5f}})
        gear->player->StatManager().SetStat({type, value, EventContext()});
    gear->bonusPlayerData.equipmentModels = {
        {101, EquipmentRarity::Rare, 4},     {201, EquipmentRarity::Common, 2},
        BonusPlayerData::Equipment::Empty(), {401, EquipmentRarity::Epic, 7},
        {501, EquipmentRarity::Uncommon, 1}, {601, EquipmentRarity::Legendary, 3}};
    ProfileMoment(root, 1, gear,
                  [](MetaUI::Profile::PlayerProfilePopup& popup) { popup.OnClickTabEquipment(); });
    return root;
}

// ---- The settings screens, over the meta start-up's settings record and the settings registry.
void StartSettings() {
    Widgets::RegisterWidgetsLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Home::HomeSettings::RegisterHomeSettingsLayoutReaders();
    StartMeta();
    Home::HomeSettings::HomeSettingOperations::Initialize();
}

// A popup of the settings built straight from its layout in region i of `count`, set up and shown
// to the end of its motion; `after` runs once it is shown.
template <class P>
P* SettingsMoment(platform::GameObject* root, int i, int count, const char* address,
                  std::shared_ptr<GameSystem::IPopupState> state, const std::function<void(P&)>& after = {}) {
    auto* made = platform::LayoutLoader::Instantiate(address, Region(root, i, count));
    auto* popup = made->GetComponent<P>();
    (void)popup->InitializeAsync({});
    (void)popup->SetupAsync(std::move(state), {});
    Steps(1);
    (void)popup->ShowAsync({});
    Steps(30);
    if (after) after(*popup);
    Steps(30);
    platform::TweenManager::Main().KillAll(true);
    return popup;
}

// Account with a linked account and without one, then the Game and the Others tabs.
platform::GameObject* BuildHomeSettings() {
    namespace Settings = Home::HomeSettings;
    StartSettings();
    platform::GameObject* root = PageCanvas("HomeSettingsPage", "#3A4A5CFF", 4 * 1080);
    const Settings::HomeSettingType tabs[] = {
        Settings::HomeSettingType::Account, Settings::HomeSettingType::Account,
        Settings::HomeSettingType::Game, Settings::HomeSettingType::Other};
    for (int i = 0; i < 4; ++i) {
        const bool linked = i == 0;
        Home::AccountLinks::hasData = [] { return true; };
        Home::AccountLinks::getData = [linked] {
            return linked ? Home::AccountInfo{"Ada Lovelace", "8f3c2a91-77d4", "ada@example.org", true}
                          : Home::AccountInfo{"Guest 4821", "8f3c2a91-77d4", "", false};
        };
        const Settings::HomeSettingType tab = tabs[i];
        SettingsMoment<Settings::HomeSettingPopup>(
            root, i, 4, "layouts/popups/home_setting", Navigation::Popup::BasePopup::Empty(),
            [tab](Settings::HomeSettingPopup& popup) {
                if (popup.toggles.size() > static_cast<size_t>(tab))
                    popup.toggles[static_cast<size_t>(tab)]->toggle->SetIsOn(true);
            });
    }
    Home::AccountLinks::Clear();
    return root;
}

// The language popup on its first opening: every name drawn, English marked.
platform::GameObject* BuildLanguagePopup() {
    namespace Settings = Home::HomeSettings;
    StartSettings();
    platform::GameObject* root = PageCanvas("LanguagePopupPage", "#3A4A5CFF");
    auto state = std::make_shared<Settings::LanguagePopupState>();
    state->currentLanguageId = "en";
    state->selectorAsync = Settings::HomeSettingOperations::GetLanguageServices();
    SettingsMoment<Settings::LanguagePopup>(root, 0, 1, "layouts/popups/language_popup", state);
    return root;
}

// The report form on its first opening (Bug) and with a suggestion typed in.
platform::GameObject* BuildReportPopup() {
    namespace Settings = Home::HomeSettings;
    StartSettings();
    platform::GameObject* root = PageCanvas("ReportPopupPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        auto state = std::make_shared<GameSystem::ReportPopupState>(
            Settings::HomeSettingOperations::GetReportService());
        SettingsMoment<Settings::ReportPopup>(
            root, i, 2, "layouts/popups/report_popup", state, [i](Settings::ReportPopup& popup) {
                if (i == 0) return;
                popup.toggles[1]->toggle->SetIsOn(true);
                popup.inputFieldEmail->SetText("ada@example.org");
                popup.inputFieldDescription->SetText("The chest opened twice after the boss");
            });
    }
    return root;
}

// The gift-code form empty and with a code typed in.
platform::GameObject* BuildRedeemPopup() {
    namespace Settings = Home::HomeSettings;
    StartSettings();
    platform::GameObject* root = PageCanvas("RedeemPopupPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        auto state = std::make_shared<RetentionLayer::Support::RedeemCodePopup::State>(
            std::make_shared<RetentionLayer::Support::RedeemCodeService>());
        SettingsMoment<Settings::RedeemCodePopup>(root, i, 2, "layouts/popups/redeem_code_popup", state,
                                                  [i](Settings::RedeemCodePopup& popup) {
                                                      if (i == 1) popup.inputField->SetText("CLAW-2026");
                                                  });
    }
    return root;
}

// The settings during a run, and the same with the abandon question over it.
platform::GameObject* BuildInRunSettings() {
    namespace Settings = Home::HomeSettings;
    StartSettings();
    platform::GameObject* root = PageCanvas("InRunSettingsPage", "#3A4A5CFF", 2 * 1080);
    for (int i = 0; i < 2; ++i) {
        SettingsMoment<Settings::SettingPopup>(root, i, 2, "layouts/popups/setting_popup",
                                               std::make_shared<GameSystem::SettingPopupState>());
    }
    // The question as the Abandon button builds it.
    auto question = std::make_shared<Game::CommonPopup::State>(
        Settings::SettingPopup::kAbandonQuestion, Game::CommonPopup::ButtonState{"No", [] {}},
        Game::CommonPopup::ButtonState{"Yes", [] {}}, std::nullopt);
    SettingsMoment<Navigation::Common::CommonPopup>(root, 1, 2, "layouts/popups/common_popup", question);
    return root;
}

// One item popup in region `i` of five, set up with `state` and shown, its motion played out.
void SelectionMoment(
    platform::GameObject* root, int i,
    std::shared_ptr<RetentionLayer::Progressions::Equipments::SelectionEquipmentPopup::State> state) {
    namespace Selection = Frontend::UI::Popup::SelectionEquipment;
    auto* made =
        platform::LayoutLoader::Instantiate("layouts/popups/selection_equipment_popup", Region(root, i, 5));
    auto* popup = made->GetComponent<Selection::SelectionEquipmentPopup>();
    Steps(1);
    (void)popup->InitializeAsync({});
    (void)popup->SetupAsync(std::move(state), {});
    Steps(2);
    (void)popup->ShowAsync({});
    Steps(40);
}

// The item popup: an unworn item to equip, a worn one short of gold, a worn one at its slot's
// last level, a preview of a reward, and an item with many skills whose list scrolls.
platform::GameObject* BuildSelectionEquipment() {
    namespace Retention = RetentionLayer;
    namespace Meta = Retention::Progressions::Equipments;
    using Equipments = Meta::API;
    using Inventories = Retention::Economy::Inventories::API;
    using Retention::EquipmentRarity;
    using State = Meta::SelectionEquipmentPopup::State;
    Widgets::RegisterWidgetsLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Frontend::UI::Popup::SelectionEquipment::RegisterSelectionEquipmentLayoutReaders();
    StartMeta();
    // The slot levels and stats read the hero's three features through the run's ports.
    using namespace GameSystem;
    if (!Port<IEquipmentsApi>::IsInstalled())
        Port<IEquipmentsApi>::Install(std::make_shared<Meta::EquipmentsPort>());
    if (!Port<ITalentsApi>::IsInstalled())
        Port<ITalentsApi>::Install(std::make_shared<Retention::Talents::TalentsPort>());
    if (!Port<IClassesApi>::IsInstalled())
        Port<IClassesApi>::Install(std::make_shared<Retention::Progressions::Classes::ClassesPort>());
    Retention::Tutorials::API::FinishTutorial(Retention::TutorialsType::EquipEquipment);
    Equipments::OverwriteData(std::make_shared<Meta::Data>());
    const auto controller = Meta::Operations::GetSelectionController();
    platform::GameObject* root = PageCanvas("SelectionEquipmentPage", "#3A4A5CFF", 5 * 1080, 2160);
    auto own = [](int32_t configId, EquipmentRarity rarity) {
        auto item = Equipments::Create(configId, rarity);
        Equipments::Add(item);
        return item;
    };
    const auto sword = own(101, EquipmentRarity::Epic1);
    const auto helm = own(201, EquipmentRarity::Legendary2);
    const auto ring = own(301, EquipmentRarity::Mythic4);
    (void)Equipments::Equip(helm.GetSlotEquipment(), helm.guid);
    (void)Equipments::Equip(ring.GetSlotEquipment(), ring.guid);
    // Materials for the helmet's slot, but less gold than its upgrade costs.
    const auto cost = Equipments::GetUpgradeCost(helm.GetSlotEquipment());
    if (!cost.IsErr()) {
        const Resource gold = cost.Value.first;
        const int32_t owned = Inventories::GetResource(gold.type, gold.id);
        if (owned > 0) Inventories::Spend(Resource(gold.type, gold.id, owned));
        Inventories::AddResource(Resource(gold.type, gold.id, gold.amount / 2));
        Inventories::AddResource(cost.Value.second + cost.Value.second);
    }
    Equipments::GetCurrentData()->slots[static_cast<size_t>(ring.GetSlotEquipment())].level =
        static_cast<int32_t>(Config::Loader::Equipments::EquipmentEnhancementConfig()->Records().size()) + 1;
    SelectionMoment(root, 0, State::Equip(sword, controller));
    SelectionMoment(root, 1, State::Equipped(helm, controller));
    SelectionMoment(root, 2, State::MaxLevel(ring, controller));
    SelectionMoment(root, 3,
                    State::Preview(Meta::EquipmentModel(-1, 401, EquipmentRarity::Rare), controller));
    // The first weapon given many skills, past the panel's height: the list scrolls.
    const auto before = Config::Loader::Current();
    auto set = std::make_shared<Config::TableSet>(*before);
    auto table = std::make_shared<Config::EquipmentConfig>();
    table->serializerType = decltype(table->serializerType)::Csv;
    table->Import(
        "id,type,rarity,isTierS,commonPassives,uncommonPassives,rarePassives,epicPassives,legendaryPassives\n"
        "101,Weapon,Common,false,3035;3036;3037;3038,3001;3002;3003,3016;3033,3005;3006;3007,3010;3019;"
        "3022\n");
    set->Equipments.EquipmentConfig = table;
    Config::Loader::Install(set);
    SelectionMoment(root, 4,
                    State::Preview(Meta::EquipmentModel(-1, 101, EquipmentRarity::Rare), controller));
    Config::Loader::Install(before);
    Equipments::OverwriteData(std::make_shared<Meta::Data>());
    return root;
}

// One class view in the region under the chrome's currency row, set up on the stored class, then
// `then` runs on it; every motion played out.
template <class Then>
void ClassMoment(platform::GameObject* root, int i, int count, Then then) {
    platform::GameObject* region = Region(root, i, count);
    auto* made = platform::LayoutLoader::Instantiate("layouts/views/class_view", region);
    auto* view = made->GetComponent<Home::ClassView>();
    auto* chrome = platform::LayoutLoader::Instantiate(Home::kMainMenuAddress, region);
    auto* menu = chrome->GetComponent<Home::MainMenu>();
    Steps(1);
    (void)menu->InitializeAsync(false, {});
    (void)view->InitializeAsync({});
    Steps(2);
    (void)view->SetupAsync(nullptr, {});
    (void)menu->ShowAsync(MainMenuFlags::Money, {});
    Steps(2);
    then(*view);
    Steps(90);
    platform::TweenManager::Main().KillAll(false);
    menu->footer->Dispose();
    (void)view->HideAsync({});
}

// Three class views: the warrior on its items, those its progression opens later darkened with
// their level, the two locked classes in the row; the rogue on its perks with a claw's panel
// open; the mage at its last level.
platform::GameObject* BuildClassView() {
    using Classes = RetentionLayer::Progressions::Classes::API;
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    Home::RegisterMainMenuLayoutReaders();
    Home::RegisterClassViewLayoutReaders();
    StartMeta();
    // The class levels read the player's classes and experience through the run's ports.
    using namespace GameSystem;
    if (!Port<IClassesApi>::IsInstalled())
        Port<IClassesApi>::Install(std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
    if (!Port<IExperiencesApi>::IsInstalled())
        Port<IExperiencesApi>::Install(std::make_shared<::Game::Api::ExperiencesPort>());
    platform::GameObject* root = PageCanvas("ClassViewPage", "#3A4A5CFF", 3 * 1080);
    // The list at its end, where the items of later levels stand.
    ClassMoment(root, 0, 3, [](Home::ClassView& view) {
        Steps(60);
        auto* list = view.containerItem->grid.scroller;
        list->SetScrollPosition(list->ScrollSize());
    });
    Classes::UnlockClass(2);
    (void)Classes::SelectClass(2);
    ClassMoment(root, 1, 3, [](Home::ClassView& view) {
        view.classToggles[1]->SetOn(true, true);
        Steps(60);
        view.OnClickClawElement(1, view.containerClaw->clawElements[0]);
    });
    Classes::UnlockClass(3);
    Classes::AddClassXp(3, 1000000);
    (void)Classes::SelectClass(3);
    ClassMoment(root, 2, 3, [](Home::ClassView&) {});
    (void)Classes::SelectClass(1);
    return root;
}

// ---- ascension ----

// One ascension view in region `i` of three, over `own`'s items: opened, then `then` runs on it and
// its motions play out.
template <class Own, class Then>
void AscensionMoment(platform::GameObject* root, int i, Own own, Then then) {
    namespace Ascension = Frontend::UI::View::AscendEquipment;
    namespace Meta = RetentionLayer::Progressions::Equipments;
    Meta::API::OverwriteData(std::make_shared<Meta::Data>());
    own();
    Meta::API::LoadGuidSufficientAscend();
    auto* made =
        platform::LayoutLoader::Instantiate("layouts/views/ascend_equipment_view", Region(root, i, 3));
    auto* view = made->GetComponent<Ascension::AscendEquipmentView>();
    Steps(1);
    (void)view->InitializeAsync({});
    (void)view->SetupAsync(
        std::make_shared<Ascension::AscendEquipmentView::State>(Meta::Operations::GetAscendController()), {});
    Steps(2);
    (void)view->ShowAsync({});
    Steps(60);
    then(*view);
    Steps(150);
}

// The ascension view: choosing among five items; a Common sword chosen, its two slots open; both
// slots filled, the rest of the list locked and the button lit.
platform::GameObject* BuildAscensionView() {
    namespace Retention = RetentionLayer;
    namespace Meta = Retention::Progressions::Equipments;
    namespace Ascension = Frontend::UI::View::AscendEquipment;
    using Retention::EquipmentRarity;
    Widgets::RegisterWidgetsLayoutReaders();
    Home::RegisterMainMenuLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Frontend::UI::View::Equipments::RegisterEquipmentViewLayoutReaders();
    Ascension::RegisterAscensionLayoutReaders();
    StartMeta();
    platform::GameObject* root = PageCanvas("AscensionViewPage", "#3A4A5CFF", 3 * 1080);
    auto own = [] {
        for (auto [id, rarity] :
             {std::pair{101, EquipmentRarity::Common}, std::pair{101, EquipmentRarity::Common},
              std::pair{101, EquipmentRarity::Common}, std::pair{102, EquipmentRarity::Common},
              std::pair{301, EquipmentRarity::Rare}, std::pair{201, EquipmentRarity::Uncommon}})
            Meta::API::Add(Meta::API::Create(id, rarity));
    };
    auto choose = [](Ascension::AscendEquipmentView& view) {
        const auto& cells = view.equipmentStates();
        for (const auto& cell : cells)
            if (cell.equipmentModel.configId == 101) {
                view.OnClickChooseEquipmentAscend(cell._elementIndex, cell.equipmentModel.guid, nullptr);
                break;
            }
    };
    AscensionMoment(root, 0, own, [](Ascension::AscendEquipmentView&) {});
    AscensionMoment(root, 1, own, choose);
    AscensionMoment(root, 2, own, [&choose](Ascension::AscendEquipmentView& view) {
        choose(view);
        Steps(40);
        const auto cells = view.equipmentMaterialStates();
        for (const auto& cell : cells)
            if (cell.HasClick() && cell.equipmentModel.guid != view.selectedAscend().guid &&
                cell.equipmentModel.configId == 101)
                view.OnClickChooseMaterial(cell._elementIndex, cell.equipmentModel.guid, nullptr);
    });
    Ascension::AscendEquipmentView::ResetSelecting();
    Meta::API::OverwriteData(std::make_shared<Meta::Data>());
    return root;
}

// The ascend dialog: the empty record, the prompt, a ring's two stat rows with its passive, and
// three stats with a long description.
platform::GameObject* BuildAscendDialog() {
    namespace Meta = RetentionLayer::Progressions::Equipments;
    namespace Ascension = Frontend::UI::View::AscendEquipment;
    using Dialog = Meta::ContainerAscendDialog::State;
    Widgets::RegisterWidgetsLayoutReaders();
    Ascension::RegisterAscensionLayoutReaders();
    StartMeta();
    platform::GameObject* root = PageCanvas("AscendDialogPage", "#2E4A5CFF", 2 * 1080);
    Meta::ContainerAscendDialog::StatList three;
    three.Add(StatType::Attack, 10, 12.5f);
    three.Add(StatType::MaxHealth, 100, 130);
    three.Add(StatType::CriticalDamage, 0.02f, 0.025f);
    const auto ring = Meta::Operations::GetEquipmentDialog({1, 301, RetentionLayer::EquipmentRarity::Common});
    const std::vector<std::pair<int, Dialog>> dialogs{
        {0, Dialog::Empty()},
        {0, Dialog("", "Choose the equipment to ascend!",
                   Meta::ContainerAscendDialog::DialogShowMode::Immediate)},
        {1, Dialog(std::get<0>(ring), std::get<1>(ring), std::get<2>(ring))},
        {1, Dialog("Sword",
                   "A longer description of what the sword gains, wrapped over a few lines of the bubble.",
                   three)}};
    std::vector<platform::GameObject*> columns{Region(root, 0, 2), Region(root, 1, 2)};
    std::vector<float> next{-120, -120};
    for (const auto& [column, state] : dialogs) {
        auto* made = platform::LayoutLoader::Instantiate("layouts/ascend_dialog", columns[column]);
        auto* dialog = made->GetComponent<Ascension::ContainerAscendDialog>();
        platform::AsRect(made)->SetAnchoredPosition({0, next[column]});
        (void)dialog->SetupAsync(state, {});
        dialog->OnShow(true);
        Steps(2);
        next[column] -= dialog->ContainerHeight() + 120;
    }
    Steps(60);
    return root;
}

// The ascension result: one Rare sword made Epic with its dialog; seven results in rows of four.
platform::GameObject* BuildAscensionResult() {
    namespace Meta = RetentionLayer::Progressions::Equipments;
    namespace Ascension = Frontend::UI::View::AscendEquipment;
    using RetentionLayer::EquipmentRarity;
    Widgets::RegisterWidgetsLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Ascension::RegisterAscensionLayoutReaders();
    StartMeta();
    // One above the other: the grid's columns follow the canvas width, a screen's here.
    platform::GameObject* root = PageCanvas("AscensionResultPage", "#3A4A5CFF", 1080, 2 * 2160);
    const Meta::EquipmentModel rare(-1, 101, EquipmentRarity::Rare);
    const auto [name, description, stats] = Meta::Operations::GetEquipmentDialog(rare);
    std::vector<Meta::EquipmentModel> seven;
    for (int32_t id : {101, 201, 301, 401, 501, 601, 102}) seven.emplace_back(-1, id, EquipmentRarity::Epic);
    const std::vector<std::shared_ptr<Meta::AscendResultPopup::State>> states{
        std::make_shared<Meta::AscendResultPopup::State>(
            rare.WithRarity(EquipmentRarity::Epic),
            Meta::ContainerAscendDialog::State(name, description, stats),
            [] { return platform::CompletedTask(); }),
        std::make_shared<Meta::AscendResultPopup::State>(seven, Meta::ContainerAscendDialog::State::Empty(),
                                                         [] { return platform::CompletedTask(); })};
    for (size_t i = 0; i < states.size(); ++i) {
        const json region = {{"name", "Moment" + std::to_string(i)},
                             {"rect",
                              {{"anchorMin", {0, i == 0 ? 0.5 : 0.0}},
                               {"anchorMax", {1, i == 0 ? 1.0 : 0.5}},
                               {"size", {0, 0}}}}};
        auto* made = platform::LayoutLoader::Instantiate(
            "layouts/popups/ascend_result_popup",
            platform::LayoutLoader::Build(region.dump(), root, "gallery/moment"));
        auto* popup = made->GetComponent<Ascension::AscendResultPopup>();
        Steps(1);
        (void)popup->InitializeAsync({});
        (void)popup->SetupAsync(states[i], {});
        Steps(3);
        (void)popup->ShowAsync({});
        Steps(200);
    }
    return root;
}

}  // namespace MainMenuChrome

void StartGalleryMetaGame() {
    MainMenuChrome::StartMeta();
}

std::vector<GalleryPage> MainMenuPages() {
    return {{"equipment_filter", 540, 540, MainMenuChrome::BuildEquipmentFilter},
            {"main_menu", 2700, 1080, MainMenuChrome::BuildMainMenu},
            {"campaign_view", 2160, 1080, MainMenuChrome::BuildCampaignView},
            {"title_screen", 1080, 1080, MainMenuChrome::BuildTitleScreen},
            {"drawer", 1080, 1080, MainMenuChrome::BuildDrawer},
            {"equipment_view", 1080, 1080, MainMenuChrome::BuildEquipmentView},
            {"player_profile", 1080, 1080, MainMenuChrome::BuildPlayerProfile},
            {"home_settings", 2160, 1080, MainMenuChrome::BuildHomeSettings},
            {"language_popup", 540, 1080, MainMenuChrome::BuildLanguagePopup},
            {"report_popup", 1080, 1080, MainMenuChrome::BuildReportPopup},
            {"redeem_popup", 1080, 1080, MainMenuChrome::BuildRedeemPopup},
            {"in_run_settings", 1080, 1080, MainMenuChrome::BuildInRunSettings},
            {"selection_equipment", 2700, 1080, MainMenuChrome::BuildSelectionEquipment},
            {"class_view", 1620, 1080, MainMenuChrome::BuildClassView},
            {"ascension_view", 1620, 1080, MainMenuChrome::BuildAscensionView},
            {"ascend_dialog", 1080, 1080, MainMenuChrome::BuildAscendDialog},
            {"ascension_result", 540, 2160, MainMenuChrome::BuildAscensionResult}};
}

}  // namespace Game::App::Gallery
