/*
 * Declares the abstract interface through which the token queue is driven: three cancellable
 * operations that return tasks, and a Clear that gives nothing to await or cancel.
 */
#pragma once

#include <cstdint>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// The combat screen's queue of claw tokens.
class ITokenQueue {
public:
    virtual ~ITokenQueue() = default;
    virtual platform::Task<> PushItemAsync(int32_t configIndex, platform::CancellationToken token) = 0;
    virtual platform::Task<> PopAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> LostAsync(platform::CancellationToken token) = 0;
    virtual void Clear() = 0;
};

}  // namespace Game
