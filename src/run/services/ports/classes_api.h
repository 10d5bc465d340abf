#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game::GameSystem {

// The player's record of one hero class, as the meta game keeps it.
struct Class {
    int32_t id = 0;
    bool isUnlocked = false;
    int32_t xp = 0;
    int32_t equippedSkinId = 0;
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
};

}  // namespace Game::GameSystem
