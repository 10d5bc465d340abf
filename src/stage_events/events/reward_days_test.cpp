/*
 * Drives the treasure, sanctuary and cursed-altar days through a fixture that enters a day,
 * selects a choice and records the shown steps and the calls made to the executer. The checks
 * compare the reward left in the current record, the closing text and the state of the random
 * streams, which shows whether a choice drew and how often. Calls pile up within one test, so
 * later expectations list the earlier calls too.
 */
#include "stage_events/events/reward_days.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "run/factories/curse_reward_factory.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/testing/fortune_day_fixture.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::DialogueSystem;
using Testing::FortuneDay;
using Rows = DialogueSystem::Outcome::Factory;
using Tag = Gameplay::StageEvents::DialogueState::DialogTag;
using Lines = std::vector<std::string>;
using Reward = RewardDay::Reward;
using Selectable = Reward::SelectableReward;
using RewardType = Reward::RewardType;

// Builds the offer a choice should leave in the record. The type fills two fields, the first and
// the fourth.
Selectable Offer(RewardType type, int32_t level, int32_t amount, int32_t rerolls) {
    return {type, level, amount, type, rerolls};
}

class RewardDays : public ::testing::Test {
protected:
    // The fractions make the rounding visible: 2.9 must give 2 items, where rounding to the
    // nearest would give 3, and 3.2 gives 3 perks. The 1.7 lifts the single perk reroll to 2, not
    // 3.
    void SetUp() override {
        day.Hero().StatManager().SetStat({StatType::ItemRewardAmount, 2.9f, EventContext()});
        day.Hero().StatManager().SetStat({StatType::PerkRewardAmount, 3.2f, EventContext()});
        day.Hero().StatManager().SetStat({StatType::PerkReroll, 1.7f, EventContext()});
    }
    // Grants the hero a curse passive. The id is what later appears in cursesToRemove.
    void Curse(int32_t id, const std::string& key) {
        day.situation.Grant(day.situation.Player(), PassiveType::Curse, id, 1, key);
    }
    FortuneDay day;
};

TEST_F(RewardDays, TreasuresHandTheirPickToTheRewardingStateAndDrawNothing) {
    MysteriousTreasure items;
    MysteriousTreasure1 perks;
    const struct {
        RewardDay* event;
        Selectable offer;
    } cases[] = {{&items, Offer(RewardType::Item, 1, 2, 1)}, {&perks, Offer(RewardType::Perk, 1, 3, 2)}};
    for (const auto& c : cases) {
        // Streams rebuilt from the seed the run starts with stand for its untouched state. They
        // are compared again on the second pass, so a draw in either case would show.
        const auto streams = RandomState::StreamsOf(12345);
        const auto record = day.Enter(*c.event);
        const auto& step = day.Shown().back();
        EXPECT_EQ(step.description, "mysterious-treasure-storytelling-start-1");
        EXPECT_EQ(step.dialogTag, static_cast<Tag>(78));
        EXPECT_EQ(step.choices, std::vector<DialogueSystem::DialogueChoice>{
                                    DialogueSystem::Choice::Factory::CustomExecution("reward-button-title")});
        // The selection must finish without being awaited, so the checks below can read its
        // results straight away.
        ASSERT_TRUE(day.Select(*c.event, 0).IsCompletedSuccessfully());
        EXPECT_EQ(record->reward->randomRewards, std::vector<Selectable>{c.offer});
        EXPECT_EQ(c.event->EndPhaseDialogDescription(), "mysterious-treasure-storytelling-start-1");
        EXPECT_EQ(day.Calls().back(), "PickReward");
        for (const auto& [type, stream] : streams)
            EXPECT_EQ(day.Run().randomState.Get(type).value.state, stream->value.state);
    }
    (void)day.Select(items, -1);
    // The two picks come from the loop. Selecting -1 adds EndDay alone, without reaching the
    // treasure's own choice.
    EXPECT_EQ(day.Calls(), (Lines{"PickReward", "PickReward", "EndDay"}));
}

