/*
 * Checks a loaded table set for content the game could not play: cells that failed to read, ids
 * that point at no row, logic keys without a binder entry, and numbers outside the ranges the
 * rules work with. Checker collects failures in one list and goes on after each, so one run names
 * many at once; a table that is not loaded, however, stops it before the cross-table checks.
 * CheckContent runs the whole check, CheckBattleContent follows one battle and one class, and
 * CheckContentWarnings reports chest rolls that are allowed but lifted to 1. The tables are read
 * and not changed.
 */
#include "config/content_check/content_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>

#include "config/binding/binders.h"
#include "config/content_check/unknown_columns.h"
#include "config/loader/catalogue_tables.h"
#include "platform/enums/enum.h"

namespace Game::Config {

namespace {

using Game::StageEventType;

// KeyText turns a table key into the row name used in failures. Overload resolution picks the
// plain functions for int32_t, Id and std::string; the template below takes what is left.
std::string KeyText(int32_t key) {
    return std::to_string(key);
}
std::string KeyText(const Id& key) {
    return key.ToString();
}
std::string KeyText(const std::string& key) {
    return key;
}
// The enumeration branch comes first so that such a key prints its name; a scoped enumeration
// would not compile in std::to_string.
template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>)
        return platform::EnumName(key);
    else if constexpr (requires { key.ToString(); })
        return key.ToString();
    else
        return std::to_string(key);
}

// The first part of an id, or nothing for the empty id a cell that could not be read leaves.
std::optional<int32_t> MainOf(const Id& id) {
    // The size is tested first so that MainId is asked of an id that has a part.
    if (id.size() == 0) return std::nullopt;
    return id.MainId();
}

// `value` is a declared value of E (the range test first, so a wide number never wraps).
template <class E>
bool IsValue(int32_t value) {
    using U = std::underlying_type_t<E>;
    // With an 8-bit unsigned enumeration, 257 is above 255 and refused here; the cast alone would
    // wrap it to 1 and could match a declared value.
    if (value < static_cast<int32_t>(std::numeric_limits<U>::min()) ||
        value > static_cast<int32_t>(std::numeric_limits<U>::max()))
        return false;
    return platform::EnumIsDefined(static_cast<E>(value));
}

// IsVector, IsWeightElement, IsScalable and IsOptional tell WalkResources which wrapper it holds:
// the primary template says no, the partial specialisation says yes for that one wrapper. They
// match the exact type, so const and reference have to be stripped first, as deducing T from const
// T& does.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsWeightElement : std::false_type {};
template <class T>
struct IsWeightElement<Quendar::RandomGenerators::WeightElement<T>> : std::true_type {};
template <class T>
struct IsScalable : std::false_type {};
template <class T>
struct IsScalable<ScalableObject<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Rows whose passive has no logic class yet, so their logic stays empty.
const std::map<std::string_view, std::set<int32_t>> kRowsWithoutLogic = {
    {Path::BUFF, {204, 215, 216}},
    {Path::DEBUFF, {309}},
    {Path::ITEM_EFFECT, {511}},
};

// Items that reach the claw pool without being drawn as rewards: the neutral fillers, the
// enemy items and the items other items create.
constexpr int32_t kPoolOnlyItems[] = {1010, 1011, 1012, 1017, 1018, 1026, 1063, 1066};
// Intent keys with no intent of their own: the default intent serves them.
const std::set<std::string> kDefaultIntents = {"137", "143", "144"};
// Reward levels the reward factories ask for, besides the merchant's levels of the chapters.
constexpr int32_t kItemRewardLevels[] = {1, 2, 3, 4};
constexpr int32_t kPerkRewardLevels[] = {1, 2, 3};
// The first id part of the enemy the thieves' wave is made of; ThievesWave compares that part
// alone, so the further parts of an id are free.
constexpr int32_t kThiefEnemy = 1010;
constexpr int32_t kThievesWave = 1;
// The tutorial run plays chapter 0 and fights battle 100 on its first day.
constexpr int32_t kTutorialChapter = 0;
// The class a new player starts with.
constexpr int32_t kStartingClass = 1;
// The rules add, scale and cast stats to whole numbers: authored stats stay far below where
// that overflows.
constexpr float kMaxStat = 1e6f;
// A class starts with a handful of items; a list beyond this is a slip of the pen, and every
// item added to an inventory looks the ones before it up.
constexpr size_t kMaxStartingItems = 1000;
constexpr int32_t kTutorialBattle = 100;
// 2^24: the whole numbers a float holds exactly.
constexpr double kMostWeight = 16777216.0;

// Collects the failures of one check over one table set. Run and RunForBattle move failures_ out
// when they return, so an instance serves for a single call, as CheckContent and
// CheckBattleContent use it. The checks follow a pattern: resolve a reference, record it when it
// is missing, and skip what depends on the missing row.
class Checker {
public:
    explicit Checker(const TableSet& set) : s_(set) {}

    // The order at the start matters: read errors and unknown columns are reported even from an
    // incomplete set, then AllTablesSet guards the rest, because the later checks dereference
    // table pointers without testing them.
    std::vector<ContentFailure> Run() {
        CellErrors();
        AddUnknownColumns(s_.report, failures_);
        if (!AllTablesSet()) return std::move(failures_);
        Items();
        Enemies();
        Battles();
        Passives();
        Keywords();
        Chapters();
        StageRangeTables();
        Services();
        Meta();
        ChapterMilestones();
        Shop();
        Chests();
        Resources();
        return std::move(failures_);
    }

    // The rows one battle of one class reads, checked as the whole check checks them.
    std::vector<ContentFailure> RunForBattle(int32_t battleId, int32_t classId) {
        // Follows the references outward: battle to waves, waves to pools, pools to enemies, and
        // class to claws and items. Unlike Run it does not require the whole catalogue, just the
        // tables tested below, so a battle can be checked from a partial set.
        const auto* battle = s_.BattleConfig ? s_.BattleConfig->Get(battleId).Value : nullptr;
        const auto* hero = s_.Class.Config ? s_.Class.Config->Get(classId).Value : nullptr;
        if (!battle || !hero || !s_.EnemyWaveConfig || !s_.EnemyPoolConfig || !s_.EnemyConfig ||
            !s_.GrabberConfig || !s_.ItemConfig || !s_.ItemPhysicConfig)
            return std::move(failures_);  // the caller names a missing row or table itself
        const std::string battleRow = KeyText(battleId);
        if (battle->pools.empty()) Fail(Path::BATTLE, battleRow, "pools", "the battle has no wave sequence");
        // Sets, so that a wave or pool named by several sequences is looked at once. They hold ids
        // that resolved, which is why the Value pointers further down are dereferenced without a
        // test.
        std::set<int32_t> waves, pools;
        for (const auto& sequence : battle->pools)
            for (int32_t wave : sequence.data)
                if (Resolve(*s_.EnemyWaveConfig, Path::ENEMY_WAVE, wave, Path::BATTLE, battleRow, "pools",
                            "wave"))
                    waves.insert(wave);
        for (int32_t id : waves) {
            bool anyone = false;
            for (int32_t pool : s_.EnemyWaveConfig->Get(id).Value->pools) {
                // A negative id marks an empty board position.
                if (pool < 0) continue;
                anyone = true;
                if (Resolve(*s_.EnemyPoolConfig, Path::ENEMY_POOL, pool, Path::ENEMY_WAVE, KeyText(id),
                            "pools", "enemy pool"))
                    pools.insert(pool);
            }
            if (!anyone) Fail(Path::ENEMY_WAVE, KeyText(id), "pools", "the wave has no enemy");
        }
        std::set<Id> enemies;
        for (int32_t id : pools) {
            const auto* pool = s_.EnemyPoolConfig->Get(id).Value;
            if (pool->pools.empty()) Fail(Path::ENEMY_POOL, KeyText(id), "pools", "the pool is empty");
            for (const auto& entry : pool->pools)
                if (Resolve(*s_.EnemyConfig, Path::ENEMY, entry.data, Path::ENEMY_POOL, KeyText(id), "pools",
                            "enemy"))
                    enemies.insert(entry.data);
        }
        for (const Id& id : enemies) {
            const auto* enemy = s_.EnemyConfig->Get(id).Value;
            EnemyStats(*enemy, KeyText(id));
            if (enemy->intentLoop.empty())
                Fail(Path::ENEMY, KeyText(id), "intentLoop", "the enemy has no intent step");
        }
        const std::string classRow = KeyText(classId);
        for (int32_t grabber : hero->grabberIndices)
            Resolve(*s_.GrabberConfig, Path::GRABBER, grabber, Path::CLASS, classRow, "grabberIndices",
                    "grabber");
        if (hero->initialItems.size() > kMaxStartingItems)
            Fail(Path::CLASS, classRow, "initialItems",
                 std::to_string(hero->initialItems.size()) + " starting items are more than " +
                     std::to_string(kMaxStartingItems));
        // The items the claw pool of this class can hold from the start or without a draw. A set
        // drops the repeats, so an item listed twice is checked once.
        std::set<Id> items(hero->initialItems.begin(), hero->initialItems.end());
        for (int32_t id : kPoolOnlyItems) items.insert(Id(id));
        for (const Id& id : items) {
            if (!Resolve(*s_.ItemConfig, Path::ITEM, id, Path::CLASS, classRow, "initialItems", "item"))
                continue;
            if (Resolve(*s_.ItemPhysicConfig, Path::ITEM_PHYSIC, id, Path::ITEM, KeyText(id), "id",
                        "the item's physics row"))
                PhysicShape(*s_.ItemPhysicConfig->Get(id).Value, KeyText(id));
        }
        return std::move(failures_);
    }

private:
    // All but the unknown-column failures are added here. An empty row and cell mean that the
    // failure concerns the whole table; ToString leaves the empty parts out.
    void Fail(std::string_view table, std::string row, std::string cell, std::string message) {
        failures_.push_back({std::string(table), std::move(row), std::move(cell), std::move(message)});
    }

