#pragma once

#include <cstdint>
#include <functional>

#include "config/types/equipment_types.h"

namespace Game::RetentionLayer::Economy::Inventories {

// The wallet's calls into features that own records of their own (classes, equipment, talents,
// idle rewards, account level). Each feature fills its members in its own Initialize; an empty
// member means that feature is not there, and the wallet does without it as each line says.
struct Links {
    // The class record's xp. Empty: class xp reads 0.
    inline static std::function<int32_t(int32_t classId)> getClassXp;
    // Adds to the class record's xp and saves the class record. Empty: only the wallet's
    // experience total changes.
    inline static std::function<void(int32_t classId, int32_t amount)> addClassXp;
    // Sets the class record's xp and saves the class record. Empty: as addClassXp.
    inline static std::function<void(int32_t classId, int32_t amount)> setClassXp;
    // Creates one equipment item and adds it to the equipment inventory. Empty: a warning, and
    // nothing is granted.
    inline static std::function<void(int32_t configId, EquipmentRarity rarity)> grantEquipment;
    // After any experience grant: the talent tree refreshes its two latest costs.
    inline static std::function<void()> onExperienceAdded;
    // After stamina is added or set: the idle rewards refresh their quick-claim-with-energy dot.
    inline static std::function<void()> onStaminaChanged;
    // After the whole wallet was overridden: the account level is rebuilt from the new totals.
    inline static std::function<void()> onOverridden;

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        getClassXp = nullptr;
        addClassXp = nullptr;
        setClassXp = nullptr;
        grantEquipment = nullptr;
        onExperienceAdded = nullptr;
        onStaminaChanged = nullptr;
        onOverridden = nullptr;
    }
#endif
};

}  // namespace Game::RetentionLayer::Economy::Inventories
