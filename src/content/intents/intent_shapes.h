#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/types/passive_type.h"
#include "run/entities/damage.h"
#include "run/entities/enemy_entity.h"

// The shapes the intents share; each intent class is one row of constants over one of them.
namespace Game::Gameplay::Combats::States::Enemies::Intents::Shapes {

void Attack(BaseGameplayModeData& data, EventContext& context, float atkPercent, DamageType damageType);
void BreakBlock(BaseGameplayModeData& data, EventContext& context, float blockRemovalPercentage);
void GainBlock(BaseGameplayModeData& data, EventContext& context, float defPercentage);
// Heals the targets by the caster's HealAmplify; castFirst shows the cast before the target check.
void Heal(BaseGameplayModeData& data, EventContext& context, TargetType targets,
          float healthAmplifyPercentage, bool castFirst);
// The request is built on each call, so it always reads the current tables.
void AddPassive(BaseGameplayModeData& data, EventContext& context, TargetType targets, PassiveType type,
                int32_t passiveId, int32_t stack, const std::string& intentId);
void DropItems(BaseGameplayModeData& data, EventContext& context, int32_t itemId, int32_t amount,
               int32_t lastingRound, const std::string& intentId);
void Summon(BaseGameplayModeData& data, EventContext& context, int32_t enemyId, const std::string& intentId);
void Taunt(BaseGameplayModeData& data, EventContext& context, int32_t duration);
void Steal(BaseGameplayModeData& data, EventContext& context, const std::string& intentId);
void Leave(BaseGameplayModeData& data, EventContext& context);
void Enchant(BaseGameplayModeData& data, EventContext& context, int32_t amount, const std::string& intentId);
void Enlarge(BaseGameplayModeData& data, EventContext& context, float scale, int32_t quantity);
void Rest(BaseGameplayModeData& data, EventContext& context, int32_t buffId, int32_t stack,
          const std::string& intentId);
void Cleanse(BaseGameplayModeData& data, EventContext& context);

}  // namespace Game::Gameplay::Combats::States::Enemies::Intents::Shapes
