/*
 * Checks the fortune days from the outside: a FortuneDay fixture enters an event, then the tests
 * read back the hero's stats, modifiers and coins, the steps shown and the executer's calls.
 * Cosmetic picks are fixed with SeedNextPick right before Enter, while run-stream draws are fixed
 * by writing the EventContent state. HoldingExecuter replaces the fixture's executer where a test
 * has to act while a step is still showing. The expected numbers rest on the default hero, with a
 * maximum health of 250, a current health of 125 and a Defense of 50.
 */
#include "stage_events/events/fortune_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/completion_source.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/testing/fortune_day_fixture.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::DialogueSystem;
using Testing::FortuneDay;
using Rows = DialogueSystem::Outcome::Factory;
using Tag = Gameplay::StageEvents::DialogueState::DialogTag;
using Lines = std::vector<std::string>;

// An executer whose presenter holds each step until released, noting the hero's health and
// maximum at the moment it is handed the step.
class HoldingExecuter final : public IStageEventExecuter, public IStageEventPresenter {
public:
    // Keeps only a reference, so the hero must outlive the executer; the test declares its fixture
    // first for that reason.
    explicit HoldingExecuter(PlayerEntity& hero) : hero_(hero) {}
    IStageEventPresenter& Presenter() override { return *this; }
    // The maximum is recorded before the wait, which proves whether effects had already landed
    // when the step arrived. The caller then stays suspended until the test completes `shown`.
    platform::Task<> ShowDialogueAsync(const Gameplay::StageEvents::DialogueState&,
                                       platform::CancellationToken) override {
        seenMaxHealth.push_back(hero_.StatManager().GetStatValue(StatType::MaxHealth));
        co_await shown;
    }
    void StartCombat() override { calls.emplace_back("StartCombat"); }
    void EndDay() override { calls.emplace_back("EndDay"); }
    void PickReward() override { calls.emplace_back("PickReward"); }
    platform::Task<> DeployEnemiesAsync(platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> DisposeSpawnedEnemiesAsync(platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    // Noted by name so that a test can prove the release did not happen.
    platform::Task<> UnblockChoicesAsync(float, platform::CancellationToken) override {
        calls.emplace_back("UnblockChoices");
        return platform::CompletedTask();
    }

    // Completed by the test to let ShowDialogueAsync, and with it EnterAsync, go on.
    platform::CompletionSource<> shown;
    std::vector<float> seenMaxHealth;
    Lines calls;

private:
    PlayerEntity& hero_;
};

TEST(FortuneEvents, TheBraceletRaisesMaximumAndDefenseAfterTheStepAndThenReleasesTheChoice) {
    FortuneDay day;
    AncientBracelet bracelet;
    // The arguments are the range of the coming CosmeticInt call and the value it shall return.
    // The range has to match the one in DrawDay.
    FortuneDay::SeedNextPick(1, 3, 1);  // Defense
    day.Enter(bracelet);
    ASSERT_TRUE(day.entered.IsCompletedSuccessfully());
    // 250 * 1.07 = 267.5.
    EXPECT_FLOAT_EQ(day.Stat(StatType::MaxHealth), 267.5f);
    // The hero was at half health and stays there, 133.75 of 267.5, because a change of the
    // maximum keeps the ratio.
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 133.75f);
    EXPECT_FLOAT_EQ(day.Stat(StatType::Defense), 52.5f);
    ASSERT_EQ(day.Shown().size(), 1u);
    const auto& step = day.Shown()[0];
    EXPECT_EQ(step.type, StageEventType::AncientBracelet);
    EXPECT_EQ(step.stage, 7);
    EXPECT_EQ(step.actorState, ActorState::Invalid());
    EXPECT_EQ(step.description, "ancient-bracelet-storytelling-start-1");
    // Written as a number on purpose of comparison with the raw tag, so a changed constant in
    // FortuneDayOperations shows up here.
    EXPECT_EQ(step.dialogTag, static_cast<Tag>(198));
    EXPECT_EQ(step.choices, DialogueSystem::Choice::Factory::EndDay());
    EXPECT_EQ(step.choiceSelector, &bracelet);
    // The order counts: MaxHealth first, then the picked stat, as the effects are applied.
    EXPECT_EQ(step.outcome, (std::vector<DialogueSystem::OutcomeRow>{
                                Rows::FromStat(StatType::MaxHealth, TokenModifierType::Increase, 0.07f,
                                               TokenValueType::Percentage),
                                Rows::FromStat(StatType::Defense, TokenModifierType::Increase, 0.05f,
                                               TokenValueType::Percentage)}));
    // the choice is held until the effects have played
    EXPECT_EQ(day.Calls(), Lines{"UnblockChoices 0"});
    // One wait for the world's queue per visit.
    EXPECT_EQ(day.world.WaitCalls(), 1u);
    (void)day.Select(bracelet, -1);
    // Option −1 adds EndDay and no second release.
    EXPECT_EQ(day.Calls(), (Lines{"UnblockChoices 0", "EndDay"}));
}

TEST(FortuneEvents, EffectsLandOnceAfterTheStepEvenWhenTheNextDayIsTakenAtOnce) {
    FortuneDay day;
    SpiritWhisper whisper;
    HoldingExecuter executer(day.Hero());
    day.Enter(whisper, &executer);
    // EnterAsync is suspended inside the presenter, before its effects.
    EXPECT_FALSE(day.entered.IsCompleted());
    EXPECT_EQ(executer.seenMaxHealth, std::vector<float>{250});
    (void)whisper.SelectAsync({-1}, {});  // the step's choice is live (tag 14)
    // The day has been ended although EnterAsync is still waiting for the step.
    EXPECT_EQ(executer.calls, Lines{"EndDay"});
    // Taking the next day neither applies the effects early nor cancels them.
    EXPECT_FLOAT_EQ(day.Stat(StatType::MaxHealth), 250);
    executer.shown.SetResult();
    ASSERT_TRUE(day.entered.IsCompletedSuccessfully());
    // 250 * 1.05 = 262.5, applied once in spite of the early choice.
    EXPECT_FLOAT_EQ(day.Stat(StatType::MaxHealth), 262.5f);
    EXPECT_EQ(day.ModifierCount(StatType::MaxHealth, "SpiritWhisper"), 1u);
    EXPECT_EQ(executer.calls, Lines{"EndDay"});  // no release for a live choice
}

TEST(FortuneEvents, VisitsAccumulateIntoOneModifierPerStatAndEvent) {
    FortuneDay day;
    GlowingStone stone;
    // Both visits use the same instance and the same pick, so the second has to add to the
    // modifier the first one left.
    for (int visit = 0; visit < 2; ++visit) {
        FortuneDay::SeedNextPick(1, 3, 1);  // Defense
        day.Enter(stone);
    }
    EXPECT_EQ(day.ModifierCount(StatType::Defense, "GlowingStone"), 1u);
    // 0.05 + 0.05 under one key; on a Defense of 50 that makes 55, not the 55.125 of two stacked
    // modifiers.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Defense, "GlowingStone"), 0.10f);
    EXPECT_FLOAT_EQ(day.Stat(StatType::Defense), 55);

    CursedCoin coin;
    for (int visit = 0; visit < 2; ++visit) {
        FortuneDay::SeedNextPick(1, 4, 1);  // Attack
        day.Enter(coin);
        EXPECT_EQ(day.Shown().back().dialogTag, static_cast<Tag>(78));
    }
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Attack, "CursedCoin"), -0.10f);
    EXPECT_EQ(day.ModifierCount(StatType::Attack, "CursedCoin"), 1u);
    // Two visits at 20 coins each.
    EXPECT_EQ(day.Coins(), 40);
    FortuneDay::SeedNextPick(1, 4, 2);  // Defense: a modifier of its own
    day.Enter(coin);
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Defense, "CursedCoin"), -0.05f);
    // Both events now change Defense, yet each keeps its own value: the key is the event's name,
    // not the stat alone.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Defense, "GlowingStone"), 0.10f);
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Attack, "CursedCoin"), -0.10f);
    EXPECT_EQ(
        day.Shown().back().outcome,
        (std::vector<DialogueSystem::OutcomeRow>{
            Rows::FromStat(StatType::Defense, TokenModifierType::Decrease, 0.05f, TokenValueType::Percentage),
            Rows::FromCurrency(CurrencyType::Coin, TokenModifierType::Increase, 20)}));

    PoisonGas gas;
    FortuneDay::SeedNextPick(1, 3, 1);  // Attack
    day.Enter(gas);
    // The −0.10 that CursedCoin left on Attack is not mixed in.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::Attack, "PoisonGas"), -0.05f);
}

