/*
 * Runs a gameplay mode on the fixture's fakes and checks its root states: set-up, day loop, win,
 * lose and exit. A typical test fills `run`, starts the mode, sends triggers through Send and then
 * reads what the clip, world, result and analytics recorders hold. The mode and the test share one
 * `run` object, so what a test writes before the start is what the states see. The passive tests
 * also register logic factories in static binders, which they reset at their end.
 */
#include "run/mode/base_gameplay_mode.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/class_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "platform/console.h"
#include "run/combat_model/triggers.h"
#include "run/entities/entity_json.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"
#include "run/mode/testing/mode_fixture.h"

namespace Game {
namespace {

using Gameplay::StageEvents::DialogueState;
using Testing::ModeFixture;

class RootStatesTest : public ModeFixture {
protected:
    // Requires the trigger to finish within two frames, so it does not suit a transition that
    // waits on something the test holds back. A failed assertion returns from this helper only;
    // the calling test goes on.
    void Send(int32_t trigger) {
        auto send = mode->SendTriggerAsync(trigger);
        Frames(2);
        ASSERT_TRUE(send.IsCompletedSuccessfully()) << trigger;
    }
    // A battle that recorded how it ended.
    void RecordBattle(std::optional<BattleResult> result) {
        // Passing nullopt still creates combat data, which gives a battle without a result. That
        // is a different case from never calling this, where the run has no battle at all.
        run->combatData = std::make_shared<CombatStateData>();
        run->combatData->battleResult = result;
    }
};

TEST_F(RootStatesTest, InitializingSetsUpTheDisplaysWritesTheSlotAndStartsTheDay) {
    run->isEnableSave = false;  // the slot is written on leaving all the same
    run->stage = 2;
    run->stageEventData->goalStage = 10;
    run->player->Inventory().AddCurrency(CurrencyType::Coin, 5);
    run->player->Inventory().AddCurrency(CurrencyType::CraftGem, 3);
    // Opened before the start because the log line checked at the end is written while the mode
    // starts.
    platform::ConsoleCapture capture;
    ASSERT_NO_FATAL_FAILURE(StartMode());
    // One amount-0 update per currency held, in the inventory's order, shows them unchanged.
    EXPECT_EQ(clips->Names(),
              (std::vector<std::string>{"CreateSetupPlayerInformation", "UpdateCurrencyQuantity",
                                        "UpdateCurrencyQuantity", "CreateUpdateNextDayUI"}));
    EXPECT_EQ(run->player->Inventory().GetCurrencyAmount(CurrencyType::Coin), 5);
    EXPECT_EQ(run->player->Inventory().GetCurrencyAmount(CurrencyType::CraftGem), 3);
    // Two plays: the set-up's clips together, then the add-perks scope's.
    ASSERT_EQ(world.PlayCalls().size(), 2u);
    // All four clips named above travel in this one play, so the set-up does not play them one at
    // a time.
    EXPECT_EQ(world.PlayCalls()[0].clips.size(), 4u);
    // The scope is back at id 0 with no clips left in it, which shows that the set-up handed over
    // everything it collected.
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(run->triggerScope->current().animationClips.empty());
    EXPECT_EQ(Chain(), "StageEventState > SelectingStageEventState");
    // The stage of 2 given above must appear in the stored text, even though saving was switched
    // off for the run.
    EXPECT_NE(StoredRun().find("\"stage\":2"), std::string::npos);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Log, "Enter InitializingState"));
}

