#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/data/i_data.h"
#include "core/result.h"
#include "meta/feature_facade.h"
#include "run/services/ports/classes_api.h"

namespace Game::GameSystem {
// The class record's stored form, field by field.
RECORD_FIELDS(Class, FIELD(id), FIELD(isUnlocked), FIELD(xp), FIELD(equippedSkinId),
              FIELD(unlockedSkinIndices), FIELD(claimRewardIndices))
}  // namespace Game::GameSystem

namespace Game::RetentionLayer::Progressions::Classes {

using Class = GameSystem::Class;

// The hero classes the player holds ("ClassData").
struct Data : Quendar::Core::IData {
    std::vector<Class> classes;
    int32_t selectedClassId = 1;
    std::map<int32_t, bool> leveledClasses;
    Data() { Version = 1; }
    // One class per class-table row, the first unlocked and selected, no marks.
    void SetDefaultValue();
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(classes), FIELD(selectedClassId),
                      FIELD(leveledClasses))

class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Classes.API";

    // The record, the per-class red dots from the stored marks, and the wallet's class-xp links.
    static void Initialize();
    static std::shared_ptr<Data> GetDataOrNull() { return GetData(); }
    static void OverwriteData(std::shared_ptr<Data> data) { OverwriteRecord(std::move(data)); }
    static void Save() { Slot::Save(); }

    static bool TryGetClass(int32_t id, Class& value);
    // The invalid-operation error "Class with id {0} not found." for an unknown id.
    static Class GetClass(int32_t classId);
    static bool IsClassUnlocked(int32_t id);
    static bool UnlockClass(int32_t id);
    static Quendar::Core::Result<> SelectClass(int32_t id);
    static int32_t GetSelectedClassId();
    static void AddClassXp(int32_t classId, int32_t amount);
    static void UpdateLevelUpClass(int32_t classId, int32_t addedAmount);
    static bool IsClassLevelUp(int32_t classId);
    static void ClearClassLevelUp(int32_t classId);
    static void UpdateHasClassLevelUp(bool value);
    static void ClaimReward(int32_t classId, int32_t rewardId);
    static bool IsClaimReward(int32_t classId, int32_t rewardId);

private:
    static Data& Live() { return Record(kName); }
    static Class* Find(int32_t id);

#ifndef CLAWRUN_RELEASE
public:
    static void ResetForTesting() {
        Slot::ResetForTesting();
    }
#endif
};

// The run's view of the classes (Port<IClassesApi>), over the facade.
class ClassesPort final : public GameSystem::IClassesApi {
public:
    int32_t GetSelectedClassId() const override { return API::GetSelectedClassId(); }
    bool TryGetClass(int32_t id, Class& value) const override { return API::TryGetClass(id, value); }
    void ClaimReward(int32_t classId, int32_t rewardId) override { API::ClaimReward(classId, rewardId); }
};

}  // namespace Game::RetentionLayer::Progressions::Classes
