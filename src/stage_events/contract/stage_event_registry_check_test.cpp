/*
 * Tests the event registry, its check against the table, and the helpers events rely on: the
 * recording executer, the chance rule, the trigger scope and the reward records. Small event
 * classes defined here are registered under real type names, some matching their table row and
 * some deliberately not. The registry tests follow one order: register the classes, call
 * Initialize, then look up. The registries are static, so the fixture clears them after each test.
 * The remaining tests build a run by hand and need no registry.
 */
#include "stage_events/contract/stage_event_registry_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/combat_controller.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/player_entity.h"
#include "run/factories/battle.h"
#include "run/factories/stage_event_type_extensions.h"
#include "run/has_reward_state.h"
#include "run/stage_event_state_data.h"
#include "run/trigger_scope.h"
#include "stage_events/contract/chance_base_stage_event_operations.h"
#include "stage_events/contract/recording_stage_event_executer.h"
#include "stage_events/contract/register_stage_event.h"
#include "stage_events/contract/stage_event_base.h"
#include "stage_events/contract/stage_event_scope.h"

namespace Game::Gameplay::StageEvents {
namespace {

using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;
using Lines = std::vector<std::string>;

// An event that answers the day from what Inject gave it.
class Opening : public StageEventBase {
public:
    using StageEventBase::StageEventBase;
    // A coroutine, so the shared pointer and the token are taken by value and live in its frame
    // across the co_await. The step takes its type from the day's record and its stage from the
    // injected run, which lets a test see that both arrived.
    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override {
        DialogueState step;
        step.type = data->eventEventType;
        step.stage = RunData().stage;
        co_await Executer().Presenter().ShowDialogueAsync(step, token);
    }
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken) override {
        // The choice -1 ends the day and any other first choice starts combat. An empty list
        // throws from at(). This is not a coroutine, so exceptions leave the call itself and are
        // not stored in the returned task.
        if (options.at(0) == -1)
            Executer().EndDay();
        else
            Executer().StartCombat();
        return platform::CompletedTask();
    }
};

// Agrees with its table row in type, group, fortune type and marks, so the check must stay silent
// about it. It is no combat controller, which leaves the third registry without an entry for it.
class NormalBattle final : public Opening, public IBattle, public IHasRewardState {
public:
    static constexpr StageEventType TYPE = StageEventType::NormalBattle;
    NormalBattle() : Opening(TYPE, EventGroup::Combat, FortuneType::Normal) {}
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Normal; }
    Modes::Base::Rewards::Reward GetReward(BaseGameplayModeData&) override { return {}; }
};

// Implements both optional interfaces that RegisterStageEvent tests for, so a single registration
// reaches three registries.
class ThievesGang final : public Opening, public IBattle, public IHasRewardState, public ICombatController {
public:
    static constexpr StageEventType TYPE = StageEventType::ThievesGang;
    ThievesGang() : Opening(TYPE, EventGroup::Encounter, FortuneType::Normal) {}
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Elite; }
    Modes::Base::Rewards::Reward GetReward(BaseGameplayModeData&) override { return {}; }
};

// Registered with a wrong group and no reward.
class MisgroupedBossBattle final : public Opening, public IBattle {
public:
    static constexpr StageEventType TYPE = StageEventType::BossBattle;
    MisgroupedBossBattle() : Opening(TYPE, EventGroup::Encounter, FortuneType::Normal) {}
    Game::BattleDifficulty BattleDifficulty() const override { return Game::BattleDifficulty::Boss; }
};

// Gives Merchant one feature with a known key, which the new-run test looks for.
class GoldMembership final : public IFeature {
public:
    std::string Key() const override { return "feature_gold-membership"; }
};

class Merchant final : public Opening {
public:
    static constexpr StageEventType TYPE = StageEventType::Merchant;
    Merchant() : Opening(TYPE, EventGroup::Encounter, FortuneType::Normal) {}
    std::vector<std::shared_ptr<IFeature>> Features() const override {
        return {std::make_shared<GoldMembership>()};
    }
};

// Its type has a table row but no place in the registry's key table, so registering it is an
// error.
class Alchemist final : public Opening {
public:
    static constexpr StageEventType TYPE = StageEventType::Alchemist;
    Alchemist() : Opening(TYPE, EventGroup::Encounter, FortuneType::Normal) {}
};

