#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/types/categories.h"
#include "platform/tasks/cancellation.h"
#include "run/services/ports/class_progression_reward_popup_state.h"
#include "run/services/ports/experiences_api.h"

namespace Game::GameSystem::Operations {

// What a hero class gives the player: the class table, the progression table (whose rewards
// apply to class 1 only) and the player's own class record, read together.
class ClassOperations {
public:
    // The class id whose progression rewards exist (the warrior's column).
    static constexpr int32_t kRewardedClassId = 1;

    // The three below and GetPassives raise "Class with id {0} not found." for a class the
    // player has no record of; GetRecipeIndices answers empty instead.
    static Categories GetItemCategories(int32_t classId);
    static Categories GetPerkCategories(int32_t classId);
    static std::vector<int32_t> GetRecipeIndices(int32_t classId);
    static std::vector<int32_t> GetPassives(int32_t classId);
    static std::vector<int32_t> GetClawIndices(int32_t classId);

    // The level of the first progression record that brings `categories`; 0 when the class has
    // them from the start, or never gets them.
    static int32_t GetItemCategoriesUnlockedLevel(int32_t classId, Categories categories);
    static int32_t GetPerkCategoriesUnlockedLevel(int32_t classId, Categories categories);
    static Categories GetAllItemCategories(int32_t classId);
    static Categories GetAllPerkCategories(int32_t classId);

    static LevelInfo GetClassCurrentLevel(int32_t classId);
    // A full bar of `level`: currentExp is the next threshold.
    static LevelInfo GetClassLevel(int32_t level);

    static std::shared_ptr<ClassProgressionRewardPopupState> GetProgressionPopupState(int32_t classId);
    // Fire and forget: a cancellation is swallowed, any other failure logged.
    static void ShowProgressionPopup(int32_t classId, platform::CancellationToken token = {});
    // Grants the record's resources when its logic is the add-resource logic; otherwise nothing.
    static void ClaimReward(int32_t classId, int32_t id, const std::function<void()>& onSuccess = {});
};

// Installs the run's view of the selected class (IRunClassProvider) over the operations above.
void InstallRunClassProvider();

}  // namespace Game::GameSystem::Operations