    void CellErrors() {
        // The row is given as "line N" because a cell error is known by its place in the text;
        // ToString looks for that prefix when it words the row. Field and column go together into
        // the cell part.
        for (const auto& table : s_.report.tables)
            for (const auto& error : table.cellErrors)
                Fail(table.path, "line " + std::to_string(error.Row),
                     error.Field + " (column " + std::to_string(error.Column) + ")",
                     "the cell cannot be read: " + error.Message);
    }

    bool AllTablesSet() {
        // Goes through the whole catalogue instead of stopping at the first gap, so one run lists
        // every table that is not loaded.
        bool all = true;
        ForEachTable(s_, [&](const CatalogueRow& row, const auto& table) {
            if (table) return;
            Fail(row.path, "", "", "the table is not loaded");
            all = false;
        });
        return all;
    }

    // `key` must be a row of `table`; otherwise a failure of (owner, row, cell).
    template <class Table, class Key>
    bool Resolve(const Table& table, std::string_view tablePath, const Key& key, std::string_view owner,
                 const std::string& row, const std::string& cell, std::string_view what) {
        // The key is converted to the table's own key type before the look-up. The result lets a
        // caller go on to read the row when it exists, as RunForBattle does before it dereferences
        // Get(...).Value.
        if (table.HasRecord(typename Table::Key(key))) return true;
        Fail(owner, row, cell,
             std::string(what) + " " + KeyText(key) + " is not in " + std::string(tablePath));
        return false;
    }

    template <class Binder>
    void Logic(const std::string& key, std::string_view binderName, std::string_view table,
               const std::string& row, const std::string& cell) {
        // The empty text is not a key either, so callers for which the cell is optional test for
        // empty first. Passives calls this for spells without that test, which makes their logic
        // mandatory.
        if (!Binder::IsContains(key))
            Fail(table, row, cell, "\"" + key + "\" is not a key of " + std::string(binderName));
    }

    // Covers items, claws and item physics together, because they point at each other: an item
    // needs a physics row of the same id, and a claw's icon is an item.
    void Items() {
        const auto& items = *s_.ItemConfig;
        for (const auto& [id, item] : items.Records()) {
            const std::string row = KeyText(id);
            if (item.maxRank > 1)
                Fail(Path::ITEM, row, "maxRank", "maxRank " + std::to_string(item.maxRank) + " is above 1");
            // The trigger action may be a usage logic or a passive logic, so it fails only when
            // both binders refuse it. An empty cell means no action.
            if (!item.triggerAction.empty() && !ItemUsageBinder::IsContains(item.triggerAction) &&
                !PassiveLogicBinder::IsContains(item.triggerAction))
                Fail(Path::ITEM, row, "triggerAction",
                     "\"" + item.triggerAction + "\" is not a key of ItemUsageBinder or PassiveLogicBinder");
            if (!item.triggerVisualAction.empty())
                Logic<ItemVisualBinder>(item.triggerVisualAction, "ItemVisualBinder", Path::ITEM, row,
                                        "triggerVisualAction");
            for (const auto& passive : item.passives)
                Logic<PassiveLogicBinder>(passive, "PassiveLogicBinder", Path::ITEM, row, "passives");
            Resolve(*s_.ItemPhysicConfig, Path::ITEM_PHYSIC, id, Path::ITEM, row, "id",
                    "the item's physics row");
        }
        // These ids come from the code and not from a table cell, so a missing row has to be
        // looked for here. Both tables are asked even when the first has no such item.
        for (int32_t id : kPoolOnlyItems) {
            Resolve(items, Path::ITEM, Id(id), Path::ITEM, KeyText(id), "id", "item");
            Resolve(*s_.ItemPhysicConfig, Path::ITEM_PHYSIC, Id(id), Path::ITEM_PHYSIC, KeyText(id), "id",
                    "pool item");
        }
        for (const auto& [id, grabber] : s_.GrabberConfig->Records())
            Resolve(items, Path::ITEM, grabber.iconId, Path::GRABBER, KeyText(id), "iconId", "item");
        // The spawner's circles must enclose a view at any start rotation, within half the default
        // spawn band.
        for (const auto& [id, physic] : s_.ItemPhysicConfig->Records()) {
            PhysicShape(physic, KeyText(id));
            const bool circle = physic.colliderType == ColliderType::Circle;
            // A box turned to any angle reaches half its diagonal: size 3 by 4 at scale 1 has a
            // diagonal of 5 and needs a radius of at least 2.5. For a circle the scale counts when
            // it enlarges: radius 1 at scale 2 reaches 2 and fails, at scale 0.5 the reach stays
            // 1.
            const float reach = circle ? physic.radius * std::max(1.0f, physic.scale)
                                       : 0.5f * std::hypot(physic.size.x, physic.size.y) * physic.scale;
            // The small allowance absorbs rounding, so a radius written as the half diagonal
            // passes.
            if (physic.radius + 1e-4f < reach)
                Fail(Path::ITEM_PHYSIC, KeyText(id), "radius",
                     "radius " + std::to_string(physic.radius) + " does not enclose the collider (" +
                         std::to_string(reach) + ")");
            if (physic.radius > 4.5f)
                Fail(Path::ITEM_PHYSIC, KeyText(id), "radius",
                     "radius " + std::to_string(physic.radius) + " is above 4.5");
        }
    }

    // An enemy's starting passive may come from one of six tables, and its id alone does not say
    // which, so they are asked in turn. Equipment skills and class passives are not among them.
    bool AnyPassive(int32_t id) const {
        for (const auto* table :
             {&s_.PassiveConfig, &s_.Passive.BuffConfig, &s_.Passive.DebuffConfig, &s_.Passive.PerkConfig,
              &s_.Passive.CurseConfig, &s_.Passive.ItemEffectConfig})
            if ((*table)->HasRecord(id)) return true;
        return false;
    }

    // Checks enemies, intents, pools and waves table by table, so a broken pool is named even when
    // no wave uses it.
    void Enemies() {
        for (const auto& [id, enemy] : s_.EnemyConfig->Records()) {
            const std::string row = KeyText(id);
            EnemyStats(enemy, row);
            // An enemy without a step would have nothing to show or do on its turn.
            if (enemy.intentLoop.empty())
                Fail(Path::ENEMY, row, "intentLoop", "the enemy has no intent step");
            // The loop is a list of steps and a step a list of intents; all of them have to be
            // rows of the intent table.
            for (const auto& step : enemy.intentLoop)
                for (const auto& intent : step)
                    Resolve(*s_.EnemyIntentConfig, Path::ENEMY_INTENT, intent, Path::ENEMY, row, "intentLoop",
                            "intent");
            for (const auto& [passive, stacks] : enemy.initialBuffIndices)
                if (!AnyPassive(passive))
                    Fail(Path::ENEMY, row, "initialBuffIndices",
                         "passive " + std::to_string(passive) + " is in no passive table");
        }
        // An intent row needs a logic key equal to its own id, apart from the three in
        // kDefaultIntents: 137, for example, is listed there and is absent from kIntentKeys.
        for (const auto& [id, intent] : s_.EnemyIntentConfig->Records())
            if (!kDefaultIntents.contains(id))
                Logic<IntentBinder>(id, "IntentBinder", Path::ENEMY_INTENT, id, "id");
        for (const auto& [id, pool] : s_.EnemyPoolConfig->Records()) {
            if (pool.pools.empty()) Fail(Path::ENEMY_POOL, KeyText(id), "pools", "the pool is empty");
            Weights(pool.pools, Path::ENEMY_POOL, KeyText(id), "pools", &WeightOf<Id>);
            for (const auto& entry : pool.pools)
                Resolve(*s_.EnemyConfig, Path::ENEMY, entry.data, Path::ENEMY_POOL, KeyText(id), "pools",
                        "enemy");
        }
        for (const auto& [id, wave] : s_.EnemyWaveConfig->Records()) {
            // A wave fills three board slots; an empty position is written as an empty piece.
            if (wave.pools.size() != 3)
                Fail(Path::ENEMY_WAVE, KeyText(id), "pools",
                     "the wave lists " + std::to_string(wave.pools.size()) + " positions, not three");
            // Three empty positions satisfy the size test above, so a wave with nobody in it is
            // caught separately.
            bool anyone = false;
            for (int32_t pool : wave.pools) {
                if (pool < 0) continue;
                anyone = true;
                Resolve(*s_.EnemyPoolConfig, Path::ENEMY_POOL, pool, Path::ENEMY_WAVE, KeyText(id), "pools",
                        "enemy pool");
            }
            if (!anyone) Fail(Path::ENEMY_WAVE, KeyText(id), "pools", "the wave has no enemy");
        }
    }

    // A battle against an enemy without health is won before it starts.
    void EnemyStats(const EnemyRecord& enemy, const std::string& row) {
        // Looked up with find, because a stat that is not written is absent from the map and gets
        // a message of its own, apart from a health of 0 or below. The negated comparison catches
        // a NaN health as well.
        auto health = enemy.stats.find(StatType::MaxHealth);
        if (health == enemy.stats.end())
            Fail(Path::ENEMY, row, "stats", "the enemy has no health (the stats cell is empty or missing)");
        else if (!(health->second > 0))
            Fail(Path::ENEMY, row, "stats",
                 "the enemy's health " + std::to_string(health->second) + " is not above 0");
        // isfinite has to stand beside the size test: a NaN compares false with kMaxStat and would
        // pass. The limit applies to both signs.
        for (const auto& [stat, value] : enemy.stats)
            if (!std::isfinite(value) || std::fabs(value) > kMaxStat)
                Fail(Path::ENEMY, row, "stats",
                     "stat " + platform::EnumName(stat) + " " + std::to_string(value) + " is beyond " +
                         std::to_string(static_cast<int32_t>(kMaxStat)));
    }

