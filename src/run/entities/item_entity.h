#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/battle/item_config.h"
#include "config/types/item_entity_types.h"
#include "config/types/rarity.h"
#include "platform/collections/ordered_map.h"
#include "platform/math/vector.h"
#include "platform/reactive_property.h"
#include "run/entities/damage.h"
#include "run/entities/entity.h"

namespace Game {

class ItemEntity;
using ItemList = std::vector<std::shared_ptr<ItemEntity>>;

// What describes an item while it is in play.
class ItemTemporaryData {
public:
    ItemTemporaryData();
    ItemTemporaryData(platform::Vector2 position, ItemEntityTag tags, ItemEntityConsumeType consumeType,
                      int32_t triggerTimes, DamageType damageType, std::string spriteKey,
                      int32_t lastingRound,
                      const platform::OrderedMap<std::string, std::shared_ptr<ItemList>>& auraAppliedItems);

    platform::Vector2 position;
    platform::ReactiveProperty<platform::Vector2> velocity;
    ItemEntityTag tags = ItemEntityTag::None;
    ItemEntityConsumeType consumeType = ItemEntityConsumeType::None;
    // Replaced by a new property on reset, so the old observers hear no more.
    std::shared_ptr<platform::ReactiveProperty<int32_t>> triggerTimes;
    DamageType damageType = DamageType::Normal;
    std::string spriteKey;
    int32_t lastingRound = 0;
    // Aura key to the items it touches; the lists are shared with the item's clones.
    platform::OrderedMap<std::string, std::shared_ptr<ItemList>> auraAppliedItems;
};

class ItemEntity final : public Entity {
public:
    using Tag = ItemEntityTag;
    using Material = ItemEntityMaterial;
    using ConsumeType = ItemEntityConsumeType;
    using TemporaryData = ItemTemporaryData;

    ItemEntity();  // for reading
    ItemEntity(EntityId guid, Id configId, EntityId ownerGuid, int32_t rank);

    // The item record, or null when the table has none (the miss was logged).
    const std::shared_ptr<const Config::ItemRecord>& Config() const noexcept { return config_; }
    Categories RecordCategories() const { return config_ ? config_->categories : Categories::None; }
    ItemEntityTag RecordTags() const { return config_ ? config_->tags : ItemEntityTag::None; }
    ItemEntityConsumeType RecordConsumeType() const {
        return config_ ? config_->consumeType : ItemEntityConsumeType::None;
    }

    void SetConfig(Id newConfigId);
    void ResetTemporaryData();
    void CloneEntity(const Entity& entity) override;
    // Looks the record up again from configId (after reading).
    void RefreshConfig();

    EntityId ownerGuid = EntityId::Empty;
    std::unique_ptr<ItemTemporaryData> temporaryData;
    int32_t rank = 0;

private:
    std::shared_ptr<const Config::ItemRecord> config_;

    RECORD_FIELDS_DERIVED_FRIEND(ItemEntity, Entity, FIELD(ownerGuid), FIELD(temporaryData), FIELD(rank))
};

enum class BattleResultOutcome : uint8_t { Win = 0, Lose = 1, Abandon = 2, Exception = 3 };
ENUM_NAMES(BattleResultOutcome, Win, Lose, Abandon, Exception)

struct BattleResult {
    BattleResultOutcome outcome = BattleResultOutcome::Win;
    int32_t stage = 0;

    BattleResult() = default;
    // A lost, abandoned or failed battle keeps the last stage completed.
    BattleResult(BattleResultOutcome outcome_, int32_t stage_)
        : outcome(outcome_), stage(outcome_ == BattleResultOutcome::Win ? stage_ : stage_ - 1) {}
    friend bool operator==(const BattleResult&, const BattleResult&) = default;
};
RECORD_FIELDS(BattleResult, FIELD(outcome), FIELD(stage))

struct ItemInQueue {
    int32_t configId = 0;
    int32_t activatedTimes = 0;
    friend bool operator==(const ItemInQueue&, const ItemInQueue&) = default;
};

struct RarityExtensions {
    static Rarity Get(int32_t value) { return static_cast<Rarity>(value < 0 ? 0 : (value > 5 ? 5 : value)); }
    static Rarity Get(Rarity value) { return Get(static_cast<int32_t>(value)); }
};

// The record of an item id in the current tables, keeping its table alive; null (logged) when
// missing.
std::shared_ptr<const Config::ItemRecord> FindItemRecord(const Id& configId);

}  // namespace Game
