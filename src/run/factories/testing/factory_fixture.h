/*
 * Sets up a small game world for the reward and stage event factory tests: registered logic,
 * config tables, a hero and random streams. SetUp fills the registries, then builds and installs
 * the tables, and TearDown resets both, since they outlive a single test. Some records name a
 * logic key that isn't registered, which gives the tests content that a factory must leave out. A
 * test may replace a table in set and install it again, or edit data, and can count draws with
 * State and Ahead.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/battle/rarity_weight_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/random/random_stream.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/entities/passive.h"
#include "run/factories/battle.h"
#include "run/item_usage.h"

namespace Game::Factories::Testing {

// A battle that holds nothing but its difficulty, which is what ToBattleDifficulty asks for.
class FixedBattle final : public IBattle {
public:
    explicit FixedBattle(Game::BattleDifficulty difficulty) : difficulty_(difficulty) {}
    Game::BattleDifficulty BattleDifficulty() const override { return difficulty_; }

private:
    Game::BattleDifficulty difficulty_;
};

// Does nothing when used; registering it is enough for HasItemUsage to find the key.
class NoUsage final : public IItemUsage {
public:
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

// Makes a key resolve, as HasPassiveLogic requires, but accepts no context, so a perk that a test
// gives to the hero never triggers.
class NoPassive final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return false; }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// The fields are filled by position, so the list must follow the order of PassiveRecord. The
// default maxStack of 0 means no maximum to the perk factory.
inline Config::PassiveRecord Passive(int32_t id, Categories categories, Rarity rarity, std::string logic,
                                     int32_t maxStack = 0) {
    return {id,     ClassType::General,    categories, maxStack,         false,
            rarity, UsageScope::Permanent, 0,          std::move(logic), ""};
}

// With no passives given, an item depends on its usage key alone to count as having logic.
inline Config::ItemRecord Item(int32_t id, ClassType classTypes, Categories categories, Rarity rarity,
                               std::string usage, std::vector<std::string> passives = {}) {
    Config::ItemRecord r;
    r.id = Id(id);
    r.classTypes = classTypes;
    r.categories = categories;
    r.rarity = rarity;
    r.triggerAction = std::move(usage);
    r.passives = std::move(passives);
    return r;
}

// An error from SetRecords marks the test as failed, but the table is still returned and the test
// runs on.
template <class Table, class Row>
std::shared_ptr<Table> TableOf(std::vector<Row> rows) {
    auto table = std::make_shared<Table>();
    EXPECT_FALSE(table->SetRecords(std::move(rows)).IsErr());
    return table;
}

// n steps ahead of `state`.
inline uint32_t Ahead(uint32_t state, int32_t n) {
    // Steps a bare state the way a stream would, without touching any stream. A count of 0 returns
    // the state unchanged.
    for (int32_t i = 0; i < n; ++i) state = platform::RandomStream::Step(state);
    return state;
}

// Small tables for the factories: battles 101, 102 (normal pool, weights 1 and 3) and 12;
// chapter 1; items 1001-1008 (two Rare ones in a Warrior's Strength pool); rarity level 1
// (items: Rare only; perks: Epic only); perk 1001 (Common) and the filler 1000; curse 2001 and
// the filler 2000. Elite and boss battles are registered with their difficulties.
class FactoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace Quendar::Core::TypeBinder;
        GuidProvider::Restart();
        // Elite and boss battles are registered but the normal battle is not, so
        // ToBattleDifficulty gives it the fallback, Normal.
        Binder<IBattle>::Register("EliteBattle",
                                  [] { return std::make_shared<FixedBattle>(BattleDifficulty::Elite); });
        Binder<IBattle>::Register("BossBattle",
                                  [] { return std::make_shared<FixedBattle>(BattleDifficulty::Boss); });
        Binded<IBattle>::Init(std::make_shared<Config::BattleBinder>());
        // item_9999 is not in the list, so items 1007 and 1008 have no usage logic; 1007 still
        // counts through its passive perk_1002.
        for (const char* key : {"item_1001", "item_1002", "item_1003", "item_1004", "item_1005", "item_1006"})
            Binder<IItemUsage>::Register<NoUsage>(key);
        Binded<IItemUsage>::Init(std::make_shared<Config::ItemUsageBinder>());
        // perk_9999 and curse_9999 are not in the list, which keeps perk 1003 and curse 2003 from
        // being offered.
        for (const char* key :
             {"perk_1000", "perk_1002", "perk_1003", "curse_2000", "curse_2001", "curse_2002"})
            Binder<IPassiveLogic>::Register<NoPassive>(key);
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        set = std::make_shared<Config::TableSet>();
        Config::BattleRecord a{101, {{{1, 2}, 1.0f}}};
        Config::BattleRecord b{102, {{{3}, 1.0f}, {{4}, 1.0f}}};
        // The weights 1 and 3 give waves 7, 8 a quarter of the picks and wave 9 the rest.
        Config::BattleRecord boss{12, {{{7, 8}, 1.0f}, {{9}, 3.0f}}};
        set->BattleConfig = TableOf<Config::BattleConfig>(std::vector{a, b, boss});
        Config::BattlePoolRecord pool;
        pool.id = 1;
        pool.normalPools = {{101, 1.0f}, {102, 3.0f}};
        pool.bossPools = {{12, 1.0f}};
        set->BattlePoolConfig = TableOf<Config::BattlePoolConfig>(std::vector{pool});

        Config::CampaignChapterRecord chapter;
        chapter.id = 1;
        chapter.scaling = EnemyStatScaleFactor(1.5f, {{StatType::Attack, 1.1f}}, {1.0f, 1.3f, 2.0f});
        set->Campaigns.ChapterConfig = TableOf<Config::CampaignChapterConfig>(std::vector{chapter});

        set->ItemConfig = TableOf<Config::ItemConfig>(std::vector{
            Item(1001, ClassType::General, Categories::Strength, Rarity::Rare, "item_1001"),
            Item(1002, ClassType::General, Categories::Strength, Rarity::Rare, "item_1002"),
            Item(1003, ClassType::All, Categories::Strength, Rarity::Rare, "item_1003"),
            Item(1004, ClassType::Warrior, Categories::Strength, Rarity::Common, "item_1004"),
            Item(1005, ClassType::Rogue, Categories::Strength, Rarity::Common, "item_1005"),
            Item(1006, ClassType::General, Categories::Strength | Categories::Archer, Rarity::Rare,
                 "item_1006"),
            Item(1007, ClassType::General, Categories::None, Rarity::Common, "item_9999",
                 {"nothing", "perk_1002"}),
            Item(1008, ClassType::General, Categories::None, Rarity::Common, "item_9999"),
        });
        using Quendar::RandomGenerators::WeightElement;
        // With a single entry the drawn rarity is certain, yet the draw still moves the stream two
        // steps.
        set->ItemRarityWeightConfig = TableOf<Config::RarityWeightConfig>(
            std::vector{Config::RarityWeightRecord{1, {WeightElement<Rarity>(Rarity::Rare, 1.0f)}}});
        // No perk in the table below is Epic, so a perk request has to lower the rarity before it
        // finds one.
        set->PerkRarityWeightConfig = TableOf<Config::RarityWeightConfig>(
            std::vector{Config::RarityWeightRecord{1, {WeightElement<Rarity>(Rarity::Epic, 1.0f)}}});
        set->Passive.PerkConfig = TableOf<Config::PassiveConfig>(std::vector{
            Passive(1000, Categories::All, Rarity::Common, "perk_1000"),
            Passive(1001, Categories::Strength, Rarity::Common, "perk_1002", 1),
            Passive(1003, Categories::Strength, Rarity::Common, "perk_9999"),
            Passive(1004, Categories::Archer, Rarity::Common, "perk_1003"),
        });
        set->Passive.CurseConfig = TableOf<Config::PassiveConfig>(std::vector{
            Passive(2000, Categories::None, Rarity::Common, "curse_2000"),
            Passive(2001, Categories::None, Rarity::Common, "curse_2001"),
            Passive(2003, Categories::None, Rarity::Common, "curse_9999"),
        });
        // Installed once the tables are filled. A test that swaps a table afterwards calls Install
        // again before building its factory.
        Config::Loader::Install(set);

        data.chapterId = 1;
        data.stage = 4;
        data.randomState.randoms = RandomState::StreamsOf(7);
        // A hero's id (its kind times GuidProvider::MAX_GID plus a serial), as a run gives it.
        data.player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::Strength,
                                                     Categories::Strength, std::vector<int32_t>{});
    }
    // Logic left registered would carry over into the next test in the same process, so each
    // registry filled by SetUp is emptied, and the loaded tables are dropped too.
    void TearDown() override {
        using namespace Quendar::Core::TypeBinder;
        Binded<IBattle>::ResetForTesting();
        Binder<IBattle>::ResetForTesting();
        Binded<IItemUsage>::ResetForTesting();
        Binder<IItemUsage>::ResetForTesting();
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        Config::Loader::ResetForTesting();
        GuidProvider::Restart();
    }

    // Returns a reference into the live stream, so a test must copy the value to keep the state
    // from before a call.
    uint32_t& State(RandomType type) { return data.randomState.Get(type).value.state; }

    std::shared_ptr<Config::TableSet> set;
    BaseGameplayModeData data;
};

}  // namespace Game::Factories::Testing
