/*
 * Keeps two tables, one for popups and one for views, that map an index to a factory which opens
 * that screen filled with sample content. Registering only stores the factories; the content is
 * built when a factory is called, by which time the navigation ports must be installed. A factory
 * returns a task that should complete once the screen is up, not once it is closed, because the
 * caller waits for it with a frame limit. Screens whose opening call gives nothing useful to await
 * are instead watched until they are the top popup. The main menu tabs also print a line on what
 * they show, so a headless run has something to read.
 */
#include "app/preview_samples.h"

#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/main_menu_start.h"
#include "boot/persistent_root.h"
#include "boot/screen_flow_processes.h"
#include "combat_world/item_information_utils.h"
#include "meta/equipment/equipment_operations.h"
#include "meta/equipment/equipments_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/seven_days/seven_days_operations.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta_ui/equipment/view/equipment_view.h"
#include "meta_ui/home/class_view/class_view.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/rewards/announcements/daily_reward_popup.h"
#include "meta_ui/rewards/mail/mail_operations.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_operations.h"
#include "meta_ui/talents/talent_tree_view.h"
#include "navigation/empty.h"
#include "navigation/popup/base_popup.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/passive.h"
#include "run/entities/player_entity.h"
#include "run/mode/ports/common_popup.h"
#include "run/player_record_controller.h"
#include "run/services/ports/character_status_popup_state.h"
#include "run/services/ports/enemy_intent_popup_state.h"
#include "run/services/ports/inventory_popup_state.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/services/ports/level_up_popup_state.h"
#include "run/services/ports/new_feature_popup_state.h"
#include "run/services/ports/player_profile_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/run_result_popup_state.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::App {

namespace {

// The map is a local static, made on the first call, so a registration never meets a table that is
// not constructed yet. This function hands out the writable map; outside this file it is reached
// through the const PopupSamples.
std::map<Navigation::Popup::PopupIndex, PreviewFactory>& Popups() {
    static std::map<Navigation::Popup::PopupIndex, PreviewFactory> rows;
    return rows;
}
std::map<Navigation::View::ViewIndex, PreviewFactory>& Views() {
    static std::map<Navigation::View::ViewIndex, PreviewFactory> rows;
    return rows;
}

// Goes through the installed popup port, so it must not be called before the boot has put a
// controller there. The state is moved into the call, which leaves the caller's pointer empty when
// it was passed as an rvalue.
platform::Task<> Open(GameSystem::PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state) {
    return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(index, std::move(state), {});
}

// For a popup whose opening lasts until the player has gone through it: done once it is on top.
platform::Task<> OpenAndWaitForTop(GameSystem::PopupIndex index,
                                   std::shared_ptr<GameSystem::IPopupState> state) {
    // The opening task is let go and not awaited, so a failure in it is logged and does not reach
    // the returned task. The wait below then never ends by itself, and the preview reports it as
    // not finished when its frames run out.
    platform::LogFailures(Open(index, std::move(state))).Forget();
    // The index is captured by value, so the condition does not depend on this coroutine's
    // parameters while it is polled.
    co_await platform::WaitUntil(
        [index] { return GameSystem::Port<GameSystem::IPopupController>::Get().GetTopPopup() == index; });
}

// The item popup of the first owned item, as a tap in the equipment tab opens it; with nothing
// owned, a preview of the first weapon.
platform::Task<> ShowFirstEquipmentInfoAsync() {
    using Equipments = RetentionLayer::Progressions::Equipments::API;
    using Operations = RetentionLayer::Progressions::Equipments::Operations;
    // A missing record and an empty list are treated alike: both fall through to the preview of an
    // item that is not owned.
    const auto data = Equipments::GetCurrentData();
    if (data && !data->resources.empty()) {
        // The owned piece is named by its guid, not by its item id, since two owned pieces can
        // share an item id.
        co_await Operations::ShowEquipmentInfo(data->resources.front().guid, {});
        co_return;
    }
    platform::Console::Log("No equipment owned: a preview of item 101");
    Operations::ShowEquipmentInfoPreview(RetentionLayer::Progressions::Equipments::EquipmentModel(
        -1, 101, RetentionLayer::EquipmentRarity::Common));
    // The preview call above is not awaited, so the popup's arrival on top of the stack is what
    // tells that it has opened.
    co_await platform::WaitUntil([] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().GetTopPopup() ==
               GameSystem::PopupIndex::SelectionEquipment;
    });
}

