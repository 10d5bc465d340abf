#include <gtest/gtest.h>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/class_config.h"
#include "platform/console.h"
#include "platform/debug_console/debug_console.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"
#include "run/factories/battle_factory.h"
#include "run/item_usage.h"
#include "run/mode/base_gameplay_mode.h"
#include "run/mode/testing/mode_fixture.h"
#include "run/stage_event.h"
#include "run/stage_event_executer.h"

namespace Game {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using platform::DebugConsole;

// Exists only so that its key resolves to something; the item commands check for a usage but never
// execute it.
class NoUsage final : public IItemUsage {
public:
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

// Overrides no CreateData, so inserting it goes through the record the interface makes by default.
class StandInEvent final : public IStageEvent {
public:
    EventGroup Group() const override { return EventGroup::Specific; }
    Game::FortuneType FortuneType() const override { return Game::FortuneType::None; }
    void Inject(BaseGameplayModeData&, IStageEventExecuter&, ICombatWorld&) override {}
    platform::Task<> EnterAsync(std::shared_ptr<Data>, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>&,
                                 platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    StageEventType Type() const override { return StageEventType::Merchant; }
};

// A battle event whose record draws once from the run's EventContent stream.
class StandInBattle final : public IStageEvent {
public:
    EventGroup Group() const override { return EventGroup::Specific; }
    Game::FortuneType FortuneType() const override { return Game::FortuneType::None; }
    void Inject(BaseGameplayModeData&, IStageEventExecuter&, ICombatWorld&) override {}
    platform::Task<> EnterAsync(std::shared_ptr<Data>, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>&,
                                 platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    StageEventType Type() const override { return StageEventType::NormalBattle; }
    std::shared_ptr<Data> CreateData(BaseGameplayModeData& runData) override {
        // Exactly one draw: the battle test repeats it by hand on its own copy of the stream, so a
        // change here has to be made there too.
        runData.randomState.Get(RandomType::EventContent).value.NextState();
        // 99 is in none of battle 7's pools, so it cannot pass for a wave drawn from them.
        return std::make_shared<Data>(Type(), std::vector<int32_t>{99}, false);
    }
};

class CommandsTest : public Testing::ModeFixture {
protected:
    void SetUp() override {
        ModeFixture::SetUp();
        using namespace Quendar::Core::TypeBinder;
        // In each registry the factories are registered before Init. Only "item_1001" and
        // "perk_1000" are known, so the other keys in the table below stay unresolved.
        Binder<IItemUsage>::Register("item_1001", [] { return std::make_shared<NoUsage>(); });
        Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
        Binder<IPassiveLogic>::Register("perk_1000",
                                        [] { return std::make_shared<Testing::CountingPassiveLogic>(); });
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        auto set = std::make_shared<Config::TableSet>();
        auto items = std::make_shared<Config::ItemConfig>();
        auto item = [](int32_t id, Rarity rarity, Categories categories, std::string usage,
                       std::vector<std::string> passives) {
            Config::ItemRecord record;
            record.id = Id(id);
            record.rarity = rarity;
            record.categories = categories;
            record.triggerAction = std::move(usage);
            record.passives = std::move(passives);
            return record;
        };
        // Each row covers one case of the add-all command: 1019 counts through its usage, 1020
        // only through a passive, 1021 has the wrong category, 1022 is the rarest but its key is
        // unknown, and 1023 ties with 1020 in rarity to show that table order is kept.
        ASSERT_FALSE(items
                         ->SetRecords({item(1019, Rarity::Common, Categories::Strength, "item_1001", {}),
                                       item(1020, Rarity::Rare, Categories::Strength, "", {"perk_1000"}),
                                       item(1021, Rarity::Epic, Categories::Archer, "item_1001", {}),
                                       item(1022, Rarity::Legendary, Categories::Strength, "item_9999", {}),
                                       item(1023, Rarity::Rare, Categories::Strength, "item_1001", {})})
                         .IsErr());
        set->ItemConfig = items;
        auto classes = std::make_shared<Config::ClassConfig>();
        Config::ClassRecord hero;
        // Must be the main id of the fixture's hero, since the command looks the class up by it;
        // otherwise no item would qualify.
        hero.id = 1;
        hero.itemCategories = Categories::Strength;
        ASSERT_FALSE(classes->SetRecords({hero}).IsErr());
        set->Class.Config = classes;
        auto battles = std::make_shared<Config::BattleConfig>();
        Config::BattleRecord battle;
        // The battle test inserts 7 and uses 8 as an id the table lacks.
        battle.id = 7;
        battle.pools = {{{11, 12}, 1.0f}, {{21}, 1.0f}, {{31, 32, 33}, 1.0f}};
        ASSERT_FALSE(battles->SetRecords({battle}).IsErr());
        set->BattleConfig = battles;
        Config::Loader::Install(set);

        Binder<IStageEvent>::Register("Merchant", [] { return std::make_shared<StandInEvent>(); });
        Binder<IStageEvent>::Register("NormalBattle", [] { return std::make_shared<StandInBattle>(); });
        Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
        // The console outlives a single test, so commands left from before are cleared;
        // registration would otherwise skip names it already finds.
        DebugConsole::ResetForTesting();
        BaseGameplayMode::RegisterConsoleCommands();
        // StartMode makes fatal assertions of its own, and those end only the function they are
        // in; the wrapper ends the setup as well.
        ASSERT_NO_FATAL_FAILURE(StartMode());
    }
    void TearDown() override {
        using namespace Quendar::Core::TypeBinder;
        // The commands go first, then the registries, and the base fixture is torn down last, in
        // reverse of the setup.
        DebugConsole::ResetForTesting();
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        ModeFixture::TearDown();
    }