    // A drawn list's weights: each above 0 (a weight of 0 or below is never drawn, or breaks the
    // draw), and all together within the whole numbers a float holds exactly, past which the
    // small ones next to a huge one can no longer be drawn.
    template <class List>
    void Weights(const List& list, std::string_view path, const std::string& row, std::string_view cell,
                 const std::function<float(const typename List::value_type&)>& weightOf) {
        // Added up as a double because a float sum would hide the very case looked for: in a float
        // 16777216 plus 1 is still 16777216. A total of exactly that value passes, one above it
        // fails.
        double total = 0;
        for (const auto& entry : list) {
            const float weight = weightOf(entry);
            // Written as a negated comparison so that NaN is refused too; isfinite then excludes
            // infinity. Refused weights are left out of the total, so one of them does not cause a
            // second message.
            if (!(weight > 0) || !std::isfinite(weight))
                Fail(path, row, std::string(cell),
                     "a weight of " + std::to_string(weight) + " is not above 0");
            else
                total += weight;
        }
        if (total > kMostWeight)
            Fail(path, row, std::string(cell),
                 "the weights add up to " + std::to_string(static_cast<int64_t>(total)) + ", above " +
                     std::to_string(static_cast<int64_t>(kMostWeight)));
    }
    template <class T>
    static float WeightOf(const Quendar::RandomGenerators::WeightElement<T>& e) {
        return e.weight;
    }

    // A collider without size has no body for the claw to grab.
    void PhysicShape(const ItemPhysicRecord& physic, const std::string& row) {
        // Circles are exempt from the size test below, since their extent is the radius. The
        // comparisons are negated so that NaN fails as well as 0 and negative values.
        const bool circle = physic.colliderType == ColliderType::Circle;
        if (!(physic.density > 0) || !std::isfinite(physic.density))
            Fail(Path::ITEM_PHYSIC, row, "density", "the density is not above 0");
        if (!(physic.scale > 0)) Fail(Path::ITEM_PHYSIC, row, "scale", "the scale is not above 0");
        if (!(physic.radius > 0)) Fail(Path::ITEM_PHYSIC, row, "radius", "the radius is not above 0");
        if (!circle && !(physic.size.x > 0 && physic.size.y > 0))
            Fail(Path::ITEM_PHYSIC, row, "size", "the collider size is not above 0 in both directions");
    }

    // The lesson points at the enemy in board slot 1: the tutorial battle's first wave must put one
    // there, which only a one-front wave's first position does (it fills slots 1, 3, 5).
    void TutorialWave() {
        // Dereferenced without a test: Battles calls this only after it found the tutorial row.
        const auto& battle = *s_.BattleConfig->Get(kTutorialBattle).Value;
        if (battle.pools.empty() || battle.pools.front().data.empty()) return;  // said below
        const int32_t waveId = battle.pools.front().data.front();
        const auto found = s_.EnemyWaveConfig->Get(waveId);
        if (found.IsErr() || !found.Value) return;  // the missing wave is said below
        const auto& wave = *found.Value;
        bool filled = false;
        // The first position counts, and its pool must exist and hold someone. An enemy in a later
        // position does not help, since it stands in another slot.
        if (wave.formationType == FormationType::OneFrontTwoBack && !wave.pools.empty()) {
            const auto pool = s_.EnemyPoolConfig->Get(wave.pools.front());
            filled = !pool.IsErr() && pool.Value && !pool.Value->pools.empty();
        }
        if (!filled)
            Fail(Path::BATTLE, KeyText(kTutorialBattle), "pools",
                 "the tutorial's first wave " + std::to_string(waveId) + " puts no enemy in board slot 1");
    }

    // Checks the battles and then the pools that choose among them. The tutorial battle is looked
    // at first, on its own, because the code names it by id.
    void Battles() {
        if (!s_.BattleConfig->HasRecord(kTutorialBattle))
            Fail(Path::BATTLE, KeyText(kTutorialBattle), "id", "the tutorial battle 100 is missing");
        else
            TutorialWave();
        // Trial waves are numbered like their chapters and wave 1 is the thieves', so ids up to
        // the number of chapters are taken. With ten chapters a battle may not use wave 10 but may
        // use wave 11.
        const int32_t chapters = s_.Campaigns.ChapterConfig->Records().Count();
        for (const auto& [id, battle] : s_.BattleConfig->Records()) {
            const std::string row = KeyText(id);
            if (battle.pools.empty()) Fail(Path::BATTLE, row, "pools", "the battle has no wave sequence");
            // Here the drawn element is a whole sequence of waves, which is why the weight
            // accessor is instantiated for a vector.
            Weights(battle.pools, Path::BATTLE, row, "pools", &WeightOf<std::vector<int32_t>>);
            for (const auto& sequence : battle.pools) {
                if (sequence.data.empty()) Fail(Path::BATTLE, row, "pools", "a wave sequence is empty");
                for (int32_t wave : sequence.data) {
                    Resolve(*s_.EnemyWaveConfig, Path::ENEMY_WAVE, wave, Path::BATTLE, row, "pools", "wave");
                    if (wave <= chapters)
                        Fail(Path::BATTLE, row, "pools",
                             "wave " + std::to_string(wave) +
                                 " is kept for the thieves and the chapter trials (ids up to " +
                                 std::to_string(chapters) + ")");
                }
            }
        }
        for (const auto& [id, pool] : s_.BattlePoolConfig->Records()) {
            // Pairs each list with its column name so that the three kinds share one loop and a
            // failure still names the right cell.
            const std::pair<const char*,
                            const std::vector<Quendar::RandomGenerators::WeightElement<int32_t>>*>
                lists[] = {{"normalPools", &pool.normalPools},
                           {"elitePools", &pool.elitePools},
                           {"bossPools", &pool.bossPools}};
            for (const auto& [cell, list] : lists) {
                if (list->empty()) Fail(Path::BATTLE_POOL, KeyText(id), cell, "the list is empty");
                Weights(*list, Path::BATTLE_POOL, KeyText(id), cell, &WeightOf<int32_t>);
                for (const auto& entry : *list)
                    Resolve(*s_.BattleConfig, Path::BATTLE, entry.data, Path::BATTLE_POOL, KeyText(id), cell,
                            "battle");
            }
        }
    }

    template <class Binder>
    void PassiveTable(const PassiveConfig& table, std::string_view path, std::string_view binderName) {
        // The exceptions are kept per table path, since a passive id by itself does not tell the
        // table. A table without an entry allows no empty logic.
        auto without = kRowsWithoutLogic.find(path);
        for (const auto& [id, passive] : table.Records()) {
            const std::string row = KeyText(id);
            const bool mayBeEmpty = without != kRowsWithoutLogic.end() && without->second.contains(id);
            if (passive.logic.empty()) {
                if (!mayBeEmpty) Fail(path, row, "logic", "the logic is empty");
            } else {
                Logic<Binder>(passive.logic, binderName, path, row, "logic");
            }
            if (!passive.visual.empty())
                Logic<PassiveVisualBinder>(passive.visual, "PassiveVisualBinder", path, row, "visual");
        }
    }

    void Passives() {
        // Eight tables share the passive logic binder. The talent perks have the same table shape
        // but a binder of their own, so they are checked apart.
        const std::pair<const PassiveConfig*, std::string_view> tables[] = {
            {s_.PassiveConfig.get(), Path::PASSIVE},
            {s_.Passive.PerkConfig.get(), Path::PERK},
            {s_.Passive.CurseConfig.get(), Path::CURSE},
            {s_.Passive.BuffConfig.get(), Path::BUFF},
            {s_.Passive.DebuffConfig.get(), Path::DEBUFF},
            {s_.Passive.ItemEffectConfig.get(), Path::ITEM_EFFECT},
            {s_.Equipments.SkillConfig.get(), Path::EQUIPMENT_SKILL},
            {s_.Class.PassiveConfig.get(), Path::CLASS_PASSIVE},
        };
        for (const auto& [table, path] : tables)
            PassiveTable<PassiveLogicBinder>(*table, path, "PassiveLogicBinder");
        PassiveTable<TalentPerkPassiveLogicBinder>(*s_.Talents.PerkTalentPassiveConfig,
                                                   Path::TALENT_PERK_PASSIVE, "TalentPerkPassiveLogicBinder");
        if (!s_.Passive.PerkConfig->HasRecord(1000))
            Fail(Path::PERK, "1000", "id", "the filler perk 1000 is missing");
        if (!s_.Passive.CurseConfig->HasRecord(2000))
            Fail(Path::CURSE, "2000", "id", "the filler curse 2000 is missing");
        for (const auto& [id, spell] : s_.SpellConfig->Records())
            Logic<SpellLogicBinder>(spell.logic, "SpellLogicBinder", Path::SPELL, KeyText(id), "logic");
    }