TEST(FortuneEvents, TheShadowBladeFollowsTheLowestBitAndKeepsAFullHeroFull) {
    auto hero = FortuneDay::DefaultHero();
    // Starts at full health, so the test can follow the ratio of 1 through both losses of maximum
    // health.
    hero.currentHealth = 250;
    FortuneDay day(hero);
    ShadowBlade blade;
    day.EventContent() = 3;  // odd
    day.Enter(blade);
    // Exactly one step of the stream per visit.
    EXPECT_EQ(day.EventContent(), platform::RandomStream::Step(3));
    EXPECT_FLOAT_EQ(day.Modifier(StatType::CriticalDamage, "ShadowBlade"), 0.15f);
    // 250 * 0.97 = 242.5, with the current health following down to the same value.
    EXPECT_FLOAT_EQ(day.Stat(StatType::MaxHealth), 242.5f);
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 242.5f);
    day.EventContent() = 4;  // even
    day.Enter(blade);
    EXPECT_FLOAT_EQ(day.Modifier(StatType::CriticalChance, "ShadowBlade"), 0.05f);
    EXPECT_FLOAT_EQ(day.Stat(StatType::CriticalChance), 0.05f);  // additive on 0
    // The second visit adds another −0.03 to the key, which puts the maximum at 250 * 0.94 = 235.
    EXPECT_FLOAT_EQ(day.Modifier(StatType::MaxHealth, "ShadowBlade"), -0.06f);
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), day.Stat(StatType::MaxHealth));
}

