#pragma once

#include <cstdint>
#include <map>

#include "config/types/categories.h"

namespace Game {
class Inventory;
}

namespace Game::Factories {

// A weight per item category for a class and an inventory: with a the number of categories
// the class has and b = 0.7a, each category from Strength to Talent weighs
// b + (1 - b·a) · n / N (n of the N held items are of it).
class CategoryWeightGenerator {
public:
    // A negative weight is 0, and an empty inventory counts as a share of 0 for every category.
    static std::map<Categories, float> GenerateRewardItemCategoryWeights(int32_t classId,
                                                                         const Inventory& inventory);
    static Categories GetUnlockedCategory(int32_t classId);
    static int32_t GetTotalUnlockedCategory(int32_t classId);
};

}  // namespace Game::Factories
