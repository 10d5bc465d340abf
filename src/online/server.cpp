/*
 * Forwards a server's ping to NetworkStatus, whose text overload parses the stored address on each
 * call.
 */
#include "online/server.h"

#include "online/net/network_status.h"
#include "platform/tasks/scheduler.h"

namespace Quendar::Online {

platform::Task<Core::Resp<int32_t>> RealServer::PingAsync(platform::CancellationToken) {
    return NetworkStatus::PingAsync(host_, platform::ApplicationExitToken());
}

}  // namespace Quendar::Online
