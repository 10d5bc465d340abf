#include "platform/net/name_service.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>
#include <mutex>

#include "platform/exception.h"
#include "platform/tasks/run_on_thread_pool.h"

namespace platform::net {
namespace {

std::mutex gMutex;
std::shared_ptr<INameService> gInstalled;

std::optional<std::string> Lookup(const std::string& address) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        length = sizeof(sockaddr_in6);
    } else {
        Throw(ExceptionKind::Format, "'" + address + "' is not an IP address.");
    }
    char host[NI_MAXHOST] = {};
    const int rc = getnameinfo(reinterpret_cast<sockaddr*>(&storage), length, host, sizeof host, nullptr, 0,
                               NI_NAMEREQD);
    if (rc == EAI_NONAME) return std::nullopt;
    if (rc != 0)
        Throw(ExceptionKind::IO,
              std::string("The name lookup of ") + address + " failed: " + gai_strerror(rc));
    return std::string(host);
}

}  // namespace

Task<std::optional<std::string>> SystemNameService::ReverseLookup(std::string address,
                                                                  CancellationToken token) {
    // Named, not a temporary of the awaited expression: GCC 12 moves such a temporary into the
    // frame without its move constructor, so the text it captured pointed into the old place and
    // freeing it at the end aborted the process.
    auto work = [address] { return Lookup(address); };
    Task<std::optional<std::string>> lookup = RunOnThreadPool(std::move(work), std::move(token));
    std::optional<std::string> found = co_await lookup;
    co_return found;
}

INameService& NameService() {
    std::lock_guard lock(gMutex);
    if (!gInstalled) gInstalled = std::make_shared<SystemNameService>();
    return *gInstalled;
}

void SetNameService(std::shared_ptr<INameService> service) {
    std::lock_guard lock(gMutex);
    gInstalled = std::move(service);
}

}  // namespace platform::net
