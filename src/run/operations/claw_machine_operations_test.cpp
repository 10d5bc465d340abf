/*
 * Runs the claw machine operations against a fixture run and checks the pool, the recorded clips,
 * the queued triggers and the random streams. RulesFixture supplies `run`, `factory` and `usages`;
 * in the strings from ScopeClips a leading + marks an appended clip and & one joined to the group
 * before it. Tests that need battle data call StartBattle first. The loops over cases that compare
 * clips reset the shared scope and factory, so that clips from one case do not count in the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "run/operations/claw_machine_operations.h"
#include "run/operations/item_operations.h"
#include "run/operations/testing/rules_ii_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

using Testing::RulesFixture;

class ClawMachineOperationsTest : public RulesFixture {};

TEST_F(ClawMachineOperationsTest, DroppingByIdMakesOwnedItemsAndAnnouncesEach) {
    CombatStateData& battle = StartBattle();
    const auto box = run->randomState.randoms.at(RandomType::ItemDropPositionInPool);
    const uint32_t before = box->value.state;
    const EventContext context(EventType::UsingItem, run->player, nullptr);

    const ItemList items = ClawMachineOperations::DropItemToPool(*run, Id(1002), 1, 3, context);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NE(items[0]->guid, items[1]->guid);
    EXPECT_NE(items[1]->guid, items[2]->guid);
    for (const auto& item : items) {
        EXPECT_EQ(item->ownerGuid, run->player->guid);
        EXPECT_EQ(item->rank, 1);
    }
    // This compares shared pointers, so the pool must hold the very items that were returned, in
    // the order they were created.
    EXPECT_EQ(battle.hand, items);
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateDropItemsToPool", "+CreateAddItemEffect",
                                                      "&CreateAddItemEffect", "&CreateAddItemEffect"}));
    // The clip draws from the run's own box later; dropping never advances it.
    EXPECT_EQ(run->triggerScope->current().animationClips[0]->data->random, box);
    EXPECT_EQ(box->value.state, before);

    const auto& pending = run->triggerScope->CurrentData().passiveTrigger;
    // The triggers are still pending: a drop queues them in the current scope but does not run
    // them.
    ASSERT_EQ(pending.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pending[i].EventType, EventType::PassiveAdded);
        EXPECT_EQ(pending[i].Source, run->player);
        EXPECT_EQ(pending[i].Item, items[i]);
        EXPECT_EQ(pending[i].Target, items[i]);
    }

    // Back into the pool: never twice.
    ClawMachineOperations::DropItemToPool(*run, ItemList{items[0]}, context);
    EXPECT_EQ(battle.hand.size(), 3u);
    ClawMachineOperations::DropItemToPool(*run, ItemList{}, context);
    // Four clips come from the first drop and two from the repeat, because an item already in the
    // pool still gets a drop clip and an effect clip. The empty list adds none.
    EXPECT_EQ(ScopeClips().size(), 6u);
}

TEST_F(ClawMachineOperationsTest, ADropOfAMissingIdFailsBeforeItsFirstItem) {
    platform::ConsoleCapture console;
    CombatStateData& battle = StartBattle();
    const int32_t guid = GuidProvider::CurrentGuid();
    EXPECT_THROW(ClawMachineOperations::DropItemToPool(*run, Id(4242), 0, 2, PlayerContext()),
                 platform::Exception);
    // An unchanged guid shows that the failure came before any item was given an identity, though
    // two were asked for.
    EXPECT_EQ(GuidProvider::CurrentGuid(), guid);
    EXPECT_TRUE(battle.hand.empty());
    EXPECT_TRUE(ScopeClips().empty());
}

TEST_F(ClawMachineOperationsTest, BattleOperationsWithoutABattleChangeNothing) {
    // Built before the guid is read, so the snapshot measures the calls alone.
    auto item = NewItem(1010);
    const int32_t guid = GuidProvider::CurrentGuid();
    // ConvertItem, SpawnItems, UseItem and EnqueueGrabberToken are absent, as they do not ask for
    // a battle themselves.
    const std::vector<std::function<void()>> calls{
        [&] { ClawMachineOperations::DropItemToPool(*run, Id(1002), 0, 1, PlayerContext()); },
        [&] { ClawMachineOperations::DropItemToPool(*run, ItemList{item}, PlayerContext()); },
        [&] { ClawMachineOperations::ChangeItemsInPoolScale(*run, 1.5f, 1, PlayerContext()); },
        [&] { ClawMachineOperations::IsFirstItemUsedThisGrab(*run); },
        [&] { ClawMachineOperations::IsOnlyOneItemUsedThisGrab(*run); },
        [&] { ClawMachineOperations::SetWaterLevel(*run, 1); },
        [&] { ClawMachineOperations::RemoveItemFromPool(*run, item, true, false); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            // Reached when the call returns normally. ADD_FAILURE does not throw, so the loop goes
            // on and the remaining calls are checked as well.
            ADD_FAILURE() << "call " << i << " did not fail";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation) << i;
        }
    }
    EXPECT_EQ(GuidProvider::CurrentGuid(), guid);
    EXPECT_TRUE(ScopeClips().empty());
    EXPECT_TRUE(run->triggerScope->CurrentData().passiveTrigger.empty());
    EXPECT_EQ(item->configId, Id(1010));
}

TEST_F(ClawMachineOperationsTest, ScalingTakesFromTheShuffledPoolWithItsOwnStream) {
    CombatStateData& battle = StartBattle();
    ItemList h;
    for (int i = 0; i < 5; ++i) h.push_back(NewItem(1012));
    battle.hand = h;
    auto& stream = run->randomState.Get(RandomType::ChangeItemsInPoolScale).value;
    // A fixed state makes the draws repeatable, so the exact order and the end state can be
    // compared below.
    stream.state = 2463534242u;
    ClawMachineOperations::ChangeItemsInPoolScale(*run, 0.8f, 2, PlayerContext());
    // The draws are 2, 1, 3, 3, 4. Swapping 0 with 2 gives h2 h1 h0 h3 h4, index 1 stays, swapping
    // 2 with 3 gives h2 h1 h3 h0 h4, and the last two draws swap an item with itself. The first
    // two, h2 and h1, are then taken.
    EXPECT_EQ(battle.hand, (ItemList{h[2], h[1], h[3], h[0], h[4]}));
    EXPECT_EQ(stream.state, 3532304609u);  // five steps
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+PlayTrailEffect", "&PlayTrailEffect",
                                                      "+CreateChangeItemsScaleClip"}));
    const auto& calls = factory->Calls();
    EXPECT_EQ(calls[0].arguments[2], "VFX/COMBAT/10_Enemy Intent Enchant");
    // Index 2 is the scale clip, which follows the two trail clips.
    const auto& scaled = run->triggerScope->current().animationClips[2]->data->itemEntities;
    ASSERT_TRUE(scaled.has_value());
    EXPECT_EQ(*scaled, (ItemList{h[2], h[1]}));

    // One of one: no step.
    battle.hand = {h[0]};
    const uint32_t state = stream.state;
    ClawMachineOperations::ChangeItemsInPoolScale(*run, 0.8f, 1, PlayerContext());
    EXPECT_EQ(stream.state, state);
}

TEST_F(ClawMachineOperationsTest, UseItemRunsEachTriggerInItsOwnScope) {
    StartBattle();
    RecordPlayerEvents();
    auto item = NewItem(1001);
    // Two triggers, so that the second run can show whether the source changed by the first one
    // leaks into it.
    item->temporaryData->triggerTimes->SetValue(2);
    auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
    // The usage changes its copy; the ItemTriggered trigger must not see it.
    usages.actions["item_1001"] = [&](BaseGameplayModeData& data, EventContext& context) {
        context.Source = enemy;
        data.triggerScope->current().AppendAnimationClip(data.animationClipFactory().CreateIntervalClip(1));
    };
    ClawMachineOperations::UseItem(*run, item, PlayerContext());

    ASSERT_EQ(usages.seen.size(), 2u);
    for (const auto& seen : usages.seen) {
        EXPECT_EQ(seen.scope, "trigger-items");
        EXPECT_EQ(seen.eventType, EventType::TriggeringItem);
        EXPECT_EQ(seen.source, run->player);
        EXPECT_EQ(seen.item, item);
        EXPECT_EQ(seen.target, item);
    }
    // Both run scopes have been dropped, and the clips recorded in them now stand in the scope
    // below, next to CreateUseItem.
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);
    EXPECT_EQ(ScopeClips(),
              (std::vector<std::string>{"+CreateUseItem", "+CreateIntervalClip", "+CreateIntervalClip"}));
    using Seen = std::pair<EventType, std::shared_ptr<Entity>>;
    // The ItemTriggered of the first run comes before the TriggeringItem of the second, so a run's
    // triggers finish before the next run starts. The source stays the player although the usage
    // put the enemy into its context.
    const std::vector<Seen> expected{{EventType::TriggeringItem, run->player},
                                     {EventType::ItemTriggered, run->player},
                                     {EventType::TriggeringItem, run->player},
                                     {EventType::ItemTriggered, run->player}};
    EXPECT_EQ(usages.events, expected);
}

TEST_F(ClawMachineOperationsTest, TheTriggerCountIsReadBeforeEveryRun) {
    struct Case {
        int32_t start;
        int32_t raiseTo;  // set by the first run; -1 leaves it
        size_t runs;
    };
    // In the last case the count drops from 3 to 1 during the first run, and the loop ends there
    // because the next index, 1, is not below 1.
    for (const Case& c : {Case{0, -1, 0}, Case{1, -1, 1}, Case{1, 3, 3}, Case{3, 1, 1}}) {
        usages.seen.clear();
        factory->Clear();
        run->triggerScope->Reset();
        auto item = NewItem(1001);
        item->temporaryData->triggerTimes->SetValue(c.start);
        // The lambda holds `item` and `c` of this pass by reference, so it has to be replaced in
        // every pass before UseItem can call it.
        usages.actions["item_1001"] = [&](BaseGameplayModeData&, EventContext&) {
            // The fixture notes a run in `seen` before it calls the action, so a size of 1 means
            // the first run.
            if (usages.seen.size() == 1 && c.raiseTo >= 0)
                item->temporaryData->triggerTimes->SetValue(c.raiseTo);
        };
        ClawMachineOperations::UseItem(*run, item, PlayerContext());
        EXPECT_EQ(usages.seen.size(), c.runs) << c.start << "->" << c.raiseTo;
        // This holds for the zero case too: the use is shown even when no run follows.
        EXPECT_EQ(factory->Names().front(), "CreateUseItem");
    }
}

TEST_F(ClawMachineOperationsTest, AUsageKeyWithoutAClassShowsTheUseOnlyAndLogsOnce) {
    platform::ConsoleCapture console;
    RecordPlayerEvents();
    auto item = NewItem(1003);
    ClawMachineOperations::UseItem(*run, item, PlayerContext());
    ClawMachineOperations::UseItem(*run, item, PlayerContext());
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateUseItem", "+CreateUseItem"}));
    EXPECT_TRUE(usages.events.empty());
    // UseItem returned as soon as the lookup failed, so no scope was opened and no event was
    // raised.
    EXPECT_TRUE(run->triggerScope->scopeContexts.empty());
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 1u);
}

TEST_F(ClawMachineOperationsTest, ClawTokensAreQueuedAppendedOrJoined) {
    ClawMachineOperations::EnqueueGrabberToken(*run, 4, true, false, AnimationClip::QueueMode::Append);
    ClawMachineOperations::EnqueueGrabberToken(*run, 6, false, true, AnimationClip::QueueMode::Join);
    // The claws are queued in call order in both modes; Join changes only how the second clip is
    // placed.
    EXPECT_EQ(run->player->ClawManager().ClawIndices, (std::deque<int32_t>{4, 6}));
    EXPECT_EQ(ScopeClips(),
              (std::vector<std::string>{"+CreatePushGrabberTokens", "&CreatePushGrabberTokens"}));
}

TEST_F(ClawMachineOperationsTest, GrabQuestionsCountOnlyUsableItems) {
    CombatStateData& battle = StartBattle();
    EXPECT_TRUE(ClawMachineOperations::IsFirstItemUsedThisGrab(*run));
    // Item 1012 does not count as usable in the cases below, yet one entry is enough here, because
    // this question asks only whether the list is empty.
    battle.itemUsedThisGrab = {NewItem(1012)};
    EXPECT_FALSE(ClawMachineOperations::IsFirstItemUsedThisGrab(*run));

    struct Case {
        std::vector<int32_t> grabbed;
        bool onlyOne;
    };
    // The single 1001 counts as one, so the case of four shows that 1012, 1018 and 1003 do not
    // count. The pair shows that 1002 does, since two is not exactly one.
    for (const Case& c : {Case{{}, false}, Case{{1001}, true}, Case{{1012, 1001, 1018, 1003}, true},
                          Case{{1001, 1002}, false}, Case{{1018}, false}}) {
        battle.grabbedItemsOfCurrentToken.clear();
        for (int32_t id : c.grabbed) battle.grabbedItemsOfCurrentToken.push_back(NewItem(id));
        EXPECT_EQ(ClawMachineOperations::IsOnlyOneItemUsedThisGrab(*run), c.onlyOne) << c.grabbed.size();
    }
}

TEST_F(ClawMachineOperationsTest, WaterFromLevelOneConvertsTheItemsInPoolOrder) {
    CombatStateData& battle = StartBattle();
    auto a = NewItem(1010), b = NewItem(1001), c = NewItem(1010);
    battle.hand = {a, b, c};
    // Level 0 lies just below the first level that converts: it is stored and shown, but the items
    // stay as they are.
    ClawMachineOperations::SetWaterLevel(*run, 0);
    EXPECT_EQ(battle.clawMachineWaterLevel, 0);
    EXPECT_EQ(a->configId, Id(1010));
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+AddWaterToPool"}));

    ClawMachineOperations::SetWaterLevel(*run, 2);
    EXPECT_EQ(battle.clawMachineWaterLevel, 2);
    EXPECT_EQ(a->configId, Id(1012));
    EXPECT_EQ(b->configId, Id(1001));
    EXPECT_EQ(c->configId, Id(1012));
    EXPECT_EQ(a->Config()->id, Id(1012));
    // The first clip is left over from the level 0 call. The second call adds one water clip and
    // one transform each for a and c.
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+AddWaterToPool", "+AddWaterToPool",
                                                      "+TransformItemInPool", "+TransformItemInPool"}));
    const auto& calls = factory->Calls();
    // Calls 0 and 1 are the water clips, so 2 and 3 are the transforms. Comparing guids pins the
    // order to a before c.
    EXPECT_EQ(calls[2].arguments[0], a->guid.ToString());
    EXPECT_EQ(calls[3].arguments[0], c->guid.ToString());
}

TEST_F(ClawMachineOperationsTest, ConvertingToAMissingRecordLeavesTheItem) {
    platform::ConsoleCapture console;
    auto item = NewItem(1001);
    EXPECT_THROW(ClawMachineOperations::ConvertItem(*run, item, Id(4242)), platform::Exception);
    EXPECT_EQ(item->configId, Id(1001));
    // The old record must still resolve; an unchanged id alone would not show that.
    ASSERT_TRUE(item->Config());
    EXPECT_TRUE(ScopeClips().empty());
}

TEST_F(ClawMachineOperationsTest, SpawnedItemsAreClonesOutsideThePool) {
    CombatStateData& battle = StartBattle();
    auto a = NewItem(1012), b = NewItem(1001);
    ClawMachineOperations::SpawnItems(*run, {a, b}, ItemEntityConsumeType::Battle);
    EXPECT_TRUE(battle.hand.empty());
    const auto& pending = run->triggerScope->CurrentData().passiveTrigger;
    ASSERT_EQ(pending.size(), 2u);
    for (const auto& trigger : pending) {
        EXPECT_EQ(trigger.EventType, EventType::PassiveAdded);
        EXPECT_EQ(trigger.Source, run->player);
        // Item and target are the same clone; the checks after this one tell it apart from both
        // originals.
        EXPECT_EQ(trigger.Item, trigger.Target);
        ASSERT_TRUE(trigger.Item);
        EXPECT_NE(trigger.Item, a);
        EXPECT_NE(trigger.Item, b);
        EXPECT_EQ(trigger.Item->temporaryData->consumeType, ItemEntityConsumeType::Battle);
    }
    EXPECT_EQ(pending[0].Item->configId, Id(1012));
    EXPECT_EQ(pending[1].Item->configId, Id(1001));
    // The consume type was written to the clone, so the original keeps its own.
    EXPECT_EQ(a->temporaryData->consumeType, ItemEntityConsumeType::None);
    EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateSpawnItemsInPool", "+CreateAddItemEffect",
                                                      "&CreateAddItemEffect"}));

    ClawMachineOperations::SpawnItems(*run, {}, ItemEntityConsumeType::Battle);
    EXPECT_EQ(ScopeClips().size(), 3u);
}

TEST_F(ClawMachineOperationsTest, TakenOutItemsGoToThePileTheirConsumeTypeNames) {
    struct Case {
        int32_t id;
        ItemEntityConsumeType consumeType;
        bool consumed;
        const char* pile;  // "consumed", "discard" or "none"
    };
    // With `consumed` false neither pile receives the item, whatever its consume type. With it
    // true, Battle leads to the consumed pile and None to the discard pile, except for 1030, which
    // reaches neither.
    for (const Case& c : {Case{1012, ItemEntityConsumeType::Battle, true, "consumed"},
                          Case{1012, ItemEntityConsumeType::None, true, "discard"},
                          Case{1012, ItemEntityConsumeType::None, false, "none"},
                          Case{1012, ItemEntityConsumeType::Battle, false, "none"},
                          Case{1030, ItemEntityConsumeType::None, true, "none"},
                          Case{1031, ItemEntityConsumeType::None, true, "discard"},
                          Case{1032, ItemEntityConsumeType::Battle, true, "consumed"}}) {
        // Each case needs a new battle, because "none" requires both piles to be empty and an
        // earlier case may have filled one.
        CombatStateData& battle = StartBattle();
        factory->Clear();
        run->triggerScope->Reset();
        auto item = NewItem(c.id);
        auto other = NewItem(1001);
        item->temporaryData->consumeType = c.consumeType;
        battle.hand = {other, item};
        ClawMachineOperations::RemoveItemFromPool(*run, item, c.consumed, true);
        // A pile matches only when it holds exactly this one item. "both" is the fallback for any
        // other content, and as no case expects it, it makes the comparison fail.
        const std::string where = battle.deck->ConsumedPile() == ItemList{item}  ? "consumed"
                                  : battle.deck->DiscardPile() == ItemList{item} ? "discard"
                                  : battle.deck->ConsumedPile().empty() && battle.deck->DiscardPile().empty()
                                      ? "none"
                                      : "both";
        EXPECT_EQ(where, c.pile) << c.id << " consumed " << c.consumed;
        EXPECT_EQ(battle.hand, ItemList{other});
        EXPECT_EQ(item->temporaryData->consumeType, ItemEntityConsumeType::None);  // reset to the record's
        EXPECT_EQ(ScopeClips(), (std::vector<std::string>{"+CreateRemoveItemFromPool"}));
        EXPECT_EQ(factory->Calls()[0].arguments[1], "true");
    }
}

TEST_F(ClawMachineOperationsTest, TakingOutDropsBattleBoundEffectsAndUseTimeModifiers) {
    CombatStateData& battle = StartBattle();
    auto item = NewItem(1012);
    auto& passives = item->PassiveManager();
    // Two stacks each, so that a full removal, which leaves 0, can be told from the loss of one
    // stack, which would leave 1.
    for (int32_t id : {506, 507, 508})
        ASSERT_TRUE(
            passives.TryAddPassive(AddingPassiveRequest(PassiveType::ItemEffect, id, 2, "k"), item->guid));
    // An effect by logic key alone has no id (-1) and stays.
    ASSERT_TRUE(passives.TryAddPassive(
        AddingPassiveRequest(PassiveType::ItemEffect, std::string("item_1018"), 1, "k"), item->guid));
    StatManager& stats = item->StatManager();
    ASSERT_TRUE(stats.TryAddStatModifier(
        StatType::Attack, StatModifier(3, StatModifierType::BaseAdditive, LifeTimeType::UseTime, "use")));
    ASSERT_TRUE(stats.TryAddStatModifier(
        StatType::Attack, StatModifier(5, StatModifierType::BaseAdditive, LifeTimeType::Battle, "battle")));
    // The position and the trigger count are set to values other than the (0, 0) and 1 expected
    // after cleaning, so the checks can see the reset.
    item->temporaryData->position = {2, 3};
    item->temporaryData->triggerTimes->SetValue(4);
    // Not in the pool: still cleaned, still piled.
    ClawMachineOperations::RemoveItemFromPool(*run, item, true, false);

    EXPECT_EQ(passives.GetPassiveStack(506), 2);
    EXPECT_EQ(passives.GetPassiveStack(507), 0);
    EXPECT_EQ(passives.GetPassiveStack(508), 0);
    EXPECT_EQ(passives.GetPassiveStack(-1), 1);
    // The UseTime modifier is gone and the Battle one stays, so cleaning goes by lifetime and does
    // not clear the whole stat.
    ASSERT_EQ(stats.GetStatModifiers(StatType::Attack).size(), 1u);
    EXPECT_EQ(stats.GetStatModifiers(StatType::Attack)[0].Key, "battle");
    EXPECT_EQ(item->temporaryData->position, platform::Vector2(0, 0));
    EXPECT_EQ(item->temporaryData->triggerTimes->Value(), 1);
    EXPECT_EQ(battle.deck->DiscardPile(), ItemList{item});
    // The passive removals show first; the take-out clip closes the group.
    const auto names = ScopeClips();
    // Calling back() on an empty vector is undefined, so the test has to stop here if there are no
    // clips.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "+CreateRemoveItemFromPool");
    // The two removals fit 507 and 508, whose stacks fell to 0; 506 and the effect with id -1 were
    // kept.
    EXPECT_EQ(std::count(names.begin(), names.end(), "&CreateRemovePassive"), 2);
}

}  // namespace
}  // namespace Game::Gameplay::Operations
