/*
 * Checks the stat operations, and with them healing and tags, through three traces: the entity's
 * values, the queued events and the clips in the scope. Clips are compared as text that names the
 * kind, how the clip was placed, whether it is forgotten and any delay. Events are compared as
 * pairs of stat and amount. Several tests expect the event and the clip to carry different
 * numbers, so the two should not be merged into one expectation. Order matters in both lists,
 * because they are compared as whole sequences.
 */
#include "run/operations/stat_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "run/combat_model/clips.h"
#include "run/operations/heal_operations.h"
#include "run/operations/tag_operations.h"
#include "run/operations/testing/operations_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

using Strings = std::vector<std::string>;

// Halves every change of a stat: the amount a request lets through differs from the one asked.
class HalvingRequests final : public IUpdateStatRequestModifier {
public:
    // Accepting each request makes the halving apply to whatever stat the test updates on that
    // entity.
    bool IsModifiable(const UpdateStatRequest&) const override { return true; }
    UpdateStatRequest Modify(const UpdateStatRequest& request) const override {
        // The request comes in as const, so the halved amount goes into a copy and the other
        // fields pass through as they were.
        UpdateStatRequest out = request;
        out.Amount /= 2;
        return out;
    }
};

// Adds two shortcuts to the shared fixture: building a context aimed at one entity and reading
// back a recorded clip.
class StatOperationsTest : public Testing::OperationsFixture {
protected:
    // The player is the source in each context; only the target and the event type vary. The type
    // matters to Update, which places its clip differently for EnemyIntentTriggering.
    EventContext On(const std::shared_ptr<Entity>& target, EventType type = EventType::UsingItem) const {
        return EventContext(type, data.player, target);
    }
    // The payload of the n-th clip of the root scope.
    Clips::ChangeStat StatClip(size_t n) const {
        // The at() call throws for a clip that was not recorded, so a missing clip fails the test
        // instead of reading past the end.
        return Clips::ChangeStat(*data.triggerScope->current().animationClips.at(n)->data);
    }
};

TEST_F(StatOperationsTest, UpdateQueuesTheAskedAmountAndShowsTheAppliedOne) {
    auto enemy = enemies[0];
    SetStat(*enemy, StatType::Attack, 10);
    enemy->StatManager().AddUpdateStatRequestModifier("half", std::make_shared<HalvingRequests>());
    // Asked for 6, applied 3: the stat goes from 10 to 13. The next call asks for -4, applies -2
    // and ends at 11.
    StatOperations::Update(data, StatType::Attack, 6, On(enemy), true);
    // An enemy's intent starts a group with each change.
    StatOperations::Update(data, StatType::Attack, -4, On(enemy, EventType::EnemyIntentTriggering), false);

    EXPECT_EQ(StatOf(*enemy, StatType::Attack), 11);
    EXPECT_EQ(Clips(), (Strings{"ChangeStat/Join/forget", "ChangeStat/Append/forget"}));
    // Both events keep the amounts before halving, 6 and -4, since they are queued before the
    // request modifiers run.
    EXPECT_EQ(QueuedStatChanges(),
              (std::vector<std::pair<StatType, float>>{{StatType::Attack, 6}, {StatType::Attack, -4}}));
    const auto& modifier = data.triggerScope->scopeContexts.begin()->StatModifier->second;
    EXPECT_EQ(modifier, StatModifier(6, StatModifierType::BaseAdditive, LifeTimeType::None, ""));
    EXPECT_EQ(StatClip(0).statAmount, 3);
    // The final value is the initial 10 plus the applied 3, not plus the 6 asked for.
    EXPECT_EQ(StatClip(0).statFinalValue, 13);
    EXPECT_TRUE(StatClip(0).isAddingStat);
    EXPECT_TRUE(StatClip(0).playAnimation);
    EXPECT_EQ(StatClip(1).statAmount, -2);
    EXPECT_FALSE(StatClip(1).isAddingStat);
}