    void Keywords() {
        // Linked keys point into the general keyword table whichever of the five tables the
        // keyword is in, the general table itself included.
        const auto& general = *s_.GeneralLinkKeywordConfig;
        const std::pair<const LinkKeywordConfig*, std::string_view> tables[] = {
            {s_.ItemLinkKeywordConfig.get(), Path::ITEM_LINK_KEYWORD},
            {s_.PerkLinkKeywordConfig.get(), Path::PERK_LINK_KEYWORD},
            {s_.CurseLinkKeywordConfig.get(), Path::CURSE_LINK_KEYWORD},
            {s_.IntentLinkKeywordConfig.get(), Path::INTENT_LINK_KEYWORD},
            {s_.GeneralLinkKeywordConfig.get(), Path::GENERAL_LINK_KEYWORD},
        };
        for (const auto& [table, path] : tables)
            for (const auto& [id, keyword] : table->Records())
                for (int32_t linked : keyword.linkedKeys)
                    Resolve(general, Path::GENERAL_LINK_KEYWORD, Id(linked), path, KeyText(id), "linkedKeys",
                            "keyword");
        // An item keyword must match an item by its whole id, while perks, curses and intents
        // below are matched by the first part alone, so several keyword rows can belong to one of
        // them.
        for (const auto& [id, keyword] : s_.ItemLinkKeywordConfig->Records())
            Resolve(*s_.ItemConfig, Path::ITEM, id, Path::ITEM_LINK_KEYWORD, KeyText(id), "id", "item");
        // A row whose id could not be read keeps an empty id; its cell error names it already.
        for (const auto& [id, keyword] : s_.PerkLinkKeywordConfig->Records())
            if (auto main = MainOf(id))
                Resolve(*s_.Passive.PerkConfig, Path::PERK, *main, Path::PERK_LINK_KEYWORD, KeyText(id), "id",
                        "perk");
        for (const auto& [id, keyword] : s_.CurseLinkKeywordConfig->Records())
            if (auto main = MainOf(id))
                Resolve(*s_.Passive.CurseConfig, Path::CURSE, *main, Path::CURSE_LINK_KEYWORD, KeyText(id),
                        "id", "curse");
        // Intent rows are keyed by text, so the number is turned back into text: main id 101 is
        // looked up as "101".
        for (const auto& [id, keyword] : s_.IntentLinkKeywordConfig->Records())
            if (auto main = MainOf(id))
                Resolve(*s_.EnemyIntentConfig, Path::ENEMY_INTENT, std::to_string(*main),
                        Path::INTENT_LINK_KEYWORD, KeyText(id), "id", "intent");
    }

