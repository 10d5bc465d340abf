#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::net {

// How the device can reach the network, as the engine reports it.
enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalAreaNetwork };

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability Query() = 0;
};

// One network interface as the system lists it.
struct InterfaceInfo {
    std::string Name;
    bool Up = false;
    bool Running = false;
    bool Loopback = false;
    bool HasIpv4 = false;
    bool HasGlobalIpv6 = false;
};

// An interface that is up and running, not the loopback, with an IPv4 or a global IPv6 address
// counts; "wwan*" and "ppp*" are carrier data, any other a local network (which wins).
NetworkReachability DecideReachability(const std::vector<InterfaceInfo>& interfaces);

// The system's interfaces through getifaddrs.
class SystemReachability final : public IReachability {
public:
    NetworkReachability Query() override;
    static std::vector<InterfaceInfo> ListInterfaces();
};

// The reachability report the game uses; the system's unless a test installed another.
IReachability& Reachability();
void SetReachability(std::shared_ptr<IReachability> reachability);

}  // namespace platform::net