    // Runs a line to its end (frames stepped for started commands); answers what ran.
    bool Run(std::string_view line) {
        auto task = DebugConsole::ExecuteAsync(line);
        Frames(3);
        // Three frames have to be enough for every command used here; a slower one fails at this
        // line with its text shown.
        EXPECT_TRUE(task.IsCompleted()) << line;
        // False covers both a task that failed and a console that answered false. The first test
        // guards the second, so the result of a failed task is never read.
        return task.IsCompletedSuccessfully() && task.Result();
    }

    // One "id-rank" text per entity in inventory order; copies are not merged, so a count of 3
    // shows as three equal entries.
    std::vector<std::string> Items() const {
        std::vector<std::string> out;
        for (const auto& item : run->player->Inventory().Items())
            out.push_back(item->configId.ToString() + "-" + std::to_string(item->rank));
        return out;
    }
};

TEST_F(CommandsTest, InventoryCommands) {
    ConsoleCapture capture;
    EXPECT_TRUE(Run("gameplay.player.inventory.add-item 1019"));
    // "1020-2~3" asks for three copies at rank 2, 5555 is in no table, and "1019-1" leaves the
    // count at 1.
    EXPECT_TRUE(Run("gameplay.player.inventory.add-item [1020-2~3, 5555, 1019-1]"));
    EXPECT_EQ(Items(), (std::vector<std::string>{"1019-0", "1020-2", "1020-2", "1020-2", "1019-1"}));
    // The missing id is logged and the next entry still added.
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "Key not found"));

    EXPECT_TRUE(Run("gameplay.player.inventory.clear-item"));
    EXPECT_TRUE(Items().empty());

    // Items with a usage or passive logic, of the hero's categories, rarest first (table order
    // among equals); an unknown usage key does not count.
    EXPECT_TRUE(Run("gameplay.player.inventory.add-item.all 2"));
    // 1021 and 1022 are missing although both are rarer than the items listed: one fails on its
    // category, the other on its key.
    EXPECT_EQ(Items(),
              (std::vector<std::string>{"1020-0", "1020-0", "1023-0", "1023-0", "1019-0", "1019-0"}));
    EXPECT_TRUE(Run("gameplay.player.inventory.clear-item"));
    EXPECT_TRUE(Run("gameplay.player.inventory.add-item.all 0"));
    EXPECT_TRUE(Items().empty());