class StageEventRegistry : public ::testing::Test {
protected:
    void TearDown() override { Reset(); }
    // Each interface has two pieces of static state, the looked-up side (Binded) and the
    // registrations (Binder). Both must be cleared: registrations left behind would make the next
    // test's RegisterStageEvent<NormalBattle>() a duplicate.
    static void Reset() {
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
        Binded<IBattle>::ResetForTesting();
        Binder<IBattle>::ResetForTesting();
        Binded<ICombatController>::ResetForTesting();
        Binder<ICombatController>::ResetForTesting();
    }
    // Sets up just the three registries that RegisterStageEvent writes to. Calls go after the
    // registrations a test wants accepted.
    static void Initialize() {
        Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
        Binded<IBattle>::Init(std::make_shared<Config::BattleBinder>());
        Binded<ICombatController>::Init(std::make_shared<Config::CombatControllerBinder>());
    }
};

TEST_F(StageEventRegistry, OneObjectServesAllThreeRegistries) {
    RegisterStageEvent<ThievesGang>();
    RegisterStageEvent<NormalBattle>();
    Initialize();
    const auto event = Binded<IStageEvent>::Get("ThievesGang");
    ASSERT_NE(event, nullptr);
    // Shared pointers compare by address, so equality after the cast proves that the registries
    // return the same object and not two instances of one class.
    EXPECT_EQ(std::dynamic_pointer_cast<IBattle>(event), Binded<IBattle>::Get("ThievesGang"));
    EXPECT_EQ(std::dynamic_pointer_cast<ICombatController>(event),
              Binded<ICombatController>::Get("ThievesGang"));
    EXPECT_EQ(Binded<ICombatController>::Get("NormalBattle"), nullptr);  // not a controller
    // The answer comes from the registered class: ThievesGang says Elite, while the fallback for
    // an unbound type, checked below with Campfire, is Normal.
    EXPECT_EQ(StageEventTypeExtensions::ToBattleDifficulty(StageEventType::ThievesGang),
              BattleDifficulty::Elite);
    EXPECT_EQ(StageEventTypeExtensions::ToEventGroupType(StageEventType::NormalBattle), EventGroup::Combat);
    EXPECT_EQ(StageEventTypeExtensions::ToFortuneType(StageEventType::ThievesGang), FortuneType::Normal);
    // unbound types
    EXPECT_EQ(StageEventTypeExtensions::ToEventGroupType(StageEventType::Alchemist), EventGroup::Specific);
    EXPECT_EQ(StageEventTypeExtensions::ToFortuneType(StageEventType::None), FortuneType::None);
    EXPECT_EQ(StageEventTypeExtensions::ToBattleDifficulty(StageEventType::Campfire),
              BattleDifficulty::Normal);
}

TEST_F(StageEventRegistry, RegistrationFaultsGetTheRegistrysLines) {
    platform::ConsoleCapture console;
    // NormalBattle is also an IBattle, so registering it twice yields two lines, one for each
    // registry it enters. Alchemist is neither battle nor controller and yields one.
    RegisterStageEvent<NormalBattle>();
    RegisterStageEvent<NormalBattle>();
    RegisterStageEvent<Alchemist>();
    Initialize();
    (void)Binded<IStageEvent>::Get("NormalBattle");
    // The Get above was the first look-up, which closes registration, so this otherwise valid
    // class is refused as late.
    RegisterStageEvent<Merchant>();
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    EXPECT_EQ(errors, (Lines{"Key NormalBattle of IStageEvent is registered twice",
                             "Key NormalBattle of IBattle is registered twice",
                             "Key Alchemist of IStageEvent is not in its key table",
                             "Key Merchant of IStageEvent is registered after the first look-up"}));
}

