#pragma once

#include <cstdint>

#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// Offered options the player may roll again. A popup shows Max − Current rerolls left, and
// Free − Current free ones.
class IRerollable {
public:
    virtual ~IRerollable() = default;
    virtual int32_t MaxRerollTimes() const { return -1; }
    virtual int32_t FreeRerollTimes() const { return -1; }
    virtual int32_t CurrentRerollTimes() const = 0;
    virtual bool CanReroll() const = 0;
    virtual platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken cancellation) = 0;
};

}  // namespace Game
