/*
 * Plays the campfire through a fixture day: each test sets the hero's health, enters the event,
 * selects an index and then inspects stats, the day's record, the shown steps and the calls made
 * on the executer. The tests cover both boons with their multiplier, the next-day choice, an
 * unknown index, the health threshold, and which record the event works on. One test also listens
 * to the run's events through a passive that writes to a static list, which is why that list is
 * cleared around its use.
 */
#include "stage_events/events/campfire.h"

#include <gtest/gtest.h>

#include <algorithm>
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
using Rows = DialogueSystem::Outcome::Factory;
using Tag = Gameplay::StageEvents::DialogueState::DialogTag;
using Lines = std::vector<std::string>;

// Notes the kind of every event its owner is offered.
std::vector<EventType>& SeenEvents() {
    // Static because the witness is registered by type and the test holds no instance to ask. The
    // list outlives a single test, so users must clear it.
    static std::vector<EventType> events;
    return events;
}
class EventWitness final : public IPassiveLogic {
public:
    // The note is taken in the validity check itself, and the answer is false, so the witness
    // watches without asking to act.
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        SeenEvents().push_back(context.EventType);
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// The maximum is fixed at 100, so the health passed in can be read as a percentage.
Game::Testing::SituationStats HurtHero(float health) {
    Game::Testing::SituationStats stats;
    stats.currentHealth = health;
    stats.maxHealth = 100;
    return stats;
}

TEST(Campfire, TheHealIsThirtyPercentTimesTheMultiplierCappedAtFull) {
    // With a maximum of 100 the heal is 30 times the multiplier: 10 + 30 = 40, 10 + 60 = 70, 80 +
    // 30 is cut from 110 to 100, and 10 + 90 lands exactly on 100.
    const struct {
        float health;
        float multiplier;
        float healed;
    } cases[] = {{10, 1, 40}, {10, 2, 70}, {80, 1, 100}, {10, 3, 100}};
    for (const auto& c : cases) {
        FortuneDay day(HurtHero(c.health));
        day.Run().campfire.effectMultiplier.SetValue(c.multiplier);
        Campfire campfire;
        const auto record = day.Enter(campfire);
        ASSERT_TRUE(day.Select(campfire, 0).IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), c.healed) << c.health << " x" << c.multiplier;
        EXPECT_EQ(record->choiceIndices, std::vector<int32_t>{0});
        ASSERT_EQ(day.Shown().size(), 2u);
        EXPECT_EQ(day.Shown()[1].description, "campfire-storytelling-end-1");
        // The closing step repeats the outcomes of the chosen button, and they are the same for
        // each multiplier.
        EXPECT_EQ(day.Shown()[1].outcome, Campfire::Choices()[0].outcomes);
    }
}

