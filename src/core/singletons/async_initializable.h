#pragma once

#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Core {

// One-time asynchronous set-up of views, popups, loaders, UI elements, states and world objects.
// The defaults suit implementers with nothing to set up.
class IAsyncInitializable {
public:
    virtual ~IAsyncInitializable() = default;
    virtual bool IsInitialized() const { return true; }
    virtual platform::Task<Result<>> InitializeAsync(platform::CancellationToken cancellationToken) {
        (void)cancellationToken;
        co_return Result<>::Ok();
    }
};

// Set-up of an element from its state, run on every change of that state.
template <class T>
class IAsyncSetup {
public:
    virtual ~IAsyncSetup() = default;
    virtual platform::Task<> SetupAsync(T state, platform::CancellationToken cancellationToken) = 0;
};

}  // namespace Quendar::Core
