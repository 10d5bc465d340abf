#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "config/types/categories.h"
#include "config/values/resource.h"
#include "core/json/flag_converter.h"
#include "core/result.h"
#include "run/entities/entity.h"
#include "run/entities/spell.h"

namespace Game {

// The claws the hero still uses this turn, in order.
class ClawManager {
public:
    bool HasNextClaw() const noexcept { return !ClawIndices.empty(); }
    // The queue must not be empty; an empty one raises InvalidOperation.
    int32_t GetNextClawId();
    int32_t EnqueueNewClaw(int32_t id) {
        ClawIndices.push_back(id);
        return id;
    }
    void DismissNextClaw() {
        if (!ClawIndices.empty()) ClawIndices.pop_front();
    }
    void ClearQueue() { ClawIndices.clear(); }

    std::deque<int32_t> ClawIndices;
    bool HaveGrabTurn = false;
};

class PlayerEntity final : public Entity {
public:
    PlayerEntity();  // for reading
    PlayerEntity(EntityId guid, Id configId, Categories itemCategories, Categories perkCategories,
                 std::vector<int32_t> recipeIndices,
                 std::unique_ptr<Game::SpellManager> spellManager = nullptr);

    bool CanAfford(const Resource& resource);
    // Pays a cost. A cost that cannot be paid (unaffordable, a rarity, an unknown kind) answers an
    // error and changes nothing.
    Quendar::Core::Result<> Spend(const Resource& resource);

    Game::ClawManager& ClawManager() noexcept { return clawManager_; }
    Game::SpellManager& SpellManager() const noexcept { return *spellManager_; }

    Categories itemCategories = Categories::None;
    Categories perkCategories = Categories::None;
    std::vector<int32_t> recipeIndices;

private:
    friend struct EntityJson;
    void AddOwnModifiers();
    std::vector<EntityId> ItemsWithConfig(const Id& configId) const;

    Game::ClawManager clawManager_;
    std::unique_ptr<Game::SpellManager> spellManager_;

    RECORD_FIELDS_DERIVED_FRIEND(PlayerEntity, Entity,
                                 FIELD_WITH(itemCategories, Quendar::Core::FlagConverter),
                                 FIELD_WITH(perkCategories, Quendar::Core::FlagConverter),
                                 FIELD(recipeIndices), FIELD_AS(clawManager_, "ClawManager"),
                                 FIELD_AS(spellManager_, "SpellManager"))
};

}  // namespace Game