TEST(Campfire, MaximumHealthChoicesAccumulateWithTheMultiplierOfEachVisit) {
    FortuneDay day(HurtHero(10));
    Campfire campfire;
    day.Enter(campfire);
    ASSERT_TRUE(day.Select(campfire, 1).IsCompletedSuccessfully());
    day.Enter(campfire);
    ASSERT_TRUE(day.Select(campfire, 1).IsCompletedSuccessfully());
    // Two visits at multiplier 1 add 0.1 + 0.1 in a single modifier, so the maximum goes from 100
    // to 120 and the current health from 10 to 12.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::MaxHealth, "Campfire"), 0.2f);
    EXPECT_EQ(day.ModifierCount(StatType::MaxHealth, "Campfire"), 1u);
    EXPECT_FLOAT_EQ(day.Stat(StatType::MaxHealth), 120);
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 12);  // the ratio kept

    FortuneDay other(HurtHero(10));
    other.Enter(campfire);
    ASSERT_TRUE(other.Select(campfire, 1).IsCompletedSuccessfully());
    // The multiplier becomes 3 between the visits, so the sum is 0.1 + 0.3 = 0.4. Rescaling the
    // first visit as well would have given 0.6.
    other.Run().campfire.effectMultiplier.TryAddModifier(
        {3, StatModifierType::Set, LifeTimeType::None, "skill"});
    other.Enter(campfire);
    ASSERT_TRUE(other.Select(campfire, 1).IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(other.Modifier(StatType::MaxHealth, "Campfire"), 0.4f);
    const auto& end = other.Shown().back();
    EXPECT_EQ(end.description, "campfire-storytelling-end-2");
    EXPECT_EQ(end.outcome, Campfire::Choices()[1].outcomes);
    EXPECT_EQ(end.choices, DialogueSystem::Choice::Factory::EndDay());
    // Written as a number instead of the constant the event uses, so a change of that constant
    // shows up here.
    EXPECT_EQ(end.dialogTag, static_cast<Tag>(14));
    // the rows stay unscaled
    EXPECT_EQ(end.outcome,
              (std::vector<DialogueSystem::OutcomeRow>{Rows::FromChoiceStatCustom(
                  StatType::MaxHealth, TokenModifierType::Increase, 0.1f, TokenValueType::Percentage,
                  "key-text-maxhp", Rows::StatTagPattern::IconValueKey, 6)}));
}

// Checks the opening step field by field, then leaves with -1, which must end the day and change
// nothing else.
TEST(Campfire, TheOpeningOffersBothBoonsAndItsNextDayDoesNothingElse) {
    FortuneDay day(HurtHero(10));
    Campfire campfire;
    const auto record = day.Enter(campfire);
    ASSERT_TRUE(day.entered.IsCompletedSuccessfully());
    ASSERT_EQ(day.Shown().size(), 1u);
    const auto& opening = day.Shown()[0];
    EXPECT_EQ(opening.type, StageEventType::Campfire);
    EXPECT_EQ(opening.description, "campfire-storytelling-start-1");
    EXPECT_EQ(opening.dialogTag, static_cast<Tag>(14));
    EXPECT_EQ(opening.choices, Campfire::Choices());
    ASSERT_EQ(Campfire::Choices().size(), 2u);
    EXPECT_EQ(Campfire::Choices()[0].title, "campfire-button-title-1");
    EXPECT_EQ(Campfire::Choices()[1].title, "campfire-button-title-2");
    EXPECT_EQ(campfire.Group(), EventGroup::Encounter);

    (void)day.Select(campfire, -1);
    EXPECT_EQ(day.Calls(), Lines{"EndDay"});
    // The -1 path returns before the scope and the recording, so there is no choice, no healing,
    // nothing played and no second step.
    EXPECT_TRUE(record->choiceIndices.empty());
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 10);
    EXPECT_TRUE(day.world.PlayCalls().empty());
    EXPECT_EQ(day.Shown().size(), 1u);
}

TEST(Campfire, ItsBoonIsAStageEventAndItsNextDayIsNotADayOfNothing) {
    SeenEvents().clear();
    FortuneDay day(HurtHero(10), [] {
        // Registered in the callback given to the fixture; the name corresponds to the perk with
        // id 1000 that is granted below.
        Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<EventWitness>("perk_1000");
    });
    day.situation.Grant(day.situation.Player(), PassiveType::Perk, 1000, 1, "witness");
    // Drops whatever the setup and the grant produced, so the counts below concern the campfire
    // alone.
    SeenEvents().clear();
    Campfire campfire;
    day.Enter(campfire);
    (void)day.Select(campfire, -1);  // on the opening
    // Entered a second time so that -1 is tried from both places: straight from the opening, and
    // after a boon has been taken.
    day.Enter(campfire);
    ASSERT_TRUE(day.Select(campfire, 0).IsCompletedSuccessfully());
    (void)day.Select(campfire, -1);  // on the closing step
    EXPECT_EQ(day.Calls(), (Lines{"EndDay", "EndDay"}));
    EXPECT_EQ(std::count(SeenEvents().begin(), SeenEvents().end(), EventType::DoneNothingInStageEvent), 0);
    // Also proves that the witness was listening; without this check the zero count above would
    // pass even if no event had reached it.
    EXPECT_NE(std::find(SeenEvents().begin(), SeenEvents().end(), EventType::StageEventTriggered),
              SeenEvents().end());
    SeenEvents().clear();
}