// The equipment tab as the player opens it: the chrome entered, then its tab's switch.
platform::Task<> ShowEquipmentTabAsync() {
    // The menu goes through the same steps in the same order as for the campaign tab: initialise,
    // refresh, show, then switch. The result of the initialisation is dropped on purpose with the
    // void cast.
    MetaUI::Home::MainMenu* menu = BuildMainMenu(Boot::CurrentPersistentRoot());
    (void)co_await menu->InitializeAsync(false, {});
    co_await menu->RefreshAsync({});
    co_await menu->ShowAsync(MainMenuFlags::All, {});
    // The switch is awaited, so the view asked for next has been through it before its contents
    // are read.
    co_await menu->SwitchViewAsync(MainMenuFooterType::Equipment, {});
    // What it shows, said headless too: each slot's level text ("-" when empty) and the list.
    auto shown = co_await GameSystem::Port<GameSystem::IViewController>::Get().GetViewAsync(
        GameSystem::ViewIndex::Equipment, false, {});
    // The cast gives null both for a missing view and for one of another type, and either way the
    // line says it is not loaded. The pointer is borrowed from `shown`, which has to stay alive
    // while the view is read.
    if (auto* view = dynamic_cast<Frontend::UI::View::Equipments::EquipmentView*>(shown.get())) {
        // With three slots of which the second is empty, and level texts A and B, the line reads
        // "equipment view: slots A - B, items 7" for a list of seven. The dash keeps the place of
        // an empty slot, so the texts can be matched to the slots by position.
        std::string line = "equipment view: slots";
        for (auto* slot : view->containerCharacterInfo->equipmentSlots)
            line += " " + (slot->state().IsEmpty() ? std::string("-") : slot->textCurrentLevel->text());
        line += ", items " + std::to_string(view->resources().size());
        std::cout << line << std::endl;
    } else {
        // Only said, not thrown: the task still completes well, so the preview does not fail
        // because of it.
        std::cout << "equipment view: not loaded" << std::endl;
    }
}

// The class view as the player reaches it: the equipment tab, then its class button's switch.
platform::Task<> ShowClassViewAsync() {
    // The whole equipment sample runs first, its printed line included, so a class preview prints
    // the equipment line before the class line.
    co_await ShowEquipmentTabAsync();
    // The class view takes no state of its own here, and the shared Empty instance fills that
    // parameter.
    co_await GameSystem::Port<GameSystem::IViewController>::Get().SwitchViewAsync(
        GameSystem::ViewIndex::Class, Quendar::Navigation::Empty::Instance(), {});
    auto shown = co_await GameSystem::Port<GameSystem::IViewController>::Get().GetViewAsync(
        GameSystem::ViewIndex::Class, false, {});
    if (auto* view = dynamic_cast<MetaUI::Home::ClassView*>(shown.get()))
        std::cout << "class view: class " << view->selectedClassId() << ", level " << view->levelInfo().level
                  << std::endl;
    else
        std::cout << "class view: not loaded" << std::endl;
}

// The talent tree as the footer's tab opens it; says how many levels it shows and which is next.
platform::Task<> ShowTalentTreeAsync() {
    MetaUI::Home::MainMenu* menu = BuildMainMenu(Boot::CurrentPersistentRoot());
    (void)co_await menu->InitializeAsync(false, {});
    co_await menu->RefreshAsync({});
    co_await menu->ShowAsync(MainMenuFlags::All, {});
    // Differs from the equipment tab only in the footer tab switched to; the menu must be
    // initialised and shown before a tab can be switched in this way.
    co_await menu->SwitchViewAsync(MainMenuFooterType::TalentTree, {});
    auto shown = co_await GameSystem::Port<GameSystem::IViewController>::Get().GetViewAsync(
        GameSystem::ViewIndex::TalentTree, false, {});
    // The addition binds tighter than the stream operator, so 1 is added to the index before it is
    // printed: an index of 4 gives "next level 5". The count of levels comes from the view's
    // state, the index from its tree container.
    if (auto* view = dynamic_cast<Frontend::UI::View::TalentTrees::TalentTreeView*>(shown.get()))
        std::cout << "talent tree view: levels " << view->state().talentByLevels.size() << ", next level "
                  << view->containerTalentTree->GetLatestUnlockCoreIndex() + 1 << std::endl;
    else
        std::cout << "talent tree view: not loaded" << std::endl;
}

}  // namespace

