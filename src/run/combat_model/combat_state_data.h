#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/types/enemy_types.h"
#include "config/types/stat_type.h"
#include "platform/enums/enum.h"
#include "platform/random/random_stream.h"
#include "run/entities/base_gameplay_mode_data.h"
#include "run/entities/deck.h"
#include "run/entities/formation.h"
#include "run/entities/item_entity.h"

namespace Game {

// The battle's deck of items, with a pile for items used up for the rest of the battle.
class ItemDeck final : public GameSystem::CardGames::Deck<std::shared_ptr<ItemEntity>> {
public:
    // Copies the stream: drawing never advances the run's own.
    ItemDeck(const ItemList& items, const platform::RandomStream& random) : Deck(items, random) {}

    void AddCardToConsumedPile(std::shared_ptr<ItemEntity> item) { _consumedPile.push_back(std::move(item)); }
    const ItemList& ConsumedPile() const noexcept { return _consumedPile; }
    ItemList& MutableConsumedPile() noexcept { return _consumedPile; }
    void ClearConsumedPile() { _consumedPile.clear(); }
    // A deck read back from a save has no stream of its own; the run gives it one.
    void SetRandom(const platform::RandomStream& random) { _random = random; }
    bool RemoveCardFromConsumedPile(const std::shared_ptr<ItemEntity>& item) {
        return RemoveFirst(_consumedPile, item);
    }

private:
    ItemList _consumedPile;
};

enum class WaterType : uint8_t { Pure = 0, Hot = 1, Toxic = 2, Charged = 3, Chill = 4 };
ENUM_NAMES(WaterType, Pure, Hot, Toxic, Charged, Chill)

// The state of one battle (aliased as CombatState::Data).
class CombatStateData {
public:
    CombatStateData();  // for reading: no waves, an empty deck
    // The deck copies `drawingCard`, the run's DrawingCard stream.
    CombatStateData(std::vector<int32_t> waves, std::map<StatType, float> enemyStatMultipliers,
                    const platform::RandomStream& drawingCard, const ItemList& deckItems,
                    BattleDifficulty battleDifficulty);

    void AddItemToPool(const std::shared_ptr<ItemEntity>& item);
    // Takes the item out of the pool with its battle-bound item effects and use-time modifiers,
    // onto the consumed or discard pile when consumed. It removes passives through the rules, so
    // it is defined with the claw-machine operations.
    void RemoveItemOutOfPool(BaseGameplayModeData& runData, const std::shared_ptr<ItemEntity>& item,
                             bool isConsumed);
    // The six slots in order (null for empty ones and for `exceptIndex`), then the dead
    // enemies; any other kind gives an empty list.
    std::vector<std::shared_ptr<Entity>> GetAllEntitiesOfType(EntityType entityType,
                                                              int32_t exceptIndex) const;
    void UpdateNewRound() { ++playerTurnCount; }

    std::vector<std::shared_ptr<Entity>> deadEntities;
    std::optional<BattleResult> battleResult;
    Formation enemyFormation;
    ItemList grabbedItemsOfCurrentToken;
    ItemList itemUsedThisGrab;
    ItemList itemUsedThisTurn;
    int32_t currentTokenIndexThisTurn = 0;
    ItemList hand;
    std::unique_ptr<ItemDeck> deck;
    std::vector<int32_t> waves;
    int32_t clawMachineWaterLevel = 0;
    WaterType waterType = WaterType::Pure;
    int32_t waveIndex = -1;
    int32_t neutralItemDropThisBattle = 0;
    std::map<StatType, float> enemyStatMultipliers;
    BattleDifficulty battleDifficulty = BattleDifficulty::Normal;
    int32_t playerTurnCount = -1;
};

}  // namespace Game