TEST(FortuneEvents, TheHiddenStashDrawsItsCoinsFromTheEventContentStream) {
    FortuneDay day;
    HiddenStash stash;
    const struct {
        uint32_t state;
        // The lowest, middle and highest results of the range 25 to 35; the top state must still
        // give 35, as 36 is excluded.
        int32_t coins;
    } cases[] = {{1u, 25}, {0x80000000u, 30}, {0xFFFFFFFFu, 35}};
    // Coins add up over the visits: 25, then 55, then 90.
    int32_t total = 0;
    for (const auto& c : cases) {
        day.EventContent() = c.state;
        day.Enter(stash);
        total += c.coins;
        EXPECT_EQ(stash.CoinGain(), c.coins) << c.state;
        EXPECT_EQ(day.Coins(), total);
        // The draw costs one step of the stream whatever it returns.
        EXPECT_EQ(day.EventContent(), platform::RandomStream::Step(c.state));
        EXPECT_EQ(day.Shown().back().outcome, std::vector<DialogueSystem::OutcomeRow>{Rows::FromCurrency(
                                                  CurrencyType::Coin, TokenModifierType::Increase, c.coins)});
    }
}

TEST(FortuneEvents, CosmeticPicksAndTheHealTouchNoRunStream) {
    FortuneDay day;
    AncientBracelet bracelet;
    CursedCoin coin;
    GlowingStone stone;
    HealingLight light;
    PoisonGas gas;
    SpiritWhisper whisper;
    // Reference streams made from a seed of 12345, which has to be the one the fixture's run
    // starts with for the comparison below to hold.
    const auto streams = RandomState::StreamsOf(12345);
    // HiddenStash and ShadowBlade are left out because they do draw from EventContent.
    std::vector<FortuneEvent*> events{&bracelet, &coin, &stone, &light, &gas, &whisper};
    // No pick is seeded, since the streams must stay put whatever is picked.
    for (auto* event : events) day.Enter(*event);
    for (const auto& [type, stream] : streams)
        EXPECT_EQ(day.Run().randomState.Get(type).value.state, stream->value.state) << static_cast<int>(type);
    EXPECT_EQ(day.Shown().size(), events.size());
}