TEST_F(StatOperationsTest, ModifiersAreAddedReplacedRefusedAndRemoved) {
    auto enemy = enemies[0];
    SetStat(*enemy, StatType::Attack, 10);
    const StatModifier plus5(5, StatModifierType::BaseAdditive, LifeTimeType::Battle, "buff");
    // The key "buff" identifies the modifier through the rest of the test, and the delay of 0.5
    // should reach the clip.
    EXPECT_TRUE(StatOperations::TryAddModifier(data, StatType::Attack, plus5, On(enemy), true, 0.5f));
    EXPECT_EQ(StatOf(*enemy, StatType::Attack), 15);
    EXPECT_EQ(StatClip(0).statAmount, 5);
    EXPECT_EQ(StatClip(0).statFinalValue, 15);  // initial 10 + change 5
    EXPECT_EQ(data.triggerScope->scopeContexts.begin()->StatModifier->second, plus5);

    // An identical modifier is refused and leaves no trace.
    EXPECT_FALSE(StatOperations::TryAddModifier(data, StatType::Attack, plus5, On(enemy), true, 0));
    // Still one event and one clip, both from the first call.
    EXPECT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Clips().size(), 1u);

    // The same key with another value replaces it.
    const StatModifier plus2(2, StatModifierType::BaseAdditive, LifeTimeType::Battle, "buff");
    EXPECT_TRUE(StatOperations::TryAddModifier(data, StatType::Attack, plus2, On(enemy), false, 0));
    EXPECT_EQ(StatOf(*enemy, StatType::Attack), 12);
    // The clip shows the difference between totals, 12 - 15, although the modifier added is +2.
    EXPECT_EQ(StatClip(1).statAmount, -3);

    StatOperations::RemoveModifier(data, StatType::Attack, "buff", On(enemy), false);
    StatOperations::RemoveModifier(data, StatType::Attack, "none", On(enemy), false);  // nothing to remove
    EXPECT_EQ(StatOf(*enemy, StatType::Attack), 10);
    // Four clips for five calls: the refused one left none, while removing the unknown key left
    // one. A delay of 0 does not appear in the text.
    EXPECT_EQ(Clips(), (Strings{"ChangeStat/Join/forget/delay 0.500000", "ChangeStat/Join/forget",
                                "ChangeStat/Join/forget", "ChangeStat/Join/forget"}));
    // Additions are listed with the modifier's own value, 5 and then 2, and removals with the
    // measured change, -2 and then 0.
    EXPECT_EQ(
        QueuedStatChanges(),
        (std::vector<std::pair<StatType, float>>{
            {StatType::Attack, 5}, {StatType::Attack, 2}, {StatType::Attack, -2}, {StatType::Attack, 0}}));
}

TEST_F(StatOperationsTest, SetAndResetRecordTheNewValue) {
    auto enemy = enemies[0];
    SetStat(*enemy, StatType::Attack, 10);
    // Added on the manager directly, so this preparation leaves no event or clip to disturb the
    // counts below. Attack now stands at 15.
    enemy->StatManager().TryAddStatModifier(
        StatType::Attack, StatModifier(5, StatModifierType::BaseAdditive, LifeTimeType::None, "k"));
    // Set runs first so that its event is the front of the queue, which the last check reads.
    StatOperations::Set(data, StatType::Block, 7, On(enemy));
    StatOperations::Reset(data, StatType::Attack, 3, On(enemy));
    EXPECT_EQ(StatOf(*enemy, StatType::Block), 7);
    EXPECT_EQ(StatOf(*enemy, StatType::Attack), 3);  // the +5 went with the reset
    // One clip for each call: dropping the modifiers inside Reset asks the factory for nothing.
    EXPECT_EQ(recorder->Names(), (Strings{"CreateSetStatClip", "CreateSetStatClip"}));
    EXPECT_EQ(Clips(), (Strings{"ChangeStat/Join/forget", "ChangeStat/Join/forget"}));
    const auto& modifier = data.triggerScope->scopeContexts.begin()->StatModifier->second;
    EXPECT_EQ(modifier, StatModifier(7, StatModifierType::Set, LifeTimeType::None, ""));
}