TEST_F(StageEventRegistry, TheCheckNamesMissingKeysAndRowsThatDiffer) {
    RegisterStageEvent<NormalBattle>();
    RegisterStageEvent<MisgroupedBossBattle>();
    Initialize();
    const auto problems = CheckStageEventRegistry();
    // BossBattle's type and fortune type match its row, so its two faults are the group and the
    // missing IHasRewardState. Rows that expect no class, such as Alchemist's, add nothing here.
    // Changing which rows expect a class changes the 29.
    EXPECT_EQ(problems.size(), 29u + 2u);  // 29 keys without a class, two faults of BossBattle
    EXPECT_NE(std::find(problems.begin(), problems.end(), "Campfire: no class registered"), problems.end());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "BossBattle: group Encounter, expected Combat"),
              problems.end());
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "BossBattle: interfaces [IBattle], expected [IBattle IHasRewardState]"),
              problems.end());
    // The correctly registered class must not be mentioned in any problem line.
    for (const auto& p : problems) EXPECT_EQ(p.find("NormalBattle"), std::string::npos) << p;

    const auto lines = StageEventRegistryLines();
    ASSERT_EQ(lines.size(), kStageEventTable.size());
    // The indexes are positions in kStageEventTable, so inserting or moving a row shifts them.
    EXPECT_EQ(lines[0], "None -1 no class");
    EXPECT_EQ(lines[3], "NormalBattle 10 Combat Normal IBattle(Normal) IHasRewardState");
    // Shows Encounter, the group the class reports, and not the Combat its row expects: the
    // listing describes and the check judges.
    EXPECT_EQ(lines[5], "BossBattle 30 Encounter Normal IBattle(Boss)");
    EXPECT_EQ(lines[9], "Alchemist 70 no class");
}

TEST_F(StageEventRegistry, ANewRunDescribesTheFeaturesOfEveryRegisteredEvent) {
    RegisterStageEvent<Merchant>();
    RegisterStageEvent<NormalBattle>();
    Initialize();
    // Must be built after Initialize, since its default constructor gathers the features from the
    // registered events.
    StageEventStateData data;
    EXPECT_EQ(data.stageEventFeatures.size(), 2u);
    EXPECT_EQ(data.stageEventFeatures.at(StageEventType::Merchant),
              (std::vector<StageEventFeatureData>{
                  {StageEventType::Merchant, "feature_gold-membership", false, false}}));
    // An event without features still gets an entry with an empty list; at() would throw if the
    // entry were missing.
    EXPECT_TRUE(data.stageEventFeatures.at(StageEventType::NormalBattle).empty());
}

TEST_F(StageEventRegistry, AnEventRunsAloneOnTheRecordingExecuter) {
    NormalBattle battle;
    BaseGameplayModeData run;
    run.stage = 4;
    RecordingStageEventExecuter executer;
    RecordingCombatWorld world;
    // The choice 0 leads to Executer(), which throws because its pointer is still null.
    EXPECT_THROW((void)battle.SelectAsync({0}, {}), platform::Exception);  // nothing injected yet
    battle.Inject(run, executer, world);
    auto entered = battle.EnterAsync(std::make_shared<Data>(StageEventType::NormalBattle), {});
    // The recording presenter returns a finished task, so the coroutine runs to its end within the
    // call and needs no scheduler.
    ASSERT_TRUE(entered.IsCompletedSuccessfully());
    ASSERT_EQ(executer.RecordingPresenter().Shown().size(), 1u);
    EXPECT_EQ(executer.RecordingPresenter().Shown()[0].stage, 4);
    (void)battle.SelectAsync({-1}, {});
    (void)battle.SelectAsync({0}, {});
    // Both calls are recorded before SelectAsync returns, so the discarded tasks lose nothing.
    EXPECT_EQ(executer.Calls(), (Lines{"EndDay", "StartCombat"}));
}