    // Non-empty, stage ranges strictly ascending, every pool id a row of `pools` (or, for the
    // merchant's lists, a reward level with rarity weights).
    template <class Table>
    void StageRanges(const std::vector<PoolIdByStageRange>& list, std::string_view owner,
                     const std::string& row, const std::string& cell, const Table& pools,
                     std::string_view poolsPath, std::string_view what) {
        // An empty list is reported once and ends the check, since there is neither an order nor a
        // pool to look at.
        if (list.empty()) {
            Fail(owner, row, cell, "the stage-range list is empty");
            return;
        }
        // Equal ranges count as out of order. For the ranges 5, 10, 10 the loop stops at the third
        // entry with "10 then 10"; one message about the order is enough, and the pool ids are
        // still resolved afterwards.
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i].stageRange <= list[i - 1].stageRange) {
                Fail(owner, row, cell,
                     "the stage ranges are not ascending (" + std::to_string(list[i - 1].stageRange) +
                         " then " + std::to_string(list[i].stageRange) + ")");
                break;
            }
        for (const auto& entry : list) Resolve(pools, poolsPath, entry.poolId, owner, row, cell, what);
    }

    // A pool a day draws from: something to draw, each source once, a positive share of what
    // another pick passes on, and the sources the selection falls back on. Each pool is checked once
    // however many ranges name it; a missing one was named by StageRanges.
    template <class Table, class Key>
    void DrawnPool(const Table& pools, std::string_view path, int32_t id, std::set<int32_t>& checked,
                   const std::vector<Key>& required) {
        // insert tells whether the id is new. The caller passes a set that belongs to the pool
        // table, as the same number can be an id in several tables.
        if (!checked.insert(id).second) return;
        const auto* pool = pools.Get(id).Value;
        if (!pool) return;
        const std::string row = KeyText(id);
        if (pool->pools.empty()) {
            Fail(path, row, "pools", "the pool is empty");
            return;
        }
        // Gathers the sources for two uses: a repeated one is reported at once, and the required
        // ones are looked up in it after the loop.
        std::set<Key> seen;
        for (const auto& entry : pool->pools) {
            const std::string key = platform::EnumName(entry.key);
            if (!seen.insert(entry.key).second) Fail(path, row, "pools", "the pool lists " + key + " twice");
            if (!(entry.distributaryWeight > 0))
                Fail(path, row, "pools", "the distributary weight of " + key + " is not positive");
        }
        // An entry may start at 0 and drift up; the whole pool must stay within a float's reach.
        double total = 0;
        // Just the sum is limited; a single start weight of 0 is accepted, unlike in Weights.
        for (const auto& entry : pool->pools) total += entry.initialWeight;
        if (total > kMostWeight)
            Fail(path, row, "pools",
                 "the weights add up to " + std::to_string(static_cast<int64_t>(total)) + ", above " +
                     std::to_string(static_cast<int64_t>(kMostWeight)));
        for (const Key& key : required)
            if (!seen.count(key)) Fail(path, row, "pools", "the pool holds no " + platform::EnumName(key));
    }

    bool OffersTrial(const CampaignChapterRecord& chapter) const {
        // Looks through the pools of the stage ranges and stops at the first trial entry whose
        // starting weight is above 0. A pool id without a row is skipped, having been reported by
        // StageRanges.
        for (const auto& range : chapter.randomEventPools)
            if (const auto* pool = s_.StageEventPoolConfig->Get(range.poolId).Value)
                for (const auto& entry : pool->pools)
                    if (entry.key == StageEventType::TrialOfTheStrong && entry.initialWeight > 0) return true;
        return false;
    }

    // A chapter is the hub of the stage tables. The range lists are checked first and the pools
    // they name after that, so that DrawnPool can pass over an id that StageRanges has reported;
    // then come the fixed days, the opening and the trial.
    void Chapters() {
        const auto& chapters = *s_.Campaigns.ChapterConfig;
        const std::string_view path = Path::CAMPAIGN_CHAPTER;
        if (!chapters.HasRecord(0)) Fail(path, "0", "id", "the first chapter 0 is missing");
        for (const auto& [id, chapter] : chapters.Records()) {
            const std::string row = KeyText(id);
            if (chapter.timespan <= 0)
                Fail(path, row, "timespan",
                     "the chapter's " + std::to_string(chapter.timespan) + " days are not above 0");
            StageRanges(chapter.stageEventGroupPools, path, row, "stageEventGroupPools",
                        *s_.StageEventGroupPoolConfig, Path::STAGE_EVENT_GROUP_POOL, "event-group pool");
            StageRanges(chapter.fortuneTypePools, path, row, "fortuneTypePools", *s_.FortuneTypePoolConfig,
                        Path::FORTUNE_TYPE_POOL, "fortune-type pool");
            StageRanges(chapter.randomEventPools, path, row, "randomEventPools", *s_.StageEventPoolConfig,
                        Path::STAGE_EVENT_POOL, "stage-event pool");
            for (const auto& range : chapter.stageEventGroupPools)
                DrawnPool(
                    *s_.StageEventGroupPoolConfig, Path::STAGE_EVENT_GROUP_POOL, range.poolId,
                    checkedGroupPools_,
                    std::vector<EventGroup>{EventGroup::Combat, EventGroup::Encounter, EventGroup::Fortune});
            for (const auto& range : chapter.fortuneTypePools)
                DrawnPool(*s_.FortuneTypePoolConfig, Path::FORTUNE_TYPE_POOL, range.poolId,
                          checkedFortunePools_, std::vector<FortuneType>{FortuneType::Normal});
            // Event pools have no required source, hence the empty list; emptiness, repeats and
            // weights are checked all the same.
            for (const auto& range : chapter.randomEventPools)
                DrawnPool(*s_.StageEventPoolConfig, Path::STAGE_EVENT_POOL, range.poolId, checkedEventPools_,
                          std::vector<StageEventType>{});
            StageRanges(chapter.battlePools, path, row, "battlePools", *s_.BattlePoolConfig,
                        Path::BATTLE_POOL, "battle pool");
            StageRanges(chapter.merchantItemRewardLevelPools, path, row, "merchantItemRewardLevelPools",
                        *s_.ItemRarityWeightConfig, Path::ITEM_RARITY_WEIGHT, "item reward level");
            StageRanges(chapter.merchantPerkRewardLevelPools, path, row, "merchantPerkRewardLevelPools",
                        *s_.PerkRarityWeightConfig, Path::PERK_RARITY_WEIGHT, "perk reward level");
            for (const auto& fixed : chapter.fixedStageEvents) {
                StageEvent(fixed.eventEventType, path, row, "fixedStageEvents");
                FixedBattle(fixed, path, row, "fixedStageEvents");
            }
            Opening(chapter.fixedStageEvents, id, path, row, "fixedStageEvents");
            // The trial fights the wave numbered like the chapter; wave 1 is the thieves', so
            // chapter 1 has no trial.
            if (OffersTrial(chapter)) {
                // For other chapters the wave with the chapter's own number has to exist; it is
                // implied by the trial and not written in a cell of the chapter.
                if (id == kThievesWave)
                    Fail(path, row, "randomEventPools",
                         "chapter 1 offers the trial, whose wave 1 is the thieves'");
                else
                    Resolve(*s_.EnemyWaveConfig, Path::ENEMY_WAVE, id, path, row, "randomEventPools",
                            "the trial wave");
            }
        }
        ThievesWave();
    }

    void ThievesWave() {
        const auto* wave = s_.EnemyWaveConfig->Get(kThievesWave).Value;
        // The wave is fetched by its fixed id, so its absence has to be named here.
        if (!wave) {
            Fail(Path::ENEMY_WAVE, "1", "id", "the thieves' wave 1 is missing");
            return;
        }
        // Positions without a pool row are skipped. MainOf gives nothing for an empty id, which
        // also differs from 1010, so an enemy cell that could not be read is reported as well.
        for (int32_t poolId : wave->pools)
            if (const auto* pool = s_.EnemyPoolConfig->Get(poolId).Value)
                for (const auto& entry : pool->pools)
                    if (MainOf(entry.data) != kThiefEnemy)
                        Fail(Path::ENEMY_WAVE, "1", "pools",
                             "the thieves' wave holds enemy " + entry.data.ToString() + " (pool " +
                                 std::to_string(poolId) + ")");
    }

    // A fixed battle's special index names the battle whose waves it fights (the factory draws
    // them from that battle row); inserted and pooled events carry wave ids instead.
    template <class Fixed>
    void FixedBattle(const Fixed& fixed, std::string_view table, const std::string& row,
                     const std::string& cell) {
        // Types other than the three battle kinds return at once, because their special indices do
        // not stand for battle rows.
        const StageEventType type = fixed.eventEventType;
        if (type != StageEventType::NormalBattle && type != StageEventType::EliteBattle &&
            type != StageEventType::BossBattle)
            return;
        for (int32_t battle : fixed.specialIndices)
            Resolve(*s_.BattleConfig, Path::BATTLE, battle, table, row, cell, "the fixed battle");
    }

    // A run starts at stage -1 and its first day is stage 0. The tutorial run plays chapter 0, so
    // that chapter's first day is the tutorial battle and its second opens the run; every other
    // chapter opens the run on its first day.
    void Opening(const std::vector<FixedStageEvent>& events, int32_t chapter, std::string_view table,
                 const std::string& row, const std::string& cell) {
        // Takes the first entry for a stage in list order, or null when that day is not fixed.
        auto on = [&](int32_t stage) -> const FixedStageEvent* {
            for (const auto& fixed : events)
                if (fixed.stage == stage) return &fixed;
            return nullptr;
        };
        // Returns the entry only when its type fits, so the caller's follow-up on the tutorial
        // waves is skipped after a failure. A stage without a fixed entry is worded as "a drawn
        // day".
        auto expect = [&](int32_t stage, StageEventType type) -> const FixedStageEvent* {
            const FixedStageEvent* fixed = on(stage);
            if (!fixed || fixed->eventEventType != type) {
                Fail(table, row, cell,
                     "stage " + std::to_string(stage) + " must be " + platform::EnumName(type) + ", not " +
                         (fixed ? platform::EnumName(fixed->eventEventType) : std::string("a drawn day")));
                return nullptr;
            }
            return fixed;
        };
        // Chapter 0 needs Tutorial at stage 0 and BeginRun at stage 1; for the others stage 0 must
        // be BeginRun and stage 1 is not examined.
        if (chapter != kTutorialChapter) {
            expect(0, StageEventType::BeginRun);
            return;
        }
        if (const auto* tutorial = expect(0, StageEventType::Tutorial)) {
            // The fixed day's indices replace the battle's: they are the waves the lesson fights.
            if (tutorial->specialIndices.empty()) Fail(table, row, cell, "the tutorial day names no wave");
            for (int32_t wave : tutorial->specialIndices)
                Resolve(*s_.EnemyWaveConfig, Path::ENEMY_WAVE, wave, table, row, cell, "the tutorial wave");
        }
        expect(1, StageEventType::BeginRun);
    }

    void StageEvent(StageEventType type, std::string_view table, const std::string& row,
                    const std::string& cell) {
        // An event class is found by the name of the enumeration constant, so a constant without a
        // key of that spelling fails here; Tutorial is found under "Tutorial".
        const std::string name = platform::EnumName(type);
        if (!StageEventBinder::IsContains(name))
            Fail(table, row, cell, "the stage event " + name + " has no event class");
    }

    void StageRangeTables() {
        const auto& chapters = *s_.Campaigns.ChapterConfig;
        // One generic lambda for three tables of the same shape: rows keyed by chapter, with a
        // range list in pools that points into a different pool table each time.
        auto check = [&](const auto& table, std::string_view path, const auto& pools,
                         std::string_view poolsPath, std::string_view what) {
            for (const auto& [id, record] : table.Records()) {
                Resolve(chapters, Path::CAMPAIGN_CHAPTER, id, path, KeyText(id), "id", "chapter");
                StageRanges(record.pools, path, KeyText(id), "pools", pools, poolsPath, what);
            }
        };
        check(*s_.StageEventPoolByStageRangeConfig, Path::STAGE_EVENT_POOL_BY_STAGE_RANGE,
              *s_.StageEventPoolConfig, Path::STAGE_EVENT_POOL, "stage-event pool");
        check(*s_.StageEventGroupPoolByStageRangeConfig, Path::STAGE_EVENT_GROUP_POOL_BY_STAGE_RANGE,
              *s_.StageEventGroupPoolConfig, Path::STAGE_EVENT_GROUP_POOL, "event-group pool");
        check(*s_.FortuneTypePoolByStageRangeConfig, Path::FORTUNE_TYPE_POOL_BY_STAGE_RANGE,
              *s_.FortuneTypePoolConfig, Path::FORTUNE_TYPE_POOL, "fortune-type pool");

        // Pools are checked here whether or not a chapter uses them, while DrawnPool looks into
        // those that chapters name. An empty pool that a chapter does name is therefore reported
        // by both.
        for (const auto& [id, pool] : s_.StageEventPoolConfig->Records()) {
            if (pool.pools.empty()) Fail(Path::STAGE_EVENT_POOL, KeyText(id), "pools", "the pool is empty");
            for (const auto& entry : pool.pools)
                StageEvent(entry.key, Path::STAGE_EVENT_POOL, KeyText(id), "pools");
        }
        for (const auto& [id, pool] : s_.StageEventGroupPoolConfig->Records())
            if (pool.pools.empty())
                Fail(Path::STAGE_EVENT_GROUP_POOL, KeyText(id), "pools", "the pool is empty");
        for (const auto& [id, pool] : s_.FortuneTypePoolConfig->Records())
            if (pool.pools.empty()) Fail(Path::FORTUNE_TYPE_POOL, KeyText(id), "pools", "the pool is empty");
        // Applies the rules of a chapter's fixedStageEvents to the separate table, through the
        // same three helpers.
        for (const auto& [id, record] : s_.FixedStageEventConfig->Records()) {
            Resolve(chapters, Path::CAMPAIGN_CHAPTER, id, Path::FIXED_STAGE_EVENT, KeyText(id), "id",
                    "chapter");
            for (const auto& fixed : record.pools) {
                StageEvent(fixed.eventEventType, Path::FIXED_STAGE_EVENT, KeyText(id), "pools");
                FixedBattle(fixed, Path::FIXED_STAGE_EVENT, KeyText(id), "pools");
            }
            Opening(record.pools, id, Path::FIXED_STAGE_EVENT, KeyText(id), "pools");
        }
    }

    void Services() {
        // Both tables are read by fixed row numbers, 1 and 2, so a missing row is named here,
        // before the rarity checks below, which pass over it.
        for (int32_t row : {1, 2}) {
            if (!s_.MerchantEventConfig->HasRecord(row))
                Fail(Path::MERCHANT_EVENT, KeyText(row), "id", "the merchant's price row is missing");
            if (!s_.UpgradeItemServiceConfig->HasRecord(row))
                Fail(Path::UPGRADE_ITEM_SERVICE, KeyText(row), "id", "the upgrade service's row is missing");
        }
        UpgradeRowsCoverItemRarities();
        MerchantRowsCoverRarities();
        for (int32_t level : kItemRewardLevels)
            if (!s_.ItemRarityWeightConfig->HasRecord(level))
                Fail(Path::ITEM_RARITY_WEIGHT, KeyText(level), "id",
                     "the item reward level has no rarity weights");
        for (int32_t level : kPerkRewardLevels)
            if (!s_.PerkRarityWeightConfig->HasRecord(level))
                Fail(Path::PERK_RARITY_WEIGHT, KeyText(level), "id",
                     "the perk reward level has no rarity weights");
        // The item and perk weights have the same table type, so one loop serves both, and
        // AssetPath tells them apart in the message.
        for (const auto* table : {s_.ItemRarityWeightConfig.get(), s_.PerkRarityWeightConfig.get()})
            for (const auto& [id, record] : table->Records())
                if (record.weights.empty())
                    Fail(table->AssetPath(), KeyText(id), "weights",
                         "the reward level has no rarity weights");
        // Id::Invalid stands for an unset result or material and is not an error by itself.
        for (const auto& [id, recipe] : s_.AlchemistConfig->Records()) {
            if (recipe.item.id != Id::Invalid)
                Resolve(*s_.ItemConfig, Path::ITEM, recipe.item.id, Path::ALCHEMIST, KeyText(id), "item",
                        "item");
            for (const auto& material : recipe.materials)
                if (material.id != Id::Invalid)
                    Resolve(*s_.ItemConfig, Path::ITEM, material.id, Path::ALCHEMIST, KeyText(id),
                            "materials", "item");
        }
    }

    // An item of a rarity the row has no price or chance for can never be upgraded there.
    void UpgradeRowsCoverItemRarities() {
        // Only rarities that some item has are asked for, so a rarity without items needs neither
        // a price nor a rate.
        std::set<Rarity> used;
        for (const auto& [id, item] : s_.ItemConfig->Records()) used.insert(item.rarity);
        for (int32_t row : {1, 2}) {
            const auto* record = s_.UpgradeItemServiceConfig->Get(row).Value;
            if (!record) continue;
            for (Rarity rarity : used) {
                if (rarity == Rarity::None) continue;
                const std::string name(platform::EnumName(rarity));
                if (!record->BasePriceOf(rarity))
                    Fail(Path::UPGRADE_ITEM_SERVICE, KeyText(row), "basePriceByRarities",
                         "no price for the item rarity " + name);
                if (!record->SuccessRateOf(rarity))
                    Fail(Path::UPGRADE_ITEM_SERVICE, KeyText(row), "successRateByRarities",
                         "no success rate for the item rarity " + name);
            }
        }
    }

    // The merchant prices an offer by its rarity in row 1 (items) or 2 (perks): a rarity past the
    // row's list would stop the day before any offer shows.
    void MerchantRowsCoverRarities() {
        std::set<Rarity> items;
        for (const auto& [id, item] : s_.ItemConfig->Records()) items.insert(item.rarity);
        std::set<Rarity> perks;
        for (const auto& [id, perk] : s_.Passive.PerkConfig->Records()) perks.insert(perk.rarity);
        // Ties each merchant row to the rarities it has to price: 1 to those of items, 2 to those
        // of perks. The sets are passed by address so that they are not copied into the tuples.
        for (const auto& [row, used, what] : {std::tuple{1, &items, "item"}, std::tuple{2, &perks, "perk"}}) {
            const auto* record = s_.MerchantEventConfig->Get(row).Value;
            if (!record) continue;
            for (Rarity rarity : *used)
                if (rarity != Rarity::None && !record->BasePriceOf(rarity))
                    Fail(Path::MERCHANT_EVENT, KeyText(row), "basePriceByRarities",
                         std::string("no price for the ") + what + " rarity " +
                             std::string(platform::EnumName(rarity)));
        }
    }

    // Covers what lies outside a run: classes and their progression, talents, equipment, stamina
    // and quests. Many of the checks resolve references; the loops further down add rules on row
    // order and positive spans.
    void Meta() {
        if (!s_.Class.Config->HasRecord(kStartingClass))
            Fail(Path::CLASS, KeyText(kStartingClass), "id", "the starting class 1 is missing");
        // A class needs at least one claw and one starting item, while its perks and recipes may
        // be empty lists.
        for (const auto& [id, hero] : s_.Class.Config->Records()) {
            const std::string row = KeyText(id);
            if (hero.grabberIndices.empty())
                Fail(Path::CLASS, row, "grabberIndices", "the class has no claw");
            if (hero.initialItems.empty())
                Fail(Path::CLASS, row, "initialItems", "the class has no starting item");
            // The same limit as in RunForBattle, which checks one class without going through
            // here.
            if (hero.initialItems.size() > kMaxStartingItems)
                Fail(Path::CLASS, row, "initialItems",
                     std::to_string(hero.initialItems.size()) + " starting items are more than " +
                         std::to_string(kMaxStartingItems));
            for (int32_t grabber : hero.grabberIndices)
                Resolve(*s_.GrabberConfig, Path::GRABBER, grabber, Path::CLASS, row, "grabberIndices",
                        "grabber");
            for (int32_t perk : hero.perkIndices)
                Resolve(*s_.Passive.PerkConfig, Path::PERK, perk, Path::CLASS, row, "perkIndices", "perk");
            for (const Id& item : hero.initialItems)
                Resolve(*s_.ItemConfig, Path::ITEM, item, Path::CLASS, row, "initialItems", "item");
            for (int32_t recipe : hero.recipeIndices)
                Resolve(*s_.AlchemistConfig, Path::ALCHEMIST, recipe, Path::CLASS, row, "recipeIndices",
                        "recipe");
        }
        // A step without a logic is accepted. The parameters are judged by the logic text, because
        // the logics tested below use different parts of them.
        for (const auto& [id, step] : s_.Class.ProgressionConfig->Records()) {
            if (!step.warrior.logic.empty())
                Logic<LogicBinder>(step.warrior.logic, "LogicBinder", Path::CLASS_PROGRESSION, KeyText(id),
                                   "warrior");
            // A resource step pays its resources when claimed: one with none claims nothing.
            if (step.warrior.logic == "reward_add-resource" && step.warrior.parameters.resources.empty())
                Fail(Path::CLASS_PROGRESSION, KeyText(id), "warrior", "a resource step with no resources");
            // The progression track shows a passive step by its first passive and a recipe step by
            // every recipe's crafted item.
            if (step.warrior.logic == "reward_gain-passives") {
                // front() needs this emptiness test before it; of the passives, just that first
                // one is resolved.
                if (step.warrior.parameters.passiveIndices.empty())
                    Fail(Path::CLASS_PROGRESSION, KeyText(id), "warrior", "a passive step with no passive");
                else
                    Resolve(*s_.Class.PassiveConfig, Path::CLASS_PASSIVE,
                            step.warrior.parameters.passiveIndices.front(), Path::CLASS_PROGRESSION,
                            KeyText(id), "warrior", "class passive");
            }
            if (step.warrior.logic == "reward_unlock-recipe")
                for (int32_t recipe : step.warrior.parameters.recipeIndices)
                    Resolve(*s_.AlchemistConfig, Path::ALCHEMIST, recipe, Path::CLASS_PROGRESSION,
                            KeyText(id), "warrior", "recipe");
        }
        // Core and perk talents share a table type. A perkId of -1 means that the talent carries
        // no perk.
        for (const auto* table : {s_.Talents.CoreTalentConfig.get(), s_.Talents.PerkTalentConfig.get()})
            for (const auto& [id, talent] : table->Records())
                if (talent.perkId != -1)
                    Resolve(*s_.Talents.PerkTalentPassiveConfig, Path::TALENT_PERK_PASSIVE, talent.perkId,
                            table->AssetPath(), KeyText(id), "perkId", "talent perk");
        // A tree node must have a core talent; its perk talent is optional, with -1 for none.
        for (const auto& [id, node] : s_.Talents.TalentTreeConfig->Records()) {
            Resolve(*s_.Talents.CoreTalentConfig, Path::TALENT_CORE, node.coreTalentId, Path::TALENT_TREE,
                    KeyText(id), "coreTalentId", "core talent");
            if (node.perkTalentId != -1)
                Resolve(*s_.Talents.PerkTalentConfig, Path::TALENT_PERK, node.perkTalentId, Path::TALENT_TREE,
                        KeyText(id), "perkTalentId", "perk talent");
        }
        for (const auto& [id, equipment] : s_.Equipments.EquipmentConfig->Records()) {
            // Names the five rarity columns once, so a skill id is reported under the column it
            // stands in.
            const std::pair<const char*, const std::vector<int32_t>*> lists[] = {
                {"commonPassives", &equipment.commonPassives},
                {"uncommonPassives", &equipment.uncommonPassives},
                {"rarePassives", &equipment.rarePassives},
                {"epicPassives", &equipment.epicPassives},
                {"legendaryPassives", &equipment.legendaryPassives}};
            for (const auto& [cell, list] : lists)
                for (int32_t skill : *list)
                    Resolve(*s_.Equipments.SkillConfig, Path::EQUIPMENT_SKILL, skill, Path::EQUIPMENT,
                            KeyText(id), cell, "equipment skill");
        }
        // The slot levels and the talent tree walk their rows as keys 1, 2, 3 ... in table order; the
        // first row out of step is named.
        const auto keyedInOrder = [this](const auto& records, std::string_view path, const char* cell) {
            // The records are walked in table order and compared with a running number. Keys 1, 2,
            // 4 fail at the third row, which should be 3; the walk ends there, because the rows
            // behind would be out of step as well.
            int32_t expected = 1;
            for (const auto& [key, row] : records) {
                if (key != expected) {
                    Fail(path, KeyText(key), cell,
                         "the key should be " + std::to_string(expected) +
                             " (rows keyed 1, 2, 3 ... in order)");
                    return;
                }
                ++expected;
            }
        };
        keyedInOrder(s_.Equipments.EquipmentEnhancementConfig->Records(), Path::EQUIPMENT_ENHANCEMENT,
                     "level");
        keyedInOrder(s_.Talents.TalentTreeConfig->Records(), Path::TALENT_TREE, "id");
        // Every rarity an ascension reaches needs its stat multiplier.
        for (const auto& [rarity, condition] : s_.Equipments.EquipmentAscendConditionConfig->Records())
            if (!s_.Equipments.EquipmentMultiplyConfig->HasRecord(condition.nextRarity))
                Fail(Path::EQUIPMENT_ASCEND_CONDITION, std::string(platform::EnumName(rarity)), "nextRarity",
                     "no multiply row for " + std::string(platform::EnumName(condition.nextRarity)));
        // The ascension screen numbers its slots Exact first, then SameType, as the row lists them.
        for (const auto& [rarity, condition] : s_.Equipments.EquipmentAscendConditionConfig->Records()) {
            // One pass is enough: once a SameType entry was seen, a later Exact one is out of
            // order. The tag is tested as a bit for SameType but compared whole for Exact, so a
            // tag with further bits besides SameType still counts as SameType.
            bool sameTypeSeen = false;
            for (const auto& material : condition.ascendMaterials) {
                const bool sameType =
                    (static_cast<int32_t>(material.tag) &
                     static_cast<int32_t>(RetentionLayer::EquipmentMaterialTag::SameType)) != 0;
                if (sameType) {
                    sameTypeSeen = true;
                } else if (sameTypeSeen && material.tag == RetentionLayer::EquipmentMaterialTag::Exact) {
                    Fail(Path::EQUIPMENT_ASCEND_CONDITION, std::string(platform::EnumName(rarity)),
                         "ascendMaterials", "an Exact requirement follows a SameType one");
                    break;
                }
            }
        }
        if (s_.Class.Config->Records().Count() == 0)
            Fail(Path::CLASS, "", "", "the class table has no class");
        // A regenerating kind's unit is duration / increment: it must be a positive span.
        for (const auto& [type, stamina] : s_.StaminaConfig->Records()) {
            // Kinds that do not regenerate have no unit to compute, so their increment and
            // duration are left alone.
            if (stamina.regenerateType != RetentionLayer::RegenerateType::Regenerating) continue;
            // An increment of 0 would divide by zero when the unit is computed.
            if (stamina.increment < 1)
                Fail(Path::STAMINA, KeyText(type), "increment",
                     "the increment " + std::to_string(stamina.increment) + " is below 1");
            if (stamina.duration.count() <= 0)
                Fail(Path::STAMINA, KeyText(type), "duration",
                     "the duration of " + std::to_string(stamina.duration.count()) + " s is not positive");
        }
        for (const auto& [id, quest] : s_.Quests.Config->Records()) {
            Logic<QuestBinder>(quest.logic, "QuestBinder", Path::QUEST, KeyText(id), "logic");
            // A chapter quest counts the wins of its one chapter and matches its events on it.
            if (quest.logic == "quest_complete_chapter_x" && quest.parameters.size() != 1)
                Fail(Path::QUEST, KeyText(id), "parameters",
                     "a chapter quest names exactly one chapter, not " +
                         std::to_string(quest.parameters.size()));
        }
        // The event's day i is the day keyed i + 1 and its claim flag i the step keyed i + 1.
        keyedInOrder(s_.Quests.SevenDays.DaysConfig->Records(), Path::DAYS_QUEST, "id");
        keyedInOrder(s_.Quests.SevenDays.RewardsConfig->Records(), Path::REWARDS_SEVEN_QUEST, "id");
        for (const auto& [id, day] : s_.Quests.SevenDays.DaysConfig->Records())
            for (const auto& quest : day.quests)
                Resolve(*s_.Quests.Config, Path::QUEST, quest.id, Path::DAYS_QUEST, KeyText(id), "quests",
                        "quest");
        // The event popup has a day button per event day, each showing the day of its place.
        constexpr size_t kEventDayButtons = 15;
        // More than 15 days are accepted; fewer would leave a button without a day.
        if (s_.Quests.SevenDays.DaysConfig->Records().size() < kEventDayButtons)
            Fail(Path::DAYS_QUEST, "", "",
                 "the table has " + std::to_string(s_.Quests.SevenDays.DaysConfig->Records().size()) +
                     " days; the event popup shows " + std::to_string(kEventDayButtons));
    }

    // The milestone popup reads a chapter's milestones around the one worked towards: a chapter
    // without any has nothing to show, and a milestone that pays nothing cannot be claimed usefully.
    void ChapterMilestones() {
        for (const auto& [id, row] : s_.Campaigns.RewardConfig->Records()) {
            const std::string key = KeyText(id);
            if (row.milestoneRewards.empty())
                Fail(Path::CAMPAIGN_CHAPTER_REWARD, key, "milestoneRewards", "the chapter has no milestone");
            for (const auto& milestone : row.milestoneRewards)
                if (milestone.rewards.empty())
                    Fail(Path::CAMPAIGN_CHAPTER_REWARD, key, "milestoneRewards",
                         "milestone " + std::to_string(milestone.startFromStage) + " pays nothing");
        }
    }

    void Shop() {
        // The watch-advert confirmation offers the advert-free card, by this key in both tables.
        constexpr const char* kAdFreeCard = "priviledge_card_ad_free";
        // The key is matched in both tables by its exact spelling, so it has to be kept as it
        // stands, letter for letter.
        if (!s_.PrivilegeCardConfig->HasRecord(kAdFreeCard))
            Fail(Path::PRIVILEGE_CARD, kAdFreeCard, "productKey", "the advert-free card is missing");
        if (!s_.IAPConfig->HasRecord(kAdFreeCard))
            Fail(Path::IAP, kAdFreeCard, "dataKey", "the advert-free card is missing");
        // The pack's own key doubles as its key in the purchase table, which is how the two are
        // joined.
        for (const auto& [key, pack] : s_.ChapterPackConfig->Records()) {
            Resolve(*s_.Campaigns.ChapterConfig, Path::CAMPAIGN_CHAPTER, pack.chapterId, Path::CHAPTER_PACK,
                    KeyText(key), "chapterId", "chapter");
            // A pack without a purchase row counts as sold out and can never be bought.
            if (!s_.IAPConfig->HasRecord(key))
                Fail(Path::CHAPTER_PACK, KeyText(key), "productKey",
                     "the pack has no row in " + std::string(Path::IAP));
            if (pack.duration <= TimeSpan::zero())
                Fail(Path::CHAPTER_PACK, KeyText(key), "duration",
                     "the duration is not positive: the timed offer would end before it is seen");
        }
        // Cards marked free are not bought, so they need no purchase row.
        for (const auto& [key, card] : s_.PrivilegeCardConfig->Records())
            if (!card.isFree && !s_.IAPConfig->HasRecord(key))
                Fail(Path::PRIVILEGE_CARD, KeyText(key), "productKey",
                     "the card has no row in " + std::string(Path::IAP));
        for (const auto& [id, rotation] : s_.Gachas.RotatingChestConfig->Records())
            Resolve(*s_.Gachas.EquipmentChestGachaConfig, Path::GACHA_EQUIPMENT_CHEST,
                    rotation.chestEquipmentConfigId, Path::ROTATING_CHEST, KeyText(id),
                    "chestEquipmentConfigId", "chest");
        EnergyPacks();
    }

    // The energy recharge popup has three slots by pack id: 1 paid by an advert, 2 by a currency,
    // 3 free. A currency pack needs a price for every purchase of the day, or the last ones are free.
    void EnergyPacks() {
        const auto& table = *s_.EnergyRefillConfig;
        // Describes what one popup slot demands: the pack id, the words that end the message "must
        // cost ...", and the test for the price. The lambdas capture nothing, which lets them
        // convert to a plain function pointer.
        struct Slot {
            int32_t id;
            const char* kind;
            bool (*fits)(const Resource&);
        };
        const Slot slots[] = {
            {1, "an advert", [](const Resource& cost) { return cost.type == ResourceType::Ads; }},
            {2, "a currency",
             [](const Resource& cost) {
                 // A price equal to Resource::Free does not count as a currency price, so slot 2
                 // cannot be met by a free pack.
                 return cost.type == ResourceType::Currency && !(cost == Resource::Free);
             }},
            {3, "nothing", [](const Resource& cost) { return cost == Resource::Free; }},
        };
        for (const Slot& slot : slots) {
            // Find gives a null pointer for an unknown id; the remaining slots are still checked.
            const auto* row = table.Records().Find(slot.id);
            if (!row) {
                Fail(Path::ENERGY_REFILL, KeyText(slot.id), "id",
                     "the recharge popup's pack " + std::to_string(slot.id) + " is missing");
                continue;
            }
            if (!slot.fits(row->cost))
                Fail(Path::ENERGY_REFILL, KeyText(slot.id), "cost",
                     "pack " + std::to_string(slot.id) + " must cost " + slot.kind);
            // Three purchases a day need three prices; with two, the third would have none. The
            // max with 0 keeps a negative maxStack from turning into a huge unsigned number in the
            // comparison.
            if (slot.id == 2 && row->costAmounts.size() < static_cast<size_t>(std::max(row->maxStack, 0)))
                Fail(Path::ENERGY_REFILL, KeyText(slot.id), "costAmounts",
                     std::to_string(row->costAmounts.size()) + " prices for " +
                         std::to_string(row->maxStack) + " purchases a day: the later ones would cost 0");
        }
    }

    // A chest that cannot be rolled fails every roll; a rotation that is not 1..N in order breaks
    // the cycle, and one without a positive duration never ends.
    static constexpr int32_t kSilverChestId = 11;
    // Two parts: a chest must have something to pick for a normal roll and for each pity preset,
    // and the rotation rows must form one gapless cycle.
    void Chests() {
        for (const auto& [id, chest] : s_.Gachas.EquipmentChestGachaConfig->Records()) {
            if (chest.pools.empty())
                Fail(Path::GACHA_EQUIPMENT_CHEST, KeyText(id), "pools",
                     "the pool is empty: no normal roll can pick");
            // The shop's silver chest (record 11) shows its "Rare" progress from its first preset.
            if (id == kSilverChestId && chest.pities.empty())
                Fail(Path::GACHA_EQUIPMENT_CHEST, KeyText(id), "pities",
                     "the silver chest has no pity preset: its card's Rare line has nothing to count");
            for (size_t i = 0; i < chest.pities.size(); ++i)
                if (chest.pities[i].weights.empty())
                    Fail(Path::GACHA_EQUIPMENT_CHEST, KeyText(id), "pities",
                         "pity preset " + std::to_string(i) + " (every " +
                             std::to_string(chest.pities[i].pityTimes) + " rolls) has no results to pick");
        }
        int32_t expected = 1;
        for (const auto& rotation : s_.Gachas.RotatingChestConfig->Records().Values()) {
            // The count goes on after a mismatch, so several rows can be reported: ids 1, 3, 4
            // give one failure for 3, which should be 2, and one for 4, which should be 3.
            if (rotation.id != expected)
                Fail(Path::ROTATING_CHEST, KeyText(rotation.id), "id",
                     "the cycle runs 1..N in order: this row should be " + std::to_string(expected));
            if (rotation.duration <= TimeSpan::zero())
                Fail(Path::ROTATING_CHEST, KeyText(rotation.id), "duration",
                     "the duration is not positive: the rotation would never end");
            ++expected;
        }
    }

    // Every resource of every table (rewards, costs, chest pools): its id must name something
    // the game has: a currency, a stamina or experience kind, a chest key, an equipment or an item.
    void Resources() {
        // Finds resources by type and not by a list of columns, so a described field of a
        // supported type added to a record is covered without a change here. The visit runs over
        // the fields that the records describe for JSON.
        ForEachTable(s_, [&](const CatalogueRow& catalogue, const auto& table) {
            if constexpr (requires { table->Records(); }) {
                for (const auto& [key, record] : table->Records()) {
                    const std::string row = KeyText(key);
                    using Record = std::decay_t<decltype(record)>;
                    if constexpr (platform::json::HasFields<Record>)
                        platform::json::ForEachField<Record>([&](const auto& field) {
                            WalkResources(field.Of(record), [&](const Resource& resource) {
                                // A resource nested deep in a field is reported under the name of
                                // the record's top-level field, since the walk does not carry
                                // inner names along.
                                CheckResource(resource, catalogue.path, row, std::string(field.name));
                            });
                        });
                }
            }
        });
    }

    template <class T, class Visit>
    static void WalkResources(const T& value, const Visit& visit) {
        // Resource is tested first, so the walk stops at it instead of descending into its own
        // fields. Containers and wrappers are opened next, and a type with described fields is
        // searched field by field; a number or text ends the walk without a visit. The branch is
        // chosen at compile time, per type.
        if constexpr (std::is_same_v<T, Resource>) {
            visit(value);
        } else if constexpr (IsVector<T>::value) {
            for (const auto& element : value) WalkResources(element, visit);
        } else if constexpr (IsOptional<T>::value) {
            if (value) WalkResources(*value, visit);
        } else if constexpr (IsScalable<T>::value) {
            WalkResources(value.value, visit);
        } else if constexpr (IsWeightElement<T>::value) {
            WalkResources(value.data, visit);
        } else if constexpr (platform::json::HasFields<T>) {
            platform::json::ForEachField<T>(
                [&](const auto& field) { WalkResources(field.Of(value), visit); });
        }
    }

    void CheckResource(const Resource& r, std::string_view table, const std::string& row,
                       const std::string& cell) {
        namespace RL = RetentionLayer;
        if (r.type == ResourceType::Currency && r.id == Id::Invalid && r.amount == 0) return;  // empty cell
        const std::string what = platform::EnumName(r.type) + " " + r.id.ToString();
        // Gives part i of the id, or the smallest int32_t when the id is shorter, so that a
        // missing part is judged like a wrong one instead of being read past the end.
        auto part = [&](size_t i) { return i < r.id.size() ? r.id[i] : std::numeric_limits<int32_t>::min(); };
        auto unknown = [&](std::string reason) {
            Fail(table, row, cell, "resource " + what + ": " + reason);
        };
        const int32_t main = part(0);
        // The meaning of the id parts depends on the type: for some it is one enumeration value in
        // part 0, for others a row of a table, and for experience, materials, chest keys and
        // equipment further parts are looked at.
        switch (r.type) {
            case ResourceType::Currency:
                if (!IsValue<RL::CurrencyType>(main)) unknown("no such currency");
                break;
            case ResourceType::GameCurrency:
                if (!IsValue<CurrencyType>(main)) unknown("no such run currency");
                break;
            case ResourceType::Stamina:
                if (!IsValue<RL::StaminaType>(main)) unknown("no such stamina");
                break;
            case ResourceType::Cache:
                if (!IsValue<RL::CacheType>(main)) unknown("no such cache");
                break;
            case ResourceType::Experience:
                // A class experience may come without a class: part 1 is looked up when it is
                // there. An event experience has to name its kind, because part 1 is tested there
                // without asking for the size first.
                if (!IsValue<RL::ExperienceType>(main))
                    unknown("no such experience");
                else if (main == static_cast<int32_t>(RL::ExperienceType::Class) && r.id.size() > 1 &&
                         !s_.Class.Config->HasRecord(part(1)))
                    unknown("class " + std::to_string(part(1)) + " is not in " + std::string(Path::CLASS));
                else if (main == static_cast<int32_t>(RL::ExperienceType::Event) &&
                         !IsValue<RL::EventEXPType>(part(1)))
                    unknown("no such event experience");
                break;
            case ResourceType::Progression:
                // Both parts are needed: the kind of progression and the equipment type it belongs
                // to.
                if (!IsValue<RL::ProgressionType>(main) || !IsValue<RL::EquipmentType>(part(1)))
                    unknown("no such enhancement material");
                break;
            case ResourceType::Gacha:
                // A chest key has three parts. Part 1 says whether the key is standard or limited,
                // and that decides which enumeration part 2 is tested against; another value in
                // part 1 is refused.
                if (!IsValue<RL::GachaType>(main) ||
                    !(part(1) == static_cast<int32_t>(RL::EquipmentChestKeyType::Standard)
                          ? IsValue<RL::StandardChestsType>(part(2))
                          : part(1) == static_cast<int32_t>(RL::EquipmentChestKeyType::Limited) &&
                                IsValue<RL::LimitedChestsType>(part(2))))
                    unknown("no such chest key");
                break;
            case ResourceType::Equipment:
                // The rarity is tested after the equipment was found, so a single resource gives
                // at most one message.
                if (!s_.Equipments.EquipmentConfig->HasRecord(main))
                    unknown("equipment " + std::to_string(main) + " is not in " +
                            std::string(Path::EQUIPMENT));
                else if (!IsValue<RL::EquipmentRarity>(part(1)))
                    unknown("no such equipment rarity");
                break;
            case ResourceType::ItemWithConfigId:
                // Here the whole id is the key, not just its first part.
                if (!s_.ItemConfig->HasRecord(r.id))
                    unknown("item " + r.id.ToString() + " is not in " + std::string(Path::ITEM));
                break;
            case ResourceType::ItemFromRarity:
                if (!IsValue<Rarity>(main)) unknown("no such rarity");
                break;
            default:
                // Types that are declared but have no case above are accepted without a look at
                // the id; a number that is no declared type is refused.
                if (!platform::EnumIsDefined(r.type)) unknown("no such resource type");
                break;
        }
    }

    // A reference, so the table set must outlive the checker.
    const TableSet& s_;
    std::vector<ContentFailure> failures_;
    // One set per pool table, for DrawnPool. They live as long as the checker, so a pool shared by
    // several chapters is examined once.
    std::set<int32_t> checkedGroupPools_, checkedFortunePools_, checkedEventPools_;
};

}  // namespace