TEST_F(StatOperationsTest, IncreaseMaxHealthKeepsTheHealthRatio) {
    struct Case {
        float current, maximum, modifier, health, newMaximum;
    };
    // Half health stays half in both directions: 50 of 100 becomes 60 of 120 or 40 of 80. Health
    // is scaled, not moved by the modifier's amount.
    const Case cases[] = {
        {50, 100, 20, 60, 120},
        {50, 100, -20, 40, 80},
        // No ratio to keep from a maximum of 0: health becomes the new maximum (never NaN).
        {0, 0, 30, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifier);
        // Each case gets a new enemy because they share the key "max"; on one enemy the next
        // modifier would replace the previous one instead of starting from the case's own maximum.
        auto enemy = std::make_shared<EnemyEntity>(EntityId(300000099), Id(10));
        SetHealth(*enemy, c.current, c.maximum);
        EXPECT_TRUE(StatOperations::IncreaseMaxHealth(
            data, StatModifier(c.modifier, StatModifierType::BaseAdditive, LifeTimeType::None, "max"),
            On(enemy)));
        EXPECT_EQ(StatOf(*enemy, StatType::MaxHealth), c.newMaximum);
        EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), c.health);
        // A NaN would already fail the equality above, since it equals nothing; this line names
        // the cause in the failure.
        EXPECT_FALSE(std::isnan(StatOf(*enemy, StatType::CurrentHealth)));
    }
    // A refused modifier changes nothing.
    auto enemy = enemies[0];
    const StatModifier same(10, StatModifierType::BaseAdditive, LifeTimeType::None, "max");
    EXPECT_TRUE(StatOperations::IncreaseMaxHealth(data, same, On(enemy)));
    // Starts with empty records, so the checks after the refused call do not see the events and
    // clips of the first, accepted one.
    FreshScope();
    // The same key and value again: TryAddModifier refuses it, and the method returns before it
    // sets any health.
    EXPECT_FALSE(StatOperations::IncreaseMaxHealth(data, same, On(enemy)));
    EXPECT_TRUE(Clips().empty());
    EXPECT_TRUE(Queue().empty());
}

TEST_F(StatOperationsTest, HealNeverPassesTheMaximumAndRecordsZero) {
    auto enemy = enemies[0];
    SetHealth(*enemy, 90, 100);
    // Only 10 of the 30 fit between 90 and 100, so 10 is what the event records. The second heal
    // finds no room and records 0.
    HealOperations::Execute(data, 30, On(enemy));
    EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), 100);
    HealOperations::Execute(data, 30, On(enemy));
    EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), 100);
    EXPECT_EQ(QueuedStatChanges(), (std::vector<std::pair<StatType, float>>{{StatType::CurrentHealth, 10},
                                                                            {StatType::CurrentHealth, 0}}));
    // A heal that restores nothing still produces a clip, with an amount of 0 and its animation
    // on.
    EXPECT_EQ(StatClip(1).statAmount, 0);
    EXPECT_TRUE(StatClip(1).playAnimation);
}

TEST_F(StatOperationsTest, HealNeverLowersHealth) {
    // Above the maximum (a lowered maximum) or with a negative amount, a heal changes nothing.
    auto enemy = enemies[0];
    // With health 20 above the maximum, a plain cap at the maximum would cut it to 100. The heal
    // must leave 120 and record 0.
    SetHealth(*enemy, 120, 100);
    HealOperations::Execute(data, 30, On(enemy));
    EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), 120);
    SetHealth(*enemy, 50, 100);
    HealOperations::Execute(data, -10, On(enemy));
    EXPECT_EQ(StatOf(*enemy, StatType::CurrentHealth), 50);
    EXPECT_EQ(QueuedStatChanges(), (std::vector<std::pair<StatType, float>>{{StatType::CurrentHealth, 0},
                                                                            {StatType::CurrentHealth, 0}}));
}

TEST_F(StatOperationsTest, AContextWithoutTargetIsRefusedBeforeAnyChange) {
    // The source is present and only the target is null, so the exception comes from the missing
    // target.
    EventContext none(EventType::UsingItem, data.player, nullptr);
    EXPECT_THROW(StatOperations::Update(data, StatType::Attack, 1, none, false), platform::Exception);
    EXPECT_THROW(HealOperations::Execute(data, 1, none), platform::Exception);
    // Shared by both calls above: neither may queue an event or place a clip before it throws.
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(Clips().empty());
}

// Reuses the fixture for its context helper and gives the tag tests a suite name of their own.
class TagOperationsTest : public StatOperationsTest {};