// Each table holds its one passive; the logic factories log the order of the adds.
TEST_F(RootStatesTest, InitializingAddsTheHerosPassivesInOrderSkippingIdsTheTablesLack) {
    using namespace Quendar::Core::TypeBinder;
    // The factories keep a reference to this local while the binders are static, so the binders
    // are reset before the test body ends. `key` is captured by value because it changes with each
    // turn of the loop.
    std::vector<std::string> made;
    for (const char* key : {"perk_1000", "perk_1002", "buff_201", "buff_202"}) {
        Binder<IPassiveLogic>::Register(key, [&made, key] {
            made.push_back(key);
            return std::make_shared<Testing::CountingPassiveLogic>();
        });
    }
    Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
    // Builds a table with a single row. It uses EXPECT because ASSERT needs a function returning
    // void, and this lambda returns the table. The stack cap of 99 is far above one, so it cannot
    // hide a repeated add.
    auto table = [](int32_t id, const char* logic) {
        auto config = std::make_shared<Config::PassiveConfig>();
        Config::PassiveRecord record;
        record.id = id;
        record.maxStack = 99;
        record.logic = logic;
        EXPECT_FALSE(config->SetRecords({record}).IsErr());
        return config;
    };
    auto set = std::make_shared<Config::TableSet>();
    auto perks = std::make_shared<Config::PassiveConfig>();
    Config::PassiveRecord perk;
    perk.id = 1000;
    perk.maxStack = 99;
    perk.logic = "perk_1000";
    // Copied from the class perk, so it keeps the cap of 99; only the id and the logic key differ.
    // Both rows go into the perk table, from which class perks and talents are looked up.
    Config::PassiveRecord talent = perk;
    talent.id = 1002;
    talent.logic = "perk_1002";
    ASSERT_FALSE(perks->SetRecords({perk, talent}).IsErr());
    set->Passive.PerkConfig = perks;
    set->Equipments.SkillConfig = table(7001, "buff_201");
    set->Class.PassiveConfig = table(8001, "buff_202");
    auto classes = std::make_shared<Config::ClassConfig>();
    Config::ClassRecord hero;
    hero.id = 1;
    // 9999 is in no table and must be skipped without failing the start.
    hero.perkIndices = {1000, 9999};
    ASSERT_FALSE(classes->SetRecords({hero}).IsErr());
    set->Class.Config = classes;
    Config::Loader::Install(set);
    // Talent 1 is a meta perk: the perk table does not hold it.
    run->bonusPlayerData.talentPassives = {1, 1002};
    // The unknown id 7777 stands before 7001, so the test also shows that a missing id does not
    // stop the ones after it.
    run->bonusPlayerData.equipmentSkills = {7777, 7001};
    run->bonusPlayerData.classPassives = {8001};

    ASSERT_NO_FATAL_FAILURE(StartMode());
    // Creation order is class perk, talent, equipment skill, class passive. The skipped ids create
    // no logic.
    EXPECT_EQ(made, (std::vector<std::string>{"perk_1000", "perk_1002", "buff_201", "buff_202"}));
    auto& passives = run->player->PassiveManager();
    for (int32_t id : {1000, 1002, 7001, 8001}) EXPECT_EQ(passives.GetPassiveStack(id), 1) << id;
    for (int32_t id : {9999, 1, 7777}) EXPECT_EQ(passives.GetPassiveStack(id), 0) << id;

    // Entering again (as a resumed run does) adds nothing the hero already holds, twice over.
    for (int round = 0; round < 2; ++round) {
        // Winning leaves the day loop and the start trigger goes through the set-up again, with
        // the same run and hero.
        Send(Triggers::GameWin);
        Send(Triggers::GameStart);
    }
    EXPECT_EQ(Chain(), "StageEventState > SelectingStageEventState");
    for (int32_t id : {1000, 1002, 7001, 8001}) EXPECT_EQ(passives.GetPassiveStack(id), 1) << id;
    // Still four after two more rounds: a passive already held does not even get a new logic
    // object.
    EXPECT_EQ(made.size(), 4u);
    Binded<IPassiveLogic>::ResetForTesting();
    Binder<IPassiveLogic>::ResetForTesting();
}

