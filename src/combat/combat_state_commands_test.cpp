/*
 * Types the "battle." commands into the debug console as text lines and checks what they do to a
 * battle. The fixture enters a real CombatState under a small state machine with stub neighbours,
 * over config tables trimmed to a few known records. Each test calls Enter, then sends lines
 * through Run, which advances the scheduler and returns the console's error lines. The results are
 * read from the battle data, the scope stack, the played clips and the logs that the stub intents,
 * controller and states write to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/combat_state.h"
#include "combat/testing/combat_fixture.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "platform/console.h"
#include "platform/debug_console/debug_console.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/triggers.h"

namespace Game::Combat {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;
using Lines = std::vector<std::string>;

// Global because the bound factories build intents without access to the fixture. It points at the
// fixture's list from SetUp to TearDown and is null otherwise, so no intent may run outside that
// span.
std::vector<std::string>* gExecuted = nullptr;

// Writes an entry such as "101@cheat-execute-intent:1" (id, current scope, index of the source)
// and appends one clip, so a test can tell an intent that ran from one whose clips were also
// played.
class LoggedIntent final : public IIntent {
public:
    explicit LoggedIntent(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override {
        gExecuted->push_back(id_ + "@" + data.triggerScope->current().name + ":" +
                             std::to_string(context.Source->index));
        data.triggerScope->current().AppendAnimationClip(
            data.animationClipFactory().CreateEnemyCastSpell(context.Source));
    }

private:
    std::string id_;
};

// A battle finished a few frames after the battle-over hook is called.
class SlowController final : public ICombatController {
public:
    explicit SlowController(std::vector<std::string>& log) : log_(log) {}
    platform::Task<> OnCombatOverAsync(BaseGameplayModeData&, bool isWin,
                                       platform::CancellationToken) override {
        log_.push_back(isWin ? "over:win" : "over:lose");
        // Spreads the hook over three frames, so a hook that is started but not carried to its end
        // leaves "over:done" out of the log.
        for (int frame = 0; frame < 3; ++frame) co_await platform::NextFrame();
        log_.push_back("over:done");
    }

private:
    std::vector<std::string>& log_;
};

// A battle state entered under a root that takes its Win send, with the "battle." commands
// registered and intents 101 and 102 bound.
class CombatStateCommandsTest : public Testing::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The console outlives a single test, and registration skips names already present, so it
        // is emptied before the commands are registered.
        platform::DebugConsole::ResetForTesting();
        CombatState::RegisterConsoleCommands();
        gExecuted = &executed;
        using namespace Quendar::Core::TypeBinder;
        Binder<IIntent>::ResetForTesting();
        Binded<IIntent>::ResetForTesting();
        // Capturing the bare pointer is enough, as string literals last for the whole program.
        for (const char* key : {"101", "102"})
            Binder<IIntent>::Register(key, [key] { return std::make_shared<LoggedIntent>(key); });
        Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());

        // Items 1011 and 1018 to drop, the debug drop's enemy 1001; buffs 203 (bound) and 205 (its logic
        // binds nothing).
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        // Works on a copy of the table set and swaps in newly built tables, so the set that was
        // current keeps its own tables.
        std::vector<Config::ItemRecord> items;
        for (const auto& [id, record] : set->ItemConfig->Records()) items.push_back(record);
        for (int32_t id : {1011, 1018}) {
            // Appending the vector's own first element is allowed by the standard even when the
            // vector has to grow. Only the id is changed afterwards, so the new items behave like
            // the first one of the table.
            items.push_back(items.front());
            items.back().id = Id(id);
        }
        auto itemTable = std::make_shared<Config::ItemConfig>();
        EXPECT_FALSE(itemTable->SetRecords(std::move(items)).IsErr());
        set->ItemConfig = itemTable;
        std::vector<Config::PassiveRecord> buffs;
        // Keeps only buff 203, so an "all" command walks just 203 and 205 and the expected stacks
        // are exact. The table must contain 203, as front() below needs an element.
        for (const auto& [id, record] : set->Passive.BuffConfig->Records())
            if (id == 203) buffs.push_back(record);
        buffs.push_back(buffs.front());
        buffs.back().id = 205;
        // A name that is not empty but has no binding, so the record gets past the empty check in
        // HasPassiveLogic and is refused by the lookup.
        buffs.back().logic = "buff_without_logic";
        auto buffTable = std::make_shared<Config::PassiveConfig>();
        EXPECT_FALSE(buffTable->SetRecords(std::move(buffs)).IsErr());
        set->Passive.BuffConfig = buffTable;
        std::vector<Config::EnemyRecord> enemyRows;
        for (const auto& [id, record] : set->EnemyConfig->Records()) enemyRows.push_back(record);
        enemyRows.push_back(enemyRows.front());
        // Gives the default enemy a record of its own under the id the item drop uses, with the
        // other values taken from the first row.
        enemyRows.back().id = Id(CombatState::DEFAULT_ENEMY);
        auto enemyTable = std::make_shared<Config::EnemyConfig>();
        EXPECT_FALSE(enemyTable->SetRecords(std::move(enemyRows)).IsErr());
        set->EnemyConfig = enemyTable;
        Config::Loader::Install(set);

        root = std::make_shared<Machine>();
        combat = std::make_shared<CombatState>(root.get(), data, world());
        // The battle's only sub-state is a stub, so no real round runs and changes the battle
        // between commands.
        combat->AddSubState(std::make_shared<Testing::StubState<1>>(nullptr, "NewRound", log));
        auto rewarding = std::make_shared<Testing::StubState<2>>(root.get(), "Rewarding", log);
        root->AddSubState(combat).AddSubState(rewarding);
        // Lets the trigger sent by the win command lead out of the battle into the "Rewarding"
        // stub, whose entry shows up in the log.
        root->AddTransition(*combat, *rewarding, Triggers::Combats::Win);
    }
    // The machine and the battle, with its console target handle, are released before the bindings
    // and the console are reset.
    void TearDown() override {
        root.reset();
        combat.reset();
        gExecuted = nullptr;
        Quendar::Core::TypeBinder::Binded<IIntent>::ResetForTesting();
        platform::DebugConsole::ResetForTesting();
        CombatFixture::TearDown();
    }

    // Entering itself may record events, clips and state entries; clearing them leaves the tests
    // with only what their commands cause.
    void Enter() {
        Finish(root->EnterAsync(nullptr, {}));
        recorder->Clear();
        scene->clipHandler->Clear();
        log->entered.clear();
    }
    // Runs one console line to its end; answers the console's error lines.
    Lines Run(const std::string& line, bool expectOk = true) {
        // Must exist before the line runs and stay until the end, as the errors are read from it
        // after the extra frames.
        platform::ConsoleCapture console;
        auto run = platform::DebugConsole::ExecuteAsync(line);
        RunUntil(run);
        // A refused line is not an exception: the task completes normally and its result is false,
        // which is what expectOk is compared with.
        EXPECT_TRUE(run.IsCompletedSuccessfully()) << line;
        // EXPECT does not stop the test, so the result is read only if there is one.
        if (run.IsCompletedSuccessfully()) {
            EXPECT_EQ(run.Result(), expectOk) << line;
        }
        // A command in Started mode may go on after its line has ended; a few more frames let such
        // work proceed.
        Step(4);
        return console.Texts(platform::ConsoleLevel::Error);
    }
    size_t PoolCount(int32_t mainId) const {
        size_t count = 0;
        for (const auto& item : data.combatData->hand)
            if (item->configId.MainId() == mainId) ++count;
        return count;
    }
    // The state the scope stack is in after a Reset: the root scope is current and no context is
    // left.
    bool AtRoot() const {
        return data.triggerScope->CurrentScopeID() == 0 && data.triggerScope->scopeContexts.Count() == 0;
    }
    int32_t Stacks(const Entity& entity, int32_t id) const {
        return entity.PassiveManager().GetPassiveStack(id);
    }

    std::vector<std::string> executed;
    std::shared_ptr<Testing::EntryLog> log = std::make_shared<Testing::EntryLog>();
    std::shared_ptr<Machine> root;
    std::shared_ptr<CombatState> combat;
};

// Registration and target are separate things: the names exist with no battle entered, but a line
// finds a battle to act on only between entering and leaving. Outside that span it fails with a
// single error line.
TEST_F(CombatStateCommandsTest, TheCommandsReachTheBattleOnlyFromEnteringToLeaving) {
    for (const char* name :
         {"battle.item.drop", "battle.intent.execute", "battle.win", "battle.passive.add-all",
          "battle.passive.add", "battle.passive.remove-all", "battle.passive.remove"})
        EXPECT_TRUE(platform::DebugConsole::HasCommand(name)) << name;
    EXPECT_FALSE(platform::DebugConsole::HasTarget(CombatState::kConsolePrefix));
    Enter();
    EXPECT_TRUE(platform::DebugConsole::HasTarget(CombatState::kConsolePrefix));
    Finish(combat->ExitAsync({}));
    EXPECT_FALSE(platform::DebugConsole::HasTarget(CombatState::kConsolePrefix));
    EXPECT_EQ(Run("battle.passive.remove Buff 203 1 0", false).size(), 1u);
}

TEST_F(CombatStateCommandsTest, ItemDropsComeFromThePlayerOrAFreshEnemyOffTheBoard) {
    Enter();
    const size_t handBefore = data.combatData->hand.size();
    // A copy of the formation, so the comparison further down would notice an added enemy.
    const auto board = data.combatData->enemyFormation.entities;
    EXPECT_TRUE(Run("battle.item.drop 1011 Player").empty());
    ASSERT_EQ(data.combatData->hand.size(), handBefore + 1);
    // A reference into the hand, good only until the next drop, which may move the elements.
    const auto& dropped = data.combatData->hand.back();
    EXPECT_EQ(dropped->configId, Id(1011));
    EXPECT_EQ(dropped->rank, 0);
    EXPECT_EQ(dropped->ownerGuid, data.player->guid);

    EXPECT_EQ(Run("battle.item.drop 1018~2 Enemy"), Lines{});
    ASSERT_EQ(PoolCount(1018), 2u);
    // New items go to the end of the hand, so these are the two just dropped. The count asserted
    // above ensures there are at least two, which keeps the subtraction from wrapping.
    for (size_t i = data.combatData->hand.size() - 2; i < data.combatData->hand.size(); ++i) {
        const auto& item = data.combatData->hand[i];
        EXPECT_EQ(item->temporaryData->lastingRound, 4);
        // The owner is the enemy made for the drop: its guid lies in this range and is not the
        // player's.
        EXPECT_GE(item->ownerGuid.value, 300000000);
        EXPECT_LT(item->ownerGuid.value, 400000000);
        EXPECT_NE(item->ownerGuid, data.player->guid);
    }
    // The enemy that served as source has not joined the board.
    EXPECT_EQ(data.combatData->enemyFormation.entities, board);

    EXPECT_TRUE(Run("battle.item.drop 1011-2~3 Player").empty());
    // One item from the first drop and three from this one make four.
    EXPECT_EQ(PoolCount(1011), 4u);
    EXPECT_EQ(data.combatData->hand.back()->rank, 2);
    EXPECT_TRUE(AtRoot());
    EXPECT_FALSE(scene->clipHandler->PlayedClips().empty());
}

// A failed drop leaves no open scope nor queued event behind, and the console says why.
TEST_F(CombatStateCommandsTest, AFailedDropResetsTheScopeStackAtOnce) {
    Enter();
    struct Case {
        std::string line;
        std::string error;
    };
    // The rows fail at different stages: "x" and the empty quantity in ReadInt, "10a11" in reading
    // the id, 987654 for want of such an item. The last two are refused over the side argument,
    // unknown in one and absent in the other.
    const std::vector<Case> cases = {{"battle.item.drop 1011-x Player", "not in a correct format"},
                                     {"battle.item.drop 10a11 Player", "correct format"},
                                     {"battle.item.drop 1011~ Player", "not in a correct format"},
                                     {"battle.item.drop 987654 Player", "987654"},
                                     {"battle.item.drop 1011 Nobody", "Nobody"},
                                     {"battle.item.drop 1011", "battle.item.drop"}};
    const size_t handBefore = data.combatData->hand.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Lines errors = Run(c.line, false);
        // The console's line comes last (a table miss logs its own line first).
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.error), std::string::npos) << errors.back();
        EXPECT_TRUE(AtRoot());
        EXPECT_EQ(data.combatData->hand.size(), handBefore);
    }
}

// A key without a binding, a place without an entity and a side that finds none all end the
// command quietly: the line still succeeds and reports no error, but nothing is played. Intents
// before the stop have run, as the row with 999 shows.
TEST_F(CombatStateCommandsTest, IntentsRunInOrderAndAnUnboundKeyStopsWithoutPlaying) {
    Enter();
    struct Case {
        std::string line;
        std::vector<std::string> executed;
        bool played;
    };
    const std::vector<Case> cases = {
        {"battle.intent.execute [101, 102] Enemy 1",
         {"101@cheat-execute-intent:1", "102@cheat-execute-intent:1"},
         true},
        {"battle.intent.execute [101, 999, 102] Enemy 0", {"101@cheat-execute-intent:0"}, false},
        {"battle.intent.execute [101] Enemy 7", {}, false},
        {"battle.intent.execute [101] Item 0", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        executed.clear();
        scene->clipHandler->Clear();
        EXPECT_TRUE(Run(c.line).empty());
        EXPECT_EQ(executed, c.executed);
        EXPECT_EQ(!scene->clipHandler->PlayedClips().empty(), c.played);
        if (c.played) {
            EXPECT_TRUE(AtRoot());
        }
        data.triggerScope->Reset();
    }
}

TEST_F(CombatStateCommandsTest, WinningAwaitsTheControllersBattleEndBeforeLeaving) {
    std::vector<std::string> order;
    data.combatController = std::make_shared<SlowController>(order);
    Enter();
    EXPECT_TRUE(Run("battle.win").empty());
    // Leaves ample time for the three frames of the slow controller and the change of state after
    // them.
    Step(20);
    EXPECT_EQ(data.combatData->battleResult, BattleResult(BattleResultOutcome::Win, data.stage));
    order.insert(order.end(), log->entered.begin(), log->entered.end());
    EXPECT_EQ(order, (std::vector<std::string>{"over:win", "over:done", "Rewarding"}));
    // Leaving the battle has also taken it away as the target of the commands.
    EXPECT_FALSE(platform::DebugConsole::HasTarget(CombatState::kConsolePrefix));
}

TEST_F(CombatStateCommandsTest, PassiveCommandsActOnOneEnemyWithBoundRecordsOnly) {
    Enter();
    auto& enemy = *enemies[1];
    struct Case {
        std::string line;
        int32_t buff203;  // stacks on the enemy at place 1 after the line
        int32_t buff205;
    };
    // The rows build on each other: adding 2 then 1 gives 3, removing 2 leaves 1, and removing 5
    // from that ends at 0, not below. Curse and Perk have no enemy target, ItemEffect has no ids
    // to walk, place 9 has no enemy and 999 has no record, so those rows change nothing.
    const std::vector<Case> cases = {
        {"battle.passive.add-all Curse 1 1", 0, 0},  {"battle.passive.add-all ItemEffect 1 1", 0, 0},
        {"battle.passive.add-all Buff 1 9", 0, 0},   {"battle.passive.add-all Buff 2 1", 2, 0},
        {"battle.passive.add Buff 203 1 1", 3, 0},   {"battle.passive.add Buff 999 1 1", 3, 0},
        {"battle.passive.add Perk 203 1 1", 3, 0},   {"battle.passive.remove Buff 203 2 1", 1, 0},
        {"battle.passive.remove-all Buff 5 1", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(Run(c.line).empty());
        EXPECT_EQ(Stacks(enemy, 203), c.buff203);
        EXPECT_EQ(Stacks(enemy, 205), c.buff205);
        // The neighbouring enemy and the player must stay untouched, although the player is the
        // source in most of these commands.
        EXPECT_EQ(Stacks(*enemies[0], 203), 0);
        EXPECT_EQ(Stacks(*data.player, 203), 0);
        EXPECT_TRUE(AtRoot());
    }
    // An unreadable argument runs nothing.
    EXPECT_EQ(Run("battle.passive.add Buff x 1 1", false).size(), 1u);
    EXPECT_EQ(Stacks(enemy, 203), 0);
}

TEST_F(CombatStateCommandsTest, AddingOneQueuesItsEventWhileAddingAllQueuesNone) {
    Enter();
    std::vector<std::vector<std::string>> events;
    recorder->Clear();
    // The scope's own event is offered to the passives when the scope is resolved.
    GivePassive(*data.player, "perk_1003", EventType::StageEventTriggered);
    // Cleared after the passive is given, so the log holds only what the two commands offer to it.
    script.log.clear();
    EXPECT_TRUE(Run("battle.passive.add-all Buff 1 1").empty());
    // Taken between the two commands, so each one's share can be told apart: none from adding all,
    // whose scope has an empty context, and exactly one from adding a single buff.
    const size_t afterAll = script.log.size();
    EXPECT_TRUE(Run("battle.passive.add Buff 203 1 1").empty());
    EXPECT_EQ(afterAll, 0u);
    EXPECT_EQ(script.log, (std::vector<std::string>{"perk_1003:StageEventTriggered"}));
}

}  // namespace
}  // namespace Game::Combat
