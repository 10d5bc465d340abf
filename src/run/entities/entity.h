#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/values/id.h"
#include "core/json/string_enum_converter.h"
#include "platform/json/fields.h"
#include "run/entities/damage_manager.h"
#include "run/entities/entity_id.h"
#include "run/entities/entity_types.h"
#include "run/entities/passive_manager.h"
#include "run/entities/stat_manager.h"

namespace Game {

class Entity;
class Inventory;

// The combat layer's marker of entities.
class IEntity {
public:
    virtual ~IEntity() = default;
};

class IPassiveSource {
public:
    virtual ~IPassiveSource() = default;
    virtual std::vector<std::shared_ptr<Passive>> Passives() const = 0;
    virtual Entity& Instance() = 0;
};

// A participant of a run: the hero, an enemy or an item. Entities are shared (inventory, hand,
// piles, board and queued events all hold them).
class Entity : public IEntity, public IPassiveSource {
public:
    using Type = EntityType;
    using Tag = EntityTag;
    using TagDurations = std::map<EntityTag, int32_t>;

    Entity(EntityId guid, Id configId, EntityType type);
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    Game::StatManager& StatManager() const noexcept { return *statManager_; }
    Game::Inventory& Inventory() const noexcept { return *inventory_; }
    Game::DamageManager& InputDamageManager() const noexcept { return *inputDamageManager_; }
    Game::DamageManager& OutputDamageManager() const noexcept { return *outputDamageManager_; }
    Game::PassiveManager& PassiveManager() const noexcept { return *passiveManager_; }
    // The tag-duration map, shared with the entities cloned from this one.
    TagDurations& TagToEndTurnDict() const noexcept { return *tagToEndTurnDict_; }

    virtual bool IsDead() const;
    virtual void CloneEntity(const Entity& entity);
    std::vector<std::shared_ptr<Passive>> Passives() const override;
    // The same list written into `out` (cleared first), so a warm buffer allocates nothing.
    void CollectPassives(std::vector<std::shared_ptr<Passive>>& out) const;
    Entity& Instance() override { return *this; }
    virtual std::string ToString() const;

    struct IdentityComparer {
        static bool Equals(const Entity* a, const Entity* b);
        static size_t Hash(const Entity* e);
    };

    EntityId guid;
    EntityType type = EntityType::None;
    Id configId;
    int32_t index = 0;  // an enemy's board slot; never saved
    EntityTag tag = EntityTag::None;

    using TagDurationsPtr = std::shared_ptr<TagDurations>;

protected:
    friend struct EntityJson;
    std::unique_ptr<Game::StatManager> statManager_;
    std::unique_ptr<Game::Inventory> inventory_;
    std::unique_ptr<Game::DamageManager> inputDamageManager_;
    std::unique_ptr<Game::DamageManager> outputDamageManager_;
    std::unique_ptr<Game::PassiveManager> passiveManager_;
    std::shared_ptr<TagDurations> tagToEndTurnDict_;

    RECORD_FIELDS_FRIEND(Entity, FIELD(guid), FIELD_WITH(type, Quendar::Core::StringEnumConverter),
                         FIELD(configId), FIELD_AS(statManager_, "StatManager"),
                         FIELD_AS(inventory_, "Inventory"),
                         FIELD_AS(inputDamageManager_, "InputDamageManager"),
                         FIELD_AS(outputDamageManager_, "OutputDamageManager"), FIELD(tag),
                         FIELD_AS(tagToEndTurnDict_, "TagToEndTurnDict"),
                         FIELD_AS(passiveManager_, "PassiveManager"))
};

}  // namespace Game
