#pragma once

#include <cstdint>
#include <string>

#include "core/resp.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// A summary of one reply.
struct RespInfo {
    int32_t StatusCode = 0;
    std::string DataAsText;
    std::string Message;
};

// The contract RealServer forwards its sends to.
class IRequestHandler {
public:
    virtual ~IRequestHandler() = default;
    virtual std::string Key() const = 0;
    virtual platform::Task<RespInfo> SendAsync(platform::CancellationToken token) = 0;
};

// A server reached at one base address.
class IServer {
public:
    virtual ~IServer() = default;
    virtual platform::Task<Core::Resp<int32_t>> PingAsync(platform::CancellationToken token) = 0;
    // The route table is not consulted; the server's own address is pinged.
    template <class Table>
    platform::Task<Core::Resp<int32_t>> PingAsync(const Table&, platform::CancellationToken token) {
        return PingAsync(token);
    }
};

// The server abstraction over one base address. The pings are bound to the application's exit;
// the given token is not used.
class RealServer final : public IServer {
public:
    explicit RealServer(std::string host) : host_(std::move(host)) {}

    platform::Task<RespInfo> SendAsync(IRequestHandler& handler, platform::CancellationToken token) {
        return handler.SendAsync(token);
    }
    platform::Task<Core::Resp<int32_t>> PingAsync(platform::CancellationToken token) override;
    using IServer::PingAsync;

    const std::string& Host() const noexcept { return host_; }

private:
    std::string host_;
};

}  // namespace Quendar::Online
