/*
 * Reduces the system's interface list to one answer: no network, carrier or local network.
 * SystemReachability gathers the interfaces on each query and DecideReachability judges them
 * without touching the system, so fixed lists can be fed to it. The object behind Reachability()
 * is created on first use and can be replaced through SetReachability.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <map>
#include <mutex>

namespace platform::net {
namespace {

std::mutex gMutex;
// Guarded by gMutex. Null means that the next Reachability() call creates the system's own, so
// installing null brings that one back.
std::shared_ptr<IReachability> gInstalled;

// Link-local fe80::1 is refused, while a unique local address such as fd00::1 passes.
bool IsGlobalIpv6(const in6_addr& a) {
    if (IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_LINKLOCAL(&a) || IN6_IS_ADDR_SITELOCAL(&a) ||
        IN6_IS_ADDR_UNSPECIFIED(&a) || IN6_IS_ADDR_MULTICAST(&a))
        return false;
    return true;
}

}  // namespace

NetworkReachability DecideReachability(const std::vector<InterfaceInfo>& interfaces) {
    auto best = NetworkReachability::NotReachable;
    for (const InterfaceInfo& i : interfaces) {
        if (!i.Up || !i.Running || i.Loopback || !(i.HasIpv4 || i.HasGlobalIpv6)) continue;
        if (i.Name.starts_with("wwan") || i.Name.starts_with("ppp")) {
            if (best == NetworkReachability::NotReachable) best = NetworkReachability::ViaCarrier;
        } else {
            best = NetworkReachability::ViaLocalAreaNetwork;
        }
    }
    return best;
}

std::vector<InterfaceInfo> SystemReachability::ListInterfaces() {
    std::vector<InterfaceInfo> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    // getifaddrs gives one entry per address, so a name can recur; its entries merge into one.
    // Indexes stay right when the vector grows.
    std::map<std::string, size_t> byName;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto [it, added] = byName.emplace(a->ifa_name, out.size());
        if (added) out.push_back({a->ifa_name});
        InterfaceInfo& info = out[it->second];
        info.Up |= (a->ifa_flags & IFF_UP) != 0;
        info.Running |= (a->ifa_flags & IFF_RUNNING) != 0;
        info.Loopback |= (a->ifa_flags & IFF_LOOPBACK) != 0;
        // An interface without an address still leaves its flags in the list.
        if (!a->ifa_addr) continue;
        if (a->ifa_addr->sa_family == AF_INET) info.HasIpv4 = true;
        if (a->ifa_addr->sa_family == AF_INET6 &&
            IsGlobalIpv6(reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr))
            info.HasGlobalIpv6 = true;
    }
    freeifaddrs(list);
    return out;
}

NetworkReachability SystemReachability::Query() {
    return DecideReachability(ListInterfaces());
}

// The reference outlives the lock, so it must not be kept across a SetReachability call.
IReachability& Reachability() {
    std::lock_guard lock(gMutex);
    if (!gInstalled) gInstalled = std::make_shared<SystemReachability>();
    return *gInstalled;
}

void SetReachability(std::shared_ptr<IReachability> reachability) {
    std::lock_guard lock(gMutex);
    gInstalled = std::move(reachability);
}

}  // namespace platform::net