// A second registration for the same index replaces the first without a word, so the order of
// calls decides which sample is shown.
void RegisterPopupSample(Navigation::Popup::PopupIndex index, PreviewFactory factory) {
    Popups()[index] = std::move(factory);
}
void RegisterViewSample(Navigation::View::ViewIndex index, PreviewFactory factory) {
    Views()[index] = std::move(factory);
}
// Returns the live table and not a copy, so samples registered later show up through a reference
// taken earlier.
const std::map<Navigation::Popup::PopupIndex, PreviewFactory>& PopupSamples() {
    return Popups();
}
const std::map<Navigation::View::ViewIndex, PreviewFactory>& ViewSamples() {
    return Views();
}

// Runs before the boot, so nothing outside the factories may touch tables, ports or the save.
// Calling it again only replaces each row with an equal one. The groups registered at the end come
// after the samples written out here and would win over them on a shared index.
void RegisterBuiltInPreviewSamples() {
    using Button = CommonPopup::ButtonState;
    // The run start's question, with both answers.
    RegisterPopupSample(GameSystem::PopupIndex::Common, [] {
        // Both buttons are given an empty second field, so this sample supplies labels but no
        // action of its own.
        return Open(GameSystem::PopupIndex::Common,
                    std::make_shared<CommonPopup::State>("Would you like to continue your last run?",
                                                         Button{"Abandon", {}}, Button{"Continue", {}},
                                                         std::nullopt));
    });
    // An item of the claw pool: two enhancements, its keywords and the locate button.
    RegisterPopupSample(GameSystem::PopupIndex::ItemInformation, [] {
        using State = GameSystem::ItemInformationPopupState;
        // The two texts are written out here and not looked up, so they stay the same whatever the
        // tables say about 506 and 507.
        GameSystem::ContainerEnhancementState enhancement;
        enhancement.EnhancementList = {{506, "ID: 506"}, {507, "ID: 507"}};
        GameSystem::ContainerKeywordState keyword;
        // The keywords are looked up for item 1004, the same id as the item state and the logged
        // text below; all three have to change together for the popup to stay consistent.
        keyword.KeywordList = ItemInformationUtils::GetKeywords(Id(1004), SelectionToken::Type::Item);
        keyword.OnClickSubKeyword = &ItemInformationUtils::OnClickSubKeyword;
        auto button = GameSystem::ItemInformation::ContainerButtonState::LocateItem(
            [] { platform::Console::Log("Locate item id: 1004"); });
        // The enhancement, keyword and button states are moved into the popup's state, so they
        // must not be read after this statement.
        auto state = std::make_shared<State>(State::ItemMachineWithoutTransformLinked(
            std::move(enhancement),
            GameSystem::ContainerItemState(SelectionToken::FromItemConfigId(Id(1004), 1, 1, false)),
            std::move(keyword), std::move(button)));
        return Open(GameSystem::PopupIndex::ItemInformation, state);
    });
    // A grant of three resources, as every claim shows it.
    RegisterPopupSample(GameSystem::PopupIndex::ObtainReward, [] {
        using RetentionLayer::Economy::GResources::Operations::ResourceOperations;
        // The reward operation is called instead of Open, so the sample takes the same route as a
        // real claim. The close callback has to return a task, and with nothing to wait for it
        // logs and returns a completed one.
        return ResourceOperations::ShowRewardsAsync(
            {Resource::Currency(RetentionLayer::CurrencyType::Gold, 1500),
             Resource::Currency(RetentionLayer::CurrencyType::Diamond, 60),
             Resource::Stamina(RetentionLayer::StaminaType::Energy, 5)},
            [](platform::CancellationToken) {
                platform::Console::Log("The obtained rewards closed");
                return platform::CompletedTask();
            },
            {});
    });
    // An account level-up from 11 to 12.
    RegisterPopupSample(GameSystem::PopupIndex::LevelUp, [] {
        auto state = std::make_shared<GameSystem::LevelUpPopup::State>();
        state->characterId = 1;
        state->oldLevel = 11;
        state->newLevel = 12;
        state->onClose = [] { platform::Console::Log("The level-up closed"); };
        return Open(GameSystem::PopupIndex::LevelUp, state);
    });
    // The equipment and the shop unlocked together, flying to the lower corners.
    RegisterPopupSample(GameSystem::PopupIndex::NewFeature, [] {
        using RetentionLayer::FeaturesType;
        auto state = std::make_shared<GameSystem::NewFeaturePopup::State>();
        // The providers are keyed by feature, so adding another entry under the same feature would
        // replace this one and not show it twice. Both sprites are loaded when the factory runs,
        // not at registration.
        state->providers.insert_or_assign(
            FeaturesType::UnlockEquipment,
            GameSystem::Features::Provider(platform::LoadSprite("icon_feature_unlock_equipment"), "Equipment",
                                           {120, 120}, {160, 160, 0}));
        // The target differs from the first one only in x, 920 against 160, with y at 160 for
        // both, which puts the two in opposite corners.
        state->providers.insert_or_assign(
            FeaturesType::UnlockShop,
            GameSystem::Features::Provider(platform::LoadSprite("icon_feature_unlock_shop"), "Shop",
                                           {120, 120}, {920, 160, 0}));
        state->onTriggerStep = [](FeaturesType type) {
            platform::Console::Log("New feature shown: " + platform::EnumName(type));
        };
        state->onFinish = [] { platform::Console::Log("New features done"); };
        // Awaiting Open here would last until someone had gone through both features, which nobody
        // does in a headless run, and the preview would run out of frames.
        return OpenAndWaitForTop(GameSystem::PopupIndex::NewFeature, state);
    });
    // Three cards of pack 1: diamonds, an Epic2 sword and energy.
    RegisterPopupSample(GameSystem::PopupIndex::DailyReward, [] {
        using Card = Frontend::UI::Popup::DailyRewardElement::State;
        using RetentionLayer::EquipmentRarity;
        // One card each holds a currency, a piece of equipment and a stamina resource, so the
        // three kinds can be compared side by side.
        return Open(GameSystem::PopupIndex::DailyReward,
                    std::make_shared<Frontend::UI::Popup::DailyRewardPopup::State>(std::vector<Card>{
                        {1, 3, Resource::Currency(RetentionLayer::CurrencyType::Diamond, 20)},
                        {1, 3, Resource::Equipment(101, EquipmentRarity::Epic2, 1)},
                        {1, 3, Resource::Stamina(RetentionLayer::StaminaType::Energy, 10)}}));
    });
    // The claw machine's pool: 1001 twice at rank 1 and once at 2, an Epic and a Common; a tap
    // logs the reported place and id.
    RegisterPopupSample(GameSystem::PopupIndex::Inventory, [] {
        // The items get the empty entity id, so entries 0 and 2 of the list, both 1001 at rank 1,
        // can be told apart only by their place. That is why the click handler logs the index as
        // well as the id.
        auto item = [](int32_t id, int32_t rank) {
            return std::make_shared<ItemEntity>(EntityId::Empty, Id(id), EntityId::Empty, rank);
        };
        auto state = std::make_shared<GameSystem::InventoryPopupState>();
        state->popupTitle = "Machine Items";
        state->items = {item(1001, 1), item(1002, 1), item(1001, 1), item(1001, 2), item(1003, 1)};
        state->itemClicked = [](int32_t index, Id id) {
            platform::Console::Log("Inventory item " + std::to_string(index) + " id " + id.ToString());
        };
        state->isShowIconMachine = true;
        return Open(GameSystem::PopupIndex::Inventory, state);
    });
    // Three enemies of the table in slots 0, 3 and 1, the second selected and holding two stolen
    // items; each shows the first step of its intent loop.
    RegisterPopupSample(GameSystem::PopupIndex::EnemyIntent, [] {
        std::vector<std::shared_ptr<Entity>> enemies;
        // Raised before each use, so the enemies get 9001, 9002 and 9003 and the two items after
        // them 9004 and 9005. One counter for both keeps the ids distinct across enemies and
        // items.
        int64_t guid = 9000;
        for (const auto& [id, slot] :
             std::vector<std::pair<int32_t, int32_t>>{{1001, 0}, {1004, 3}, {1005, 1}}) {
            auto enemy = std::make_shared<EnemyEntity>(EntityId(++guid), Id(id));
            // The slot is not the place in the vector: enemy 1004 is second in the list but stands
            // in slot 3.
            enemy->index = slot;
            // Has to run before the state is made, since it is what works out the intents the
            // popup shows.
            enemy->intentManager.CalculateNextIntents();
            enemies.push_back(enemy);
        }
        // Position 1 of the vector is the enemy in slot 3, the one that is selected, so its items
        // are those on view when the popup opens.
        for (int32_t item : {1002, 1004})
            (void)enemies[1]->Inventory().AddItem(
                std::make_shared<ItemEntity>(EntityId(++guid), Id(item), EntityId::Empty, 1));
        // The 3 names the selected enemy by its slot; as a position it would lie past the end of
        // the three-element vector. The vector is moved, so `enemies` must not be used afterwards.
        return Open(GameSystem::PopupIndex::EnemyIntent,
                    std::make_shared<GameSystem::EnemyIntentPopupState>(3, std::move(enemies)));
    });
    // The hero under Strength 3 and Rest, Poison 2 and Bleed 5.
    RegisterPopupSample(GameSystem::PopupIndex::CharacterStatus, [] {
        platform::OrderedMap<int32_t, std::shared_ptr<Passive>> passives;
        for (const auto& [type, id, stack] :
             std::vector<std::tuple<PassiveType, int32_t, int32_t>>{{PassiveType::Buff, 201, 3},
                                                                    {PassiveType::Buff, 220, 1},
                                                                    {PassiveType::Debuff, 301, 2},
                                                                    {PassiveType::Debuff, 302, 5}}) {
            auto passive = std::make_shared<Passive>(type, id, "");
            // The stack count is set directly on the new passive, so no stacking rule of an add
            // call comes between the table above and what is shown.
            passive->stackManager.CurrentStack = stack;
            // Keyed by the passive's id: two rows with the same id would leave only the later one.
            passives.insert_or_assign(id, passive);
        }
        return Open(GameSystem::PopupIndex::CharacterStatus,
                    std::make_shared<GameSystem::CharacterStatusPopupState>(Id(1), std::move(passives)));
    });
    // A won run of chapter 2: 7 days against 12, three rewards, the account from level 3 to 5.
    RegisterPopupSample(GameSystem::PopupIndex::RunResult, [] {
        using GameSystem::LevelInfo;
        auto state = std::make_shared<GameSystem::RunResultPopupState>();
        state->outcome = BattleResultOutcome::Win;
        state->chapterIndex = 2;
        state->stage = 7;
        state->maxStage = 12;
        state->resources = {Resource::Currency(RetentionLayer::CurrencyType::Gold, 1250),
                            Resource::Currency(RetentionLayer::CurrencyType::Diamond, 30),
                            Resource::Stamina(RetentionLayer::StaminaType::Energy, 5)};
        // The rows are steps of one climb: 120 of 150 at level 3, then 150 of 150, then 200 of 200
        // at level 4 and finally 230 of 260 at level 5. A row's fourth number equals the third of
        // the level below, 150 for level 4 and 200 for level 5, so a changed threshold has to be
        // changed in both places.
        state->accountLevelInfos =
            std::make_shared<const std::vector<LevelInfo>>(std::vector<LevelInfo>{{3, 120, 150, 100, false},
                                                                                  {3, 150, 150, 100, false},
                                                                                  {4, 200, 200, 150, false},
                                                                                  {5, 230, 260, 200, false}});
        // The class gains without a level-up: it goes from 40 to 70, still under 80, and both rows
        // stay at level 2.
        state->classLevelInfos = std::make_shared<const std::vector<LevelInfo>>(
            std::vector<LevelInfo>{{2, 40, 80, 20, false}, {2, 70, 80, 20, false}});
        // The callback logs and returns a completed task; it does not switch to the main menu
        // itself.
        state->SetBackToMainMenu([](platform::CancellationToken) {
            platform::Console::Log("Back to the main menu");
            return platform::CompletedTask();
        });
        return Open(GameSystem::PopupIndex::RunResult, state);
    });
    RegisterPopupSample(GameSystem::PopupIndex::Loading, [] {
        // This popup needs no content, so the shared empty state is passed where the others pass
        // their own.
        return Open(GameSystem::PopupIndex::Loading, Navigation::Popup::BasePopup::Empty());
    });
    // These are plain functions with the factory's signature, so they are stored as they are, with
    // no lambda around them.
    RegisterViewSample(GameSystem::ViewIndex::Equipment, ShowEquipmentTabAsync);
    RegisterViewSample(GameSystem::ViewIndex::Class, ShowClassViewAsync);
    RegisterViewSample(GameSystem::ViewIndex::TalentTree, ShowTalentTreeAsync);
    RegisterPopupSample(GameSystem::PopupIndex::SelectionEquipment, ShowFirstEquipmentInfoAsync);
    RegisterStageEventPopupSamples();
    RegisterChooseItemSamples();
    // Defined below in this file; it adds the title view and the popups that read the save or a
    // made-up run.
    RegisterHomePreviewSamples();
    RegisterShopSamples();
    RegisterAscensionSamples();
    RegisterHomeSettingsSamples();
    RegisterCampaignRewardSamples();
    RegisterClassProgressionSamples();
    RegisterAccountScreensSamples();
}