// Every kind the set-up adds (class perk, talent, equipment skill, class passive). A class perk
// listed twice gives a new run 2 stacks; a run resumed from its save, twice, still holds what the
// save brought: the set-up adds nothing more.
TEST_F(RootStatesTest, AResumedRunAddsNoPassiveItsSaveHolds) {
    using namespace Quendar::Core::TypeBinder;
    for (const char* key : {"perk_1017", "perk_1002", "buff_201", "buff_202"})
        Binder<IPassiveLogic>::Register(key,
                                        [] { return std::make_shared<Testing::CountingPassiveLogic>(); });
    Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());
    // Here a table may have several rows. The cap of 3 leaves room above the largest expected
    // stack of 2, so one surplus add would show as 3 instead of being hidden by the cap.
    auto table = [](std::vector<std::pair<int32_t, const char*>> rows) {
        std::vector<Config::PassiveRecord> records;
        for (const auto& [id, logic] : rows) {
            Config::PassiveRecord record;
            record.id = id;
            record.maxStack = 3;
            record.logic = logic;
            records.push_back(record);
        }
        auto config = std::make_shared<Config::PassiveConfig>();
        EXPECT_FALSE(config->SetRecords(std::move(records)).IsErr());
        return config;
    };
    auto set = std::make_shared<Config::TableSet>();
    set->Passive.PerkConfig = table({{1002, "perk_1002"}, {1017, "perk_1017"}});
    set->Equipments.SkillConfig = table({{7001, "buff_201"}});
    set->Class.PassiveConfig = table({{8001, "buff_202"}});
    auto classes = std::make_shared<Config::ClassConfig>();
    Config::ClassRecord hero;
    hero.id = 1;
    // The same id twice is meant as two adds: 1017 ends at 2 stacks on a new run.
    hero.perkIndices = {1017, 1017};
    ASSERT_FALSE(classes->SetRecords({hero}).IsErr());
    set->Class.Config = classes;
    Config::Loader::Install(set);
    run->bonusPlayerData.talentPassives = {1002};
    run->bonusPlayerData.equipmentSkills = {7001};
    run->bonusPlayerData.classPassives = {8001};
    // The key pairs type with id, because the class perk and the talent come from the same table
    // and must still be told apart by their source.
    const std::map<std::pair<PassiveType, int32_t>, int32_t> expected = {
        {{PassiveType::Perk, 1017}, 2},
        {{PassiveType::Talent, 1002}, 1},
        {{PassiveType::EquipmentSkill, 7001}, 1},
        {{PassiveType::ClassPassive, 8001}, 1}};
    // Sums the stacks per key, so it does not matter whether two adds become one passive with 2
    // stacks or two with 1. It captures `run` by reference and therefore reads the reloaded run
    // after the reassignment below.
    auto held = [&] {
        std::map<std::pair<PassiveType, int32_t>, int32_t> stacks;
        for (const auto& passive : run->player->Passives())
            stacks[{passive->type, passive->configId}] += passive->stackManager.CurrentStack;
        return stacks;
    };

    ASSERT_NO_FATAL_FAILURE(StartMode());
    EXPECT_EQ(held(), expected);
    for (int resume = 0; resume < 2; ++resume) {
        SCOPED_TRACE(resume);
        // The old mode goes before the run is read back, so that the resumed run gets a mode of
        // its own.
        mode.reset();
        // Holding the old run keeps its address in use, so the later `run != before` proves that a
        // new object was loaded.
        const auto before = run;
        ASSERT_FALSE(StoredRun().empty());
        // Binding a new storage makes the current data come from the stored text and not from the
        // object the test already had.
        ASSERT_TRUE(
            BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
                "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue)));
        run = BaseGameplayModeApi::GetCurrentData();
        ASSERT_TRUE(run && run != before);
        // Checked before the start as well as after it: the first check covers what the save
        // brought, the second what the set-up added to it, which must be nothing.
        EXPECT_EQ(held(), expected);
        ASSERT_NO_FATAL_FAILURE(StartMode());
        EXPECT_EQ(held(), expected);
    }
    Binded<IPassiveLogic>::ResetForTesting();
    Binder<IPassiveLogic>::ResetForTesting();
}

