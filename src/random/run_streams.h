#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/random/random_stream.h"

namespace Quendar::RandomGenerators {

// The run's named random streams, in the order a saved run lists them.
enum class RandomType : int32_t {
    DrawingCard = 0,
    ItemDropPositionInPool = 1,
    ChangeItemsInPoolScale = 2,
    ItemRarity = 3,
    ItemId = 4,
    PerkRarity = 5,
    PerkKey = 6,
    CurseKey = 7,
    EventGroup = 8,
    FortuneType = 9,
    EventType = 10,
    EventContent = 11,
    Monster = 12,
    CompleteRunReward = 13,
};

inline constexpr int32_t kRandomTypeCount = 14;

std::string_view ToString(RandomType type);

// The fourteen streams of a run from its seed: a master stream at the seed stepped once; for
// each type in value order, the master's state less one, stepped once, becomes the type's
// stream, and the master steps on. Saved runs depend on this exact derivation.
std::array<platform::RandomStream, kRandomTypeCount> DeriveRunStreams(uint32_t seed);

}  // namespace Quendar::RandomGenerators
