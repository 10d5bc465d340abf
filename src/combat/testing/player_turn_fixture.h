/*
 * Sets up a headless battle for player-turn tests, in which item usages and a passive write what
 * they see into one script. The recorders reach that script through the global gPlayerTurnScript,
 * which the fixture points at its own member between SetUp and TearDown. SetUp binds the
 * recorders, installs extended tables, starts the combat and empties the event log last. A test
 * then makes items with NewUsable or InPool, runs a state through Enter, and reads from `log`
 * which stub the state's trigger led to.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/testing/combat_fixture.h"
#include "config/tables/meta/class_config.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/combat_model/triggers.h"
#include "run/entities/guid_provider.h"
#include "run/item_usage.h"
#include "run/operations/item_operations.h"

namespace Game::Testing {

// What the player-turn tests' item usages and recording passive saw.
struct PlayerTurnScript {
    // "Event@scope" for every event offered to the hero, in order.
    std::vector<std::string> events;
    // "key@scope" for every usage run.
    std::vector<std::string> usages;
    // Extra work by usage key, run after the usage is recorded; a key without an entry only
    // records.
    std::map<std::string, std::function<void(BaseGameplayModeData&, EventContext&)>> actions;
};
// Null outside a running PlayerTurnFixture test. The recorders use it unchecked, so they may run
// only between SetUp and TearDown.
inline PlayerTurnScript* gPlayerTurnScript = nullptr;

class RecordingUsage final : public IItemUsage {
public:
    explicit RecordingUsage(std::string key) : key_(std::move(key)) {}
    void Execute(BaseGameplayModeData& data, EventContext& context) override {
        // Recorded before the action runs, so when an action sets off another usage the outer one
        // is listed first.
        gPlayerTurnScript->usages.push_back(key_ + "@" + data.triggerScope->current().name);
        if (auto it = gPlayerTurnScript->actions.find(key_); it != gPlayerTurnScript->actions.end())
            it->second(data, context);
    }

private:
    std::string key_;
};

// Does its recording in the validity check and then answers false, so events are logged while the
// passive itself does nothing to the battle.
class EventRecordingPassive final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData& data, Entity&, const EventContext& context) override {
        gPlayerTurnScript->events.push_back(std::string(platform::EnumName(context.EventType)) + "@" +
                                            data.triggerScope->current().name);
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// The battle fixture with items to use and a hero class. Items: 1001, 1002, 1003 (usages
// item_1001..3, recorded), 1018 (passive only), 1010 (neutral, nothing bound), 1030 (Neutral),
// 1032 (Enemy); the hero's class 1 has the claws in `claws`. The hero carries a passive that
// records every event it is offered, and the scripted machine queues what the rules call queueable.
class PlayerTurnFixture : public CombatFixture {
protected:
    using Machine = Quendar::Core::AsyncHierarchyStateMachine;
    using C = Triggers::Combats;
    // Serves both as the binder key of the recording logic and as the key of the passive given to
    // the hero; the two must stay equal.
    static constexpr const char* kRecorderKey = "perk_1064";

    void SetUp() override {
        CombatFixture::SetUp();
        gPlayerTurnScript = &turn;
        using namespace Quendar::Core::TypeBinder;
        // Bindings and registrations are both cleared, so usages registered by an earlier test
        // cannot linger.
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        // The lambda copies only the pointer; that is enough because the keys are string literals,
        // which outlive the loop.
        for (const char* key : {"item_1001", "item_1002", "item_1003"})
            Binder<IItemUsage>::Register(key, [key] { return std::make_shared<RecordingUsage>(key); });
        Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
        // These are added to the passive logics the base fixture registered, without a reset, and
        // Init runs again once the new keys are in.
        Binder<IPassiveLogic>::Register("item_1018",
                                        [] { return std::make_shared<CountingPassiveLogic>(0); });
        Binder<IPassiveLogic>::Register<EventRecordingPassive>(kRecorderKey);
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        // Edits a copy of the installed tables: the rows already there are carried over and the
        // test items are appended.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        std::vector<Config::ItemRecord> rows;
        for (const auto& [id, record] : set->ItemConfig->Records()) rows.push_back(record);
        // An empty usage gives the row no trigger action, and without a class argument the row has
        // ClassType::None.
        auto row = [&rows](int32_t id, std::string usage, ClassType classTypes = ClassType::None) {
            Config::ItemRecord r;
            r.id = Id(id);
            r.triggerAction = std::move(usage);
            r.classTypes = classTypes;
            rows.push_back(r);
        };
        row(1001, "item_1001");
        row(1002, "item_1002");
        row(1003, "item_1003");
        row(1018, "item_1018");
        row(1010, "", ClassType::Neutral);
        row(1012, "", ClassType::Neutral);
        row(1030, "", ClassType::Neutral);
        row(1032, "", ClassType::Enemy);
        auto items = std::make_shared<Config::ItemConfig>();
        EXPECT_FALSE(items->SetRecords(rows).IsErr());
        set->ItemConfig = items;
        Config::Loader::Install(set);
        // Must follow the Install above. SetClaws copies the current set, and installing `set`
        // after it would bring the old class table back.
        SetClaws({});

        EXPECT_TRUE(data.player->PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Perk, kRecorderKey, 1, kRecorderKey), data.player->guid));
        world().StartCombat();
        // The scripted machine is given the game's own rule here, so queueing in tests follows
        // ItemOperations.
        machine().isQueueable = [](const ItemEntity& item) {
            return Gameplay::Operations::ItemOperations::IsQueueableItem(&item);
        };
        // Index 0 means the first wave counts as already spawned; a further spawn would go for
        // index 1.
        data.combatData->waveIndex = 0;
        SetStat(*data.player, StatType::NormalClawSize, 1);
        FreshScope();
        // Comes last to drop the events raised by the set-up itself, so a test's list starts with
        // its own.
        turn.events.clear();
    }
    void TearDown() override {
        // The state trees go first, while the scene and the data their states refer to still
        // exist; the base fixture is torn down last.
        roots.clear();
        gPlayerTurnScript = nullptr;
        using namespace Quendar::Core::TypeBinder;
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        CombatFixture::TearDown();
    }

    // Class 1 with these claws (no record at all when `withRecord` is false).
    void SetClaws(std::vector<int32_t> claws, bool withRecord = true) {
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        std::vector<Config::ClassRecord> rows;
        // The class table is replaced whole, so without a record it is empty and looking up class
        // 1 finds nothing.
        if (withRecord) {
            Config::ClassRecord hero;
            hero.id = 1;
            hero.grabberIndices = std::move(claws);
            rows.push_back(hero);
        }
        auto table = std::make_shared<Config::ClassConfig>();
        EXPECT_FALSE(table->SetRecords(rows).IsErr());
        set->Class.Config = table;
        Config::Loader::Install(set);
    }

    // Non-null here because the base fixture builds its scene without a machine factory.
    Headless::ScriptedClawMachine& machine() const { return *scene->scriptedMachine; }

    // A new item of the hero's, not yet anywhere.
    std::shared_ptr<ItemEntity> NewUsable(int32_t configId) const {
        return Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(Id(configId), 0,
                                                                              data.player->guid);
    }
    // A new item in the battle's pool and in the machine's.
    std::shared_ptr<ItemEntity> InPool(int32_t configId) {
        auto item = NewUsable(configId);
        data.combatData->AddItemToPool(item);
        // The battle data and the machine keep separate pools, so the item goes into both. No
        // frame is stepped, so the drop has to be complete when the call returns.
        auto drop = machine().DropItemsIntoPoolAsync({item}, nullptr, {});
        EXPECT_TRUE(drop.IsCompletedSuccessfully());
        return item;
    }

    // Enters `state` under a root whose stubs take every trigger a player-turn state sends; the
    // stubs entered land in `log`.
    platform::Task<> Enter(std::shared_ptr<Machine> state, platform::CancellationToken token = {}) {
        auto root = std::make_shared<Machine>();
        root->AddSubState(state);
        // Wires one trigger from `state` to one stub. The differing template numbers below make
        // each stub a type of its own.
        auto stub = [&](auto holder, Quendar::Core::NestedEnum::ID trigger) {
            root->AddSubState(holder);
            root->AddTransition(*state, *holder, trigger);
        };
        stub(std::make_shared<StubState<10>>(root.get(), "StartTurn", log), C::Player::StartTurn);
        stub(std::make_shared<StubState<11>>(root.get(), "GrabbingItem", log), C::Player::GrabbingItem);
        stub(std::make_shared<StubState<12>>(root.get(), "EndTurn", log), C::Player::EndTurn);
        stub(std::make_shared<StubState<13>>(root.get(), "EnemyStartTurn", log), C::Enemy::StartTurn);
        stub(std::make_shared<StubState<14>>(root.get(), "NewRound", log), C::NewRound);
        stub(std::make_shared<StubState<15>>(root.get(), "Win", log), C::Win);
        stub(std::make_shared<StubState<16>>(root.get(), "Lose", log), C::Lose);
        // Keeps the tree alive after this call, since the returned task may still be running
        // inside it.
        roots.push_back(root);
        // The log covers the latest Enter only; read it before entering a second state.
        log->entered.clear();
        return root->EnterAsync(nullptr, std::move(token));
    }
    // The recorded events of these types only.
    std::vector<std::string> Events(const std::vector<std::string>& types) const {
        // Filled in the order the events happened, not in the order of `types`. The "@" in the
        // prefix test makes the whole name match: "Grab" would not pick up "GrabEnd@x".
        std::vector<std::string> out;
        for (const auto& event : turn.events)
            for (const auto& type : types)
                if (event.rfind(type + "@", 0) == 0) out.push_back(event);
        return out;
    }

    PlayerTurnScript turn;
    std::shared_ptr<EntryLog> log = std::make_shared<EntryLog>();
    std::vector<std::shared_ptr<Machine>> roots;
};

// Tells what the battle flow asked of it.
class RecordingController final : public ICombatController {
public:
    platform::Task<> OnCombatOverAsync(BaseGameplayModeData&, bool isWin,
                                       platform::CancellationToken) override {
        // One entry for each finished battle, true for a win, so the size also tells how often the
        // flow reported an end.
        calls.push_back(isWin);
        return platform::CompletedTask();
    }
    std::vector<bool> calls;
};

}  // namespace Game::Testing