TEST_F(RootStatesTest, EnteringTheDayLoopReplaysTheWholeDialogueHistoryEachTime) {
    DialogueState first;
    first.stage = 0;
    first.description = "begin";
    DialogueState second;
    second.stage = 1;
    second.type = StageEventType::Campfire;
    run->dialogueStates = {first, second};
    ASSERT_NO_FATAL_FAILURE(StartMode());
    Send(Triggers::GameWin);
    Send(Triggers::GameStart);
    const auto& inserted = world.RecordedStageEventView().insertedDialogues;
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_EQ(inserted[0], (std::vector<DialogueState>{first, second}));
    // The second insertion equals the first, so the history is neither consumed nor lengthened by
    // being replayed.
    EXPECT_EQ(inserted[1], inserted[0]);
    // Initializing ran again on the way back.
    EXPECT_EQ(world.PlayCalls().size(), 4u);
}

TEST_F(RootStatesTest, WinAndLoseCompleteTheRunWithTheRecordedResultOrTheirOwn) {
    struct Case {
        const char* name;
        int32_t trigger;
        std::optional<std::optional<BattleResult>> battle;  // no battle, a battle without or with a result
        BattleResult expected;
    };
    // The last case records stage 3 while the run is at stage 5, so a result rebuilt from the
    // run's own stage would not match. Without a recorded result, the trigger supplies the outcome
    // and the run supplies the stage.
    const std::vector<Case> cases = {
        {"win outside a battle", Triggers::GameWin, std::nullopt, BattleResult(BattleResultOutcome::Win, 5)},
        {"lose outside a battle", Triggers::GameLose, std::nullopt,
         BattleResult(BattleResultOutcome::Lose, 5)},
        {"battle without a result", Triggers::GameLose, std::optional<BattleResult>(),
         BattleResult(BattleResultOutcome::Lose, 5)},
        {"recorded lose beats win", Triggers::GameWin, BattleResult(BattleResultOutcome::Lose, 5),
         BattleResult(BattleResultOutcome::Lose, 5)},
        {"recorded abandon beats lose", Triggers::GameLose, BattleResult(BattleResultOutcome::Abandon, 3),
         BattleResult(BattleResultOutcome::Abandon, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        results->calls.clear();
        analytics->reports.clear();
        // The world's counter runs on across the cases, so each case compares against its value at
        // the start; the result and report lists are cleared instead.
        const size_t disposed = world.DisposeRunCalls();
        run->stage = 5;
        // Tests the outer optional only. The case with an empty inner one still records a battle.
        if (c.battle) RecordBattle(*c.battle);
        ASSERT_NO_FATAL_FAILURE(StartMode());
        Send(c.trigger);
        ASSERT_EQ(results->calls.size(), 1u);
        EXPECT_EQ(results->calls[0].result, c.expected);
        EXPECT_EQ(world.DisposeRunCalls(), disposed + 1);
        // Reported once, before completing; leaving the mode later reports nothing more.
        EXPECT_EQ(analytics->reports.size(), 1u);
        auto exit = mode->ExitAsync({});
        ASSERT_TRUE(exit.IsCompletedSuccessfully());
        EXPECT_EQ(analytics->reports.size(), 1u);
    }
    // A non-win result stores the stage before.
    EXPECT_EQ(BattleResult(BattleResultOutcome::Lose, 5).stage, 4);
}

TEST_F(RootStatesTest, LoseAwaitsTheCompletionWinHandsItsTaskOn) {
    // Keeps the completion pending until the test sets its result, which is why the trigger is
    // sent by hand here and not through Send.
    results->hold = true;
    ASSERT_NO_FATAL_FAILURE(StartMode());
    auto lose = mode->SendTriggerAsync(Triggers::GameLose);
    Frames(2);
    EXPECT_FALSE(lose.IsCompleted());
    results->pending.SetResult();
    // No frame runs between SetResult and this check, so the waiting transition finishes inside
    // that call.
    EXPECT_TRUE(lose.IsCompletedSuccessfully());
}

TEST_F(RootStatesTest, LeavingWithoutAnEndReportsARecordedBattleOnly) {
    ASSERT_NO_FATAL_FAILURE(StartMode());
    auto exit = mode->ExitAsync({});
    ASSERT_TRUE(exit.IsCompletedSuccessfully());
    EXPECT_TRUE(analytics->reports.empty());
    // The first exit found no battle and reported nothing. Recording one now makes the second exit
    // report it exactly once.
    RecordBattle(BattleResult(BattleResultOutcome::Win, 3));
    auto again = mode->ExitAsync({});
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    ASSERT_EQ(analytics->reports.size(), 1u);
    EXPECT_EQ(analytics->reports[0].result, BattleResult(BattleResultOutcome::Win, 3));
}

TEST_F(RootStatesTest, TheGoalIsReachedOnlyPastIt) {
    InstallFakeStateSets();
    // The mode is built but not entered; the stage queries below need only the run. They follow
    // each change to `run->stage`, because the mode reads the shared object.
    mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
    run->stageEventData->goalStage = 10;
    for (auto [stage, reached] : std::vector<std::pair<int32_t, bool>>{{9, false}, {10, false}, {11, true}}) {
        run->stage = stage;
        // The comparison is strict: with a goal of 10, stage 10 is still to be played and 11 is
        // the first past it.
        EXPECT_EQ(mode->IsReachedGoalStage(), reached) << stage;
        EXPECT_EQ(mode->CurrentStage(), stage);
    }
    // The stage passed in comes back unchanged, although the run itself stands at 11.
    EXPECT_EQ(mode->GetLocalStage(7), 7);
    EXPECT_EQ(mode->GetCurrentData(), run);
}

TEST_F(RootStatesTest, RestoringTheEntityCounterTwiceKeepsTheMaximum) {
    // The counter takes the larger of its own value and the saved one: 40 against 100 gives 100,
    // and 100 against 30 stays 100. Moving it back would issue ids again that were already handed
    // out.
    GuidProvider::Initialize(40);
    run->currentGuid = 100;
    BaseGameplayMode::RestoreEntityCounter(*run);
    BaseGameplayMode::RestoreEntityCounter(*run);
    EXPECT_EQ(GuidProvider::CurrentGuid(), 100);
    run->currentGuid = 30;
    BaseGameplayMode::RestoreEntityCounter(*run);
    EXPECT_EQ(GuidProvider::CurrentGuid(), 100);
}

// A run handed to the mode without its hero (a save whose player could not be read) fails its
// start with an error instead of crashing in the set-up.
TEST_F(RootStatesTest, AStartWithoutAPlayerFailsWithAnError) {
    auto read = std::make_shared<BaseGameplayModeData>(clips);
    // A number stands where the player's object belongs. The read as a whole succeeds and leaves
    // the player null.
    ASSERT_TRUE(EntityRecords::ReadRunRecord(R"({"Version":4,"isPlaying":true,"stage":3,"player":5})", *read,
                                             Quendar::Core::JsonConvertData::Settings()));
    ASSERT_FALSE(read->player);
    run = read;
    BaseGameplayModeApi::Slot::CreateNew(run);
    InstallFakeStateSets();
    mode = std::make_unique<RogueLikeGameplayMode>(nullptr, run, world);
    // Building the state tree works without a player; the error belongs to entering the mode.
    ASSERT_TRUE(mode->InitializeTreeAsync().IsCompletedSuccessfully());
    platform::ConsoleCapture capture;
    auto enter = mode->EnterAsync(nullptr, {});
    Frames(2);
    ASSERT_TRUE(enter.IsCompleted());
    ASSERT_TRUE(enter.IsFaulted());
    EXPECT_EQ(platform::DescribeException(enter.Error()),
              "InvalidOperationException: The run has no player to start from.");
    enter.MarkObserved();
    // No clip was created, so the start failed before the set-up produced anything to show.
    EXPECT_TRUE(clips->Names().empty());
}

}  // namespace
}  // namespace Game
