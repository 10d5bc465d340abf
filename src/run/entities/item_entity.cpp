/*
 * Ties an item entity to its config record and manages the temporary data it has in play. The
 * record is looked up when the config id is set and then held, so the Record accessors read the
 * held pointer and give None when it is null. Construction, SetConfig and ResetTemporaryData copy
 * tags and consume type from the record into the temporary data, where they can then differ from
 * it. RefreshConfig replaces the record and leaves the temporary data alone.
 */
#include "run/entities/item_entity.h"

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "platform/console.h"

namespace Game {

std::shared_ptr<const Config::ItemRecord> FindItemRecord(const Id& configId) {
    auto table = Config::Loader::ItemConfig();
    if (!table) {
        platform::Console::Error("Key " + configId.ToString() + " not found in ItemConfig");
        return nullptr;
    }
    const Config::ItemRecord* record = (*table)[configId];
    if (!record) return nullptr;
    // Points at the record but shares ownership of the whole table, so the record stays valid
    // after the loader moves on to another table.
    return std::shared_ptr<const Config::ItemRecord>(table, record);
}

ItemTemporaryData::ItemTemporaryData()
    : triggerTimes(std::make_shared<platform::ReactiveProperty<int32_t>>(1)) {}

ItemTemporaryData::ItemTemporaryData(platform::Vector2 position_, ItemEntityTag tags_,
                                     ItemEntityConsumeType consumeType_, int32_t triggerTimes_,
                                     DamageType damageType_, std::string spriteKey_, int32_t lastingRound_,
                                     const platform::OrderedMap<std::string, std::shared_ptr<ItemList>>& aura)
    : position(position_),
      tags(tags_),
      consumeType(consumeType_),
      triggerTimes(std::make_shared<platform::ReactiveProperty<int32_t>>(triggerTimes_)),
      damageType(damageType_),
      spriteKey(std::move(spriteKey_)),
      lastingRound(lastingRound_),
      auraAppliedItems(aura) {}

ItemEntity::ItemEntity()
    : Entity(EntityId::Empty, Id(), EntityType::Item), temporaryData(std::make_unique<ItemTemporaryData>()) {}

// The lookup uses the inherited configId because the parameter has already been moved into the
// base. Tags and consume type are set in the body, once config_ is in place.
ItemEntity::ItemEntity(EntityId guid_, Id configId_, EntityId ownerGuid_, int32_t rank_)
    : Entity(guid_, std::move(configId_), EntityType::Item),
      ownerGuid(ownerGuid_),
      temporaryData(std::make_unique<ItemTemporaryData>()),
      rank(rank_),
      config_(FindItemRecord(configId)) {
    temporaryData->consumeType = RecordConsumeType();
    temporaryData->tags = RecordTags();
}

void ItemEntity::RefreshConfig() {
    config_ = FindItemRecord(configId);
}

void ItemEntity::SetConfig(Id newConfigId) {
    configId = std::move(newConfigId);
    config_ = FindItemRecord(configId);
    temporaryData->consumeType = RecordConsumeType();
    // Tags are merged while the consume type is replaced: tags 1 with a record of 4 become 5. Tags
    // of the former record therefore stay until ResetTemporaryData.
    temporaryData->tags = static_cast<ItemEntityTag>(static_cast<int32_t>(temporaryData->tags) |
                                                     static_cast<int32_t>(RecordTags()));
}

void ItemEntity::ResetTemporaryData() {
    auto& t = *temporaryData;
    t.position = {};
    t.velocity.SetValue({});
    // Whoever still holds the old property is left with a disposed one and has to fetch the new
    // one from temporaryData.
    t.triggerTimes->Dispose();
    t.triggerTimes = std::make_shared<platform::ReactiveProperty<int32_t>>(1);
    t.damageType = DamageType::Normal;
    t.tags = RecordTags();
    t.consumeType = RecordConsumeType();
    t.spriteKey.clear();
    t.lastingRound = 0;
    // Empties this item's map only; a list that a clone also refers to lives on there.
    t.auraAppliedItems.clear();
}

// Does not set ownerGuid or rank itself; Inventory::Clone hands them to the constructor first.
void ItemEntity::CloneEntity(const Entity& entity) {
    Entity::CloneEntity(entity);
    const auto* other = dynamic_cast<const ItemEntity*>(&entity);
    if (!other)
        platform::Throw(platform::ExceptionKind::InvalidCast, "CloneEntity of an item needs an item entity.");
    config_ = other->config_;
    const auto& o = *other->temporaryData;
    // The clone gets its own triggerTimes property holding the current value, so a change to one
    // item does not show in the other. Velocity is not passed on and starts at its default.
    temporaryData =
        std::make_unique<ItemTemporaryData>(o.position, o.tags, o.consumeType, o.triggerTimes->Value(),
                                            o.damageType, o.spriteKey, o.lastingRound, o.auraAppliedItems);
}

}  // namespace Game