TEST(FortuneEvents, TheHealingLightHealsItsPercentageUpToFullAndComesOnlyBelowEightyPercent) {
    auto hero = FortuneDay::DefaultHero();
    hero.currentHealth = 240;
    FortuneDay day(hero);
    HealingLight light;
    // 12 % of 250 is 30, more than the 10 points missing from 240.
    FortuneDay::SeedNextPick(10, 16, 12);
    day.Enter(light);
    EXPECT_FLOAT_EQ(day.Stat(StatType::CurrentHealth), 250);  // 30 offered, 10 missing
    EXPECT_EQ(day.Shown().back().outcome,
              std::vector<DialogueSystem::OutcomeRow>{Rows::FromStat(
                  StatType::CurrentHealth, TokenModifierType::Increase, 0.12f, TokenValueType::Percentage)});
    // Taken around the limit of 0.8 * 250 = 200: exactly 200 is already too healthy, a quarter
    // point less is not.
    const struct {
        float health;
        bool included;
    } cases[] = {{200, false}, {199.75f, true}, {250, false}, {0, true}};
    for (const auto& c : cases) {
        // Sets the health directly, leaving the maximum at 250.
        day.Hero().StatManager().SetStat({StatType::CurrentHealth, c.health, EventContext()});
        EXPECT_EQ(light.IsIncludedInRandomPools(day.Run(), HealingLight::TYPE), c.included) << c.health;
    }
}

TEST(FortuneEvents, EachMemberShowsItsOwnStep) {
    FortuneDay day;
    AncientBracelet bracelet;
    CursedCoin coin;
    GlowingStone stone;
    HealingLight light;
    HiddenStash stash;
    PoisonGas gas;
    ShadowBlade blade;
    SpiritWhisper whisper;
    // Picks stay unseeded here, so the table holds only what does not depend on them.
    const struct {
        FortuneEvent* event;
        FortuneType fortune;
        int32_t tag;
        const char* description;
    } cases[] = {
        {&bracelet, FortuneType::Lucky, 198, "ancient-bracelet-storytelling-start-1"},
        {&coin, FortuneType::Bad, 78, "cursed-coin-storytelling-start-1"},
        {&stone, FortuneType::Normal, 14, "glowing-stone-storytelling-start-1"},
        {&light, FortuneType::Normal, 14, "healing-light-storytelling-start-1"},
        {&stash, FortuneType::Lucky, 78, "hidden-stash-storytelling-start-1"},
        {&gas, FortuneType::Bad, 78, "poison-gas-storytelling-start-1"},
        {&blade, FortuneType::Normal, 14, "shadow-blade-storytelling-start-1"},
        {&whisper, FortuneType::Normal, 14, "spirit-whisper-storytelling-start-1"},
    };
    for (const auto& c : cases) {
        day.Enter(*c.event);
        ASSERT_TRUE(day.entered.IsCompletedSuccessfully());
        // The fixture collects steps over all visits, so the newest is the last one.
        const auto& step = day.Shown().back();
        EXPECT_EQ(c.event->Group(), EventGroup::Fortune);
        EXPECT_EQ(c.event->FortuneType(), c.fortune);
        EXPECT_EQ(step.type, c.event->Type());
        EXPECT_EQ(step.dialogTag, static_cast<Tag>(c.tag)) << c.description;
        EXPECT_EQ(step.description, c.description);
        EXPECT_EQ(c.event->EndPhaseDialogDescription(), c.description);
        EXPECT_EQ(step.choices, DialogueSystem::Choice::Factory::EndDay());
        // every effect ran in its own scope, closed again
        EXPECT_EQ(day.Run().triggerScope->CurrentScopeID(), 0);
    }
    // Eight events, one wait each, whether or not the choice was held.
    EXPECT_EQ(day.world.WaitCalls(), 8u);
}

}  // namespace
}  // namespace Game::StageEvents
