#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "combat/model/combat_state_data.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/tables/battle/enemy_config.h"
#include "content/testing/content_situation.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/player_entity.h"

namespace Game::Content::Testing {
namespace {

using Game::Testing::SituationStats;
using Kind = AnimationClip::Type;
using Mode = AnimationClip::QueueMode;

struct IntentRun {
    std::vector<Kind> kinds;
    std::vector<Mode> modes;
    std::vector<std::string> errors;
};

// Performs one intent of `enemy` as the acting state does, without its own intent clips.
IntentRun Perform(BattleSituation& s, const std::string& id, const std::shared_ptr<Entity>& enemy) {
    IntentRun run;
    platform::ConsoleCapture console;
    auto& scope = *s.Data().triggerScope;
    EventContext context(EventType::EnemyIntentTriggering, enemy, nullptr);
    scope.New("perform-intent", context);
    auto intent = Quendar::Core::TypeBinder::Binded<IIntent>::Get(id);
    if (intent) intent->Execute(s.Data(), context);
    BaseGameplayModeData::TriggerAllActionInScope(scope, s.Data());
    for (const auto& clip : scope.current().animationClips) {
        run.kinds.push_back(clip->type());
        run.modes.push_back(clip->queueMode);
    }
    scope.Reset();
    for (const auto& entry : console.Entries())
        if (entry.level == platform::ConsoleLevel::Error) run.errors.push_back(entry.text);
    return run;
}

size_t CountOf(const ItemList& items, int32_t configId) {
    size_t n = 0;
    for (const auto& item : items) n += item->configId == Id(configId) ? 1 : 0;
    return n;
}

struct Board {
    std::unique_ptr<BattleSituation> s;
    std::shared_ptr<EnemyEntity> caster;  // slot 0
    std::shared_ptr<EnemyEntity> ally;    // slot 2
};

Board NewBoard() {
    Board board{NewSituation(SituationStats{.currentHealth = 50, .block = 10}), nullptr, nullptr};
    board.caster = board.s->AddEnemy(
        0, SituationStats{.attack = 10, .currentHealth = 60, .defense = 5, .healAmplify = 10});
    board.ally = board.s->AddEnemy(2, SituationStats{.currentHealth = 40});
    return board;
}

struct Row {
    std::string id;
    std::vector<Kind> startsWith;
    std::function<void(Board&)> check;
};

TEST(Intents, EachIdDoesItsRowOnTheFixtureBoard) {
    const std::vector<Row> rows = {
        {"101",
         {Kind::BeforeAttack},
         [](Board& b) {  // 0.5 x 10, taken by block
             EXPECT_FLOAT_EQ(StatOf(*b.s->Player(), StatType::Block), 5);
             EXPECT_FLOAT_EQ(StatOf(*b.s->Player(), StatType::CurrentHealth), 50);
         }},
        {"104",
         {Kind::BeforeAttack},
         [](Board& b) {  // pierces
             EXPECT_FLOAT_EQ(StatOf(*b.s->Player(), StatType::Block), 10);
             EXPECT_FLOAT_EQ(StatOf(*b.s->Player(), StatType::CurrentHealth), 46);
         }},
        {"107",
         {Kind::EnemyCastSpell},
         [](Board& b) { EXPECT_FLOAT_EQ(StatOf(*b.s->Player(), StatType::Block), 5); }},
        {"110",
         {Kind::EnemyCastSpell},
         [](Board& b) { EXPECT_FLOAT_EQ(StatOf(*b.caster, StatType::Block), 5); }},
        {"111", {}, [](Board&) {}},
        {"112",
         {Kind::EnemyCastSpell},
         [](Board& b) {
             EXPECT_EQ(BattleSituation::GrantsOn(*b.caster, PassiveType::Buff, 201),
                       (std::vector<BattleSituation::GrantedStack>{{4, "112"}}));
             EXPECT_EQ(StackOf(*b.ally, 201), 0);
         }},
        {"114",
         {Kind::EnemyCastSpell},
         [](Board& b) {  // the caster's HealAmplify heals every ally
             EXPECT_FLOAT_EQ(StatOf(*b.ally, StatType::CurrentHealth), 50);
             EXPECT_FLOAT_EQ(StatOf(*b.caster, StatType::CurrentHealth), 70);
         }},
        {"115",
         {Kind::EnemyCastSpell},
         [](Board& b) {
             EXPECT_EQ(StackOf(*b.caster, 201), 4);
             EXPECT_EQ(StackOf(*b.ally, 201), 4);
         }},
        {"116",
         {Kind::EnemyCastSpell, Kind::DropItemToPool},
         [](Board& b) {
             EXPECT_EQ(CountOf(b.s->Battle().hand, 1011), 3u);
             for (const auto& item : b.s->Battle().hand) EXPECT_EQ(item->ownerGuid, b.caster->guid);
         }},
        {"117",
         {Kind::EnemyCastSpell, Kind::SummonEnemy},
         [](Board& b) {
             EXPECT_EQ(b.s->Battle().GetAllEntitiesOfType(EntityType::Enemy, -1).size() >= 3, true);
         }},
        {"121", {Kind::EnemyLeave}, [](Board& b) { EXPECT_FALSE(b.s->Battle().enemyFormation[0]); }},
        {"123",
         {Kind::EnemyCastSpell},
         [](Board& b) { EXPECT_FLOAT_EQ(StatOf(*b.caster, StatType::CurrentHealth), 78); }},
        {"124",
         {Kind::EnemyCastSpell, Kind::DropItemToPool},
         [](Board& b) { EXPECT_EQ(CountOf(b.s->Battle().hand, 1017), 2u); }},
        {"128",
         {Kind::EnemyCastSpell, Kind::DropItemToPool},
         [](Board& b) {
             ASSERT_EQ(CountOf(b.s->Battle().hand, 1018), 3u);
             for (const auto& item : b.s->Battle().hand) EXPECT_EQ(item->temporaryData->lastingRound, 4);
         }},
        {"129",
         {Kind::EnemyCastSpell},
         [](Board& b) {
             EXPECT_EQ(BattleSituation::GrantsOn(*b.s->Player(), PassiveType::Debuff, 307),
                       (std::vector<BattleSituation::GrantedStack>{{3, "129"}}));
         }},
        {"133", {Kind::EnemyCastSpell}, [](Board& b) { EXPECT_EQ(StackOf(*b.s->Player(), 311), 8); }},
        {"134",
         {Kind::EnemyCastSpell},
         [](Board& b) { EXPECT_TRUE(TagExtensions::HasFlagFast(b.caster->tag, EntityTag::Taunt)); }},
        {"135",
         {Kind::EnemyCastSpell},
         [](Board& b) {
             EXPECT_EQ(BattleSituation::GrantsOn(*b.caster, PassiveType::Buff, 220),
                       (std::vector<BattleSituation::GrantedStack>{{1, "135"}}));
         }},
        {"default", {}, [](Board&) {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("intent " + row.id);
        Board board = NewBoard();
        if (row.id == "134") board.s->Battle().playerTurnCount = 1;
        const IntentRun run = Perform(*board.s, row.id, board.caster);
        ASSERT_GE(run.kinds.size(), row.startsWith.size());
        for (size_t i = 0; i < row.startsWith.size(); ++i) EXPECT_EQ(run.kinds[i], row.startsWith[i]) << i;
        if (row.startsWith.empty()) {
            EXPECT_TRUE(run.kinds.empty());
        }
        // Attacks and leaving show no cast of their own.
        if (row.id == "101" || row.id == "104" || row.id == "121") {
            for (const Kind kind : run.kinds) EXPECT_NE(kind, Kind::EnemyCastSpell);
        }
        EXPECT_TRUE(run.errors.empty());
        row.check(board);
        EXPECT_EQ(board.s->Random().counters->intDraws, 0);
    }
}

TEST(Intents, NoTargetMeansNoClipUnlessTheCastComesFirst) {
    Board board = NewBoard();
    board.s->Player()->StatManager().SetStat({StatType::CurrentHealth, 0, EventContext()});
    EXPECT_TRUE(Perform(*board.s, "101", board.caster).kinds.empty());
    EXPECT_TRUE(Perform(*board.s, "129", board.caster).kinds.empty());
    EXPECT_EQ(Perform(*board.s, "116", board.caster).kinds.front(), Kind::EnemyCastSpell);
}

TEST(Intents, ASummonOnAFullBoardShowsOnlyTheCast) {
    Board board = NewBoard();
    for (int32_t slot : {1, 3, 4, 5}) board.s->AddEnemy(slot);
    EXPECT_EQ(Perform(*board.s, "117", board.caster).kinds, std::vector<Kind>{Kind::EnemyCastSpell});
}

TEST(Intents, ASummonOrDropOfAnIdWithoutRecordLogsAndGoesOn) {
    Board board = NewBoard();
    BattleSituation::ReplaceTable<Config::EnemyConfig>(
        "id,tier,stats,intentLoop,initialBuffIndices,size\n1002,Tier1,40;11;0;0,104;104;101,,Small\n",
        [](Config::TableSet& set, std::shared_ptr<const Config::EnemyConfig> table) {
            set.EnemyConfig = table;
        });
    const IntentRun run = Perform(*board.s, "117", board.caster);
    EXPECT_EQ(run.kinds, std::vector<Kind>{Kind::EnemyCastSpell});
    ASSERT_FALSE(run.errors.empty());
    EXPECT_NE(run.errors.back().find("117"), std::string::npos);
}

TEST(Intents, CleanseTakesEveryDebuffWhole) {
    Board board = NewBoard();
    for (const auto& [id, stacks] : {std::pair{301, 3}, std::pair{302, 2}, std::pair{305, 4}})
        board.s->Grant(board.caster, PassiveType::Debuff, id, stacks, "test");
    const IntentRun run = Perform(*board.s, "136", board.caster);
    EXPECT_EQ(run.kinds.front(), Kind::EnemyCastSpell);
    for (const int32_t id : {301, 302, 305}) EXPECT_EQ(StackOf(*board.caster, id), 0) << id;
}

TEST(Intents, StealNeverTakesAFluffyItemAndWithNothingElseOnlyCasts) {
    Board board = NewBoard();
    board.s->AddItem(1010);  // fluffy
    IntentRun run = Perform(*board.s, "120", board.caster);
    EXPECT_EQ(run.kinds, std::vector<Kind>{Kind::EnemyCastSpell});
    EXPECT_EQ(board.s->Random().counters->intDraws, 0);
    EXPECT_EQ(StackOf(*board.caster, -120), 0);

    auto iron = board.s->AddItem(1011);
    run = Perform(*board.s, "120", board.caster);
    EXPECT_EQ(board.s->Random().counters->intDraws, 1);
    EXPECT_EQ(CountOf(board.s->Battle().hand, 1010), 1u);
    EXPECT_EQ(CountOf(board.s->Battle().hand, 1011), 0u);
    EXPECT_EQ(board.caster->Inventory().Count(), 1);
    EXPECT_EQ(BattleSituation::GrantsOn(*board.caster, PassiveType::Passive, -120),
              (std::vector<BattleSituation::GrantedStack>{{1, "120"}}));
}

TEST(Intents, EnchantPicksUpToThreeItemsWithOneDrawEach) {
    struct Case {
        int32_t items;
        std::deque<int32_t> draws;
        std::vector<size_t> enchanted;  // hand indices
    };
    for (const Case& c : {Case{4, {3, 1, 3}, {3, 1, 0}}, Case{2, {1, 1}, {1, 0}}, Case{0, {}, {}}}) {
        SCOPED_TRACE(c.items);
        Board board = NewBoard();
        for (int32_t i = 0; i < c.items; ++i) board.s->AddItem(1011);
        const ItemList before = board.s->Battle().hand;
        board.s->Random().ints = c.draws;
        const IntentRun run = Perform(*board.s, "126", board.caster);
        EXPECT_EQ(board.s->Random().counters->intDraws, static_cast<int>(c.draws.size()));
        EXPECT_EQ(board.s->Battle().hand, before);  // the pool keeps its order
        for (size_t i = 0; i < before.size(); ++i) {
            const bool chosen = std::find(c.enchanted.begin(), c.enchanted.end(), i) != c.enchanted.end();
            EXPECT_EQ(BattleSituation::GrantsOn(*before[i], PassiveType::ItemEffect, 506).size(),
                      chosen ? 1u : 0u)
                << i;
        }
        std::vector<Mode> trails;
        for (size_t i = 0; i < run.kinds.size(); ++i)
            if (run.kinds[i] == Kind::TrailEffect) trails.push_back(run.modes[i]);
        ASSERT_EQ(trails.size(), c.enchanted.size());
        for (size_t i = 0; i < trails.size(); ++i) EXPECT_EQ(trails[i], i == 0 ? Mode::Append : Mode::Join);
        EXPECT_EQ(run.kinds.front(), Kind::EnemyCastSpell);
    }
}

TEST(Intents, OnlyTheEnlargeMovesARunStream) {
    for (const std::string id : {"127", "116", "117", "120", "126", "101"}) {
        SCOPED_TRACE(id);
        Board board = NewBoard();
        for (int32_t i = 0; i < 4; ++i) board.s->AddItem(1011);
        std::map<RandomType, uint32_t> before;
        for (const auto& [type, stream] : board.s->Data().randomState.randoms)
            before[type] = stream->value.state;
        const IntentRun run = Perform(*board.s, id, board.caster);
        std::vector<RandomType> moved;
        for (const auto& [type, stream] : board.s->Data().randomState.randoms)
            if (stream->value.state != before[type]) moved.push_back(type);
        if (id == "127") {
            EXPECT_EQ(moved, std::vector<RandomType>{RandomType::ChangeItemsInPoolScale});
            EXPECT_EQ(run.kinds.front(), Kind::EnemyCastSpell);
            EXPECT_EQ(board.s->Random().counters->intDraws, 0);
        } else {
            EXPECT_TRUE(moved.empty());
        }
    }
}

}  // namespace
}  // namespace Game::Content::Testing
