/*
 * Builds the state a battle starts from, keeps repeats out of the hand, and gathers the battle's
 * enemies, living and dead, into one list.
 */
#include "run/combat_model/combat_state_data.h"

#include <algorithm>

namespace Game {

CombatStateData::CombatStateData(std::vector<int32_t> waves_, std::map<StatType, float> multipliers,
                                 const platform::RandomStream& drawingCard, const ItemList& deckItems,
                                 BattleDifficulty difficulty)
    : deck(std::make_unique<ItemDeck>(deckItems, drawingCard)),
      waves(std::move(waves_)),
      enemyStatMultipliers(std::move(multipliers)),
      battleDifficulty(difficulty) {}

// The deck is created here too, so the save reader can fill its piles through the pointer without
// a null check.
CombatStateData::CombatStateData() : deck(std::make_unique<ItemDeck>(ItemList{}, platform::RandomStream{})) {}

void CombatStateData::AddItemToPool(const std::shared_ptr<ItemEntity>& item) {
    // Shared pointers compare by address: adding the same item twice keeps one entry, while two
    // separate items with equal contents both stay.
    if (std::find(hand.begin(), hand.end(), item) == hand.end()) hand.push_back(item);
}

std::vector<std::shared_ptr<Entity>> CombatStateData::GetAllEntitiesOfType(EntityType entityType,
                                                                           int32_t exceptIndex) const {
    if (entityType != EntityType::Enemy) return {};
    std::vector<std::shared_ptr<Entity>> all;
    // Skipped and empty slots stay as nulls, so list index equals slot index: with exceptIndex 2,
    // entry 2 is null and the dead start at entry 6.
    for (int32_t i = 0; i < Formation::MAX_SIZE; ++i)
        all.push_back(i == exceptIndex ? nullptr : enemyFormation.entities[static_cast<size_t>(i)]);
    for (const auto& dead : deadEntities)
        if (dead && dead->type == EntityType::Enemy) all.push_back(dead);
    return all;
}

}  // namespace Game