TEST(ChanceBaseStageEventOperations, TheRateIsHalfPlusTheRunsExtraUnclamped) {
    NormalBattle battle;
    BaseGameplayModeData run;
    run.stageEventData = std::make_shared<StageEventStateData>(StageEventStateData::ForReading{});
    // No entry exists for the type yet, so the addition stays 0.
    EXPECT_FLOAT_EQ(ChanceBaseStageEventOperations::GetRate(battle, run), 0.5f);
    run.stageEventData->additionalSuccessRate[StageEventType::NormalBattle] = 0.2f;
    EXPECT_FLOAT_EQ(ChanceBaseStageEventOperations::GetRate(battle, run), 0.7f);
    run.stageEventData->additionalSuccessRate[StageEventType::NormalBattle] = 0.6f;
    EXPECT_FLOAT_EQ(ChanceBaseStageEventOperations::GetRate(battle, run), 1.1f);
    auto& stream = run.randomState.Get(RandomType::EventContent).value;
    // The rate is still 1.1 here, above any draw below 1, so each outcome is good. The state is
    // compared with exactly one Step to show that a certain outcome still uses up a value;
    // skipping the draw would shift later ones.
    for (int i = 0; i < 20; ++i) {
        const auto before = stream.state;
        EXPECT_TRUE(ChanceBaseStageEventOperations::IsPositiveOutcome(battle, run));
        EXPECT_EQ(stream.state, platform::RandomStream::Step(before));  // one value each
    }
    // at 0.5 the draw decides: a stream whose next float is 0.5 is not below it
    run.stageEventData->additionalSuccessRate.clear();
    // As fractions of 2^32, 0x80000000 is 0.5 and 0x7FFFFE00 is about 0.49999988. With the rate
    // back at 0.5, the strict comparison rejects the first and accepts the second, which pins the
    // boundary from both sides.
    stream.state = 0x80000000u;
    EXPECT_FALSE(ChanceBaseStageEventOperations::IsPositiveOutcome(battle, run));
    stream.state = 0x7FFFFE00u;
    EXPECT_TRUE(ChanceBaseStageEventOperations::IsPositiveOutcome(battle, run));
}

TEST(StageEventScope, TheBodyRunsInItsOwnScopeWhoseClipsArePlayedThenTheStackIsReset) {
    BaseGameplayModeData run;
    run.player = std::make_shared<PlayerEntity>();
    RecordingCombatWorld world;
    const auto clip = std::make_shared<AnimationClip>(AnimationClip::Type::Interval);
    std::string seenName;
    auto done = StageEventScope::RunAsync(run, world, "stage-event", EventType::StageEventTriggered,
                                          [&](EventContext& context) {
                                              EXPECT_EQ(context.Source, run.player);
                                              EXPECT_EQ(context.Target, run.player);
                                              EXPECT_EQ(context.EventType, EventType::StageEventTriggered);
                                              // Copied out while the body runs, because its scope
                                              // is no longer the current one once RunAsync has
                                              // finished.
                                              seenName = run.triggerScope->current().name;
                                              EXPECT_NE(run.triggerScope->CurrentScopeID(), 0);
                                              run.triggerScope->current().AppendAnimationClip(clip);
                                          });
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(seenName, "stage-event");
    EXPECT_EQ(world.PlayedClips(), std::vector<AnimationClipPtr>{clip});
    // Scope id 0 is the state outside any event scope, in contrast to the nonzero id seen in the
    // body. The clip must have gone to the world and must not linger in the outer scope, where it
    // could be played again.
    EXPECT_EQ(run.triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(run.triggerScope->current().animationClips.empty());
}

TEST(RewardRecord, RerollableRewardsAddTheHerosFlooredRerollStat) {
    using Reward = Modes::Base::Rewards::Reward;
    BaseGameplayModeData run;
    run.player = std::make_shared<PlayerEntity>();
    // 1.7 is floored to 1, and the base of 1 passed below makes 2 rerolls; rounding to nearest
    // would give 3.
    run.player->StatManager().SetStat({StatType::ItemReroll, 1.7f, {}});
    const auto items = Reward::SelectableReward::RerollableItems(run, 2, 3, 1);
    EXPECT_EQ(items, (Reward::SelectableReward{Reward::RewardType::Item, 2, 3, Reward::RewardType::Item, 2}));
    const auto perks = Reward::SelectableReward::RerollablePerks(run, 1, 3, 1);  // no PerkReroll stat: 0
    // Without the stat the base of 1 stands alone. In both rerollable forms the skip reward has
    // the same type as the reward itself, whereas NoReroll takes it as an argument.
    EXPECT_EQ(perks, (Reward::SelectableReward{Reward::RewardType::Perk, 1, 3, Reward::RewardType::Perk, 1}));
    const auto plain =
        Reward::SelectableReward::NoReroll(Reward::RewardType::Perk, 1, 3, Reward::RewardType::None);
    EXPECT_EQ(plain.rerollTimes, 0);
    EXPECT_EQ(plain.skipRewardType, Reward::RewardType::None);
    Reward reward;
    EXPECT_FALSE(reward.HasReward());
    reward.randomRewards.push_back(plain);  // random choices alone are a reward
    EXPECT_TRUE(reward.HasReward());
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents
