/*
 * Drives event dispatch on a small battle and checks who hears an event, in what order, and what
 * the dispatch leaves behind. Logics that only record are bound to passive keys; when dispatch
 * invokes one, it writes an entry to the current script and may then run an action that queues
 * events or reports a death. The tests attach such passives to the player, two items and an enemy,
 * trigger an event or a whole scope, and compare the script's log, the queue, the clips and the
 * scope id. Other tests cover attack amounts, stack counts and the entity lists dispatch works
 * from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/damage_modifiers.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"

namespace Game {
namespace {

// What the recording logics did, and what each key does when it runs.
struct Script {
    // Entries read key@entity type:event type, for example "perk_1005@Item:Attacking", so one
    // string tells which passive ran, on what kind of entity and for which event.
    std::vector<std::string> log;
    std::map<std::string, EventType> accepts;  // absent: every event
    // An action receives the live data and context, so it can queue events or record deaths in the
    // middle of a dispatch.
    std::map<std::string, std::function<void(BaseGameplayModeData&, Entity&, EventContext&)>> actions;
};
// The binder builds logics from a key alone, so they find the running test's script through this
// pointer. It is set from SetUp to TearDown; a logic asked outside that span would dereference
// null.
Script* gScript = nullptr;

// Stands in for real passive logic. Its key is its whole identity: the filter, the log entry and
// the action are looked up in the script at call time, so a test can change them after the passive
// was attached.
class RecordingLogic final : public IPassiveLogic {
public:
    explicit RecordingLogic(std::string key) : key_(std::move(key)) {}
    // A key without an entry takes any event; with an entry it takes that one type. A refusal here
    // leaves no trace in the log.
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        auto it = gScript->accepts.find(key_);
        return it == gScript->accepts.end() || it->second == context.EventType;
    }
    // Logs before running the action, so entries caused by the action come after the entry of the
    // event that caused them.
    bool TryInvoke(BaseGameplayModeData& data, Entity& owner, int32_t, float,
                   EventContext& context) override {
        gScript->log.push_back(key_ + "@" + std::string(platform::EnumName(owner.type)) + ":" +
                               std::string(platform::EnumName(context.EventType)));
        // The dispatcher has to set the passive on the context before it invokes the logic.
        EXPECT_TRUE(context.Passive);
        if (auto it = gScript->actions.find(key_); it != gScript->actions.end())
            it->second(data, owner, context);
        return true;
    }

private:
    std::string key_;
};

// A battle with the player, two items that are both in the inventory and in the hand, and one
// enemy in slot 1. The log orders expected below rest on this layout.
class DispatchTest : public Testing::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        gScript = &script;
        using namespace Quendar::Core::TypeBinder;
        // The lambda copies the pointer to a string literal, so the key stays valid after the loop
        // has ended.
        for (const char* key : {"perk_1003", "perk_1005", "perk_1006", "perk_1008", "perk_1009"})
            Binder<IPassiveLogic>::Register(key, [key] { return std::make_shared<RecordingLogic>(key); });
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        data.player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                     Categories::None, std::vector<int32_t>{});
        item1 = NewItem(1);
        item2 = NewItem(2);
        EXPECT_FALSE(data.player->Inventory().AddItem(item1).IsErr());
        EXPECT_FALSE(data.player->Inventory().AddItem(item2).IsErr());
        data.combatData = std::make_shared<CombatStateData>(
            std::vector<int32_t>{1}, std::map<StatType, float>{}, platform::RandomStream(3),
            ItemList{item1, item2}, BattleDifficulty::Normal);
        // The hand is assigned directly to fix its order: item1 is heard before item2 whenever the
        // hand gets an event.
        data.combatData->hand = {item1, item2};
        enemy = std::make_shared<EnemyEntity>(EntityId(300000010), Id(10));
        // The index must equal the slot used in Set, since an event from this enemy leaves out the
        // slot of its source.
        enemy->index = 1;
        data.combatData->enemyFormation.Set(1, enemy);
    }
    void TearDown() override {
        // The script is a member of the fixture and dies with it, so the pointer must not outlive
        // the test.
        gScript = nullptr;
        EntityFixture::TearDown();
    }
    // Adds a passive with one stack, using the key both as its logic and as its last argument,
    // with the entity itself as the source.
    static void Give(Entity& entity, const std::string& logic) {
        EXPECT_TRUE(entity.PassiveManager().TryAddPassive(
            AddingPassiveRequest(PassiveType::Buff, logic, 1, logic), entity.guid));
    }
    // Gives the four entities different keys, so a log entry identifies the entity and not just
    // its type.
    void GiveAll() {
        Give(*data.player, "perk_1003");
        Give(*item1, "perk_1005");
        Give(*item2, "perk_1006");
        Give(*enemy, "perk_1008");
    }

    // A fresh fixture is built for each test, so log, filters and actions start empty.
    Script script;
    BaseGameplayModeData data;
    std::shared_ptr<ItemEntity> item1, item2;
    std::shared_ptr<EnemyEntity> enemy;
};

TEST_F(DispatchTest, OffersGoToTheSourceItsSideAndTheOppositeSideInOrder) {
    GiveAll();
    EventContext fromPlayer(EventType::Attacking, data.player, enemy);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, fromPlayer);
    // No filter is set, so the log is the plain order of offers. The player is offered the event
    // once, as the source, and not again as part of his own side.
    EXPECT_EQ(script.log,
              (std::vector<std::string>{"perk_1003@Player:Attacking", "perk_1005@Item:Attacking",
                                        "perk_1006@Item:Attacking", "perk_1008@Enemy:Attacking"}));
    // One scope, dropped again: its four trigger clips moved to the root as one group.
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    const auto& clips = data.triggerScope->current().animationClips;
    // A fatal check, because clips[0] and clips[3] are read right after it.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0]->queueMode, AnimationClip::QueueMode::Append);
    EXPECT_EQ(clips[3]->queueMode, AnimationClip::QueueMode::Join);

    // An item source: itself, the hand with itself again, the enemies; never the player.
    script.log.clear();
    EventContext fromItem(EventType::UsingItem, item1, enemy);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, fromItem);
    EXPECT_EQ(script.log,
              (std::vector<std::string>{"perk_1005@Item:UsingItem", "perk_1005@Item:UsingItem",
                                        "perk_1006@Item:UsingItem", "perk_1008@Enemy:UsingItem"}));

    // An enemy source: itself, the other enemies (its own slot left out), then the player side.
    script.log.clear();
    EventContext fromEnemy(EventType::Attacking, enemy, data.player);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, fromEnemy);
    EXPECT_EQ(script.log, (std::vector<std::string>{"perk_1008@Enemy:Attacking", "perk_1003@Player:Attacking",
                                                    "perk_1005@Item:Attacking", "perk_1006@Item:Attacking"}));
    // item1 heard the player's event once, its own event twice (as source and as part of the hand)
    // and the enemy's event once: 1 + 2 + 1 = 4. It holds a single passive, so the chain of
    // begin() calls reaches that one.
    EXPECT_EQ(item1->PassiveManager()
                  .passiveByTypes.begin()
                  ->second.begin()
                  ->second.begin()
                  ->second->triggeredTimes,
              4);
}

TEST_F(DispatchTest, AnEventNobodyTakesOpensNoScopeAndOneWithoutSourceReachesNobody) {
    GiveAll();
    // The passives listen to Slain alone, so the Attacking event below finds no taker although it
    // reaches both sides.
    script.accepts = {{"perk_1003", EventType::Slain},
                      {"perk_1005", EventType::Slain},
                      {"perk_1006", EventType::Slain},
                      {"perk_1008", EventType::Slain}};
    data.triggerScope->scopeContexts.Enqueue(EventContext(EventType::Attacking, data.player, enemy));
    EventContext ignored(EventType::Attacking, data.player, enemy);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, ignored);
    EXPECT_EQ(data.triggerScope->scopeContexts.Count(), 1u);  // the queue is left alone
    // The root scope has id 0 and the first scope opened gets 1. Had the ignored event taken an
    // id, this scope would not be 1.
    data.triggerScope->New("next", EventContext());
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 1);  // no id was used

    platform::ConsoleCapture console;
    // Slain is the type the passives do accept, so the empty log is due to the null source and not
    // to the filter. The missing source is reported as one console error instead of an exception.
    EventContext orphan(EventType::Slain, nullptr, enemy);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, orphan);
    EXPECT_TRUE(script.log.empty());
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 1u);
}

// Covers two ways to postpone work from inside a logic: events in the queue, which the nearest
// drain takes, and passive triggers, which wait until the queued events are done.
TEST_F(DispatchTest, ANestedDrainTakesTheOuterQueueThenPendingTriggersFire) {
    Give(*data.player, "perk_1003");
    script.accepts = {{"perk_1003", EventType::StartingCombat}};
    script.actions["perk_1003"] = [](BaseGameplayModeData& d, Entity&, EventContext& e) {
        // Reacting to the queued events as well would keep feeding the queue, so the action is
        // tied to the first event.
        if (e.EventType != EventType::StartingCombat) return;
        // This event joins the one queued outside the dispatch, which makes two GrabEnded entries
        // in the log.
        d.triggerScope->scopeContexts.Enqueue(EventContext(EventType::GrabEnded, d.player, nullptr));
        d.AddPassiveTrigger(EventContext());  // None: skipped
        // Added before the queue is drained, yet it fires last.
        d.AddPassiveTrigger(EventContext(EventType::ItemUsed, d.player, nullptr));
    };
    Give(*item1, "perk_1005");
    script.accepts["perk_1005"] = EventType::GrabEnded;
    Give(*item2, "perk_1006");
    script.accepts["perk_1006"] = EventType::ItemUsed;

    auto& stack = *data.triggerScope;
    stack.New("turn", EventContext(EventType::StartingCombat, data.player, nullptr));
    // Queued before the dispatch starts and thus waiting in the outer scope; the queue is shared,
    // so the drain nested in the first event takes it too.
    stack.scopeContexts.Enqueue(EventContext(EventType::GrabEnded, data.player, nullptr));
    BaseGameplayModeData::TriggerAllActionInScope(stack, data);
    // StartingCombat runs first and its action adds a second GrabEnded. Both GrabEnded events then
    // reach item1, and after them the pending ItemUsed reaches item2.
    EXPECT_EQ(script.log,
              (std::vector<std::string>{"perk_1003@Player:StartingCombat", "perk_1005@Item:GrabEnded",
                                        "perk_1005@Item:GrabEnded", "perk_1006@Item:ItemUsed"}));
    EXPECT_TRUE(stack.scopeContexts.empty());
    // The scopes opened during the dispatch are gone again, while "turn" with id 1 stays until its
    // opener drops it.
    EXPECT_EQ(stack.CurrentScopeID(), 1);
}

TEST_F(DispatchTest, ADeathIsRecordedOnceAndResolvedOntoTheBattle) {
    Give(*data.player, "perk_1003");
    script.accepts = {{"perk_1003", EventType::Attacking}};
    script.actions["perk_1003"] = [this](BaseGameplayModeData& d, Entity&, EventContext&) {
        EventContext kill(EventType::TakingDamage, d.player, enemy);
        // The first report of a dead entity is taken and a second one in the same scope is
        // refused. Without that the enemy would die twice, with doubled events and clips.
        EXPECT_TRUE(d.triggerScope->current().TryAddDeadEntity(d, kill));
        EXPECT_FALSE(d.triggerScope->current().TryAddDeadEntity(d, kill));
    };
    Give(*enemy, "perk_1008");
    // Listening to BeenSlain alone keeps the enemy silent during the attack, so its log entries
    // come from the death.
    script.accepts["perk_1008"] = EventType::BeenSlain;

    auto& stack = *data.triggerScope;
    stack.New("attack", EventContext(EventType::Attacking, data.player, enemy));
    BaseGameplayModeData::TriggerAllActionInScope(stack, data);
    // The enemy hears its death after the board was cleared: as the source, and again as a
    // dead enemy of its own side.
    EXPECT_EQ(script.log, (std::vector<std::string>{"perk_1003@Player:Attacking", "perk_1008@Enemy:BeenSlain",
                                                    "perk_1008@Enemy:BeenSlain"}));
    // Resolving the death empties the slot and moves the enemy to the battle's dead list. The
    // fixture's own pointer keeps the object alive for the comparison below.
    EXPECT_EQ(data.combatData->enemyFormation.entities[1], nullptr);
    ASSERT_EQ(data.combatData->deadEntities.size(), 1u);
    EXPECT_EQ(data.combatData->deadEntities[0], enemy);
    size_t deadClips = 0;
    for (const auto& clip : stack.current().animationClips)
        if (clip->type() == AnimationClip::Type::Dead) ++deadClips;
    EXPECT_EQ(deadClips, 1u);
}

// Without combat data there is no formation to clear and no dead list to fill, so the record stays
// in its scope and the two events queued for the death remain waiting.
TEST_F(DispatchTest, ADeathOutsideABattleStaysRecorded) {
    data.combatData.reset();
    auto& stack = *data.triggerScope;
    stack.New("stage event", EventContext());
    EventContext kill(EventType::TakingDamage, enemy, data.player);
    EXPECT_TRUE(stack.current().TryAddDeadEntity(data, kill));
    data.ResolveDeathEvent();
    EXPECT_EQ(stack.current().deadEntitiesInScope.size(), 1u);
    EXPECT_EQ(stack.scopeContexts.Count(), 2u);
}

TEST_F(DispatchTest, NormalAttackResults) {
    constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // One attack on the enemy and its expected clip. trueAmount is the hit before block, output is
    // what health loses, blocked is what block absorbs. In "block takes part", 10.6 is cut to 10,
    // block takes 4, 6 goes through and health ends at 30 - 6 = 24.
    struct Row {
        std::string name;
        float strength, health, block, multiplier;
        DamageType type;
        int32_t trueAmount, output, blocked;
        float finalHealth;
    };
    // Execute takes its amount from the health and not from the strength of 3: 7.2 rounds up to 8.
    // In the infinite row, 5 is blocked and the output still reads the int maximum, so trueAmount
    // is not the sum of the other two there.
    const std::vector<Row> rows = {
        {"execute rounds health up", 3, 7.2f, 5, 1, DamageType::Execute, 8, 8, 0, 0},
        {"block takes part", 10.6f, 30, 4, 1, DamageType::Normal, 10, 6, 4, 24},
        {"block takes all", 10.6f, 30, 12, 1, DamageType::Normal, 10, 0, 10, 30},
        {"pierce ignores block", 10.6f, 30, 12, 1, DamageType::Pierce, 10, 10, 0, 20},
        {"damage taken multiplier", 10, 30, 0, 1.5f, DamageType::Normal, 15, 15, 0, 15},
        // A hit below 0 deals nothing and blocks nothing (it would raise block otherwise).
        {"negative hit against block", 3, 30, 5, -1, DamageType::Normal, 0, 0, 0, 30},
        {"negative hit without block", 3, 30, 0, -1, DamageType::Normal, 0, 0, 0, 30},
        {"negative pierce", 3, 30, 5, -1, DamageType::Pierce, 0, 0, 0, 30},
        // Amounts beyond the int range stop at its end; a broken one is no hit.
        {"huge hit", 3e9f, 30, 0, 1, DamageType::Normal, kIntMax, kIntMax, 0, 0},
        {"infinite hit against block", kInf, 30, 5, 1, DamageType::Normal, kIntMax, kIntMax, 5, 0},
        {"NaN hit", kNaN, 30, 5, 1, DamageType::Normal, 0, 0, 0, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StatManager& stats = enemy->StatManager();
        // Each row sets the three stats the result depends on, so nothing carries over from the
        // row before.
        stats.SetStat({StatType::CurrentHealth, row.health, EventContext()});
        stats.SetStat({StatType::Block, row.block, EventContext()});
        stats.SetStat({StatType::AdditionalDamageTakenPercentage, row.multiplier, EventContext()});
        Damage damage;
        damage.Owner = data.player;
        damage.Receiver = enemy;
        damage.Strength = row.strength;
        damage.Type = row.type;
        // The calculation only forecasts: it returns the clip and the receiver, and the health
        // stat keeps its value, as the last check of the loop confirms.
        const auto [clip, receiver] = data.CalculateNormalAttackOn(damage, EventContext());
        EXPECT_EQ(receiver, enemy);
        EXPECT_EQ(clip.trueDamageAmount, row.trueAmount);
        EXPECT_EQ(clip.outputDamageAmount, row.output);
        EXPECT_EQ(clip.blockDamageAmount, row.blocked);
        EXPECT_FLOAT_EQ(clip.targetFinalHealth, row.finalHealth);
        EXPECT_EQ(stats.GetStatValue(StatType::CurrentHealth), row.health);  // nothing changed
    }
    // An owner that is also the attacker runs its output chain once.
    enemy->StatManager().SetStat({StatType::Block, 0, EventContext()});
    // With the multiplier at 1, the amounts below differ from the strength only by the output
    // modifiers.
    enemy->StatManager().SetStat({StatType::AdditionalDamageTakenPercentage, 1, EventContext()});
    ASSERT_TRUE(data.player->OutputDamageManager().AddDamageModifier(
        std::make_shared<DamageTakenReduction>(3), "test"));
    Damage selfArmed;
    selfArmed.Owner = data.player;
    selfArmed.Attacker = data.player;
    selfArmed.Receiver = enemy;
    selfArmed.Strength = 10;
    // The owner's modifier takes off 3 once: 10 - 3 = 7. Running the chain for both roles would
    // give 4.
    EXPECT_EQ(data.CalculateNormalAttackOn(selfArmed, EventContext()).first.trueDamageAmount, 7);
    auto item = NewItem(3);
    selfArmed.Attacker = item;
    ASSERT_TRUE(
        item->OutputDamageManager().AddDamageModifier(std::make_shared<DamageTakenReduction>(2), "test"));
    // With a different attacker both chains count: 10 - 3 for the player and - 2 for the item
    // gives 5.
    EXPECT_EQ(data.CalculateNormalAttackOn(selfArmed, EventContext()).first.trueDamageAmount, 5);

    Damage noOwner;
    noOwner.Receiver = enemy;
    // The kind of the exception matters here, so it is caught and inspected; ADD_FAILURE covers
    // the case where nothing is thrown.
    try {
        data.CalculateNormalAttackOn(noOwner, EventContext());
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
    }
}

TEST_F(DispatchTest, AMultipleInstancePassiveRunsOncePerStack) {
    auto& passives = data.player->PassiveManager();
    ASSERT_TRUE(
        passives.TryAddPassive(AddingPassiveRequest(PassiveType::Buff, 202, 3, "many"), data.player->guid));
    ASSERT_TRUE(
        passives.TryAddPassive(AddingPassiveRequest(PassiveType::Buff, 201, 2, "one"), data.player->guid));
    auto find = [&](int32_t configId) {
        for (const auto& passive : data.player->Passives())
            if (passive->configId == configId) return passive;
        // The returns of a lambda without a declared type must agree, so the miss case returns an
        // empty shared_ptr and not nullptr.
        return std::shared_ptr<Passive>();
    };
    auto many = find(202);
    auto one = find(201);
    // Fatal, because both pointers are dereferenced from here on.
    ASSERT_TRUE(many && one);
    ASSERT_TRUE(many->HasMultipleInstance());
    ASSERT_FALSE(one->HasMultipleInstance());

    EventContext event(EventType::Attacking, data.player, enemy);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, event);
    // Stack 3 runs three times, a plain passive with stack 2 once: four trigger clips.
    EXPECT_EQ(many->triggeredTimes, 3);
    EXPECT_EQ(one->triggeredTimes, 1);
    EXPECT_EQ(data.triggerScope->current().animationClips.size(), 4u);
}

TEST_F(DispatchTest, AnEmptyPoolOffersNoInventoryItem) {
    Give(*item1, "perk_1003");
    // item1 is still in the player's inventory, but during a battle the hand decides which items
    // hear an event.
    data.combatData->hand.clear();
    EventContext event(EventType::StartingTurn, data.player, nullptr);
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, event);
    EXPECT_TRUE(script.log.empty());
    EXPECT_TRUE(data.triggerScope->current().animationClips.empty());
    EXPECT_EQ(item1->Passives().front()->triggeredTimes, 0);

    data.combatData->hand = {item1};
    // The same event object is sent again; the hand is the one thing that changed, so the new
    // entry comes from it.
    BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, event);
    EXPECT_EQ(script.log, (std::vector<std::string>{"perk_1003@Item:StartingTurn"}));
}

TEST_F(DispatchTest, APassiveWithoutStacksTriggersNothing) {
    // Kept in its group, but no clip, no logic, no trigger count, and no scope opened.
    for (const bool multiple : {false, true}) {
        SCOPED_TRACE(multiple);
        script.log.clear();
        auto& passives = data.player->PassiveManager();
        const int32_t id = multiple ? 202 : 201;
        // With 0 stacks the call reports false, yet the passive is stored on the entity, where the
        // search below finds it.
        ASSERT_FALSE(passives.TryAddPassive(AddingPassiveRequest(PassiveType::Buff, id, 0, "none"),
                                            data.player->guid));
        std::shared_ptr<Passive> held;
        for (const auto& passive : data.player->Passives())
            if (passive->configId == id) held = passive;
        ASSERT_TRUE(held);
        ASSERT_EQ(held->HasMultipleInstance(), multiple);
        EXPECT_EQ(held->stackManager.CurrentStack, 0);

        // A waiting event shows whether a scope was opened: its drain would take it.
        data.triggerScope->scopeContexts.Clear();
        // The queue was cleared first because the event of the first pass is still waiting; that
        // way the count below is 1 in both passes.
        data.triggerScope->scopeContexts.Enqueue(EventContext(EventType::EndingTurn, enemy, nullptr));
        EventContext event(EventType::Attacking, data.player, enemy);
        BaseGameplayModeData::TriggerEvent(*data.triggerScope, data, event);
        EXPECT_TRUE(script.log.empty());
        EXPECT_EQ(held->triggeredTimes, 0);
        EXPECT_TRUE(data.triggerScope->current().animationClips.empty());
        EXPECT_EQ(data.triggerScope->scopeContexts.Count(), 1u);
    }
}

TEST_F(DispatchTest, GroupsAreNewListsOfTheSides) {
    EXPECT_EQ(BaseGameplayModeData::GetOppositeEntityType(EntityType::None), EntityType::None);
    EXPECT_EQ(BaseGameplayModeData::GetOppositeEntityType(EntityType::Enemy), EntityType::Player);
    // A type that is neither an enemy nor None, such as a resource, has the enemies as its
    // opposite.
    EXPECT_EQ(BaseGameplayModeData::GetOppositeEntityType(EntityType::Resource), EntityType::Enemy);
    // The second argument is the slot to leave out; -1 matches no slot. The player comes first,
    // then the hand in order.
    const auto players = data.GetAllEntitiesOfType(EntityType::Player, -1);
    EXPECT_EQ(players, (std::vector<std::shared_ptr<Entity>>{data.player, item1, item2}));
    const auto enemies = data.GetAllEntitiesOfType(EntityType::Enemy, 1);
    // The list keeps one element per formation slot, with null for the slot left out, so positions
    // stay equal to slots and users must expect null.
    ASSERT_EQ(enemies.size(), 6u);
    EXPECT_EQ(enemies[1], nullptr);
    // An empty pool is still the battle's hand: the side is the player alone, never the
    // inventory; only outside a battle does the inventory stand in.
    data.combatData->hand.clear();
    EXPECT_TRUE(data.GetAllEntitiesOfType(EntityType::Item, 0).empty());
    EXPECT_EQ(data.GetAllEntitiesOfType(EntityType::Player, -1),
              (std::vector<std::shared_ptr<Entity>>{data.player}));
    data.combatData.reset();
    // Without a battle the enemy side is an empty list, not a row of null slots.
    EXPECT_TRUE(data.GetAllEntitiesOfType(EntityType::Enemy, -1).empty());
    EXPECT_EQ(data.GetAllEntitiesOfType(EntityType::Player, -1),
              (std::vector<std::shared_ptr<Entity>>{data.player, item1, item2}));
}

}  // namespace
}  // namespace Game
