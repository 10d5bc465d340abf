/*
 * Runs each bound enemy intent on a small fixed battle and checks what it leaves on the player,
 * the enemies and the hand. NewBoard() builds the battle, Perform() executes one intent inside its
 * own trigger scope and returns the clips and console errors, and a check function then reads the
 * board. The first test is a table with one row per bound id. The later tests cover what that
 * board cannot show, such as a player at zero health, a full formation, a missing record or
 * scripted random draws. Changes stay on a board between Perform() calls, so a case that needs a
 * clean start builds a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/binding/bound_interfaces.h"
#include "config/tables/battle/enemy_config.h"
#include "content/testing/content_situation.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/player_entity.h"

namespace Game::Content::Testing {
namespace {

using Game::Testing::SituationStats;
using Kind = AnimationClip::Type;
using Mode = AnimationClip::QueueMode;

// What one Perform() call left behind. kinds and modes are filled in the same loop, so index i
// describes the same clip in both, which the trail check of the enchant test depends on. errors
// takes only console entries of level Error.
struct IntentRun {
    std::vector<Kind> kinds;
    std::vector<Mode> modes;
    std::vector<std::string> errors;
};

// Performs one intent of `enemy` as the acting state does, without its own intent clips.
IntentRun Perform(BattleSituation& s, const std::string& id, const std::shared_ptr<Entity>& enemy) {
    IntentRun run;
    // The capture must exist before the intent runs, since the error texts are read from it at the
    // end.
    platform::ConsoleCapture console;
    auto& scope = *s.Data().triggerScope;
    EventContext context(EventType::EnemyIntentTriggering, enemy, nullptr);
    scope.New("perform-intent", context);
    auto intent = Quendar::Core::TypeBinder::Binded<IIntent>::Get(id);
    // An id without a binding gives a run with no clips instead of a null dereference. The table
    // test compares its ids with the binder separately, so such an id cannot pass there as an
    // intent that does nothing.
    if (intent) intent->Execute(s.Data(), context);
    // Actions queued in the scope run here, so clips and board are read only after this call.
    BaseGameplayModeData::TriggerAllActionInScope(scope, s.Data());
    for (const auto& clip : scope.current().animationClips) {
        run.kinds.push_back(clip->type());
        run.modes.push_back(clip->queueMode);
    }
    // The clips are copied out before the reset gives up the scope's contents. Resetting also lets
    // a test call Perform() again on the same board.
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

// The two pointers keep the enemies reachable for the checks even after one has left the
// formation, as with intent 121. The slots between and after them stay free, so a summon has room.
struct Board {
    std::unique_ptr<BattleSituation> s;
    std::shared_ptr<EnemyEntity> caster;  // slot 0
    std::shared_ptr<EnemyEntity> ally;    // slot 2
};

// With attack 10 against block 10, a normal hit of up to 100 percent changes only the block, so a
// change in health means that damage got past it.
Board NewBoard() {
    Board board{NewSituation(SituationStats{.currentHealth = 50, .block = 10}), nullptr, nullptr};
    board.caster = board.s->AddEnemy(
        0, SituationStats{.attack = 10, .currentHealth = 60, .defense = 5, .healAmplify = 10});
    board.ally = board.s->AddEnemy(2, SituationStats{.currentHealth = 40});
    return board;
}

// startsWith is only a prefix, so further clips may follow it. An empty one is stricter and
// demands that no clip is shown at all.
struct Row {
    std::string id;
    std::vector<Kind> startsWith;
    std::function<void(Board&)> check;
};

// The enemy a summon put on the board: of `configId`, with the shipped record's stats and steps.
void ExpectSummoned(Board& b, int32_t configId) {
    std::shared_ptr<EnemyEntity> summoned;
    // No slot is assumed for the newcomer: any enemy that is neither caster nor ally is taken, and
    // the highest slot wins if there are several.
    for (int32_t slot = 0; slot < Formation::MAX_SIZE; ++slot) {
        auto enemy = b.s->Battle().enemyFormation[slot];
        if (enemy && enemy != b.caster && enemy != b.ally) summoned = enemy;
    }
    ASSERT_TRUE(summoned);
    EXPECT_EQ(summoned->configId, Id(configId));
    const auto table = BattleSituation::ShippedTables()->EnemyConfig;
    ASSERT_TRUE(table);
    const Config::EnemyRecord* record = table->Records().Find(Id(configId));
    ASSERT_TRUE(record);
    // Compares addresses, so the enemy must refer to the very record in the shipped table and not
    // to an equal copy.
    EXPECT_EQ(summoned->Config().get(), record);
    ASSERT_EQ(summoned->intentManager.StepCount(), record->intentLoop.size());
    // Walks the loop once from its first step. Each CalculateNextIntents() call must yield the ids
    // of the next recorded step, in the recorded order.
    for (const auto& step : record->intentLoop) {
        summoned->intentManager.CalculateNextIntents();
        std::vector<std::string> ids;
        for (const auto& state : summoned->intentManager.GetCurrentIntents())
            ids.push_back(std::to_string(state.Id.MainId()));
        EXPECT_EQ(ids, step);
    }
}

// An attack of the caster (attack 10) on the player (block 10, health 50).
std::function<void(Board&)> Hits(float block, float health) {
    return [block, health](Board& b) {
        EXPECT_FLOAT_EQ(StatOf(*b.s->Player(), StatType::Block), block);
        EXPECT_FLOAT_EQ(StatOf(*b.s->Player(), StatType::CurrentHealth), health);
        EXPECT_FLOAT_EQ(StatOf(*b.caster, StatType::CurrentHealth), 60);
    };
}

// NewBoard() gives the caster no block, so the expected value is the gain itself: 2.5 is half of
// defense 5.
std::function<void(Board&)> CasterBlock(float block) {
    return [block](Board& b) { EXPECT_FLOAT_EQ(StatOf(*b.caster, StatType::Block), block); };
}

std::function<void(Board&)> Summons(int32_t configId) {
    return [configId](Board& b) { ExpectSummoned(b, configId); };
}

// A debuff on the player, granted once under the intent's key.
std::function<void(Board&)> Debuffs(int32_t debuffId, int32_t stacks, std::string key) {
    // Captures by value because the returned function outlives the parameters. The whole grant
    // list is compared, so a second grant or another key fails just as a wrong stack count does.
    return [=](Board& b) {
        EXPECT_EQ(BattleSituation::GrantsOn(*b.s->Player(), PassiveType::Debuff, debuffId),
                  (std::vector<BattleSituation::GrantedStack>{{stacks, key}}));
    };
}

// Both values are final health, starting from 60 and 40. An ally value of 40 therefore states that
// only the caster was healed, as for intents 122 and 123.
std::function<void(Board&)> Heals(float caster, float ally) {
    return [=](Board& b) {
        EXPECT_FLOAT_EQ(StatOf(*b.caster, StatType::CurrentHealth), caster);
        EXPECT_FLOAT_EQ(StatOf(*b.ally, StatType::CurrentHealth), ally);
    };
}

const std::vector<Kind> kCast{Kind::EnemyCastSpell};
const std::vector<Kind> kAttack{Kind::BeforeAttack, Kind::Attack};
const std::vector<Kind> kSummon{Kind::EnemyCastSpell, Kind::SummonEnemy};
const std::vector<Kind> kDrop{Kind::EnemyCastSpell, Kind::DropItemToPool};

// Every intent the registry binds, each with what it does on the board of NewBoard().
TEST(Intents, EachIdDoesItsRowOnTheFixtureBoard) {
    const std::vector<Row> rows = {
        // Attacks: (conversion 0 + percent) x attack 10; the normal ones meet the block first.
        {"101", kAttack, Hits(5, 50)},
        {"102", kAttack, Hits(2, 50)},
        {"103", kAttack, Hits(0, 50)},
        {"104", kAttack, Hits(10, 46)},
        {"105", kAttack, Hits(10, 44)},
        {"106", kAttack, Hits(10, 42)},
        {"107", kCast, Hits(5, 50)},  // half the block goes
        // Block: percent x defense 5.
        {"108", kCast, CasterBlock(2.5f)},
        {"109", kCast, CasterBlock(4)},
        {"110", kCast, CasterBlock(5)},
        {"111", {}, [](Board& b) { Hits(10, 50)(b); }},
        {"112", kCast,
         [](Board& b) {
             EXPECT_EQ(BattleSituation::GrantsOn(*b.caster, PassiveType::Buff, 201),
                       (std::vector<BattleSituation::GrantedStack>{{4, "112"}}));
             // Tells 112 apart from 115, which grants the same buff to both enemies.
             EXPECT_EQ(StackOf(*b.ally, 201), 0);
         }},
        // Heals of every ally by percent x the caster's heal amplify 10.
        {"113", kCast, Heals(65, 45)},
        {"114", kCast, Heals(70, 50)},
        {"115", kCast,
         [](Board& b) {
             for (const auto& ally : {b.caster, b.ally})
                 EXPECT_EQ(BattleSituation::GrantsOn(*ally, PassiveType::Buff, 201),
                           (std::vector<BattleSituation::GrantedStack>{{4, "115"}}));
         }},
        {"116", kDrop,
         [](Board& b) {
             EXPECT_EQ(CountOf(b.s->Battle().hand, 1011), 3u);
             EXPECT_EQ(b.s->Battle().hand.size(), 3u);
             for (const auto& item : b.s->Battle().hand) EXPECT_EQ(item->ownerGuid, b.caster->guid);
         }},
        {"117", kSummon, Summons(1001)},
        {"118", kSummon, Summons(1002)},
        {"119", kSummon, Summons(1006)},
        {"120", kCast,
         [](Board& b) {  // an empty pool: nothing to steal
             EXPECT_EQ(b.caster->Inventory().Count(), 0);
             EXPECT_EQ(StackOf(*b.caster, -120), 0);
         }},
        {"121", {Kind::EnemyLeave}, [](Board& b) { EXPECT_FALSE(b.s->Battle().enemyFormation[0]); }},
        {"122", kCast, Heals(69, 40)},
        {"123", kCast, Heals(78, 40)},
        {"124", kDrop, [](Board& b) { EXPECT_EQ(CountOf(b.s->Battle().hand, 1017), 2u); }},
        {"125", kSummon, Summons(1011)},
        {"126", kCast, [](Board& b) { EXPECT_TRUE(b.s->Battle().hand.empty()); }},
        {"127", kCast, [](Board& b) { EXPECT_TRUE(b.s->Battle().hand.empty()); }},
        {"128", kDrop,
         [](Board& b) {
             // The count is asserted first, because the loop below would also pass on an empty
             // hand.
             ASSERT_EQ(CountOf(b.s->Battle().hand, 1018), 3u);
             for (const auto& item : b.s->Battle().hand) EXPECT_EQ(item->temporaryData->lastingRound, 4);
         }},
        {"129", kCast, Debuffs(307, 3, "129")},
        {"130", kCast, Debuffs(301, 3, "130")},
        {"131", kCast, Debuffs(302, 5, "131")},
        {"132", kCast, Debuffs(303, 2, "132")},
        {"133", kCast, Debuffs(311, 8, "133")},
        {"134", kCast,
         [](Board& b) { EXPECT_TRUE(TagExtensions::HasFlagFast(b.caster->tag, EntityTag::Taunt)); }},
        {"135", kCast,
         [](Board& b) {
             EXPECT_EQ(BattleSituation::GrantsOn(*b.caster, PassiveType::Buff, 220),
                       (std::vector<BattleSituation::GrantedStack>{{1, "135"}}));
         }},
        {"136", kCast, [](Board& b) { Hits(10, 50)(b); }},  // nothing to cleanse
        {"138", kSummon, Summons(1015)},
        {"139", kSummon, Summons(1016)},
        {"140", kSummon, Summons(1017)},
        {"141", kSummon, Summons(1018)},
        {"142", kSummon, Summons(1019)},
        {"145", kSummon, Summons(1005)},
        {"default", {}, [](Board& b) { Hits(10, 50)(b); }},
    };
    std::vector<std::string> bound;
    // Both lists are sorted since the binder's order does not matter here. Comparing them catches
    // an intent without a row, a row without an intent and an id listed twice.
    for (const auto& key : Config::IntentBinder::Types()) bound.emplace_back(key.key);
    std::vector<std::string> listed;
    for (const Row& row : rows) listed.push_back(row.id);
    std::sort(bound.begin(), bound.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, bound);
    // The lists would still match if a binding and its row disappeared together; the fixed count
    // catches that and has to change with the number of intents.
    EXPECT_EQ(rows.size(), 43u);

    for (const Row& row : rows) {
        SCOPED_TRACE("intent " + row.id);
        Board board = NewBoard();
        // Only this row sets the turn count, and it must be in place before the intent executes.
        if (row.id == "134") board.s->Battle().playerTurnCount = 1;
        const IntentRun run = Perform(*board.s, row.id, board.caster);
        // Keeps the loop below from reading past the end of kinds. A failed assert leaves the
        // whole test, so the remaining rows are not run.
        ASSERT_GE(run.kinds.size(), row.startsWith.size());
        for (size_t i = 0; i < row.startsWith.size(); ++i) EXPECT_EQ(run.kinds[i], row.startsWith[i]) << i;
        if (row.startsWith.empty()) {
            EXPECT_TRUE(run.kinds.empty());
        }
        // Attacks and leaving show no cast of their own.
        if (row.startsWith == kAttack || row.id == "121") {
            // The prefix check looks only at the first clips, so the entire list is searched here.
            for (const Kind kind : run.kinds) EXPECT_NE(kind, Kind::EnemyCastSpell);
        }
        EXPECT_TRUE(run.errors.empty());
        row.check(board);
        // The hand starts empty, so even steal and enchant have no candidate to draw for.
        EXPECT_EQ(board.s->Random().counters->intDraws, 0);
    }
}

TEST(Intents, NoTargetMeansNoClipUnlessTheCastComesFirst) {
    Board board = NewBoard();
    // Zero health stops the player from counting as a target while the entity itself stays in the
    // battle.
    board.s->Player()->StatManager().SetStat({StatType::CurrentHealth, 0, EventContext()});
    EXPECT_TRUE(Perform(*board.s, "101", board.caster).kinds.empty());
    EXPECT_TRUE(Perform(*board.s, "129", board.caster).kinds.empty());
    EXPECT_EQ(Perform(*board.s, "116", board.caster).kinds.front(), Kind::EnemyCastSpell);
}

TEST(Intents, ASummonOnAFullBoardShowsOnlyTheCast) {
    Board board = NewBoard();
    // Slots 0 and 2 are taken by NewBoard(), so these four leave the summon no free slot.
    for (int32_t slot : {1, 3, 4, 5}) board.s->AddEnemy(slot);
    EXPECT_EQ(Perform(*board.s, "117", board.caster).kinds, std::vector<Kind>{Kind::EnemyCastSpell});
}

TEST(Intents, ASummonOrDropOfAnIdWithoutRecordLogsAndGoesOn) {
    Board board = NewBoard();
    // The replacement table holds 1002 alone while intent 117 summons 1001, so its lookup finds no
    // record. The board's own enemies were created before the swap.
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
    // Differing stack counts expose a partial cleanse: taking one stack from each would leave 2, 1
    // and 3 instead of zeros.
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
    // An item that may not be stolen is no candidate, so no random number is spent on it.
    EXPECT_EQ(board.s->Random().counters->intDraws, 0);
    EXPECT_EQ(StackOf(*board.caster, -120), 0);

    // The same board goes on with one fluffy and one stealable item. A single candidate still
    // costs a draw, and as the counter stood at 0 before, the total of 1 belongs to this run.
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
    // The expected indices fit a shuffle that swaps position k with the drawn position and takes
    // what lands there. For four items, draw 3 turns 0,1,2,3 into 3,1,2,0 and takes 3; draw 1
    // leaves position 1 and takes 1; draw 3 brings 0 into position 2 and takes 0.
    for (const Case& c : {Case{4, {3, 1, 3}, {3, 1, 0}}, Case{2, {1, 1}, {1, 0}}, Case{0, {}, {}}}) {
        SCOPED_TRACE(c.items);
        Board board = NewBoard();
        for (int32_t i = 0; i < c.items; ++i) board.s->AddItem(1011);
        const ItemList before = board.s->Battle().hand;
        board.s->Random().ints = c.draws;
        const IntentRun run = Perform(*board.s, "126", board.caster);
        // One draw per chosen item: three with four in hand, two with two, none with an empty
        // hand.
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
        // The first trail is appended to the queue and the others join it, so only one of them may
        // carry Append.
        for (size_t i = 0; i < trails.size(); ++i) EXPECT_EQ(trails[i], i == 0 ? Mode::Append : Mode::Join);
        EXPECT_EQ(run.kinds.front(), Kind::EnemyCastSpell);
    }
}

TEST(Intents, OnlyTheEnlargeMovesARunStream) {
    for (const std::string id : {"127", "116", "117", "120", "126", "101"}) {
        SCOPED_TRACE(id);
        Board board = NewBoard();
        // Items in the hand give steal, enchant and enlarge something to work on, so an unmoved
        // stream cannot be put down to an empty pool.
        for (int32_t i = 0; i < 4; ++i) board.s->AddItem(1011);
        std::map<RandomType, uint32_t> before;
        // Comparing the raw generator state reveals a draw even when its result changes nothing on
        // the board.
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
            // Steal and enchant do draw integers, as the tests above count, but from the battle's
            // own random source, which leaves the run streams untouched.
            EXPECT_TRUE(moved.empty());
        }
    }
}

}  // namespace
}  // namespace Game::Content::Testing
