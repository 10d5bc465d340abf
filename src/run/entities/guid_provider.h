#pragma once

#include <atomic>
#include <cstdint>

#include "run/entities/entity_id.h"
#include "run/entities/entity_types.h"

namespace Game {

// The one id counter of the program; the run save keeps its value.
class GuidProvider {
public:
    static constexpr int32_t MAX_GID = 100000000;

    static int32_t CurrentGuid() noexcept { return _currentGuid.load(); }
    static void Initialize(int32_t startingGuid) noexcept { _currentGuid.store(startingGuid); }

    // One atomic increment; the serial is the value that increment produced, brought into
    // 0..MAX_GID-1 (also when the counter has wrapped below zero).
    static EntityId NewGid(EntityType type) noexcept {
        const uint32_t before = static_cast<uint32_t>(_currentGuid.fetch_add(1));
        const int32_t produced = static_cast<int32_t>(before + 1u);
        const int32_t serial = ((produced % MAX_GID) + MAX_GID) % MAX_GID;
        return EntityId(static_cast<int64_t>(static_cast<int32_t>(type) * MAX_GID + serial));
    }

    static EntityType ToEntityType(EntityId guid) noexcept {
        if (guid == EntityId::Empty) return EntityType::None;
        return static_cast<EntityType>(static_cast<uint8_t>(guid.value / MAX_GID));
    }

    // Starts the numbering again from zero (a new run).
    static void Restart() noexcept { _currentGuid.store(0); }

private:
    inline static std::atomic<int32_t> _currentGuid{0};
};

}  // namespace Game
