#pragma once

#include <memory>

#include "run/entities/item_entity.h"

namespace Game {

// An upgrade offer of the blacksmith or the merchant.
struct UpgradableItem {
    std::shared_ptr<Game::ItemEntity> ItemEntity;
    float SuccessRate = 0;
};

}  // namespace Game
