/*
 * Builds, copies and compares the participants of a run. The constructor gives an entity its own
 * empty managers, and CloneEntity later replaces them with copies from another entity, apart from
 * the tag-duration map, which the two then share. Passives and CollectPassives flatten the nested
 * passive maps into one list in priority order. IdentityComparer judges two entities by class and
 * identifying fields, not by what their managers hold.
 */
#include "run/entities/entity.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "run/entities/inventory.h"

namespace Game {

Entity::Entity(EntityId guid_, Id configId_, EntityType type_)
    : guid(guid_),
      type(type_),
      configId(std::move(configId_)),
      statManager_(std::make_unique<Game::StatManager>()),
      inventory_(std::make_unique<Game::Inventory>()),
      inputDamageManager_(std::make_unique<Game::DamageManager>()),
      outputDamageManager_(std::make_unique<Game::DamageManager>()),
      passiveManager_(std::make_unique<Game::PassiveManager>()),
      tagToEndTurnDict_(std::make_shared<TagDurations>()) {}

Entity::~Entity() = default;

bool Entity::IsDead() const {
    // An item is never dead, whatever its stats say; for the other kinds a health of exactly 0
    // already counts as dead.
    if (type == EntityType::Item) return false;
    return statManager_->GetStatValue(StatType::CurrentHealth) <= 0;
}

void Entity::CloneEntity(const Entity& entity) {
    // Tags are merged, so one set here before the copy stays. guid, type, configId and index are
    // not taken over.
    tag = static_cast<EntityTag>(static_cast<int32_t>(tag) | static_cast<int32_t>(entity.tag));
    statManager_ = std::make_unique<Game::StatManager>(*entity.statManager_);
    inventory_ = entity.inventory_->Clone();
    inputDamageManager_ = std::make_unique<Game::DamageManager>(*entity.inputDamageManager_);
    outputDamageManager_ = std::make_unique<Game::DamageManager>(*entity.outputDamageManager_);
    passiveManager_ = std::make_unique<Game::PassiveManager>(*entity.passiveManager_);
    // Copies the pointer, not the map: a duration changed through one entity shows in the other.
    tagToEndTurnDict_ = entity.tagToEndTurnDict_;
}

std::vector<std::shared_ptr<Passive>> Entity::Passives() const {
    std::vector<std::shared_ptr<Passive>> all;
    CollectPassives(all);
    return all;
}

void Entity::CollectPassives(std::vector<std::shared_ptr<Passive>>& all) const {
    all.clear();
    for (const auto& [passiveType, groups] : passiveManager_->passiveByTypes)
        for (const auto& [priority, group] : groups)
            for (const auto& [key, passive] : group)
                if (passive) all.push_back(passive);
    // A stable insertion sort by record priority: the lists are short, and unlike stable_sort
    // it needs no buffer, so offering an event allocates nothing.
    auto priority = [](const std::shared_ptr<Passive>& p) { return p->Config() ? p->Config()->priority : 0; };
    // Priorities 2, 1, 1 become 1, 1, 2 with the two 1s in their old order, since the strict <
    // never swaps equals. A passive without a config sorts as 0.
    for (size_t i = 1; i < all.size(); ++i) {
        for (size_t k = i; k > 0 && priority(all[k]) < priority(all[k - 1]); --k)
            std::swap(all[k], all[k - 1]);
    }
}

std::string Entity::ToString() const {
    return fmt::format("{} {}", platform::EnumName(type), guid.value);
}

bool Entity::IdentityComparer::Equals(const Entity* a, const Entity* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return typeid(*a) == typeid(*b) && a->guid == b->guid && a->type == b->type && a->configId == b->configId;
}

size_t Entity::IdentityComparer::Hash(const Entity* e) {
    if (!e) return 0;
    // Uses fields that Equals also compares, so equal entities hash alike; the class is left out,
    // which can only cost a collision.
    size_t h = std::hash<EntityId>{}(e->guid);
    h = h * 31 + static_cast<size_t>(e->type);
    return h * 31 + e->configId.Hash();
}

}  // namespace Game