TEST(Campfire, AnUnknownIndexIsRecordedAndTheClosingStepRefusesIt) {
    FortuneDay day(HurtHero(10));
    Campfire campfire;
    const auto record = day.Enter(campfire);
    // Index 4 is neither -1 nor a boon: the scope runs without an effect, 4 is recorded, and
    // building the closing step throws, which faults the task.
    auto task = day.Select(campfire, 4);
    ASSERT_TRUE(task.IsFaulted());
    task.MarkObserved();
    EXPECT_THROW(std::rethrow_exception(task.Error()), platform::Exception);
    EXPECT_EQ(record->choiceIndices, std::vector<int32_t>{4});
    // The scope had already closed when the closing step threw, so the run is back at scope 0,
    // with the health unchanged and just the opening shown.
    EXPECT_EQ(day.Run().triggerScope->CurrentScopeID(), 0);
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 10);
    EXPECT_EQ(day.Shown().size(), 1u);
}

// Tests both sides of the strict limit: 19 of 100 is below it, while exactly 20 of 100 is not.
TEST(Campfire, ComesBelowTwentyPercentHealth) {
    FortuneDay day(HurtHero(19));
    Campfire campfire;
    EXPECT_TRUE(campfire.IsIncludedInRandomPools(day.Run(), Campfire::TYPE));
    day.Hero().StatManager().SetStat({StatType::CurrentHealth, 20, EventContext()});
    EXPECT_FALSE(campfire.IsIncludedInRandomPools(day.Run(), Campfire::TYPE));
}

TEST(Campfire, ItActsOnTheRunsCurrentRecordNotTheOneItWasEnteredWith) {
    FortuneDay day(HurtHero(10));
    Campfire campfire;
    const auto crossRoads = std::make_shared<FortuneDay::Data>(StageEventType::TheCrossRoads);
    day.Run().stageEventData->currentStageEventData = crossRoads;
    // Injected by hand instead of through the fixture's Enter, so that the run's current record
    // and the one passed to EnterAsync can be two different objects.
    campfire.Inject(day.Run(), day.executer, day.world);
    const auto own = std::make_shared<FortuneDay::Data>(StageEventType::Campfire);
    ASSERT_TRUE(campfire.EnterAsync(own, {}).IsCompletedSuccessfully());
    ASSERT_TRUE(day.Select(campfire, 1).IsCompletedSuccessfully());
    // The choice lands in the record the run points to, and the one handed over on entering stays
    // empty.
    EXPECT_EQ(crossRoads->choiceIndices, std::vector<int32_t>{1});
    EXPECT_TRUE(own->choiceIndices.empty());
}

TEST(Campfire, WithoutACurrentRecordTheDayEndsWithTheErrorLogged) {
    FortuneDay day(HurtHero(10));
    Campfire campfire;
    day.Enter(campfire);
    // Removed after entering, so the opening has been shown normally and the lookup fails during
    // the selection.
    day.Run().stageEventData->currentStageEventData.reset();
    // The capture has to exist before the selection, because the error is logged during it.
    platform::ConsoleCapture console;
    // A missing record is not a fault: the task completes, the day ends once and the hero is not
    // healed.
    ASSERT_TRUE(day.Select(campfire, 0).IsCompletedSuccessfully());
    EXPECT_EQ(day.Calls(), Lines{"EndDay"});
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              Lines{"Campfire: the run has no current stage event"});
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 10);
}

}  // namespace
}  // namespace Game::StageEvents