    run->player->Inventory().AddCurrency(CurrencyType::CraftGem, 3);
    EXPECT_TRUE(Run("gameplay.player.inventory.currency.add CraftGem 7"));
    // The currency is given by number here, 0 for Coin, and the negative amount takes the balance
    // below zero, as nothing clamps it.
    EXPECT_TRUE(Run("gameplay.player.inventory.currency.add 0 -2"));
    // The command adds to what is there: 3 + 7 = 10.
    EXPECT_EQ(run->player->Inventory().GetCurrencyAmount(CurrencyType::CraftGem), 10);
    EXPECT_EQ(run->player->Inventory().GetCurrencyAmount(CurrencyType::Coin), -2);
    // Id 0 means the stack is back at its root, so the commands dropped each scope they opened.
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);
}

TEST_F(CommandsTest, SaveStatAndWeightCommands) {
    EXPECT_TRUE(Run("gameplay.save.disable"));
    EXPECT_FALSE(run->isEnableSave);
    EXPECT_TRUE(Run("gameplay.save.enable"));
    EXPECT_TRUE(run->isEnableSave);

    ConsoleCapture capture;
    // The count is taken beforehand because starting the mode may already have played clips; only
    // the difference belongs to the command.
    const size_t plays = world.PlayCalls().size();
    EXPECT_TRUE(Run("gameplay.player.stat.set-value MaxHealth 80.5"));
    // 80.5 has an exact binary form, so comparing floats with equality holds.
    EXPECT_EQ(run->player->StatManager().GetStatValue(StatType::MaxHealth), 80.5f);
    EXPECT_EQ(world.PlayCalls().size(), plays + 1);
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);

    EXPECT_TRUE(Run("gameplay.player.stat.stat.show MaxHealth"));
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "Stat MaxHealth = _baseValue: 80.5, FinalValue: 80.5"));
    EXPECT_TRUE(Run("gameplay.player.stat.stat.show Evasion"));
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "Stat Evasion = Not Found"));

    // Written straight into the run's map under the type's name, the key the command builds from
    // the enumerator.
    run->randomState.weights["EventType"] = {1.5f, 2};
    EXPECT_TRUE(Run("gameplay.random.weight.show EventType"));
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "[\n    1.5,\n    2.0\n]"));
    // Monster is a valid name for the parameter, so the line gets as far as the command, which
    // throws because the run has no list under that key.
    EXPECT_FALSE(Run("gameplay.random.weight.show Monster"));
    EXPECT_TRUE(
        capture.Contains(ConsoleLevel::Error,
                         "gameplay.random.weight.show failed: The given key 'Monster' was not present in "
                         "the dictionary."));
}

TEST_F(CommandsTest, InsertingAStageEventAsksTheRegistry) {
    EXPECT_TRUE(Run("gameplay.stageevent.nextday.insert Merchant"));
    // A reference, not a copy, so the size check at the end sees the list as the refused command
    // left it.
    const auto& selecting = run->stageEventData->selectingStageEvents;
    ASSERT_EQ(selecting.size(), 1u);
    EXPECT_EQ(selecting[0]->eventEventType, StageEventType::Merchant);
    EXPECT_TRUE(selecting[0]->isInserted);
    ConsoleCapture capture;
    // The name is a valid StageEventType and passes the console's parser; the refusal comes later,
    // when the registry has no event under it.
    EXPECT_FALSE(Run("gameplay.stageevent.nextday.insert Alchemist"));
    // "Alchemist" has no stage event: the registry refuses it and nothing is inserted.
    bool refused = false;
    // A line counts when it starts with the command's failure text and names the missing key; the
    // rest of the registry's message is left open.
    for (const auto& line : capture.Texts(ConsoleLevel::Error))
        refused |= line.rfind("gameplay.stageevent.nextday.insert failed: ", 0) == 0 &&
                   line.find("Alchemist") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_EQ(selecting.size(), 1u);
}

// The event's record draws first; the waves come after it from the same stream.
TEST_F(CommandsTest, InsertingABattleDrawsItsWavesAfterTheEventsOwnDraw) {
    // A copy of the stream, so the rehearsal does not advance the run's own. It is taken before
    // the command, while both are in the same state.
    platform::RandomStream replay = run->randomState.Get(RandomType::EventContent).value;
    // Stands for the single draw StandInBattle makes when it creates its record. Drawing the waves
    // first would start them from another state.
    replay.NextState();
    const auto& battle = *(*Config::Loader::BattleConfig())[7];
    const std::vector<int32_t> expected = Factories::BattleFactory::GetWaveIndices(battle, replay);
    EXPECT_TRUE(Run("gameplay.battle.nextday.insert 7"));
    const auto& selecting = run->stageEventData->selectingStageEvents;
    ASSERT_EQ(selecting.size(), 1u);
    EXPECT_EQ(selecting[0]->eventEventType, StageEventType::NormalBattle);
    EXPECT_EQ(selecting[0]->specialIndices, expected);
    EXPECT_TRUE(selecting[0]->isInserted);
    // Equal end states show that the command drew exactly as often as the rehearsal: once for the
    // event, then for the waves, and nothing more.
    EXPECT_EQ(run->randomState.Get(RandomType::EventContent).value.state, replay.state);
    ConsoleCapture capture;
    EXPECT_FALSE(Run("gameplay.battle.nextday.insert 8"));
    EXPECT_EQ(selecting.size(), 1u);
}

