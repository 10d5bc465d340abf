/*
 * Plays whole visits to the spike trap and will-of-the-wisp events and checks what each choice
 * does to the hero's stats, the dialogue steps and the visit's record. FortuneDay holds the run:
 * Enter opens a visit and returns its record, Select answers it, and index -1 is the next-day
 * answer of the closing step. Steps and stat modifiers carry over between visits within a test,
 * which is how accumulation is checked. The arithmetic rests on a default hero with 125 of 250
 * health, 50 defense and 10 attack.
 */
#include "stage_events/events/choice_fortune_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "platform/exception.h"
#include "run/entities/passive.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/testing/fortune_day_fixture.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::DialogueSystem;
using Testing::FortuneDay;
using Tag = Gameplay::StageEvents::DialogueState::DialogTag;
using Lines = std::vector<std::string>;

// Notes the hits its owner is offered as they are dealt.
std::vector<Damage>& SeenHits() {
    // Function-local static, so the hits outlive a single test; the test that reads them clears
    // the list on entry and at its end.
    static std::vector<Damage> hits;
    return hits;
}
class HitWitness final : public IPassiveLogic {
public:
    // Stores a copy of the damage, since the context belongs to the event being dealt. An event
    // without damage is skipped. Returning false declines the event, so the witness watches
    // without acting.
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        if (context.EventType == EventType::Attacking && context.Damage)
            SeenHits().push_back(*context.Damage);
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// Rethrows the task's stored error to check both its kind and its full text. The assertion comes
// first so that a task that did not fault is never asked for an error. An exception of another
// type passes the catch and fails the test through gtest.
void ExpectInvalidChoiceIndex(platform::Task<> task) {
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    try {
        std::rethrow_exception(task.Error());
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
        EXPECT_EQ(std::string(e.what()), "Invalid choice index (Parameter 'choiceIndex')");
    }
}

TEST(SpikeTrap, TheHitIsTenPercentOfTheMaximumAsAStageEventDamageThenTheEndStep) {
    SeenHits().clear();
    // The witness has to be registered as perk_1000 before the grant below, which names a Perk
    // with id 1000.
    FortuneDay day(FortuneDay::DefaultHero(), [] {
        Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<HitWitness>("perk_1000");
    });
    day.situation.Grant(day.situation.Player(), PassiveType::Perk, 1000, 1, "witness");
    SpikeTrap trap;
    const auto record = day.Enter(trap);
    ASSERT_EQ(day.Shown().size(), 1u);
    EXPECT_EQ(day.Shown()[0].dialogTag, static_cast<Tag>(78));
    EXPECT_EQ(day.Shown()[0].description, "spike-trap-storytelling-start-1");
    EXPECT_EQ(day.Shown()[0].choices, trap.Choices());
    EXPECT_TRUE(day.Shown()[0].outcome.empty());
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 125);  // entering applies nothing

    ASSERT_TRUE(day.Select(trap, 0).IsCompletedSuccessfully());
    // 10% of the maximum 250 is 25, so 125 falls to 100; 10% of the current health would have left
    // 112.5.
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 100);
    ASSERT_EQ(SeenHits().size(), 1u);
    EXPECT_EQ(SeenHits()[0].DamageSource, DamageSource::StageEvent);
    EXPECT_FLOAT_EQ(SeenHits()[0].Strength, 25);
    EXPECT_EQ(SeenHits()[0].Owner, day.situation.Player());
    EXPECT_EQ(SeenHits()[0].Receiver, day.situation.Player());
    EXPECT_EQ(SeenHits()[0].TargetType, TargetType::Self);
    EXPECT_EQ(record->choiceIndices, std::vector<int32_t>{0});
    // Asserted before indexing: entering shows step 0 and the choice shows step 1.
    ASSERT_EQ(day.Shown().size(), 2u);
    const auto& end = day.Shown()[1];
    EXPECT_EQ(end.description, "spike-trap-storytelling-end-1");
    EXPECT_EQ(end.dialogTag, static_cast<Tag>(14));
    EXPECT_EQ(end.outcome, trap.Choices()[0].outcomes);
    EXPECT_EQ(end.choices, DialogueSystem::Choice::Factory::EndDay());
    EXPECT_EQ(day.world.WaitCalls(), 1u);

    // the next day of the end step applies nothing again
    (void)day.Select(trap, -1);
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 100);
    EXPECT_EQ(day.Calls(), Lines{"EndDay"});
    SeenHits().clear();
}

