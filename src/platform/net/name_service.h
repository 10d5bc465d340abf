#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform::net {

// The name service: the host name registered for an IP address text.
class INameService {
public:
    virtual ~INameService() = default;
    // No entry: an empty optional. A failure (a bad address, the service down) raises.
    virtual Task<std::optional<std::string>> ReverseLookup(std::string address, CancellationToken token) = 0;
};

// getnameinfo with NI_NAMEREQD, on the worker pool.
class SystemNameService final : public INameService {
public:
    Task<std::optional<std::string>> ReverseLookup(std::string address, CancellationToken token) override;
};

INameService& NameService();
void SetNameService(std::shared_ptr<INameService> service);

}  // namespace platform::net