TEST_F(TagOperationsTest, ATimedTagLivesUntilItsEndTurn) {
    auto enemy = enemies[0];
    data.combatData->playerTurnCount = 3;
    // The end turn is the current turn plus the duration: 3 + 2 = 5.
    TagOperations::AddTag(data, enemy, EntityTag::Taunt, 2, On(enemy));
    EXPECT_EQ(enemy->tag, EntityTag::Taunt);
    EXPECT_EQ(enemy->TagToEndTurnDict().at(EntityTag::Taunt), 5);
    // Renewed from the current turn when added again.
    data.combatData->playerTurnCount = 4;
    TagOperations::AddTag(data, enemy, EntityTag::Taunt, 2, On(enemy));
    EXPECT_EQ(enemy->TagToEndTurnDict().at(EntityTag::Taunt), 6);
    // Turn 5 was the first end turn. The renewal moved it to 4 + 2 = 6, so the tag must survive
    // this call and go with the next one.
    TagOperations::UpdateEndTurnTag(data, enemy, 5, On(enemy));
    EXPECT_EQ(enemy->tag, EntityTag::Taunt);
    TagOperations::UpdateEndTurnTag(data, enemy, 6, On(enemy));
    EXPECT_EQ(enemy->tag, EntityTag::None);
    EXPECT_TRUE(enemy->TagToEndTurnDict().empty());
    // One clip for the first add and one for the removal; the renewal adds none, because the taunt
    // was already showing.
    EXPECT_EQ(Clips(), (Strings{"EnemyTag/Append", "EnemyTag/Append"}));
    EXPECT_EQ(recorder->Calls()[0].arguments, (Strings{"300000010", "Taunt", "true"}));
    EXPECT_EQ(recorder->Calls()[1].arguments, (Strings{"300000010", "Taunt", "false"}));
    // Unlike stat changes, tag changes queue no ChangingStat or other event.
    EXPECT_TRUE(Queue().empty());
}

TEST_F(TagOperationsTest, UntimedTagsStayAndOnlyEnemiesShowTheirTaunt) {
    auto enemy = enemies[0];
    data.combatData->playerTurnCount = 1;
    // A duration of 0 means no end turn is stored, so there is nothing for a later turn update to
    // expire.
    TagOperations::AddTag(data, enemy, EntityTag::Taunt, 0, On(enemy));
    TagOperations::AddTag(data, enemy, EntityTag::Taunt, 3, On(enemy));  // held without duration: unchanged
    EXPECT_TRUE(enemy->TagToEndTurnDict().empty());
    TagOperations::AddTag(data, data.player, EntityTag::Taunt, 2, On(data.player));
    EXPECT_EQ(data.player->tag, EntityTag::Taunt);
    // One clip after three adds: the enemy's first. The repeated add and the player's taunt show
    // nothing.
    EXPECT_EQ(Clips(), (Strings{"EnemyTag/Append"}));
    // Removal shows a clip for any entity and any tag.
    TagOperations::RemoveTag(data, data.player, EntityTag::Taunt, On(data.player));
    EXPECT_EQ(data.player->tag, EntityTag::None);
    EXPECT_EQ(Clips().size(), 2u);
}

TEST_F(TagOperationsTest, AddingNeedsABattleRemovingDoesNot) {
    auto enemy = enemies[0];
    // The tag and its end turn are written directly, because AddTag cannot be used once the battle
    // is gone.
    enemy->tag = EntityTag::Taunt;
    enemy->TagToEndTurnDict()[EntityTag::Taunt] = 2;
    data.combatData.reset();
    // An enemy without the tag is needed here, so that the call is a real first add and the tag
    // check below can show that nothing was set.
    auto other = std::make_shared<EnemyEntity>(EntityId(300000099), Id(10));
    EXPECT_THROW(TagOperations::AddTag(data, other, EntityTag::Taunt, 1, On(other)), platform::Exception);
    EXPECT_EQ(other->tag, EntityTag::None);
    EXPECT_TRUE(Clips().empty());
    // The turn is passed in as an argument, so expiry works without combat data to read it from.
    TagOperations::UpdateEndTurnTag(data, enemy, 2, On(enemy));
    EXPECT_EQ(enemy->tag, EntityTag::None);
    EXPECT_EQ(Clips().size(), 1u);
}

}  // namespace
}  // namespace Game::Gameplay::Operations
