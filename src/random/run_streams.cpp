/*
 * Derives a run's random streams from its seed and gives each stream type its text name. A type's
 * integer value is its position in both arrays, so enum order, names and count must change
 * together.
 */
#include "random/run_streams.h"

namespace Quendar::RandomGenerators {

std::string_view ToString(RandomType type) {
    static constexpr std::string_view names[kRandomTypeCount] = {
        "DrawingCard",
        "ItemDropPositionInPool",
        "ChangeItemsInPoolScale",
        "ItemRarity",
        "ItemId",
        "PerkRarity",
        "PerkKey",
        "CurseKey",
        "EventGroup",
        "FortuneType",
        "EventType",
        "EventContent",
        "Monster",
        "CompleteRunReward",
    };
    const auto i = static_cast<int32_t>(type);
    // A value outside 0 to 13 gives an empty view.
    return i >= 0 && i < kRandomTypeCount ? names[i] : std::string_view();
}

std::array<platform::RandomStream, kRandomTypeCount> DeriveRunStreams(uint32_t seed) {
    platform::RandomStream master(platform::RandomStream::Step(seed));
    std::array<platform::RandomStream, kRandomTypeCount> streams{};
    for (auto& stream : streams) {
        // NextState also moves the master on, so one extra or missing call would change every
        // later stream.
        const uint32_t u = master.NextState() - 1u;
        stream = platform::RandomStream(platform::RandomStream::Step(u));
    }
    return streams;
}

}  // namespace Quendar::RandomGenerators
