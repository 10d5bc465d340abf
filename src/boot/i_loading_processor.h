#pragma once

#include "core/singletons/async_initializable.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// What a loading run drives: phase 1 is the inherited InitializeAsync (its Result is never
// read), phase 2 LoadingResourceAsync, then the finishing or the failure step.
class ILoadingProcessor : public Quendar::Core::IAsyncInitializable {
public:
    virtual platform::Task<> LoadingResourceAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> FinishedLoadingAsync(platform::CancellationToken token) {
        (void)token;
        return platform::CompletedTask();
    }
    virtual platform::Task<> OnFailedAsync(platform::CancellationToken token) {
        (void)token;
        return platform::CompletedTask();
    }
};

}  // namespace Game