// Covers the altar with no curse, with one and with two, because the number of steps taken on the
// stream depends on how many curses there are.
TEST_F(RewardDays, TheSanctuaryLiftsOneCurseFromTheEventContentStream) {
    SanctuaryAltar altar;
    EXPECT_FALSE(altar.IsIncludedInRandomPools(day.Run(), SanctuaryAltar::TYPE));
    Curse(2001, "one");
    EXPECT_TRUE(altar.IsIncludedInRandomPools(day.Run(), SanctuaryAltar::TYPE));

    // one curse: no draw
    auto record = day.Enter(altar);
    record->reward.reset();  // a record read back without a reward gets a new one
    const uint32_t before = day.EventContent();
    ASSERT_TRUE(day.Select(altar, 0).IsCompletedSuccessfully());
    // With a single curse there is nothing to choose between, so the stream stays where it was;
    // that keeps the value in before usable for the second visit.
    EXPECT_EQ(day.EventContent(), before);
    ASSERT_TRUE(record->reward);
    EXPECT_EQ(record->reward->cursesToRemove, std::vector<int32_t>{2001});
    EXPECT_EQ(altar.EndPhaseDialogDescription(), "sanctuary-altar-storytelling-end-1");
    EXPECT_EQ(day.Calls(), Lines{"PickReward"});

    // two curses: two steps; the listed one is one of them, added to what the record holds
    Curse(2002, "two");
    record = day.Enter(altar);
    // A perk placed in the record beforehand shows that lifting a curse adds to the reward instead
    // of replacing it.
    record->reward->perks.push_back(1001);
    ASSERT_TRUE(day.Select(altar, 0).IsCompletedSuccessfully());
    // Two curses cost two steps, counted from the state before the first visit.
    EXPECT_EQ(day.EventContent(), platform::RandomStream::Step(platform::RandomStream::Step(before)));
    ASSERT_EQ(record->reward->cursesToRemove.size(), 1u);
    // Either id is accepted, so the test does not depend on which curse the seed picks.
    EXPECT_TRUE(record->reward->cursesToRemove[0] == 2001 || record->reward->cursesToRemove[0] == 2002);
    EXPECT_EQ(record->reward->perks, std::vector<int32_t>{1001});
}

// Enters the altar directly, past the pool check that would keep it out. The record must stay
// without a reward, since the day ends before anything is written to it.
TEST_F(RewardDays, TheSanctuaryWithoutACurseLogsAndEndsTheDay) {
    SanctuaryAltar altar;
    const auto record = day.Enter(altar);
    platform::ConsoleCapture console;
    ASSERT_TRUE(day.Select(altar, 0).IsCompletedSuccessfully());
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error), Lines{"Passive count is 0"});
    EXPECT_EQ(day.Calls(), Lines{"EndDay"});
    EXPECT_FALSE(record->reward->HasReward());
}

// Goes through the perk choice of one altar and both choices of the other, then an index that
// neither button has.
TEST_F(RewardDays, TheBlessingsOfferTheirLevelsAndAnotherIndexTakesTheRecordAsItIs) {
    SanctuaryAltar altar;
    SanctuaryAltar1 altar1;
    auto record = day.Enter(altar);
    const auto& opening = day.Shown().back();
    EXPECT_EQ(opening.description, "sanctuary-altar-storytelling-start-1");
    EXPECT_EQ(opening.dialogTag, static_cast<Tag>(14));
    ASSERT_EQ(opening.choices.size(), 2u);  // no leave
    EXPECT_EQ(opening.choices[0].title, "sanctuary-altar-button-title-1");
    EXPECT_EQ(opening.choices[0].outcomes,
              std::vector<DialogueSystem::OutcomeRow>{Rows::FromChoiceStatCustom(
                  StatType::None, TokenModifierType::None, 1, TokenValueType::Flat, "key-text-remove-curse",
                  Rows::StatTagPattern::CustomPatternWithKey, 6)});
    ASSERT_TRUE(day.Select(altar, 1).IsCompletedSuccessfully());
    EXPECT_EQ(record->reward->randomRewards, std::vector<Selectable>{Offer(RewardType::Perk, 2, 3, 2)});
    EXPECT_EQ(altar.EndPhaseDialogDescription(), "sanctuary-altar-storytelling-end-2");

    // Expected offers by choice: 0 gives level-2 items, two of them with one reroll; 1 gives
    // level-1 perks, three of them with two rerolls.
    const struct {
        int32_t choice;
        Selectable offer;
    } cases[] = {{0, Offer(RewardType::Item, 2, 2, 1)}, {1, Offer(RewardType::Perk, 1, 3, 2)}};
    for (const auto& c : cases) {
        record = day.Enter(altar1);
        EXPECT_EQ(day.Shown().back().choices[0].title, "sanctuary-altar-button-title-2");
        ASSERT_TRUE(day.Select(altar1, c.choice).IsCompletedSuccessfully());
        EXPECT_EQ(record->reward->randomRewards, std::vector<Selectable>{c.offer});
        EXPECT_EQ(altar1.EndPhaseDialogDescription(), "sanctuary-altar-storytelling-end-2");
    }

    record = day.Enter(altar1);
    record->reward->perks.push_back(1001);
    // Copied by value, because the record is the live one and comparing it with itself would prove
    // nothing.
    const Reward held = *record->reward;
    ASSERT_TRUE(day.Select(altar1, 7).IsCompletedSuccessfully());
    EXPECT_EQ(*record->reward, held);
    EXPECT_EQ(day.Calls().back(), "PickReward");
}