TEST_F(CommandsTest, CompletingTheRun) {
    struct Row {
        const char* line;
        std::string chain;
    };
    // Numbers and names are both accepted for the outcome. 7 is no enumerator, so no trigger is
    // sent and the run stays in its day loop, yet the command still succeeds.
    const std::vector<Row> rows = {
        {"gameplay.run.complete 7", "StageEventState > SelectingStageEventState"},
        {"gameplay.run.complete 0", "WinState"},
        {"gameplay.run.complete 1", "LoseState"},
        {"gameplay.run.complete Abandon", "LoseState"},
        {"gameplay.run.complete 3", "LoseState"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        // Each row needs a fresh run, because a finished one has left the day loop and could not
        // show the next outcome.
        NewRun();
        ASSERT_NO_FATAL_FAILURE(StartMode());
        // Cleared in each round, so after the loop only the reports of the last row are left.
        results->calls.clear();
        EXPECT_TRUE(Run(row.line));
        EXPECT_EQ(Chain(), row.chain);
    }
    // The last row asked for outcome 3, yet exactly one report was made and its outcome is Lose:
    // the lose state reports its own result, not the one typed.
    ASSERT_EQ(results->calls.size(), 1u);
    EXPECT_EQ(results->calls[0].result.outcome, BattleResultOutcome::Lose);
}

// The filler perk the factory falls back on has no logic: the scope opened for it is closed,
// what was recorded plays, the stack is reset and the id is logged.
TEST_F(CommandsTest, RandomPerksStopAtAPerkWithoutLogicAndLeaveNoScopeOpen) {
    // Starts from a copy of the installed set, so the other tables stay as they were and only the
    // perk table is replaced.
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    auto perks = std::make_shared<Config::PassiveConfig>();
    Config::PassiveRecord filler;
    filler.id = 1000;
    filler.logic = "";
    ASSERT_FALSE(perks->SetRecords({filler}).IsErr());
    set->Passive.PerkConfig = perks;
    Config::Loader::Install(set);
    const size_t plays = world.PlayCalls().size();
    ConsoleCapture capture;
    // The command succeeds even though it stops early: the missing logic is logged, not thrown.
    EXPECT_TRUE(Run("gameplay.player.perk.add-random"));
    EXPECT_EQ(run->triggerScope->CurrentScopeID(), 0);
    EXPECT_EQ(world.PlayCalls().size(), plays + 1);
    // Compares the whole list of errors, so a loop that went on to further perks without logic
    // would show up as extra lines.
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              std::vector<std::string>{"Perk 1000 has no passive logic; the random perks stop there"});
    EXPECT_EQ(run->player->PassiveManager().GetPassiveStack(1000), 0);
}

TEST_F(CommandsTest, TheConsoleListsEveryCommand) {
    // Has to change whenever a command is added or removed.
    EXPECT_EQ(DebugConsole::CommandNames().size(), 15u);
    EXPECT_TRUE(DebugConsole::HasCommand("gameplay.player.inventory.add-item"));
    bool described = false;
    for (const auto& line : DebugConsole::ListLines())
        described |= line.find(
                         "1019-0~1 ( 1019 for configId, 0 for rank, 1 for Number ), [1019-0~1, 1020~2] for 2 "
                         "items ") != std::string::npos;
    EXPECT_TRUE(described);
    // The mode is the commands' target while it lives.
    mode.reset();
    ConsoleCapture capture;
    // The name is still registered and the line still parses; it fails because no mode is left to
    // run it on.
    EXPECT_FALSE(Run("gameplay.save.disable"));
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              std::vector<std::string>{"gameplay.save.disable: nothing registered for gameplay. to run on"});
}

}  // namespace
}  // namespace Game
