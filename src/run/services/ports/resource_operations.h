#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "config/values/resource.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {

// The meta game's reward display (ResourceOperations).
class IResourceOperations {
public:
    static constexpr std::string_view kPortName = "ResourceOperations";
    virtual ~IResourceOperations() = default;

    // Merges equal resources and shows them in the rewards popup; grants nothing.
    virtual platform::Task<> ShowMergedRewardsAsync(std::vector<Resource> resources,
                                                    std::function<void()> onClose,
                                                    platform::CancellationToken token) = 0;
};

}  // namespace Game::GameSystem
