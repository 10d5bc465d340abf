/*
 * Builds a small run in memory for stage-event tests and wires it to recorders. SetUp fills the
 * tables and installs them with the item and passive bindings, then makes the run and its hero,
 * and last the popup and toast recorders. Much of that state is process-wide, so TearDown has to
 * undo it or the next test would start from this one's leftovers. Tests change the run through the
 * small helpers and then read the recorders, the inventory or the raw random state to see what an
 * event did.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/rarity_weight_config.h"
#include "config/tables/stage_events/upgrade_item_service_config.h"
#include "platform/frame_loop.h"
#include "platform/random/system_random.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/recording_animation_clip_factory.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/entities/player_entity.h"
#include "run/item_usage.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "stage_events/contract/recording_stage_event_executer.h"

namespace Game::StageEvents::Testing {

// Bound to the trigger action that Item() gives its records, so using an item leaves the run as it
// was.
class NoUsage final : public IItemUsage {
public:
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

// A hero passive that runs `onEvent` for every event it is offered (the tests' stand-in for a
// skill reacting to an upgrade attempt).
class ScriptedPassive final : public IPassiveLogic {
public:
    // Static because the test registers only the type and holds no instance. It is shared by all
    // instances and outlives a test, which is why TearDown clears it.
    static inline std::function<void(BaseGameplayModeData&, const EventContext&)> onEvent;
    // Accepts every context, so no event is filtered out before TryInvoke.
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return true; }
    bool TryInvoke(BaseGameplayModeData& data, Entity&, int32_t, float, EventContext& context) override {
        if (onEvent) onEvent(data, context);
        // False whether or not the callback ran: a caller cannot learn from the result that
        // `onEvent` changed the run.
        return false;
    }
};

// One trading day on recording stand-ins: a run at stage 16 whose hero (Strength, class 1) holds
// nothing yet; items of every rarity in the tables; the shipped upgrade rows; recording popups,
// toasts, scene and executer.
class EventFixture : public ::testing::Test {
protected:
    // Item ids by rarity: 10xx Common, 11xx Uncommon, 12xx Rare, 13xx Epic, 14xx Legendary,
    // 15xx Mythic; 1109 has maxRank 1, the others 3.
    static std::vector<int32_t> ItemIds() {
        // The hundreds digit carries the rarity that Item() reads. 1500 has to stay last, because
        // SetUp changes the rarity of the last record.
        return {1000, 1001, 1100, 1101, 1102, 1109, 1200, 1201, 1202, 1203, 1300, 1400, 1401, 1500};
    }
    void SetUp() override {
        using namespace Quendar::Core::TypeBinder;
        // The frame loop and the guid source are process-wide. Restarting both keeps frame numbers
        // and guids independent of the tests that ran earlier.
        platform::FrameLoop::ResetForTesting();
        GuidProvider::Restart();
        executer = Gameplay::StageEvents::RecordingStageEventExecuter();
        world.Clear();
        // For both interfaces the name is registered before Init. The names must match the ones
        // used by Item() and GivePassive().
        Binder<IItemUsage>::Register<NoUsage>("item_1001");
        Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
        Binder<IPassiveLogic>::Register<ScriptedPassive>("perk_1002");
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        set = std::make_shared<Config::TableSet>();
        std::vector<Config::ItemRecord> items;
        for (int32_t id : ItemIds()) items.push_back(Item(id));
        // Overrides the rarity cast from the id's digit for the last record, 1500.
        items.back().rarity = Rarity::Mythic;
        SetItems(items);
        set->ItemRarityWeightConfig = std::make_shared<Config::RarityWeightConfig>();
        // Kept in a member so that a test can edit the rows and call InstallUpgrades() again.
        upgrades = {{1, {40, 60, 90, 130, 180, 250}, {100, 90, 75, 60, 45, 30}},
                    {2, {50, 75, 110, 160, 220, 300}, {90, 80, 65, 50, 35, 25}}};
        InstallUpgrades();
        // The item, weight and upgrade tables are all in the set by this point.
        Config::Loader::Install(set);

        clips = std::make_shared<RecordingAnimationClipFactory>();
        run = std::make_shared<BaseGameplayModeData>(clips);
        // A fixed argument, so tests start from the same streams and their draws repeat.
        run->randomState.randoms = RandomState::StreamsOf(7);
        run->stage = 16;
        run->player = std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1),
                                                     Categories::Strength, Categories::Strength,
                                                     std::vector<int32_t>{});
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        // The port and the fixture share one recorder, so popups opened by an event can be read
        // through Last().
        GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
    }
    void TearDown() override {
        using namespace Quendar::Core::TypeBinder;
        // The callback may capture locals of the test that has just ended, and it must not be
        // reachable from a later one.
        ScriptedPassive::onEvent = nullptr;
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        ToastNotification::ResetForTesting();
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        Config::Loader::ResetForTesting();
        GuidProvider::Restart();
        platform::FrameLoop::ResetForTesting();
    }

    static Config::ItemRecord Item(int32_t id) {
        Config::ItemRecord record;
        record.id = Id(id);
        record.classTypes = ClassType::General;
        record.categories = Categories::Strength;
        // Takes the hundreds digit: 1203 / 100 = 12 and 12 % 10 = 2, while 1109 gives 1.
        record.rarity = static_cast<Rarity>((id / 100) % 10);
        record.triggerAction = "item_1001";
        record.maxRank = id == 1109 ? 1 : 3;
        return record;
    }
    // Builds a fresh table from `upgrades` and swaps it into `set`; code still holding the old
    // pointer keeps the old rows. A rejected record fails the test, but execution goes on.
    void InstallUpgrades() {
        auto table = std::make_shared<Config::UpgradeItemServiceConfig>();
        EXPECT_FALSE(table->SetRecords(upgrades).IsErr());
        set->UpgradeItemServiceConfig = table;
    }
    // Replaces the whole item table, so ids missing from `items` are no longer in it.
    void SetItems(const std::vector<Config::ItemRecord>& items) {
        auto table = std::make_shared<Config::ItemConfig>();
        EXPECT_FALSE(table->SetRecords(items).IsErr());
        set->ItemConfig = table;
    }

    // Puts a new item, created with the hero's guid, into the inventory. A refusal fails the test,
    // yet the item is still returned, so the caller gets a valid pointer.
    std::shared_ptr<ItemEntity> Give(int32_t id, int32_t rank = 0) {
        auto item = std::make_shared<ItemEntity>(GuidProvider::NewGid(EntityType::Item), Id(id),
                                                 run->player->guid, rank);
        EXPECT_FALSE(run->player->Inventory().AddItem(item).IsErr());
        return item;
    }
    // One "id@rank" text per item in the inventory's order, so comparing the list checks order as
    // well as content.
    std::vector<std::string> Held() const {
        std::vector<std::string> out;
        for (const auto& item : run->player->Inventory().Items())
            out.push_back(item->configId.ToString() + "@" + std::to_string(item->rank));
        return out;
    }
    int32_t Coins() const { return run->player->Inventory().GetCurrencyAmount(CurrencyType::Coin); }
    void SetCoins(int32_t amount) {
        // Adds the difference to reach the target: from 30 coins, 100 adds 70 and 10 adds -20.
        run->player->Inventory().AddCurrency(CurrencyType::Coin, amount - Coins());
    }
    void SetStat(StatType type, float value) {
        run->player->StatManager().SetStat({type, value, EventContext::Empty});
    }
    // The hero gets the scripted passive.
    void GivePassive() {
        // ASSERT leaves only this helper on failure; the calling test's body continues.
        ASSERT_TRUE(run->player->PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Buff, "perk_1002", 1, "perk_1002"), run->player->guid));
    }
    // The next float of a run stream, without taking it.
    float PeekFloat(RandomType type) {
        // `auto` copies the stream, so NextFloat() advances the copy and the run's own next draw
        // stays the same.
        auto copy = run->randomState.Get(type).value;
        return copy.NextFloat();
    }
    // Comparing this value before and after a step shows whether the step drew from the stream.
    uint32_t StreamState(RandomType type) { return run->randomState.Get(type).value.state; }
    int32_t CurrencyClips() const {
        int32_t n = 0;
        // The comparison adds 1 for a match and 0 for other clips.
        for (const auto& call : clips->Calls()) n += call.name == "UpdateCurrencyQuantity";
        return n;
    }

    // Runs a task that completes at once on the stand-ins, rethrowing its failure.
    template <class T>
    static T Done(platform::Task<T>&& task) {
        EXPECT_TRUE(task.IsCompleted());
        // Read into a value, so the returned object does not refer into the finished task.
        T value = task.Result();
        return value;
    }
    static void Done(platform::Task<>&& task) {
        EXPECT_TRUE(task.IsCompleted());
        // Called for its exception alone: without it a failed task would go unnoticed.
        task.Result();
    }

    template <class State>
    std::shared_ptr<State> Last(GameSystem::PopupIndex index) const {
        return popups->LastState<State>(index);
    }
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> out;
        for (const auto& toast : toasts->shown) out.push_back(toast.Description);
        return out;
    }

    // The same set the loader was given; InstallUpgrades() and SetItems() swap tables inside it.
    std::shared_ptr<Config::TableSet> set;
    std::vector<Config::UpgradeItemServiceRecord> upgrades;
    // The run is constructed on this recorder, and CurrencyClips() counts from it.
    std::shared_ptr<RecordingAnimationClipFactory> clips;
    std::shared_ptr<BaseGameplayModeData> run;
    RecordingCombatWorld world;
    Gameplay::StageEvents::RecordingStageEventExecuter executer;
    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<RecordingToastNotification> toasts;
};

}  // namespace Game::StageEvents::Testing
