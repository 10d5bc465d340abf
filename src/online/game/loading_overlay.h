#pragma once

#include <memory>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// What the slot-taking game requests show while they are pending (the loading popup, once the
// screens exist).
class ILoadingOverlay {
public:
    virtual ~ILoadingOverlay() = default;
    virtual platform::Task<> ShowAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> HideAsync() = 0;
};

// Shows nothing; the client's overlay until one is set.
class NullLoadingOverlay final : public ILoadingOverlay {
public:
    platform::Task<> ShowAsync(platform::CancellationToken) override { co_return; }
    platform::Task<> HideAsync() override { co_return; }
};

}  // namespace Quendar::Online
