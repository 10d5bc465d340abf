/*
 * Measures one attack on a battle board where many passives are offered the resulting events and
 * none reacts. Board installs the passive logic and small config tables, then creates the entities
 * that rely on them, and its destructor resets that static state. The benchmark keeps one board
 * for all iterations and aims at the enemies in turn. Each pass opens a trigger scope, runs the
 * attack, drains the queued events and drops the scope again, so the next pass starts from the
 * same scope.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/passive_logic_keys.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/item_config.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/player_entity.h"
#include "run/operations/attack_operations.h"

namespace {

using namespace Game;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// A passive that is offered every event and never reacts: the cost of a full board that stays
// quiet.
class QuietLogic final : public IPassiveLogic {
public:
    bool IsValidContext(BaseGameplayModeData&, Entity&, const EventContext&) override { return false; }
    bool TryInvoke(BaseGameplayModeData&, Entity&, int32_t, float, EventContext&) override { return false; }
};

// Sets the value under the empty event context, so the change is tied to no battle event.
void SetStat(Entity& entity, StatType type, float value) {
    entity.StatManager().SetStat({type, value, EventContext::Empty});
}

// A battle with the hero, six items in hand and three enemies, ten quiet passives on each: 100.
struct Board {
    BaseGameplayModeData data;
    std::vector<std::shared_ptr<EnemyEntity>> enemies;

    // The order matters: logic and tables are installed before any entity is made, and passives
    // are added last, once all holders exist.
    Board() {
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        std::vector<std::string> keys;
        for (const auto& row : Config::kPassiveLogicKeys) {
            const std::string key(row.key);
            // Comparing rfind from position 0 with 0 is a prefix test. The first ten keys starting
            // with "perk_" are taken and the rest skipped; a table with fewer would leave less
            // than 100 passives on the board.
            if (key.rfind("perk_", 0) != 0 || keys.size() == 10) continue;
            Binder<IPassiveLogic>::Register<QuietLogic>(key);
            keys.push_back(key);
        }
        Binded<IPassiveLogic>::Init(std::make_shared<Config::PassiveLogicBinder>());

        auto set = std::make_shared<Config::TableSet>();
        auto items = std::make_shared<Config::ItemConfig>();
        Config::ItemRecord record;
        // The ids 1 here and 10 below are the only rows in the tables, so the items and enemies
        // created later must use them.
        record.id = Id(1);
        (void)items->SetRecords({record});
        set->ItemConfig = items;
        auto enemyTable = std::make_shared<Config::EnemyConfig>();
        Config::EnemyRecord enemyRecord;
        enemyRecord.id = Id(10);
        (void)enemyTable->SetRecords({enemyRecord});
        set->EnemyConfig = enemyTable;
        Config::Loader::Install(set);

        data.player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                     Categories::None, std::vector<int32_t>{});
        // Collects the hero, six items and three enemies; ten holders with ten keys each make the
        // 100 passives.
        std::vector<std::shared_ptr<Entity>> holders{data.player};
        ItemList hand;
        for (int i = 0; i < 6; ++i) {
            // Items, hero and enemies take their guids from separate ranges, so no two entities on
            // the board share one.
            auto item = std::make_shared<ItemEntity>(EntityId(100000001 + i), Id(1), data.player->guid, 0);
            (void)data.player->Inventory().AddItem(item);
            hand.push_back(item);
            holders.push_back(item);
        }
        data.combatData =
            std::make_shared<CombatStateData>(std::vector<int32_t>{1}, std::map<StatType, float>{},
                                              platform::RandomStream(3), hand, BattleDifficulty::Normal);
        // Set explicitly, so the hand does not depend on what the constructor does with the list
        // it is given.
        data.combatData->hand = hand;
        for (int i = 0; i < 3; ++i) {
            auto enemy = std::make_shared<EnemyEntity>(EntityId(300000010 + i), Id(10));
            enemy->index = i;
            SetStat(*enemy, StatType::AdditionalDamageTakenPercentage, 1);
            // Large enough that no enemy dies during the measurement: at 8 damage a hit, 1e9
            // health would last 125 million hits.
            SetStat(*enemy, StatType::MaxHealth, 1e9f);
            SetStat(*enemy, StatType::CurrentHealth, 1e9f);
            data.combatData->enemyFormation.Set(i, enemy);
            enemies.push_back(enemy);
            holders.push_back(enemy);
        }
        for (const auto& holder : holders)
            for (const auto& key : keys)
                holder->PassiveManager().TryAddPassive(AddingPassiveRequest(PassiveType::Perk, key, 1, key),
                                                       holder->guid);
    }
    // The body runs before the members are destroyed, so the entities in data briefly outlive the
    // bindings and tables.
    ~Board() {
        Binded<IPassiveLogic>::ResetForTesting();
        Binder<IPassiveLogic>::ResetForTesting();
        Config::Loader::ResetForTesting();
    }
};

// One hit in its own scope, the drain of the events it queued and the drop of the scope, as a
// state does it; the clips the root collects are let go each round.
void BM_AttackTryExecuteWithQuietPassives(benchmark::State& state) {
    Board board;
    auto& data = board.data;
    auto& scope = *data.triggerScope;
    size_t target = 0;
    for (auto _ : state) {
        // The index wraps around: targets go 0, 1, 2, 0 and so on.
        auto enemy = board.enemies[target++ % board.enemies.size()];
        // Restored for each hit, so every attack of strength 8 meets a block of 3 whatever the
        // previous one used up. This call is part of the measured time.
        SetStat(*enemy, StatType::Block, 3);
        Damage damage;
        damage.Owner = data.player;
        damage.Receiver = enemy;
        damage.Strength = 8;
        EventContext context(EventType::UsingItem, data.player, enemy);
        scope.New("Hit", EventContext::Empty);
        Gameplay::Operations::AttackOperations::TryExecute(data, damage, context);
        // Must come before the drop, while the scope that holds the queued events is still
        // current.
        BaseGameplayModeData::TriggerAllActionInScope(scope, data);
        scope.DropCurrentScope();
        // After the drop the current scope is the outer one, which lives as long as the board;
        // uncleared, its clip list could grow with each iteration.
        scope.current().animationClips.clear();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AttackTryExecuteWithQuietPassives);

}  // namespace
