/*
 * Checks the fighting days from creating the day's record to the reward, mostly against recorders
 * that finish at once. A test creates the record, injects the run, enters the event and sends
 * button indices, then compares the executer's calls, the shown dialogues and the reward. Random
 * results are pinned by setting or comparing the state of the EventContent stream. The later tests
 * run on the frame loop, where an executer that takes several frames shows which steps overlap and
 * which wait. The last test looks at the name registries alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binder_keys.h"
#include "config/binding/binders.h"
#include "config/binding/bound_interfaces.h"
#include "config/tables/battle/enemy_config.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tasks/scheduler.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/factories/testing/factory_fixture.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/stage_event_state_data.h"
#include "stage_events/contract/recording_stage_event_executer.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/battle_events.h"
#include "stage_events/events/fight_or_leave_events.h"
#include "stage_events/events/fighting_day_events.h"
#include "stage_events/events/mimic_surprise.h"
#include "stage_events/events/run_opening_events.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::DialogueState;
using Gameplay::StageEvents::DialogueSystem;
using Gameplay::StageEvents::RecordingStageEventExecuter;
using Reward = Gameplay::Modes::Base::Rewards::Reward;
using RewardType = Reward::RewardType;
using Tag = DialogueState::DialogTag;
using Calls = std::vector<std::string>;
using Factories::Testing::Ahead;
using Factories::Testing::TableOf;

// Every event the hero's passive of logic "perk_1005" is offered, with how many dialogue steps
// had been shown by then.
struct OfferedEvent {
    EventType type;
    // Zero means that the passive was offered the event before the first line was shown.
    size_t shownBefore;
};
// Global because the tests hold no instance of the passive that writes here; SetUp empties it.
std::vector<OfferedEvent> gOffered;
// Points into the current fixture's executer and is null between tests.
const Gameplay::StageEvents::RecordingStageEventPresenter* gPresenter = nullptr;

class LoggingPassive final : public IPassiveLogic {
public:
    // Logs here and then refuses the event, so the passive records what it is offered without
    // acting on it.
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext& context) override {
        gOffered.push_back({context.EventType, gPresenter ? gPresenter->Shown().size() : 0});
        return false;
    }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// The factories' small tables plus what the fighting days read: chapter 1 uses battle pool 1
// before stage 10 and pool 2 (normal battles of 102 only, no elites) from there; battle 100 is
// the tutorial's. The hero has one of each reward amount and a coin multiplier of 1.
class FightingDayTest : public Factories::Testing::FactoryFixture {
protected:
    void SetUp() override {
        // Registered ahead of the base set-up, so the name is already known while the base builds
        // its state.
        Quendar::Core::TypeBinder::Binder<IPassiveLogic>::Register<LoggingPassive>("perk_1005");
        FactoryFixture::SetUp();
        gOffered.clear();
        gPresenter = &executer.RecordingPresenter();
        Config::BattleRecord a{101, {{{1, 2}, 1.0f}}};
        // Two waves of equal weight, so a test on battle 102 has to accept either {3} or {4}.
        Config::BattleRecord b{102, {{{3}, 1.0f}, {{4}, 1.0f}}};
        Config::BattleRecord boss{12, {{{7, 8}, 1.0f}, {{9}, 3.0f}}};
        // The first entry has the far smaller weight, 0.25 against 4. A tutorial that fights {5,
        // 6} therefore shows that the weights are not what decides.
        Config::BattleRecord tutorial{100, {{{5, 6}, 0.25f}, {{7}, 4.0f}}};
        set->BattleConfig = TableOf<Config::BattleConfig>(std::vector{a, b, boss, tutorial});
        Config::BattlePoolRecord early;
        early.id = 1;
        early.normalPools = {{101, 1.0f}, {102, 3.0f}};
        early.elitePools = {{101, 1.0f}};
        early.bossPools = {{12, 1.0f}};
        Config::BattlePoolRecord late;
        // Has no elite pools, which is what the test for an elite day without waves relies on.
        late.id = 2;
        late.normalPools = {{102, 1.0f}};
        set->BattlePoolConfig = TableOf<Config::BattlePoolConfig>(std::vector{early, late});
        // A copy of the factories' row, so the fields other than the battle pools keep their
        // values.
        Config::CampaignChapterRecord chapter = *(*set->Campaigns.ChapterConfig)[1];
        // Pairs of first stage and pool id: stage 9 still reads pool 1, stage 10 already reads
        // pool 2.
        chapter.battlePools = {{0, 1}, {10, 2}};
        Config::CampaignChapterRecord broken = chapter;
        broken.id = 2;
        // Chapter 2 exists but names pool 9, which has no row, so the lookup fails one table later
        // than for an unknown chapter.
        broken.battlePools = {{0, 9}};
        set->Campaigns.ChapterConfig = TableOf<Config::CampaignChapterConfig>(std::vector{chapter, broken});

        Stat(StatType::ItemRewardAmount, 1);
        Stat(StatType::PerkRewardAmount, 1);
        Stat(StatType::NonBossCoinDropMultiplier, 1);
        // Enter() and Current() dereference this holder without a check, so it has to exist before
        // a test body runs.
        data.stageEventData = std::make_shared<StageEventStateData>(StageEventStateData::ForReading{});
        // Both ports are process-wide; TearDown resets them before the base is torn down.
        GameSystem::Port<GameSystem::ITutorialsApi>::Install(tutorials);
        GameSystem::Port<GameSystem::ITutorialsController>::Install(overlay);
    }
    void TearDown() override {
        // The executer is a member and is destroyed after TearDown, so the global pointer into it
        // is cleared first.
        gPresenter = nullptr;
        GameSystem::Port<GameSystem::ITutorialsApi>::ResetForTesting();
        GameSystem::Port<GameSystem::ITutorialsController>::ResetForTesting();
        FactoryFixture::TearDown();
    }

    void Stat(StatType type, float value) { data.player->StatManager().SetStat({type, value, {}}); }
    // Needs a current record, which Enter() provides.
    Gameplay::StageEvents::Data& Current() { return *data.stageEventData->currentStageEventData; }

    // Makes the day's record as the selection does, makes it current and enters it.
    void Enter(IStageEvent& event) {
        data.stageEventData->currentStageEventData = event.CreateData(data);
        // CreateData is handed the run directly, but EnterAsync works through what is injected
        // here, so this has to come between the two.
        event.Inject(data, executer, world);
        auto entering = event.EnterAsync(data.stageEventData->currentStageEventData, {});
        // The recorders finish at once, so a pending task would mean that the event waits for
        // something else.
        ASSERT_TRUE(entering.IsCompleted());
        // Rethrows a failure that the completed task would otherwise keep to itself.
        entering.Result();
    }
    // Takes the selector rather than the event, because the mimic hands its buttons to separate
    // objects for the chest and the fight.
    void Select(ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>& selector, int32_t index) {
        auto task = selector.SelectAsync({index}, {});
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }
    const std::vector<DialogueState>& Shown() { return executer.RecordingPresenter().Shown(); }

    RecordingStageEventExecuter executer;
    RecordingCombatWorld world;
    std::shared_ptr<GameSystem::RecordingTutorialsApi> tutorials =
        std::make_shared<GameSystem::RecordingTutorialsApi>();
    std::shared_ptr<GameSystem::RecordingTutorialsController> overlay =
        std::make_shared<GameSystem::RecordingTutorialsController>();
};

// Resources compare equal by kind and ignore the amount, so a probe with amount 0 finds the entry
// whatever it pays.
int32_t Amount(const Reward& reward, CurrencyType currency) {
    for (const auto& r : reward.currencies)
        if (r == Resource::GameCurrency(currency, 0)) return r.amount;
    // Tells a missing currency apart from one that pays 0.
    return -1;
}

// ---- Battles

TEST_F(FightingDayTest, BattleCoinsScaleWithTheMultiplierButNotTheBosss) {
    NormalBattle normal;
    EliteBattle elite;
    BossBattle boss;
    struct Row {
        float multiplier;
        int32_t normal, elite, boss;
    };
    // At 1.26 the normal battle's 20 becomes 25.2 and pays 25, and the elite's 35 becomes 44.1 and
    // pays 44. The boss stays at 50.
    for (const Row& row : {Row{1.0f, 20, 35, 50}, Row{1.26f, 25, 44, 50}}) {
        SCOPED_TRACE(row.multiplier);
        Stat(StatType::NonBossCoinDropMultiplier, row.multiplier);
        EXPECT_EQ(Amount(normal.GetReward(data), CurrencyType::Coin), row.normal);
        EXPECT_EQ(Amount(elite.GetReward(data), CurrencyType::Coin), row.elite);
        EXPECT_EQ(Amount(boss.GetReward(data), CurrencyType::Coin), row.boss);
    }
}

// Below 0.7 a normal battle offers level 1 and an elite level 2; from the first draw above it each
// offers one level more.
TEST_F(FightingDayTest, ItemLevelRisesFromADrawOfSevenTenths) {
    NormalBattle normal;
    EliteBattle elite;
    data.stage = 5;  // no elite perk
    // Draws are multiples of 2^-23: these two sit either side of 0.7, which no draw hits.
    struct Row {
        uint32_t state;
        float drawn;
        int32_t normal, elite;
    };
    // The draw is the state's upper 23 bits divided by 2^23. 0.7 × 8388608 is 5872025.6, so
    // 5872025 falls just below the threshold and 5872026 just above.
    for (const Row& row : {Row{5872025u << 9, 0.69999993f, 1, 2}, Row{5872026u << 9, 0.70000005f, 2, 3}}) {
        SCOPED_TRACE(row.drawn);
        // Confirms the premise first: if the generator changed, this line would fail rather than
        // only the levels below.
        EXPECT_EQ(platform::RandomStream(row.state).NextFloat(), row.drawn);
        State(RandomType::EventContent) = row.state;
        const Reward n = normal.GetReward(data);
        // Set again because the first GetReward has advanced the stream; without this the elite
        // would use a different draw.
        State(RandomType::EventContent) = row.state;
        const Reward e = elite.GetReward(data);
        ASSERT_EQ(n.randomRewards.size(), 1u);
        ASSERT_EQ(e.randomRewards.size(), 1u);
        EXPECT_EQ(n.randomRewards[0].rewardLevel, row.normal);
        EXPECT_EQ(e.randomRewards[0].rewardLevel, row.elite);
        EXPECT_EQ(n.randomRewards[0].type, RewardType::Item);
        EXPECT_EQ(n.randomRewards[0].rerollTimes, 1);
    }
}

TEST_F(FightingDayTest, EliteBattlesOnEveryFifthStageAlsoPayAPerkAndAGem) {
    EliteBattle elite;
    // Of these stages 4 and 9 bring the extra perk and gem, while 5 pays only the item choice and
    // the coin.
    for (int32_t stage : {4, 5, 9}) {
        SCOPED_TRACE(stage);
        data.stage = stage;
        const auto record = elite.CreateData(data);
        // Certain without fixing the stream: pool 1 has one elite battle, 101, and that has one
        // wave.
        EXPECT_EQ(record->specialIndices, (std::vector<int32_t>{1, 2}));
        // Refers into `record`, which keeps the reward alive for the rest of this pass.
        const Reward& reward = *record->reward;
        if (stage == 5) {
            ASSERT_EQ(reward.randomRewards.size(), 1u);
            ASSERT_EQ(reward.currencies.size(), 1u);
            // Stage 5 has no second entry, so the checks below would index past the end.
            continue;
        }
        ASSERT_EQ(reward.randomRewards.size(), 2u);
        EXPECT_EQ(reward.randomRewards[0].type, RewardType::Item);
        EXPECT_EQ(reward.randomRewards[1].type, RewardType::Perk);
        EXPECT_EQ(reward.randomRewards[1].rewardLevel, 2);
        ASSERT_EQ(reward.currencies.size(), 2u);
        // Checks kind and position only, as the amount plays no part in the comparison. The gem's
        // amount is read on the next line.
        EXPECT_EQ(reward.currencies[0], Resource::GameCurrency(CurrencyType::Coin, 0));
        EXPECT_EQ(Amount(reward, CurrencyType::PerkGem), 1);
    }

    // The boss: items 4 then perks 2, 50 coin then one gem.
    BossBattle boss;
    const Reward reward = boss.GetReward(data);
    ASSERT_EQ(reward.randomRewards.size(), 2u);
    EXPECT_EQ(reward.randomRewards[0].rewardLevel, 4);
    EXPECT_EQ(reward.randomRewards[1].type, RewardType::Perk);
    EXPECT_EQ(reward.currencies[0], Resource::GameCurrency(CurrencyType::Coin, 0));
    EXPECT_EQ(reward.currencies[1], Resource::GameCurrency(CurrencyType::PerkGem, 0));
}

TEST_F(FightingDayTest, AnItemAmountBelowOneStillOffersTheChoice) {
    // Half an item is cut to an amount of 0, but the choice stays in the list, and that alone
    // makes HasReward() true.
    Stat(StatType::ItemRewardAmount, 0.5f);
    const Reward reward = NormalBattle().GetReward(data);
    ASSERT_EQ(reward.randomRewards.size(), 1u);
    EXPECT_EQ(reward.randomRewards[0].amount, 0);
    EXPECT_TRUE(reward.HasReward());
}

TEST_F(FightingDayTest, OneStreamStateMakesOneDayAndItsDraws) {
    NormalBattle normal;
    BossBattle boss;
    struct Row {
        IStageEvent* event;
        int32_t stage;
        int32_t steps;  // two for the waves, one more for the reward level
    };
    // The boss takes one step fewer because its reward level is fixed. Stage 12 covers the
    // chapter's second pool.
    for (const Row& row : {Row{&normal, 3, 3}, Row{&normal, 12, 3}, Row{&boss, 3, 2}}) {
        SCOPED_TRACE(row.stage);
        data.stage = row.stage;
        const uint32_t before = State(RandomType::EventContent);
        const auto first = row.event->CreateData(data);
        // Ahead() gives the state after that many steps, so the number of draws is pinned as well
        // as the outcome. One draw more or less would shift what later events get from the stream.
        EXPECT_EQ(State(RandomType::EventContent), Ahead(before, row.steps));
        // Rewinds the stream, so the second record is made from exactly the same state as the
        // first.
        State(RandomType::EventContent) = before;
        const auto second = row.event->CreateData(data);
        EXPECT_EQ(first->specialIndices, second->specialIndices);
        // Compares the reward values; the two records hold separate objects.
        EXPECT_EQ(*first->reward, *second->reward);
        EXPECT_FALSE(first->isInserted);
        EXPECT_EQ(first->eventEventType, row.event->Type());
        // From stage 10 the chapter's second pool: battle 102 only.
        if (row.stage == 12) {
            EXPECT_TRUE(first->specialIndices == std::vector<int32_t>{3} ||
                        first->specialIndices == std::vector<int32_t>{4});
        }
    }
}

TEST_F(FightingDayTest, MissingRowsStopTheDayAndAnEmptyPoolFightsNothing) {
    // Returns the message of the expected exception. It leaves the run on the chapter it was
    // given, so the test sets chapter 1 again afterwards.
    const auto failure = [&](int32_t chapter) -> std::string {
        data.chapterId = chapter;
        try {
            (void)NormalBattle().CreateData(data);
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
            return std::string(e.Message());
        }
        // Reached when nothing was thrown; the text then shows up in the failed comparison.
        return "no error";
    };
    // Chapter 404 is missing itself, while chapter 2 is found and fails at its pool. The message
    // names the table that lacked the row.
    EXPECT_EQ(failure(404), "CampaignChapterConfig has no row 404");
    EXPECT_EQ(failure(2), "BattlePoolConfig has no row 9");

    // The second pool has no elites: an elite day there brings no waves.
    data.chapterId = 1;
    // Past stage 10, so the chapter reads pool 2. An empty elite pool is not an error: the record
    // is still made, with no waves.
    data.stage = 14;
    EXPECT_TRUE(EliteBattle().CreateData(data)->specialIndices.empty());
}

TEST_F(FightingDayTest, ABattleDeploysWhileNarratingThenReleasesItsButton) {
    NormalBattle normal;
    data.stage = 3;
    Enter(normal);
    ASSERT_NE(data.combatData, nullptr);
    EXPECT_EQ(data.combatData->battleDifficulty, BattleDifficulty::Normal);
    // Only the executer's calls are listed here; the narration goes to the presenter and is read
    // through Shown().
    EXPECT_EQ(executer.Calls(), (Calls{"DeployEnemies", "UnblockChoices 0.1"}));
    ASSERT_EQ(Shown().size(), 1u);
    const DialogueState& line = Shown()[0];
    EXPECT_EQ(line.type, StageEventType::NormalBattle);
    EXPECT_EQ(line.stage, 3);
    EXPECT_EQ(line.actorState, ActorState::Invalid());
    EXPECT_TRUE(line.description == "normal-battle-storytelling-start-1" ||
                line.description == "normal-battle-storytelling-start-2");
    EXPECT_EQ(line.choices,
              (std::vector{DialogueSystem::Choice::Factory::CustomExecution("battle-button-title")}));
    // Picks on this line go back to the battle itself.
    EXPECT_EQ(line.choiceSelector, &normal);
    EXPECT_EQ(line.dialogTag, Tag::Dialog | Tag::ChoiceWithBlock);
    EXPECT_EQ(normal.EndPhaseDialogDescription(), "battle-storytelling-end-1");

    // -1 ends the day, any other index fights; the day's choice history stays empty.
    struct Row {
        int32_t index;
        const char* call;
    };
    // Index 5 has no button on the line, yet it starts the fight just as 0 does: only -1 is
    // treated apart.
    for (const Row& row : {Row{-1, "EndDay"}, Row{0, "StartCombat"}, Row{5, "StartCombat"}}) {
        Select(normal, row.index);
        EXPECT_EQ(executer.Calls().back(), row.call);
    }
    // Two calls from entering and one for each of the three picks.
    EXPECT_EQ(executer.Calls().size(), 5u);
    EXPECT_TRUE(Current().choiceIndices.empty());
    // An empty pick does nothing, so the count below stays at 5.
    auto none = normal.SelectAsync({}, {});
    EXPECT_EQ(executer.Calls().size(), 5u);
}

// ---- Fight or leave

TEST_F(FightingDayTest, FightOrLeaveOpensFightsLeavesAndClearsTheBoard) {
    ThievesGang thieves;
    TrialOfTheStrong trial;
    struct Row {
        IStageEvent* event;
        std::vector<int32_t> waves;
        const char* opening;
        const char* button;
        const char* fightEnd;
        ActorState parting;
        const char* partingLine;
    };
    // Both wait with wave {1}, for different reasons: the thieves' wave is a constant, the trial's
    // is the chapter id, which is 1 here.
    const std::vector<Row> rows = {
        {&thieves,
         {1},
         "thieves-gang-storytelling-start-1",
         "thieves-gang-button-title-1",
         "thieves-gang-dialogue-end-1",
         ActorState::Left(1, ActorState::Emotion::Normal),
         "thieves-gang-dialogue-end-2"},
        {&trial,
         {1},
         "trial-strong-storytelling-start-1",
         "trial-strong-button-title-1",
         "trial-strong-dialogue-end-1",
         ActorState::Left(1, ActorState::Emotion::Sad),
         "trial-strong-dialogue-end-2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.opening);
        // Empties the recorder between rows, so the call lists and counts below start from
        // nothing.
        executer = RecordingStageEventExecuter();
        // Both events are new in this test, so neither has a fight's closing text yet.
        EXPECT_EQ(row.event->EndPhaseDialogDescription(), "");
        Enter(*row.event);
        EXPECT_EQ(Current().specialIndices, row.waves);
        ASSERT_NE(data.combatData, nullptr);
        EXPECT_EQ(executer.Calls(), (Calls{"DeployEnemies", "UnblockChoices 0.1"}));
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].description, row.opening);
        EXPECT_EQ(Shown()[0].dialogTag, Tag::Dialog | Tag::ChoiceWithBlock);
        EXPECT_EQ(Shown()[0].choiceSelector, row.event);
        EXPECT_EQ(Shown()[0].choices,
                  (std::vector{DialogueSystem::Choice::Factory::CustomExecution(row.button),
                               DialogueSystem::Choice::Factory::Leave()}));

        // Walking away: the parting line, its button released at once; then the board is cleared.
        Select(*row.event, 1);
        ASSERT_EQ(Shown().size(), 2u);
        EXPECT_EQ(Shown()[1].actorState, row.parting);
        EXPECT_EQ(Shown()[1].description, row.partingLine);
        EXPECT_EQ(Shown()[1].choices, DialogueSystem::Choice::Factory::EndDay());
        EXPECT_EQ(Shown()[1].dialogTag, Tag::Dialog | Tag::ChoiceWithBlock);
        Select(*row.event, -1);
        EXPECT_EQ(data.combatData, nullptr);
        // The order matters: the enemies are disposed of before the day ends.
        EXPECT_EQ(executer.Calls(), (Calls{"DeployEnemies", "UnblockChoices 0.1", "UnblockChoices 0",
                                           "DisposeSpawnedEnemies", "EndDay"}));
        // No button has this index, and the count of 5 shows that it is ignored.
        Select(*row.event, 7);  // nothing
        EXPECT_EQ(executer.Calls().size(), 5u);

        // Fighting: the reward is set now, with the fight's closing text.
        Select(*row.event, 0);
        EXPECT_EQ(executer.Calls().back(), "StartCombat");
        EXPECT_EQ(row.event->EndPhaseDialogDescription(), row.fightEnd);
    }
    // The thieves keep the inherited pose, while the trial overrides it.
    EXPECT_EQ(thieves.ActorEndPhase(), ActorState::Invalid());
    EXPECT_EQ(trial.ActorEndPhase(), ActorState::Left(1, ActorState::Emotion::Normal));
    EXPECT_EQ(trial.BattleDifficulty(), BattleDifficulty::Elite);
}

TEST_F(FightingDayTest, TheTrialPaysItsBundleAndComesOnlyAfterStageTen) {
    TrialOfTheStrong trial;
    // 50 × 1.25 = 62.5, which pays 62 coins below.
    Stat(StatType::NonBossCoinDropMultiplier, 1.25f);
    Enter(trial);
    EXPECT_EQ(Current().specialIndices, std::vector<int32_t>{1});  // the chapter's id
    // The record starts without pay; the bundle is written when the fight button is picked.
    EXPECT_FALSE(Current().reward->HasReward());
    Select(trial, 0);
    const Reward& reward = *Current().reward;
    ASSERT_EQ(reward.randomRewards.size(), 2u);
    EXPECT_EQ(reward.randomRewards[0].type, RewardType::Item);
    EXPECT_EQ(reward.randomRewards[0].rewardLevel, 3);
    EXPECT_EQ(reward.randomRewards[1].type, RewardType::Perk);
    EXPECT_EQ(reward.randomRewards[1].rewardLevel, 1);
    ASSERT_EQ(reward.currencies.size(), 2u);
    EXPECT_EQ(Amount(reward, CurrencyType::Coin), 62);
    EXPECT_EQ(reward.currencies[1], Resource::GameCurrency(CurrencyType::PerkGem, 0));
    EXPECT_EQ(reward.currencies[1].amount, 1);

    // 10 and 11 are the two sides of the limit.
    for (int32_t stage : {1, 10, 11, 30}) {
        data.stage = stage;
        EXPECT_EQ(trial.IsIncludedInRandomPools(data, StageEventType::TrialOfTheStrong), stage > 10) << stage;
    }
}

TEST_F(FightingDayTest, ThievesPayOneItemChoicePerSlainThief) {
    ThievesGang thieves;
    Enter(thieves);
    Select(thieves, 0);
    // A reward object exists after picking the fight, but it is empty until thieves have fallen.
    EXPECT_FALSE(Current().reward->HasReward());

    // 1010 is the id that earns a choice; 1011 stands for an enemy that does not.
    Config::EnemyRecord thief, guard;
    thief.id = Id(1010);
    guard.id = Id(1011);
    set->EnemyConfig = TableOf<Config::EnemyConfig>(std::vector{thief, guard});
    // Replaces the list of the dead. Repeated ids also share an entity id, for example 1510 for
    // each 1010, and still count one by one, because the event goes by list entries.
    const auto slain = [&](std::vector<int32_t> ids) {
        data.combatData->deadEntities.clear();
        for (int32_t id : ids)
            data.combatData->deadEntities.push_back(
                std::make_shared<EnemyEntity>(EntityId(500 + id), Id(id)));
    };
    struct Row {
        std::vector<int32_t> dead;  // a thief that fled is never among them
        bool won;
        size_t choices;
    };
    // The last row has two dead thieves but a lost fight, so it pays nothing.
    const std::vector<Row> rows = {
        {{1010, 1011, 1010, 1010}, true, 3}, {{1011}, true, 0}, {{1010, 1010}, false, 0}};
    for (const Row& row : rows) {
        // The event appends to the reward it finds, so choices from the previous row would add up.
        Current().reward = Reward{};
        slain(row.dead);
        auto over = thieves.OnCombatOverAsync(data, row.won, {});
        ASSERT_TRUE(over.IsCompleted());
        const auto& choices = Current().reward->randomRewards;
        ASSERT_EQ(choices.size(), row.choices);
        for (const auto& c : choices) {
            EXPECT_EQ(c.type, RewardType::Item);
            EXPECT_EQ(c.rewardLevel, 1);
            EXPECT_EQ(c.amount, 1);
        }
    }

    // No battle data or no record: nothing, and no failure.
    data.combatData.reset();
    EXPECT_TRUE(thieves.OnCombatOverAsync(data, true, {}).IsCompletedSuccessfully());
    data.stageEventData->currentStageEventData.reset();
    EXPECT_TRUE(thieves.OnCombatOverAsync(data, true, {}).IsCompletedSuccessfully());
}

// ---- The mimic

TEST_F(FightingDayTest, TheMimicsOddsShowOnTheChestsButton) {
    MimicSurprise mimic;
    for (float added : {0.0f, 0.2f}) {
        SCOPED_TRACE(added);
        // Added to the base rate of one half: 0.2 shows as 70 % for the reward and 30 % for the
        // battle.
        data.stageEventData->additionalSuccessRate[StageEventType::MimicSurprise] = added;
        executer = RecordingStageEventExecuter();
        Enter(mimic);
        EXPECT_EQ(Current().specialIndices, std::vector<int32_t>{0});
        EXPECT_FALSE(Current().reward->HasReward());
        // The combat data exists from the start, even though no enemy is on the board yet.
        ASSERT_NE(data.combatData, nullptr);
        ASSERT_EQ(Shown().size(), 1u);
        const DialogueState& chest = Shown()[0];
        EXPECT_EQ(chest.description, "mimic-surprise-storytelling-start-1");
        EXPECT_EQ(chest.dialogTag, Tag::Dialog | Tag::Illustrator | Tag::ChoiceWithoutBlock);
        // The buttons report to the mimic's selection object, not to the event.
        EXPECT_EQ(chest.choiceSelector, mimic.Selection());
        ASSERT_EQ(chest.choices.size(), 2u);
        const float rate = 0.5f + added;
        using Outcome = DialogueSystem::Outcome::Factory;
        EXPECT_EQ(chest.choices[0],
                  DialogueSystem::Choice::Factory::FromOutcomes(
                      0, "reward-button-title",
                      {Outcome::FromChoiceStatCustom(
                           StatType::None, TokenModifierType::None, rate, TokenValueType::Percentage,
                           "key-text-reward", Outcome::StatTagPattern::ValueKey, Outcome::GreenValueColor),
                       Outcome::FromChoiceStatCustom(
                           StatType::None, TokenModifierType::None, 1.0f - rate, TokenValueType::Percentage,
                           "key-text-battle", Outcome::StatTagPattern::ValueKey, Outcome::RedValueColor)}));
        EXPECT_EQ(chest.choices[1], DialogueSystem::Choice::Factory::Leave());
        // Entering neither deploys nor releases anything: these choices are not blocked, and the
        // enemies come only if the opening fails.
        EXPECT_TRUE(executer.Calls().empty());
    }
}

TEST_F(FightingDayTest, OpeningTheChestDrawsOnceLeavingDrawsNothing) {
    MimicSurprise mimic;
    Enter(mimic);
    // Kept to compare addresses only. Entering again makes another selection, so this pointer is
    // not used for picks after that.
    auto* const firstSelection = mimic.Selection();
    const uint32_t before = State(RandomType::EventContent);
    Select(*mimic.Selection(), 1);
    EXPECT_EQ(State(RandomType::EventContent), before);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].actorState, ActorState::Left(1, ActorState::Emotion::Happy));
    EXPECT_EQ(Shown()[1].description, "mimic-surprise-dialogue-end-3");
    EXPECT_EQ(Shown()[1].dialogTag, Tag::Actor | Tag::Dialog | Tag::ChoiceWithBlock);
    EXPECT_EQ(Shown()[1].choices, DialogueSystem::Choice::Factory::EndDay());
    Select(*mimic.Selection(), -1);
    Select(mimic, 3);  // the event itself only ends the day
    // The release belongs to the parting line; the two day ends come from the selection and from
    // the event itself.
    EXPECT_EQ(executer.Calls(), (Calls{"UnblockChoices 0", "EndDay", "EndDay"}));

    // A sure opening: the chest pays, after one draw; the reward is set first.
    data.stageEventData->additionalSuccessRate[StageEventType::MimicSurprise] = 0.6f;
    executer = RecordingStageEventExecuter();
    Enter(mimic);
    EXPECT_NE(mimic.Selection(), firstSelection);
    // Taken after entering, so only the draw made by the opening is counted.
    const uint32_t opened = State(RandomType::EventContent);
    Select(*mimic.Selection(), 0);
    EXPECT_EQ(State(RandomType::EventContent), Ahead(opened, 1));
    EXPECT_EQ(executer.Calls(), Calls{"PickReward"});
    EXPECT_EQ(mimic.EndPhaseDialogDescription(), "mimic-surprise-dialogue-end-1");
    // A copy, because the next Enter() replaces the record and the reward in it.
    const Reward paid = *Current().reward;
    ASSERT_EQ(paid.randomRewards.size(), 1u);
    EXPECT_EQ(paid.randomRewards[0].rewardLevel, 2);
    EXPECT_EQ(paid.randomRewards[0].type, RewardType::Item);
    EXPECT_NE(data.combatData, nullptr);  // still there for the coin interest when rewarding opens

    // A sure failure: the same reward, and the mimic attacks on its own.
    data.stageEventData->additionalSuccessRate[StageEventType::MimicSurprise] = -0.6f;
    executer = RecordingStageEventExecuter();
    Enter(mimic);
    Select(*mimic.Selection(), 0);
    // The failed opening stores the reward too, so winning the fight pays what the chest would
    // have paid.
    EXPECT_EQ(*Current().reward, paid);
    EXPECT_EQ(mimic.EndPhaseDialogDescription(), "mimic-surprise-dialogue-end-4");
    EXPECT_EQ(executer.Calls(), (Calls{"DeployEnemies", "UnblockChoices 0.1"}));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].actorState, ActorState::Left(1, ActorState::Emotion::Hurt));
    EXPECT_EQ(Shown()[1].description, "mimic-surprise-dialogue-end-2");
    EXPECT_EQ(Shown()[1].dialogTag, Tag::Dialog | Tag::ChoiceWithBlock);
    // From here on the picks go to the fight's selector instead of the chest's.
    EXPECT_EQ(Shown()[1].choiceSelector, mimic.Fight());
    EXPECT_EQ(Shown()[1].choices,
              (std::vector{DialogueSystem::Choice::Factory::CustomExecution("battle-button-title")}));
    // Index 4 is ignored and 0 starts the combat, which makes three calls with the two from the
    // failed opening.
    Select(*mimic.Fight(), 4);
    Select(*mimic.Fight(), 0);
    EXPECT_EQ(executer.Calls().back(), "StartCombat");
    EXPECT_EQ(executer.Calls().size(), 3u);
}

// ---- The run's opening and the tutorial battle

class RunOpeningTest : public FightingDayTest {
protected:
    void SetUp() override {
        // The timing tests compare absolute frame numbers, so the loop has to start again from
        // frame 0.
        platform::FrameLoop::ResetForTesting();
        FightingDayTest::SetUp();
    }
    void TearDown() override {
        // The fixture is torn down first and the loop cleared after it, the reverse of the set-up.
        FightingDayTest::TearDown();
        platform::FrameLoop::ResetForTesting();
    }
    // Enters on the frame loop: the overlay stand-in completes a frame later.
    void EnterOnLoop(IStageEvent& event) {
        data.stageEventData->currentStageEventData = event.CreateData(data);
        event.Inject(data, executer, world);
        // The event runs up to its first wait inside this call; the loop below carries it the rest
        // of the way.
        auto entering = event.EnterAsync(data.stageEventData->currentStageEventData, {});
        platform::RunUntilComplete(platform::FrameLoop::Main(), entering);
        entering.Result();
    }
};

TEST_F(RunOpeningTest, TheOpeningTriggersSpeaksAndShowsTheOverlayOnce) {
    BeginRun opening;
    // The variant is settled before entering, and both entries below have to show this same key.
    const std::string key = opening.EndPhaseDialogDescription();
    // The prefix has 29 characters, so a length of 30 leaves room for exactly one more.
    EXPECT_TRUE(key.rfind("begin-run-storytelling-start-", 0) == 0 && key.size() == 30) << key;
    EXPECT_FALSE(opening.IsIncludedInRandomPools(data, StageEventType::BeginRun));
    // Uneven numbers, so that mixing up corner and centre would show: the centre is 10 + 300 / 2 =
    // 160 and 20 + 400 / 2 = 220.
    world.combatViewScreenRect = {10, 20, 300, 400};
    ASSERT_TRUE(data.player->PassiveManager().TryAddPassive(
        {PassiveType::Buff, std::string("perk_1005"), 1, "logging"}, data.player->guid));

    EnterOnLoop(opening);
    // The opening effects act before the line is shown.
    ASSERT_FALSE(gOffered.empty());
    // The opening event comes first; later entries may follow and are not checked.
    EXPECT_EQ(gOffered[0].type, EventType::StartingAdventure);
    EXPECT_EQ(gOffered[0].shownBefore, 0u);
    ASSERT_EQ(world.PlayCalls().size(), 1u);  // the "trigger-buff" scope
    // No parent means that the scope opened for the effects has been closed again.
    EXPECT_EQ(data.triggerScope->current().parent, nullptr);
    ASSERT_EQ(Shown().size(), 1u);
    const DialogueState& line = Shown()[0];
    EXPECT_EQ(line.type, StageEventType::BeginRun);
    EXPECT_EQ(line.description, key);
    EXPECT_EQ(line.actorState, ActorState::Invalid());
    EXPECT_EQ(line.choices, DialogueSystem::Choice::Factory::EndDay());
    EXPECT_EQ(line.dialogTag, Tag::Dialog | Tag::Illustrator | Tag::ChoiceWithoutBlock);
    EXPECT_EQ(overlay->enableCalls, 1);
    ASSERT_EQ(overlay->runs.size(), 1u);
    const auto& steps = overlay->runs[0];
    ASSERT_EQ(steps.size(), 3u);
    // One click area for each step; the loop below reads both lists by the same index.
    ASSERT_EQ(overlay->clickAreas.size(), 3u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].alphaMask, 0.9f);
        EXPECT_EQ(steps[i].actorState.state, ActorState::Left(1, ActorState::Emotion::Normal));
        // The step keys count from 1, so index 0 expects "tutorial_stage_1".
        EXPECT_EQ(steps[i].actorState.keyLocalize, "tutorial_stage_" + std::to_string(i + 1));
        // The combat view's rectangle {10, 20, 300, 400}, by its centre.
        EXPECT_EQ(overlay->clickAreas[i], (GameSystem::FocusTarget{{160, 220, 0}, {300, 400}, {1, 1}}));
        EXPECT_EQ(steps[i].cursorPreset, GameSystem::CursorPreset::None);
        EXPECT_TRUE(steps[i].focusModel.IsNone());
        EXPECT_FALSE(steps[i].waitForInteractionAsync);
        EXPECT_FALSE(steps[i].onFinishStep);
    }
    EXPECT_EQ(tutorials->finished, std::vector{RetentionLayer::TutorialsType::BeginAdventure});

    // The next run of the process: the same line, no overlay. Any button ends the day.
    EnterOnLoop(opening);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].description, key);
    // Two lines shown but still one overlay run: the second entry skipped it.
    EXPECT_EQ(overlay->runs.size(), 1u);
    Select(opening, 0);
    Select(opening, -1);
    EXPECT_EQ(executer.Calls(), (Calls{"EndDay", "EndDay"}));
}

TEST_F(RunOpeningTest, TheTutorialFightsAtOnceAndEndsAtFullHealth) {
    Tutorial tutorial;
    // Completes without the loop, unlike the run's opening, because it shows no overlay.
    Enter(tutorial);
    EXPECT_EQ(Current().specialIndices,
              (std::vector<int32_t>{5, 6}));  // the first entry, whatever its weight
    ASSERT_NE(data.combatData, nullptr);
    // No release among the calls: without a dialogue there is no button to free.
    EXPECT_EQ(executer.Calls(), (Calls{"DeployEnemies", "StartCombat"}));
    EXPECT_TRUE(Shown().empty());
    // A pick does nothing here, as the combat has already started; the count stays at 2.
    Select(tutorial, 0);
    EXPECT_EQ(executer.Calls().size(), 2u);

    struct Row {
        const char* name;
        bool won;
        bool insideADispatch;  // a passive ending the fight mid-turn
    };
    for (const Row& row :
         {Row{"won", true, false}, Row{"lost", false, false}, Row{"sudden death", false, true}}) {
        SCOPED_TRACE(row.name);
        Stat(StatType::MaxHealth, 50);
        Stat(StatType::CurrentHealth, 20);
        // A battle-long modifier on the health. If it survived, full health would read 45 instead
        // of 50, so the checks below need it removed and not just the base value raised.
        data.player->StatManager().TryAddStatModifier(
            StatType::CurrentHealth,
            {-5, StatModifierType::BaseAdditive, LifeTimeType::Battle, "debuff_304"});
        auto& scope = *data.triggerScope;
        // Opens a scope by hand, as if the fight were ending while another event is still being
        // dispatched.
        if (row.insideADispatch)
            scope.New("ending-turn", EventContext(EventType::EndingTurn, data.player, data.player));
        // Read after the optional New(), so it names the innermost scope that is open when the
        // fight ends.
        const int32_t openScope = scope.CurrentScopeID();
        // Plays add up over the rows, so each row compares with its own starting count.
        const size_t plays = world.PlayCalls().size();
        auto over = tutorial.OnCombatOverAsync(data, row.won, {});
        ASSERT_TRUE(over.IsCompleted());
        over.Result();
        EXPECT_EQ(data.player->StatManager().GetStatValue(StatType::CurrentHealth), 50.0f);
        EXPECT_FALSE(data.player->StatManager().StatIsModified(StatType::CurrentHealth));
        if (row.insideADispatch) {
            // Left to the open dispatch: nothing played, nothing reset.
            EXPECT_EQ(scope.CurrentScopeID(), openScope);
            EXPECT_EQ(world.PlayCalls().size(), plays);
            // The test opened this scope and therefore closes it itself.
            scope.Reset();
        } else {
            EXPECT_EQ(scope.current().parent, nullptr);
            // Exactly one play more: the event opened its own scope, played it and left none open.
            EXPECT_EQ(world.PlayCalls().size(), plays + 1);
        }
    }
}

// ---- Timing on the frame loop

// An executer and presenter on the frame loop: showing takes 2 frames, deploying 3, a release
// waits its delay; each start and end is logged with its frame.
class FrameExecuter final : public IStageEventExecuter, public IStageEventPresenter {
public:
    // Entries read "text @frame", in the order they happen.
    Calls log;
    // One object plays both parts, so narration and deployment land in a single log and their
    // order can be compared.
    IStageEventPresenter& Presenter() override { return *this; }
    platform::Task<> ShowDialogueAsync(const DialogueState& state,
                                       platform::CancellationToken token) override {
        Log("show " + state.description);
        co_await Frames(2, token);
        Log("shown");
    }
    platform::Task<> DeployEnemiesAsync(platform::CancellationToken token) override {
        Log("deploy");
        co_await Frames(3, token);
        Log("deployed");
    }
    platform::Task<> DisposeSpawnedEnemiesAsync(platform::CancellationToken) override {
        Log("dispose");
        // Finishes without waiting for a frame.
        co_return;
    }
    platform::Task<> UnblockChoicesAsync(float delay, platform::CancellationToken token) override {
        // Waits by the loop's clock rather than by a number of frames, so the frame of release
        // follows from the delay.
        co_await platform::Delay(delay, token);
        Log("released");
    }
    void StartCombat() override { Log("StartCombat"); }
    void EndDay() override { Log("EndDay"); }
    void PickReward() override { Log("PickReward"); }

private:
    void Log(const std::string& what) {
        // Uses the loop's own counter, which the fixture has set back to zero.
        log.push_back(what + " @" + std::to_string(platform::FrameLoop::Main().FrameCount()));
    }
    static platform::Task<> Frames(int32_t count, platform::CancellationToken token) {
        // Each pass suspends for one frame; a count of 0 would finish at once.
        for (int32_t i = 0; i < count; ++i) co_await platform::NextFrame(token);
    }
};

TEST_F(RunOpeningTest, TheBattleButtonIsLiveOnlyAfterBothAndATenthOfASecond) {
    NormalBattle normal;
    FrameExecuter timed;
    // The same steps as EnterOnLoop(), but with the timed executer injected.
    data.stageEventData->currentStageEventData = normal.CreateData(data);
    normal.Inject(data, timed, world);
    auto entering = normal.EnterAsync(data.stageEventData->currentStageEventData, {});
    platform::RunUntilComplete(platform::FrameLoop::Main(), entering);
    entering.Result();
    // Narration and deployment together from frame 0; the button 0.1 s after the later (0.1f is a
    // hair above six frames of 1/60 s, so the seventh frame releases it).
    ASSERT_EQ(timed.log.size(), 5u);
    // The first 33 characters stop short of the variant number, since either of the two opening
    // lines may be drawn.
    EXPECT_EQ(timed.log[0].substr(0, 33), "show normal-battle-storytelling-s");
    EXPECT_EQ(timed.log[0].substr(timed.log[0].size() - 3), " @0");
    // "deploy" is logged at frame 0, before "shown", so the two overlap and the wait runs from the
    // longer one: 3 + 7 = 10.
    EXPECT_EQ((Calls{timed.log[1], timed.log[2], timed.log[3], timed.log[4]}),
              (Calls{"deploy @0", "shown @2", "deployed @3", "released @10"}));
}

TEST_F(RunOpeningTest, FightOrLeaveShowsThenDeploysThenReleases) {
    ThievesGang thieves;
    FrameExecuter timed;
    data.stageEventData->currentStageEventData = thieves.CreateData(data);
    thieves.Inject(data, timed, world);
    auto entering = thieves.EnterAsync(data.stageEventData->currentStageEventData, {});
    platform::RunUntilComplete(platform::FrameLoop::Main(), entering);
    entering.Result();
    // Here the steps follow one another: deployment starts only when the line is shown at 2 and
    // ends at 5, and 5 + 7 = 12. If they overlapped as in a plain battle, the release would come
    // at 10.
    EXPECT_EQ(timed.log, (Calls{"show thieves-gang-storytelling-start-1 @0", "shown @2", "deploy @2",
                                "deployed @5", "released @12"}));
}

// ---- Registration

TEST(FightingDayRegistration, TheEightEventsFillTheBattleAndControllerRegistries) {
    using Quendar::Core::TypeBinder::Binded;
    using Quendar::Core::TypeBinder::Binder;
    // The types are registered before the three registries are initialised, each with its own
    // binder.
    RegisterFightingDayEvents();
    Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
    Binded<IBattle>::Init(std::make_shared<Config::BattleBinder>());
    Binded<ICombatController>::Init(std::make_shared<Config::CombatControllerBinder>());
    for (const char* name : {"BeginRun", "Tutorial", "NormalBattle", "EliteBattle", "BossBattle",
                             "MimicSurprise", "TrialOfTheStrong", "ThievesGang"}) {
        std::shared_ptr<IStageEvent> event;
        EXPECT_TRUE(Binded<IStageEvent>::TryGet(name, event)) << name;
    }
    // Each battle key has to resolve both as a battle and as a stage event.
    for (const auto& key : Config::kBattleKeys) {
        std::shared_ptr<IBattle> battle;
        std::shared_ptr<IStageEvent> event;
        ASSERT_TRUE(Binded<IBattle>::TryGet(std::string(key.key), battle)) << key.key;
        ASSERT_TRUE(Binded<IStageEvent>::TryGet(std::string(key.key), event));
        // The cast gives the event's battle side, or null if it has none, so equal pointers mean
        // one shared object. With two objects, a closing text stored while the event runs would be
        // missing when read through the battle.
        EXPECT_EQ(dynamic_cast<IBattle*>(event.get()), battle.get()) << "one object for " << key.key;
    }
    for (const char* name : {"ThievesGang", "Tutorial"}) {
        std::shared_ptr<ICombatController> controller;
        EXPECT_TRUE(Binded<ICombatController>::TryGet(name, controller)) << name;
    }
    std::shared_ptr<ICombatController> none;
    // Being a battle is not enough: a normal battle is not listed among the combat controllers.
    EXPECT_FALSE(Binded<ICombatController>::TryGet("NormalBattle", none));
    // This is a plain TEST without a fixture, so it has to clear the process-wide registries
    // itself.
    Binded<IStageEvent>::ResetForTesting();
    Binder<IStageEvent>::ResetForTesting();
    Binded<IBattle>::ResetForTesting();
    Binder<IBattle>::ResetForTesting();
    Binded<ICombatController>::ResetForTesting();
    Binder<ICombatController>::ResetForTesting();
}

}  // namespace
}  // namespace Game::StageEvents