void RegisterHomePreviewSamples() {
    // The title view, as the restart and the boot switch to it; its play button loads the main menu.
    RegisterViewSample(GameSystem::ViewIndex::Authentication, [] {
        // Registered before the view is switched to, so the processes are in place by the time the
        // play button can be pressed.
        Boot::RegisterScreenFlowProcesses();
        // Hidden until the play button's loading enters the main menu, as after a restart.
        if (auto* menu = BuildMainMenu(Boot::CurrentPersistentRoot())) menu->SetActive(false);
        return GameSystem::Port<GameSystem::IViewController>::Get().SwitchViewAsync(
            GameSystem::ViewIndex::Authentication, Quendar::Navigation::Empty::Instance(), {});
    });
    // A run's hero after a few days: four items, two perks, two curses, coins and gems, five
    // pieces of equipment and an empty slot, the run's stats.
    RegisterPopupSample(GameSystem::PopupIndex::PlayerProfile, [] {
        auto data = std::make_shared<BaseGameplayModeData>();
        data->player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                      Categories::None, std::vector<int32_t>{});
        // Raised before each use, so the four items get 300000001 to 300000004, clear of the
        // player's own id 200000001.
        int64_t guid = 300000000;
        for (auto [id, rank] :
             {std::pair{1001, 1}, std::pair{1004, 2}, std::pair{1010, 1}, std::pair{1022, 3}})
            (void)data->player->Inventory().AddItem(
                std::make_shared<ItemEntity>(EntityId(++guid), Id(id), EntityId::Empty, rank));
        // Captures `data` by reference and so must only be called before `data` is moved into the
        // record controller at the end.
        auto passive = [&](PassiveType type, int32_t id, int32_t stacks) {
            // The id is given both as a number and as text, and the text is also the key of the
            // map below, so the two must come from the same value.
            auto made = std::make_shared<Passive>(StackManager(), 0, type, id, std::to_string(id));
            made->stackManager.CurrentStack = stacks;
            // Writes into the manager's map itself, under index 0 of the type. A second call with
            // the same type and id would replace the first entry and not add to its stacks.
            data->player->PassiveManager().passiveByTypes[type][0].insert_or_assign(std::to_string(id), made);
        };
        passive(PassiveType::Perk, 1000, 1);
        passive(PassiveType::Perk, 1002, 2);
        passive(PassiveType::Curse, 2000, 1);
        passive(PassiveType::Curse, 2002, 3);
        // The full name is needed to tell the run's currencies, Coin and PerkGem, from the meta
        // game's CurrencyType used in the reward samples above.
        data->player->Inventory().AddCurrency(::Game::CurrencyType::Coin, 135);
        data->player->Inventory().AddCurrency(::Game::CurrencyType::PerkGem, 4);
        for (auto [type, value] :
             {std::pair{StatType::Attack, 62.2f}, std::pair{StatType::Defense, 55.0f},
              std::pair{StatType::MaxHealth, 310.5f}, std::pair{StatType::HealAmplify, 50.0f},
              std::pair{StatType::CriticalChance, 0.15f}, std::pair{StatType::CriticalDamage, 0.5f}})
            data->player->StatManager().SetStat({type, value, EventContext()});
        using RetentionLayer::EquipmentRarity;
        // The list is read by position, so the empty entry has to stay in third place: dropping it
        // would move 401, 501 and 601 up by one.
        data->bonusPlayerData.equipmentModels = {
            {101, EquipmentRarity::Rare, 4},     {201, EquipmentRarity::Common, 2},
            BonusPlayerData::Equipment::Empty(), {401, EquipmentRarity::Epic, 7},
            {501, EquipmentRarity::Uncommon, 1}, {601, EquipmentRarity::Legendary, 3}};
        // `data` is moved into the controller, which the popup's state then holds, so the made-up
        // run lives as long as the popup needs it.
        return Open(GameSystem::PopupIndex::PlayerProfile,
                    std::make_shared<GameSystem::PlayerProfilePopupState>(
                        std::make_shared<PlayerRecordController>(std::move(data))));
    });
    // The drawer, as the campaign bar's drawer button opens it.
    RegisterPopupSample(GameSystem::PopupIndex::Drawer, [] {
        return Open(GameSystem::PopupIndex::Drawer, Navigation::Popup::BasePopup::Empty());
    });
    // The mailbox of the save file, as the drawer's mail option opens it.
    RegisterPopupSample(GameSystem::PopupIndex::Mail, []() -> platform::Task<> {
        // The opening call is not awaited, so the wait for the top popup marks the end. The lambda
        // is a coroutine and captures nothing: captures live in the lambda object, not in the
        // coroutine's frame, and could be gone when it resumes.
        Frontend::UI::Popup::MailOperations::ShowMailPopup();
        co_await platform::WaitUntil([] {
            return GameSystem::Port<GameSystem::IPopupController>::Get().GetTopPopup() ==
                   GameSystem::PopupIndex::Mail;
        });
    });
    // The save file's privilege cards, as the campaign view's privilege card button opens them.
    RegisterPopupSample(GameSystem::PopupIndex::PrivilegeCard, []() -> platform::Task<> {
        // Like the mailbox, this starts the popup without a task to await, and the wait below
        // stands in for one.
        Frontend::UI::Popup::PrivilegeCardOperations::OpenPrivilegeCardPopup();
        co_await platform::WaitUntil([] {
            return GameSystem::Port<GameSystem::IPopupController>::Get().GetTopPopup() ==
                   GameSystem::PopupIndex::PrivilegeCard;
        });
    });
    // The fifteen-day event of the save file, as the campaign view's event button opens it.
    RegisterPopupSample(GameSystem::PopupIndex::SevenDayQuest, []() -> platform::Task<> {
        namespace SevenDays = RetentionLayer::SevenDaysQuestSystems;
        // A missing record and an end time still at its default both mean the event has not begun.
        // The factory then logs a hint and completes with nothing open, and a window preview ends
        // after its first frame, as the popup is not in the stack.
        const auto data = SevenDays::API::Slot::Get();
        if (!data || data->endTime == Quendar::Core::DateTime()) {
            platform::Console::Log(
                "The fifteen-day event has not started on this save (clawrun --quests --start-event)");
            co_return;
        }
        // The popup gets the application's exit token, so its work is tied to the end of the
        // program and not to this factory, whose task ends as soon as the popup is on top.
        SevenDays::Operations::OpenPopup(platform::ApplicationExitToken());
        co_await platform::WaitUntil([] {
            return GameSystem::Port<GameSystem::IPopupController>::Get().GetTopPopup() ==
                   GameSystem::PopupIndex::SevenDayQuest;
        });
    });
}

}  // namespace Game::App
