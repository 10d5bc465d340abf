#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "config/values/id.h"
#include "run/entities/item_entity.h"

namespace Game {

// An upgrade offer of the blacksmith or the merchant: the run's item and its chance in percent.
struct UpgradableItem {
    std::shared_ptr<Game::ItemEntity> ItemEntity;
    float SuccessRate = 0;

    // The item's configuration id.
    Id ResourceConfigId() const { return ItemEntity ? ItemEntity->configId : Id::Invalid; }

    // The same entity, of the same configuration, at the same rate.
    friend bool operator==(const UpgradableItem& a, const UpgradableItem& b) {
        return a.ItemEntity == b.ItemEntity && a.ResourceConfigId() == b.ResourceConfigId() &&
               a.SuccessRate == b.SuccessRate;
    }
};

}  // namespace Game

template <>
struct std::hash<Game::UpgradableItem> {
    size_t operator()(const Game::UpgradableItem& item) const noexcept {
        size_t h = std::hash<const Game::ItemEntity*>{}(item.ItemEntity.get());
        h = h * 31 + std::hash<Game::Id>{}(item.ResourceConfigId());
        return h * 31 + std::hash<float>{}(item.SuccessRate);
    }
};
