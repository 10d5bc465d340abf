/*
 * Tests the run record from start to finish: seeding the random streams, checking the version of
 * stored text, saving and reading back, mending damaged members, and the defaults of a new run. It
 * works on an in-memory store and scripted random numbers, so the expected values are exact. The
 * fixtures change process-wide state such as the bound storage, the worker pool, the config tables
 * and the class provider, so SetUp and TearDown must stay paired. A test that saves through the
 * Api binds a storage first and flushes the queue before it looks at the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/class_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity_json.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"
#include "run/run_class_provider.h"

namespace Game {
namespace {

using Api = BaseGameplayModeApi;

// The scripted source holds the seed as its single integer, and RandomState::New draws it. With
// the clock pinned at 5000 the bounds of that draw can be checked as 0 and 5000. Both hooks are
// put back before returning, so later tests do not see the fakes.
RandomState NewWithSeed(int32_t seed) {
    auto source = std::make_unique<platform::testing::ScriptedRandomSource>();
    source->ints = {seed};
    // Taken before the move below, after which source is null.
    auto counters = source->counters;
    platform::SharedRandom::Inject(std::move(source));
    RandomState::SetClockForTesting([] { return 5000; });
    RandomState state = RandomState::New();
    EXPECT_EQ(counters->lastIntMin, 0);
    EXPECT_EQ(counters->lastIntMax, 5000);
    RandomState::SetClockForTesting(nullptr);
    platform::SharedRandom::ResetForTesting();
    return state;
}

// The raw state of each stream, in the order randoms yields them, so two RandomStates compare as
// plain vectors.
std::vector<uint32_t> States(const RandomState& state) {
    std::vector<uint32_t> out;
    for (const auto& [type, stream] : state.randoms) out.push_back(stream->value.state);
    return out;
}

// Pins exact states, so a change in how streams are derived from a seed fails here. Seed 1 gives
// the streams different states, while seed 0 starts all 14 at 253983.
TEST(RandomStateTest, SeedVectorsAndStartingWeights) {
    const RandomState one = NewWithSeed(1);
    EXPECT_EQ(one.seed, 1u);
    const auto states = States(one);
    ASSERT_EQ(states.size(), 14u);
    EXPECT_EQ(states[0], 67905056u);
    EXPECT_EQ(states[1], 2647165156u);
    EXPECT_EQ(states[2], 307345774u);
    EXPECT_EQ(States(NewWithSeed(0)), std::vector<uint32_t>(14, 253983u));

    // Comparing vectors checks the order too. It is not alphabetical, so a container sorted by key
    // would fail.
    std::vector<std::string> keys;
    for (const auto& [key, list] : one.weights) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"PerkRarity", "PerkKey", "CurseKey", "ItemRarity", "ItemId"}));
    EXPECT_EQ(one.weights.at("PerkRarity"), std::vector<float>{1.0f});
}

TEST(CheckVersionTest, AnswersForEveryStoredText) {
    struct Row {
        std::string text;
        bool ok;
        // Looked at only when ok is true; an error carries no answer.
        bool value;
        // The exact error text, compared only when it is not empty. An error row without one must
        // still carry some message.
        std::string message;
    };
    const std::vector<Row> rows = {
        {"null", true, true, ""},
        {"", true, true, ""},
        {R"({"Version":3})", true, false, ""},
        {R"({})", false, false, "Version not found in saved data"},
        {R"({"Version":[]})", false, false, ""},
        {"{", false, false, ""},
        {"[4]", false, false, ""},
        {R"({"Version":4})", true, true, ""},
    };
    for (const Row& row : rows) {
        // Makes a failure inside the loop name the stored text it came from.
        SCOPED_TRACE(row.text);
        const auto result = Api::CheckVersionOf(row.text);
        // ASSERT leaves the whole test, so rows after the first mismatch do not run.
        ASSERT_EQ(!result.IsErr(), row.ok);
        if (row.ok) {
            EXPECT_EQ(result.Value, row.value);
        } else {
            // value_or makes an absent message fail in the same way as an empty one.
            EXPECT_FALSE(result.Message.value_or("").empty());
        }
        if (!row.message.empty()) {
            EXPECT_EQ(result.Message.value_or(""), row.message);
        }
    }
}

class RunSaveTest : public Testing::EntityFixture {
protected:
    // Unbind drops a storage that may still be bound from before, ahead of making the queue for
    // this test.
    void SetUp() override {
        EntityFixture::SetUp();
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        Api::Unbind();
        queue = std::make_unique<platform::SaveQueue>(store);
    }
    // The storage is unbound before the queue is destroyed, because Storage() builds it on *queue.
    void TearDown() override {
        Api::Unbind();
        queue.reset();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
        EntityFixture::TearDown();
    }
    // Each call makes a new storage over the same queue. Binding a second one therefore makes the
    // run come from the stored text and not from an object the first one held.
    std::shared_ptr<Quendar::Core::StoreDataStorage<BaseGameplayModeData>> Storage() {
        return std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>("GameplayData",
                                                                                       converter, *queue);
    }
    // Records that were set aside are known by ".bad." in their key.
    std::vector<std::string> BadKeys() {
        std::vector<std::string> out;
        for (const auto& k : store.Keys())
            if (k.find(".bad.") != std::string::npos) out.push_back(k);
        return out;
    }

    // A run in a battle: the hand shares inventory items, the board holds an enemy.
    std::shared_ptr<BaseGameplayModeData> RunInBattle() {
        auto run = std::make_shared<BaseGameplayModeData>();
        run->player =
            std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1), Categories::None,
                                           Categories::None, std::vector<int32_t>{});
        for (int32_t id : {1, 2, 3})
            EXPECT_FALSE(run->player->Inventory().AddItem(NewItem(id, run->player->guid)).IsErr());
        // Seed 7 with its own starting streams, so a test can build the same states again to
        // compare with.
        run->randomState = RandomState(7, RandomState::StreamsOf(7), {});
        run->bonusPlayerData.equipmentModels.push_back({1201, RetentionLayer::EquipmentRarity::Epic, 5});
        // Taken after the items are added, since the battle and the hand are filled from this
        // list.
        const auto items = run->player->Inventory().Items();
        run->combatData = std::make_shared<CombatStateData>(
            std::vector<int32_t>{1, 2}, std::map<StatType, float>{},
            run->randomState.Get(RandomType::DrawingCard).value, items, BattleDifficulty::Elite);
        run->combatData->hand = {items[0]};
        // The slot is written directly, so the formation has to be rebuilt from its slots
        // afterwards.
        run->combatData->enemyFormation.entities[0] =
            std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(10));
        run->combatData->enemyFormation.RebuildFromSlots();
        // Read last, once the entities have their ids, so that the counter is not below an id in
        // the record.
        run->currentGuid = GuidProvider::CurrentGuid();
        return run;
    }

    // Declared before queue, which is built on it, so it is destroyed later.
    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::shared_ptr<Quendar::Core::IDataConverter> converter =
        std::make_shared<Quendar::Core::JsonConvertData>();
};

TEST_F(RunSaveTest, ASavedRunReadsBackEqualWithSharedEntitiesAndFreshMemoryParts) {
    Api::Bind(Storage());
    auto run = RunInBattle();
    Api::SetData(run);
    // Moves one stream off its starting state. The comparison after reading thus shows that
    // running states are saved, not derived from the seed again.
    run->randomState.Get(RandomType::Monster).value.NextState();
    run->isEnableSave = false;
    run->Save();  // off: nothing new is written
    run->isEnableSave = true;
    run->Save();
    // Save goes through the queue, so the text is certain to be in the store only after this.
    queue->Flush();
    const std::string text = *store.Read("GameplayData");
    // Members that live only in memory must not appear in the text; the reader has to supply them,
    // as checked further down.
    EXPECT_EQ(text.find("triggerScope"), std::string::npos);
    EXPECT_EQ(text.find("isEnableSave"), std::string::npos);

    ASSERT_TRUE(Api::Bind(Storage()));
    auto read = Api::GetCurrentData();
    ASSERT_NE(read, run);
    ASSERT_TRUE(read->player && read->combatData);
    EXPECT_EQ(States(read->randomState), States(run->randomState));
    EXPECT_EQ(read->bonusPlayerData, run->bonusPlayerData);
    EXPECT_EQ(read->bonusPlayerData.equipmentModels[0].ToString(), "1201~3~5");
    // The hand holds the inventory's own item, not a copy.
    ASSERT_EQ(read->combatData->hand.size(), 1u);
    EXPECT_EQ(read->combatData->hand[0], read->player->Inventory().Items()[0]);
    EXPECT_EQ(read->combatData->battleDifficulty, BattleDifficulty::Elite);
    EXPECT_TRUE(read->isEnableSave);
    EXPECT_NE(read->triggerScope, nullptr);
    EXPECT_EQ(read->triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(BadKeys().empty());

    // Written again, the record gives the same text.
    queue->Flush();
    // Comparing whole texts also covers the saved members that have no check of their own above.
    EXPECT_EQ(EntityRecords::WriteRunRecord(*read, Quendar::Core::JsonConvertData::Settings()),
              EntityRecords::WriteRunRecord(*run, Quendar::Core::JsonConvertData::Settings()));
}

// Damages the streams and the id counter of one record. Reading still succeeds: the streams are
// derived from the seed again, and the counter rises to the generator's present value.
TEST_F(RunSaveTest, BadStreamsAndALowIdCounterAreMended) {
    auto run = RunInBattle();
    // Below the ids RunInBattle gave out. Kept as it is, the counter would lead to ids the record
    // already uses.
    run->currentGuid = 1;
    std::string text = EntityRecords::WriteRunRecord(*run, Quendar::Core::JsonConvertData::Settings());
    const size_t at = text.find("\"randoms\":[");
    const size_t end = text.find(']', at);
    // The list is too short for 14 streams, and -3 fits no unsigned state. The + 1 takes in the
    // closing bracket, which the new text brings along.
    text.replace(at, end - at + 1, "\"randoms\":[1,2,-3]");
    // Starts after the record is written, so the warning count covers the read alone.
    platform::ConsoleCapture console;
    BaseGameplayModeData read;
    platform::json::ReadReport report;
    ASSERT_TRUE(
        EntityRecords::ReadRunRecord(text, read, Quendar::Core::JsonConvertData::Settings(), &report));
    EXPECT_EQ(report.memberErrors, 1);
    EXPECT_EQ(States(read.randomState), States(RandomState(7, RandomState::StreamsOf(7), {})));
    EXPECT_EQ(read.currentGuid, GuidProvider::CurrentGuid());
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Warning), 1u);
}

// The store is rewritten between checks while the storage stays bound, and each check answers for
// the new text. Version 3 is a valid answer of false and "{" is an error, yet both are set aside.
// The count of bad keys adds up: 1, 2, then still 2 after the accepted version 4.
TEST_F(RunSaveTest, ARefusedRecordIsKeptAsideBeforeTheGuardDeletesIt) {
    store.Write("GameplayData", R"({"Version":3})");
    Api::Bind(Storage());
    const auto old = Api::CheckVersion();
    ASSERT_FALSE(old.IsErr());
    EXPECT_FALSE(old.Value);
    EXPECT_EQ(BadKeys().size(), 1u);

    store.Write("GameplayData", "{");
    const auto broken = Api::CheckVersion();
    EXPECT_TRUE(broken.IsErr());
    EXPECT_EQ(BadKeys().size(), 2u);

    store.Write("GameplayData", R"({"Version":4})");
    EXPECT_TRUE(Api::CheckVersion().Value);
    EXPECT_EQ(BadKeys().size(), 2u);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// Gives a fixed class whose 1 matches the id of the class record the fixture installs.
class FakeClassProvider final : public IRunClassProvider {
public:
    RunClass SelectedClass() const override {
        return {1, Categories::Strength, Categories::Archer, std::vector<int32_t>{4, 5}};
    }
};

// Fixture for a run started from nothing. The class record, the selected class and the scripted
// seed must all be in place before SetDefaultValue is called.
class NewRunTest : public Testing::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        // Changes a copy of the current tables and installs that, so the set already in use keeps
        // its own Class.Config.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        auto classes = std::make_shared<Config::ClassConfig>();
        Config::ClassRecord hero;
        hero.id = 1;
        // Id 2 is listed twice and must give two separate items, which is why the test expects
        // three.
        hero.initialItems = {Id(1), Id(2), Id(2)};
        EXPECT_FALSE(classes->SetRecords({hero}).IsErr());
        set->Class.Config = classes;
        Config::Loader::Install(set);
        IRunClassProvider::Install(std::make_shared<FakeClassProvider>());
        auto source = std::make_unique<platform::testing::ScriptedRandomSource>();
        source->ints = {1};
        platform::SharedRandom::Inject(std::move(source));
    }
    void TearDown() override {
        platform::SharedRandom::ResetForTesting();
        IRunClassProvider::Uninstall();
        EntityFixture::TearDown();
    }
};

TEST_F(NewRunTest, ANewRecordStartsTheClassWithItsItemsStatsAndSpell) {
    BaseGameplayModeData run;
    run.SetDefaultValue();
    ASSERT_TRUE(run.player);
    EXPECT_EQ(run.player->guid, EntityId(200000001));
    EXPECT_EQ(run.player->configId, Id(1));
    const auto items = run.player->Inventory().Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->configId, Id(2));
    EXPECT_EQ(items[0]->rank, 0);
    StatManager& stats = run.player->StatManager();
    EXPECT_EQ(stats.GetStatValue(StatType::CurrentHealth), 0);  // the campaign start sets it
    EXPECT_EQ(stats.GetStatValue(StatType::ItemInPoolCapacity), 20);
    EXPECT_FLOAT_EQ(stats.GetStatValue(StatType::CriticalChance), 0.05f);
    // Needs a stat for each number from 0 to PerkRewardAmount; the streamed i names the one that
    // is missing.
    for (int32_t i = 0; i <= static_cast<int32_t>(StatType::PerkRewardAmount); ++i)
        EXPECT_TRUE(stats.HasStat(static_cast<StatType>(i))) << i;
    EXPECT_EQ(run.player->Inventory().GetCurrencyAmount(CurrencyType::Coin), 50);
    EXPECT_EQ(run.player->Inventory().GetCurrencyAmount(CurrencyType::CraftGem), 2);
    std::shared_ptr<Spell> spell;
    EXPECT_TRUE(run.player->SpellManager().TryGetSpellWithConfigId(2, spell));
    EXPECT_EQ(run.randomState.seed, 1u);
    EXPECT_EQ(run.currentGuid, GuidProvider::CurrentGuid());
    // One id for the player and three for its items.
    EXPECT_EQ(run.currentGuid, 4);
    EXPECT_EQ(run.stage, -1);
    EXPECT_FALSE(run.combatData);
}

}  // namespace
}  // namespace Game
