#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exception.h"

namespace Game::GameSystem {

// The player's record of one hero class, as the meta game keeps it.
struct Class {
    int32_t id = 0;
    bool isUnlocked = false;
    int32_t xp = 0;
    int32_t equippedSkinId = -1;  // none worn, as a new class record has
    std::vector<int32_t> unlockedSkinIndices;
    std::vector<int32_t> claimRewardIndices;

    friend bool operator==(const Class&, const Class&) = default;
};

// The meta game's hero classes (Classes.API).
class IClassesApi {
public:
    static constexpr std::string_view kPortName = "Classes.API";
    virtual ~IClassesApi() = default;

    virtual int32_t GetSelectedClassId() const = 0;
    // The player's record of the class, or false.
    virtual bool TryGetClass(int32_t id, Class& value) const = 0;
    // Records the reward as claimed and saves; a repeated claim or an unknown class only logs.
    virtual void ClaimReward(int32_t classId, int32_t rewardId) = 0;

    // The record, or the invalid-operation error "Class with id {0} not found.".
    Class GetClass(int32_t id) const {
        Class value;
        if (!TryGetClass(id, value))
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "Class with id " + std::to_string(id) + " not found.");
        return value;
    }
};

}  // namespace Game::GameSystem
