#pragma once

#include <cstdint>
#include <vector>

#include "config/types/categories.h"

namespace Game::GameSystem::Operations {

class PerkOperations {
public:
    // The ids of the perks sharing at least one bit with `categories`, in table order.
    static std::vector<int32_t> GetPerksInCategories(Categories categories);
};

}  // namespace Game::GameSystem::Operations