TEST(SpikeTrap, DefenseLossesAccumulateAndAnUnknownIndexIsRecordedThenRefused) {
    FortuneDay day;
    SpikeTrap trap;
    for (int visit = 0; visit < 2; ++visit) {
        day.Enter(trap);
        ASSERT_TRUE(day.Select(trap, 1).IsCompletedSuccessfully());
    }
    // Two visits at -5% each add up to -0.10 inside one modifier instead of leaving two entries,
    // and defense goes from 50 to 45.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Defense, "SpikeTrap"), -0.10f);
    EXPECT_EQ(day.ModifierCount(StatType::Defense, "SpikeTrap"), 1u);
    EXPECT_FLOAT_EQ(day.Stat(StatType::Defense), 45);
    EXPECT_EQ(day.Shown().back().outcome, trap.Choices()[1].outcomes);

    const auto record = day.Enter(trap);
    // Counted after entering, so the equal count below means that the refused choice showed no
    // closing step.
    const auto shown = day.Shown().size();
    ExpectInvalidChoiceIndex(day.Select(trap, 5));
    EXPECT_EQ(record->choiceIndices, std::vector<int32_t>{5});
    EXPECT_EQ(day.Shown().size(), shown);
    EXPECT_EQ(day.Run().triggerScope->CurrentScopeID(), 0);  // resolved and reset
    EXPECT_FLOAT_EQ(day.Stat(StatType::Defense), 45);
}

TEST(SpikeTrap, ComesOnlyAboveTwentyPercentHealth) {
    FortuneDay day;
    SpikeTrap trap;
    // The limit is strict: 20% of 250 is 50, which is left out, while 50.25 is let in.
    const struct {
        float health;
        bool included;
    } cases[] = {{50, false}, {50.25f, true}, {0, false}, {250, true}};
    for (const auto& c : cases) {
        day.Hero().StatManager().SetStat({StatType::CurrentHealth, c.health, EventContext()});
        EXPECT_EQ(trap.IsIncludedInRandomPools(day.Run(), SpikeTrap::TYPE), c.included) << c.health;
    }
}

TEST(WillOfTheWisp, TheFatesAccumulateAndTheEndStepShowsTheChosenRow) {
    FortuneDay day;
    WillOfTheWisp wisp;
    for (int visit = 0; visit < 2; ++visit) {
        day.Enter(wisp);
        EXPECT_EQ(day.Shown().back().dialogTag, static_cast<Tag>(14));
        ASSERT_TRUE(day.Select(wisp, 0).IsCompletedSuccessfully());
    }
    // Two visits at +5% make 0.10 under one key, so attack goes from 10 to 11.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Attack, "WillOfTheWisp"), 0.10f);
    EXPECT_EQ(day.ModifierCount(StatType::Attack, "WillOfTheWisp"), 1u);
    EXPECT_FLOAT_EQ(day.Stat(StatType::Attack), 11);
    const auto record = day.Enter(wisp);
    ASSERT_TRUE(day.Select(wisp, 1).IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(day.Stat(StatType::CriticalChance), 0.03f);
    const auto& end = day.Shown().back();
    EXPECT_EQ(end.description, "will-of-the-wisp-storytelling-end-1");
    EXPECT_EQ(end.outcome, wisp.Choices()[1].outcomes);
    EXPECT_EQ(record->choiceIndices, std::vector<int32_t>{1});
    ASSERT_EQ(wisp.Choices().size(), 2u);
    EXPECT_EQ(wisp.Choices()[1].title, "will-of-the-wisp-button-title-2");
    EXPECT_EQ(wisp.Choices()[1].choiceType,
              Gameplay::StageEvents::DialogueState::DialogueChoiceType::Outcome);
    // Equal addresses from two objects show that the choice list is shared between instances, not
    // held by each.
    EXPECT_EQ(&wisp.Choices(), &WillOfTheWisp().Choices());  // built once
}

TEST(WillOfTheWisp, TheHealIsCappedAndDefenseHasTheTwinsOwnKey) {
    auto hero = FortuneDay::DefaultHero();
    // Starts 10 below the maximum of 250, so that the heal runs into the cap.
    hero.currentHealth = 240;
    FortuneDay day(hero);
    WillOfTheWisp1 wisp;
    day.Enter(wisp);
    ASSERT_TRUE(day.Select(wisp, 0).IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 250);
    day.Enter(wisp);
    ASSERT_TRUE(day.Select(wisp, 1).IsCompletedSuccessfully());
    // The twin writes under its own key: 0.05 there and nothing under WillOfTheWisp. Defense
    // becomes 50 * 1.05 = 52.5, and the next-day answer does not add to it.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Defense, "WillOfTheWisp1"), 0.05f);
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Defense, "WillOfTheWisp"), 0);
    (void)day.Select(wisp, -1);
    EXPECT_FLOAT_EQ(day.Stat(StatType::Defense), 52.5f);
    EXPECT_EQ(day.Calls(), Lines{"EndDay"});
}

TEST(WillOfTheWisp, AnUnknownIndexIsRefusedBeforeTheScopeOpens) {
    FortuneDay day;
    WillOfTheWisp wisp;
    const auto record = day.Enter(wisp);
    ExpectInvalidChoiceIndex(day.Select(wisp, 2));
    // The spike trap records an unknown index before refusing it; this event leaves the record
    // empty, plays nothing and keeps the opening as the only step.
    EXPECT_TRUE(record->choiceIndices.empty());
    EXPECT_EQ(day.Run().triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(day.world.PlayCalls().empty());
    EXPECT_EQ(day.Shown().size(), 1u);
}

}  // namespace
}  // namespace Game::StageEvents