std::string ToString(const ContentFailure& failure) {
    // For a table T and row 5 the text reads "T row 5, cell pools: the pool is empty". Empty parts
    // are left out, so a failure of a whole table is just the table and the message.
    std::string text = failure.table;
    // A cell that could not be read is named by its text line, before its record had a key.
    if (!failure.row.empty()) text += (failure.row.starts_with("line ") ? " " : " row ") + failure.row;
    if (!failure.cell.empty()) text += ", cell " + failure.cell;
    return text + ": " + failure.message;
}

std::vector<ContentFailure> CheckContentWarnings(const TableSet& set) {
    // Kept apart from the failures of CheckContent: these entries describe how the spread of a
    // roll shifts the smallest amounts, and such a chest can still be rolled. A set without the
    // chest table gives none.
    std::vector<ContentFailure> warnings;
    if (!set.Gachas.EquipmentChestGachaConfig) return warnings;
    for (const auto& [id, chest] : set.Gachas.EquipmentChestGachaConfig->Records()) {
        const int32_t r = chest.resourceErrorRange;
        // Without a spread, or without a pool, nothing can be lifted to 1.
        if (r <= 0 || chest.pools.empty()) continue;
        // The pool positions of each amount the spread reaches (amount - r below 1).
        std::map<int32_t, std::vector<size_t>> reached;
        // Widened to 64 bits so that the subtraction cannot overflow. Amount 5 with spread 10
        // gives -5 and is listed; amount 11 gives 1 and is not.
        for (size_t i = 0; i < chest.pools.size(); ++i)
            if (const int32_t a = chest.pools[i].data.amount; static_cast<int64_t>(a) - r < 1)
                reached[a].push_back(i);
        if (reached.empty()) continue;
        std::string text = "the spread " + std::to_string(r) + " reaches the smallest pool amount " +
                           std::to_string(reached.begin()->first) +
                           "; a normal roll lifts a result below 1 to 1:";
        for (const auto& [amount, positions] : reached) {
            std::string list;
            // Joins neighbouring positions into ranges: positions 0, 1, 2, 5 are written as "0-2,
            // 5". Each round starts at k, and k then moves past the range found.
            for (size_t k = 0; k < positions.size();) {
                size_t end = k;
                while (end + 1 < positions.size() && positions[end + 1] == positions[end] + 1) ++end;
                list += (list.empty() ? "" : ", ") + std::to_string(positions[k]) +
                        (end > k ? "-" + std::to_string(positions[end]) : "");
                k = end + 1;
            }
            // The 2r + 1 spreads are equally likely; those at or below 1 - amount give 1.
            const int64_t outcomes = 2 * static_cast<int64_t>(r) + 1;
            // Amount 5 with spread 10 has 21 outcomes, from -5 to 15. The spreads from -10 to -4
            // end at 1, which is 7 of them: 1 - 5 + 10 + 1. The min covers amounts so low that no
            // spread gets above 1.
            const int64_t ones = std::min<int64_t>(outcomes, 1 - static_cast<int64_t>(amount) + r + 1);
            const int64_t top = static_cast<int64_t>(amount) + r;
            // In the same example the sum is 7 for the ones plus 2 + ... + 15 = 119, together 126,
            // and 126 / 21 gives a mean of 6.00, against the written amount of 5.
            int64_t sum = ones;
            for (int64_t v = 2; v <= top; ++v) sum += v;
            char mean[32];
            std::snprintf(mean, sizeof mean, "%.2f",
                          static_cast<double>(sum) / static_cast<double>(outcomes));
            text += " amount " + std::to_string(amount) + " (pool elements " + list +
                    ") gives 1 with probability " + std::to_string(ones) + "/" + std::to_string(outcomes) +
                    (top >= 2 ? ", else 2 ... " + std::to_string(top) : std::string()) + ", mean " + mean +
                    ";";
        }
        // Each amount ended its part with ";", and the last one is dropped.
        text.pop_back();
        warnings.push_back(
            {std::string(Path::GACHA_EQUIPMENT_CHEST), KeyText(id), "resourceErrorRange", text});
    }
    return warnings;
}

std::vector<ContentFailure> CheckContent(const TableSet& set) {
    return Checker(set).Run();
}

std::vector<ContentFailure> CheckBattleContent(const TableSet& set, int32_t battleId, int32_t classId) {
    // Gives an empty list when the battle, the class or a needed table is missing, so an empty
    // result is not proof that they exist.
    return Checker(set).RunForBattle(battleId, classId);
}

}  // namespace Game::Config
