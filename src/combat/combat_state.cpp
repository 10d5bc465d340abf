/*
 * Sets a battle up when the state is entered and takes it down when it is left. Entry starts the
 * world, clears what an earlier battle left on the player and the items, raises StartingCombat for
 * the player and then for each living enemy, and finally plays the current scope and resets spells
 * and state. Exit runs the same clean-up under CombatEnded before it cancels the battle's token
 * and disposes of the world. Both ends work on the shared run data, and changes made during
 * clean-up happen inside a trigger scope.
 */
#include "combat/combat_state.h"

#include <algorithm>
#include <vector>

#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/enemy_config.h"
#include "run/combat_model/combat_controller.h"
#include "run/entities/inventory.h"
#include "run/find_target.h"
#include "run/operations/passive_operations.h"
#include "run/operations/spell_operations.h"
#include "run/operations/stat_operations.h"

namespace Game::Combat {
namespace {

using Gameplay::Operations::PassiveOperations;
using Gameplay::Operations::SpellOperations;
using Gameplay::Operations::StatOperations;

// The types taken off the player between battles, in the order they are removed. Passives of other
// types stay and at most have their trigger count reset.
constexpr PassiveType kTemporaryTypes[] = {PassiveType::ItemEffect, PassiveType::Buff, PassiveType::Debuff,
                                           PassiveType::Passive};

// The passive lists of the clean-up, reused from battle to battle.
std::vector<std::vector<std::shared_ptr<Passive>>>& ListPool() {
    static std::vector<std::vector<std::shared_ptr<Passive>>> pool;
    return pool;
}

// The list is moved out of the pool, so a nested clean-up gets another one and cannot overwrite
// this one. An empty pool yields a new list.
std::vector<std::shared_ptr<Passive>> TakeList() {
    auto& pool = ListPool();
    if (pool.empty()) return {};
    auto list = std::move(pool.back());
    pool.pop_back();
    return list;
}

void ReturnList(std::vector<std::shared_ptr<Passive>> list) {
    // Clearing releases the passives, which the pool would otherwise keep alive until the list is
    // used again; the allocated storage stays.
    list.clear();
    ListPool().push_back(std::move(list));
}

// Appends to the list without clearing it, so several types can be gathered in one. Callers remove
// passives from this copy because removing them while walking the maps could invalidate the
// iterators.
void CollectOfType(const Entity& entity, PassiveType type, std::vector<std::shared_ptr<Passive>>& out) {
    const auto& byType = entity.PassiveManager().passiveByTypes;
    const auto it = byType.find(type);
    if (it == byType.end()) return;
    for (const auto& level : it->second)
        for (const auto& entry : level.second)
            if (entry.second) out.push_back(entry.second);
}

}  // namespace

CombatState::CombatState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
    : AsyncHierarchyStateMachine(root), _data(data), _combatWorld(RequireCombatWorld(world, "CombatState")) {}

platform::Task<> CombatState::EnteringAsync(Quendar::Core::IContext* context,
                                            platform::CancellationToken token) {
#ifndef CLAWRUN_RELEASE
    consoleTarget_ = platform::DebugConsole::RegisterTarget<CombatState>(kConsolePrefix, *this);
#endif
    _combatWorld.StartCombat();
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    // Each entry gets its own token source, which lets exit cancel the battle's work independently
    // of the caller's token.
    _combatCts.emplace();

    auto& scope = *_data.triggerScope;
    const EventContext starting(EventType::StartingCombat, _data.player, _data.player);
    scope.New("setup-state", starting);
    // Runs inside the open scope, so that triggers raised by the removals are handled before the
    // scope is dropped.
    CleanupTemporaryData(starting);
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    auto enemies = FindTarget::FindAliveTarget(_data, EntityType::Enemy, -1, TargetType::AllAllies);
    // Fixes the order of the set-up by board position, whatever order the search returns.
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    const auto enemyTable = Config::Loader::EnemyConfig();
    for (const auto& enemy : enemies) {
        const EventContext enemyContext(EventType::StartingCombat, enemy, enemy);
        scope.New("setup-enemy-initial-buff", enemyContext);
        // A missing table or record only means no initial buffs; the enemy's scope is still run
        // and dropped.
        const Config::EnemyRecord* record = enemyTable ? (*enemyTable)[enemy->configId] : nullptr;
        if (record) {
            for (const auto& [passiveId, stacks] : record->initialBuffIndices) {
                const AddingPassiveRequest request(PassiveOperations::ToEnemyPassiveType(passiveId),
                                                   passiveId, stacks, ENEMY_INITIAL_BUFF_KEY);
                PassiveOperations::Add(_data, request, enemyContext);
            }
        }
        // Each enemy is finished before the next begins, so an earlier enemy's triggers run while
        // later ones have not yet received their initial buffs.
        BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
        scope.DropCurrentScope();
    }

    co_await PlayCurrentScopeAsync(_data, _combatWorld, _combatCts->Token());
    co_await SpellOperations::ResetSpellCooldownAsync(_data, _combatWorld, UsageScope::Battle, token);
    co_await ResetAsync(token);
}

platform::Task<> CombatState::OnExitAsync(platform::CancellationToken token) {
#ifndef CLAWRUN_RELEASE
    consoleTarget_.Release();
#endif
    const EventContext ended(EventType::CombatEnded, _data.player, _data.player);
    // The lambda refers to locals of this coroutine, so the step must be awaited here and not
    // detached.
    co_await ScopeStepAsync(
        _data, _combatWorld, "setup-state", ended, [&] { CleanupTemporaryData(ended); }, token);
    // Empty when entry did not get as far as creating it.
    if (_combatCts) {
        _combatCts->Cancel();
        _combatCts.reset();
    }
    co_await _combatWorld.DisposeCombat(token);
    // Cleared last, so the controller is still reachable during the clean-up and the disposal.
    _data.combatController = nullptr;
}

void CombatState::CleanupTemporaryData(const EventContext& context) {
    const EventContext statContext(EventType::None, _data.player, _data.player);
    for (StatType stat : {StatType::Block, StatType::BlockGainOnStartTurn, StatType::BlockRetainOnStartTurn})
        StatOperations::Reset(_data, stat, 0, statContext);
    CleanupPassives(context);
    CleanupItemsTemporaryData();
}

// Resets counts across all of the player's passive types, so those that survive the removal can
// trigger afresh in the next battle. A passive without a config is treated as battle-scoped; one
// with any scope other than Battle or Turn keeps its count.
void CombatState::CleanupPassives(const EventContext& context) {
    if (_data.player) {
        for (const auto& [type, levels] : _data.player->PassiveManager().passiveByTypes) {
            (void)type;
            for (const auto& level : levels)
                for (const auto& entry : level.second) {
                    const auto& passive = entry.second;
                    if (!passive) continue;
                    const auto& config = passive->Config();
                    if (!config || config->scope == UsageScope::Battle || config->scope == UsageScope::Turn)
                        passive->triggeredTimes = 0;
                }
        }
    }
    RemoveTemporaryPassives(context);
}

void CombatState::RemoveTemporaryPassives(const EventContext& context) {
    if (!_data.player) return;
    auto list = TakeList();
    for (PassiveType type : kTemporaryTypes) CollectOfType(*_data.player, type, list);
    for (const auto& passive : list)
        PassiveOperations::Remove(_data, passive->type, passive->configId, passive->stackManager.CurrentStack,
                                  context);
    ReturnList(std::move(list));
}

void CombatState::CleanupItemsTemporaryData() {
    if (!_data.player) return;
    Inventory& inventory = _data.player->Inventory();
    std::vector<std::shared_ptr<Passive>> effects;
    for (int32_t i = 0; i < inventory.Count(); ++i) {
        const auto item = inventory.Items()[static_cast<size_t>(i)];
        if (!item) continue;
        item->ResetTemporaryData();
        const EventContext itemContext(EventType::None, _data.player, item);
        effects.clear();
        CollectOfType(*item, PassiveType::ItemEffect, effects);
        // Permanent effects are dropped from the list and so stay on the item. An effect without a
        // config remains in the list and is removed.
        std::erase_if(effects, [](const auto& passive) {
            return passive->Config() && passive->Config()->scope == UsageScope::Permanent;
        });
        // Goes backwards, so the effect collected last is removed first.
        for (auto it = effects.rbegin(); it != effects.rend(); ++it)
            PassiveOperations::Remove(_data, (*it)->type, (*it)->configId, (*it)->stackManager.CurrentStack,
                                      itemContext);
    }
}

// Sides other than Player and Enemy are refused. On failure the output is null, even if the caller
// passed in an entity, and on success it is the first candidate with that index.
bool CombatState::TryFindEntity(EntityType side, int32_t positionIndex,
                                std::shared_ptr<Entity>& entity) const {
    entity = nullptr;
    if (side != EntityType::Player && side != EntityType::Enemy) return false;
    for (const auto& candidate : _data.GetAllEntitiesOfType(side, -1)) {
        if (candidate && candidate->index == positionIndex) {
            entity = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace Game::Combat
