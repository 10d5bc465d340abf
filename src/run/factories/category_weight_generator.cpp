/*
 * Turns a class and the items held into a weight per item category. The class's category set comes
 * from the class table, and its size sets both the base weight and how far held items shift it. An
 * unloaded class table or an unknown class throws before any weight is made.
 */
#include "run/factories/category_weight_generator.h"

#include <bit>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/class_config.h"
#include "platform/exception.h"
#include "run/entities/inventory.h"

namespace Game::Factories {

Categories CategoryWeightGenerator::GetUnlockedCategory(int32_t classId) {
    const auto classes = Config::Loader::Class::Config();
    if (!classes) platform::Throw(platform::ExceptionKind::InvalidOperation, "The class table is not loaded");
    const auto* record = (*classes)[classId];
    if (record == nullptr)
        platform::Throw(platform::ExceptionKind::KeyNotFound,
                        "Class " + std::to_string(classId) + " is not in the class table");
    return record->itemCategories;
}

int32_t CategoryWeightGenerator::GetTotalUnlockedCategory(int32_t classId) {
    // std::popcount takes unsigned types only, hence the cast; a set of 0b1011 counts as 3.
    return std::popcount(static_cast<uint32_t>(GetUnlockedCategory(classId)));
}

std::map<Categories, float> CategoryWeightGenerator::GenerateRewardItemCategoryWeights(
    int32_t classId, const Inventory& inventory) {
    const auto a = static_cast<float>(GetTotalUnlockedCategory(classId));
    const float b = 0.7f * a;
    const int32_t total = inventory.Count();
    std::map<Categories, float> weights;
    // Doubling visits one flag bit at a time, so each category must be a single bit. Categories
    // the class lacks get an entry too.
    for (int32_t bit = static_cast<int32_t>(Categories::Strength);
         bit <= static_cast<int32_t>(Categories::Talent); bit <<= 1) {
        const auto category = static_cast<Categories>(bit);
        // No items means no share, rather than 0 / 0.
        const float share = total == 0
                                ? 0.0f
                                : (1.0f - b * a) * static_cast<float>(inventory.GetItemCount(category)) /
                                      static_cast<float>(total);
        // With a = 2, b is 1.4 and the factor is 1 - 2.8 = -1.8. Holding 1 of 2 items gives 1.4 -
        // 0.9 = 0.5; holding 2 of 2 gives -0.4, stored as 0.
        const float weight = b + share;
        weights.emplace(category, weight < 0.0f ? 0.0f : weight);
    }
    return weights;
}

}  // namespace Game::Factories