TEST_F(RewardDays, TheCursedAltarOffersLevelThreePerksWithOneCurseOrTheHerosLeave) {
    CursedAltar altar;
    auto record = day.Enter(altar);
    const auto& opening = day.Shown().back();
    EXPECT_EQ(opening.description, "curse-altar-storytelling-start-1");
    EXPECT_EQ(opening.dialogTag, static_cast<Tag>(14));
    ASSERT_EQ(opening.choices.size(), 2u);
    EXPECT_EQ(opening.choices[0].title, "altar-button-title-1");
    // The rows differ in text and tag: 6 marks the gained perk and 9 the curse.
    EXPECT_EQ(
        opening.choices[0].outcomes,
        (std::vector<DialogueSystem::OutcomeRow>{
            Rows::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 1, TokenValueType::Flat,
                                       "key-text-gain-perk", Rows::StatTagPattern::CustomPatternWithKey, 6),
            Rows::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 1, TokenValueType::Flat,
                                       "key-text-gain-curse", Rows::StatTagPattern::CustomPatternWithKey,
                                       9)}));
    EXPECT_EQ(opening.choices[1],
              DialogueSystem::Choice::Factory::CustomLeave("leave-button-title", "leave-button-description"));

    // the curse comes from the CurseKey stream, as a factory of its own would draw it
    BaseGameplayModeData copy;
    copy.player = day.situation.Player();
    // Seed 0 merely creates the streams; the CurseKey state is overwritten on the next line with
    // the run's own.
    copy.randomState.randoms = RandomState::StreamsOf(0);
    copy.randomState.Get(RandomType::CurseKey).value = day.Run().randomState.Get(RandomType::CurseKey).value;
    // Worked out on the copy before the selection, since accepting advances the run's CurseKey
    // stream and the same draw could no longer be repeated from it.
    const auto expected = Factories::CurseRewardFactory(copy).GetRewardsByLevel(1, 1);
    const uint32_t eventContent = day.EventContent();
    ASSERT_TRUE(day.Select(altar, 0).IsCompletedSuccessfully());
    EXPECT_EQ(record->reward->randomRewards, std::vector<Selectable>{Offer(RewardType::Perk, 3, 3, 2)});
    EXPECT_EQ(record->reward->curses, expected);
    EXPECT_EQ(record->reward->curses.size(), 1u);
    // The curse must not touch EventContent, the stream SanctuaryAltar uses to pick one.
    EXPECT_EQ(day.EventContent(), eventContent);
    EXPECT_EQ(altar.EndPhaseDialogDescription(), "curse-altar-storytelling-end-1");
    EXPECT_EQ(day.Calls(), Lines{"PickReward"});

    // a later visit's leave says the leave's text again
    day.Enter(altar);
    // Entering alone must bring the leave text back, after the acceptance above had replaced it.
    EXPECT_EQ(altar.EndPhaseDialogDescription(), "curse-altar-storytelling-end-2");
    ASSERT_TRUE(day.Select(altar, 1).IsCompletedSuccessfully());
    const auto& line = day.Shown().back();
    EXPECT_EQ(line.description, "curse-altar-storytelling-end-2");
    EXPECT_EQ(line.actorState, ActorState::Left(1, ActorState::Emotion::Normal));
    EXPECT_EQ(line.dialogTag, static_cast<Tag>(131));
    EXPECT_EQ(line.choices, DialogueSystem::Choice::Factory::EndDay());
    // There is no EndDay yet: leaving has shown the line and unblocked the choices, and the day
    // waits for -1.
    EXPECT_EQ(day.Calls(), (Lines{"PickReward", "UnblockChoices 0"}));
    (void)day.Select(altar, -1);
    (void)day.Select(altar, 5);  // nothing
    EXPECT_EQ(day.Calls(), (Lines{"PickReward", "UnblockChoices 0", "EndDay"}));
}

// Takes the record away after entering, so the failure happens at the moment of choosing.
// CursedAltar suits this because its reward would draw a curse if it were built.
TEST_F(RewardDays, WithoutACurrentRecordNothingIsDrawnAndTheDayEnds) {
    CursedAltar altar;
    day.Enter(altar);
    day.Run().stageEventData->currentStageEventData.reset();
    const auto streams = RandomState::StreamsOf(12345);
    platform::ConsoleCapture console;
    ASSERT_TRUE(day.Select(altar, 0).IsCompletedSuccessfully());
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              Lines{"CursedAltar: the run has no current stage event"});
    EXPECT_EQ(day.Calls(), Lines{"EndDay"});
    // The acceptance text was not stored, because GrantReward returned before reaching that step.
    EXPECT_EQ(altar.EndPhaseDialogDescription(), "curse-altar-storytelling-end-2");
    for (const auto& [type, stream] : streams)
        EXPECT_EQ(day.Run().randomState.Get(type).value.state, stream->value.state);
}

}  // namespace
}  // namespace Game::StageEvents
