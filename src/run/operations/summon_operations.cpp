/*
 * Builds an enemy from its config record and puts it on the battle's formation. The form without
 * an index looks for a free wave slot and hands it to the indexed form, which checks its input,
 * takes an id, fills in the stats and calls Summon to place the enemy and add its clip. The order
 * of the stat steps matters: scaled record values first, then zeros and the run's extra modifiers,
 * then health and the damage factor, which depend on or override what came before.
 */
#include "run/operations/summon_operations.h"

#include <array>
#include <string>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "core/utilities/index_error.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/operations/battle_data_guard.h"

namespace Game::Gameplay::Operations {
namespace {

using Quendar::Core::Result;

// The wave slots of each formation type, lowest first. Named for what a wave fills, not after the
// mask constants (whose names are the other way round).
constexpr std::array<int32_t, 3> kOneFrontTwoBackSlots{1, 3, 5};
constexpr std::array<int32_t, 3> kTwoFrontOneBackSlots{0, 2, 4};

bool IsOccupied(uint8_t mask, int32_t slot) {
    // Bit n of the mask stands for slot n. With slots 1 and 5 taken the mask is 34: 34 >> 5 is 1,
    // so slot 5 is occupied, and 34 >> 3 is 4, whose lowest bit is 0, so slot 3 is free.
    return (mask >> slot) & 1u;
}

}  // namespace

Result<int32_t> SummonOperations::GetValidPosition(BaseGameplayModeData& data) {
    const Formation& formation = RequireBattle(data, "GetValidPosition").enemyFormation;
    // Tested before the formation type, so a full board gives an error result even for a type that
    // would throw below.
    if (formation.mask == Formation::FULL_BOARD_MASK) return Result<int32_t>::Err("Board is full");
    const std::array<int32_t, 3>* slots = nullptr;
    switch (formation.formationType) {
        case FormationType::OneFrontTwoBack:
            slots = &kOneFrontTwoBackSlots;
            break;
        case FormationType::TwoFrontOneBack:
            slots = &kTwoFrontOneBackSlots;
            break;
        default:
            platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                            "formationType " + std::to_string(platform::EnumToInt(formation.formationType)) +
                                " has no wave slots");
    }
    // The board may have room and still end in the error below: with 0, 2, 4 and 1 taken, slots 3
    // and 5 are free but are not wave slots of TwoFrontOneBack.
    for (int32_t slot : *slots)
        if (!IsOccupied(formation.mask, slot)) return Result<int32_t>::Ok(slot);
    return Result<int32_t>::Err("No empty slot");
}

bool SummonOperations::FindNonOccupiedSlot(BaseGameplayModeData& data, int32_t& index) {
    // Callers see -1 after a failure, whatever the variable held before.
    index = -1;
    const auto position = GetValidPosition(data);
    if (position.IsErr()) return false;
    index = position.Value;
    return index >= 0;
}

bool SummonOperations::TryExecute(BaseGameplayModeData& data, const Id& configId, const EventContext& context,
                                  std::shared_ptr<EnemyEntity>& addedEnemy) {
    addedEnemy = nullptr;
    int32_t index = -1;
    if (!FindNonOccupiedSlot(data, index)) return false;
    // The result needs no check: the indexed form either returns true or throws. The clip below is
    // appended after the summon clip, so the enemy appears before its stats do.
    TryExecute(data, configId, index, context, addedEnemy);
    data.triggerScope->current().AppendAnimationClip(
        data.animationClipFactory().CreateShowUIOnEnemy(Clips::ShowEnemyUIType::Stat));
    return true;
}

bool SummonOperations::TryExecute(BaseGameplayModeData& data, const Id& configId, int32_t index,
                                  const EventContext& context, std::shared_ptr<EnemyEntity>& addedEnemy) {
    addedEnemy = nullptr;
    CombatStateData& battle = RequireBattle(data, "Summon");
    // All checks come before NewGid, so a refused summon uses up no id.
    Quendar::Core::CheckIndex(index, static_cast<size_t>(Formation::MAX_SIZE));
    const auto table = Config::Loader::EnemyConfig();
    const Config::EnemyRecord* record = table ? (*table)[configId] : nullptr;
    // A table that is not there and a record that is not there end in the same exception.
    if (!record)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Key " + configId.ToString() + " not found in EnemyConfig");

    auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), configId);
    enemy->index = index;
    StatManager& stats = enemy->StatManager();
    for (const auto& [stat, value] : record->stats) {
        // A stat without a multiplier keeps its record value, as if scaled by 1, and is named in a
        // warning.
        float multiplier = 1;
        if (const auto it = battle.enemyStatMultipliers.find(stat); it != battle.enemyStatMultipliers.end())
            multiplier = it->second;
        else
            platform::Console::Warning("Enemy " + configId.ToString() + " has " +
                                       std::string(platform::EnumName(stat)) +
                                       " but the battle has no multiplier for it; it is not scaled");
        stats.SetStat({stat, value * multiplier, context});
    }
    const std::shared_ptr<StatManager>& additional = data.enemyAdditionalStats;
    // Walks the stat types by number, up to and including PerkRewardAmount. A type added after
    // that one would get neither its zero nor the extra modifiers unless the bound moves with it.
    for (int32_t t = 0; t <= static_cast<int32_t>(StatType::PerkRewardAmount); ++t) {
        const auto stat = static_cast<StatType>(t);
        if (!stats.HasStat(stat)) stats.SetStat({stat, 0, context});
        if (additional && additional->HasStat(stat))
            for (const StatModifier& modifier : additional->GetStatModifiers(stat))
                stats.TryAddStatModifier(stat, modifier);
    }
    // Must follow the loop, so that extra MaxHealth modifiers count towards the starting health.
    stats.SetStat({StatType::CurrentHealth, stats.GetStatValue(StatType::MaxHealth), context});
    // Replaces the 0 that the loop gives this stat when the record lacks it.
    stats.SetStat({StatType::AdditionalDamageTakenPercentage, 1, context});
    Summon(data, enemy, index);
    addedEnemy = std::move(enemy);
    return true;
}

void SummonOperations::Summon(BaseGameplayModeData& data, const std::shared_ptr<EnemyEntity>& enemy,
                              int32_t index) {
    // Callers may come here directly with an enemy of their own, so the battle and the index are
    // checked again.
    if (!enemy) platform::Throw(platform::ExceptionKind::ArgumentNull, "Summon needs an enemy.");
    CombatStateData& battle = RequireBattle(data, "Summon");
    Quendar::Core::CheckIndex(index, static_cast<size_t>(Formation::MAX_SIZE));
    // The enemy's own index and its place in the formation are written together and must agree.
    enemy->index = index;
    battle.enemyFormation.Set(index, enemy);
    data.triggerScope->current().AppendAnimationClip(
        data.animationClipFactory().CreateSummonEnemyEntity(enemy));
}

}  // namespace Game::Gameplay::Operations
