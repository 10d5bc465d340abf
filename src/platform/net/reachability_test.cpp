/*
 * Checks DecideReachability against hand-built interface lists, so the result does not depend on
 * the machine's network.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

namespace platform::net {
namespace {

TEST(Reachability, DecidesOverTheInterfaceList) {
    // The flags stand for up, running, loopback, IPv4 and global IPv6. This one passes every other
    // condition, so only the loopback flag can rule it out.
    const InterfaceInfo lo{"lo", true, true, true, true, true};
    const InterfaceInfo eth{"eth0", true, true, false, true, false};
    const InterfaceInfo ethV6{"enp3s0", true, true, false, false, true};
    const InterfaceInfo ethLinkLocalOnly{"eth1", true, true, false, false, false};
    const InterfaceInfo ethDown{"eth2", false, false, false, true, false};
    const InterfaceInfo ethNotRunning{"eth3", true, false, false, true, false};
    const InterfaceInfo wwan{"wwan0", true, true, false, true, false};
    const InterfaceInfo ppp{"ppp0", true, true, false, true, false};
    using R = NetworkReachability;
    // The carrier and the local network appear together in both orders, because the local network
    // must win wherever it stands in the list.
    const struct {
        std::vector<InterfaceInfo> list;
        R expected;
    } cases[] = {
        {{}, R::NotReachable},
        {{lo}, R::NotReachable},
        {{lo, ethDown, ethNotRunning, ethLinkLocalOnly}, R::NotReachable},
        {{lo, eth}, R::ViaLocalAreaNetwork},
        {{ethV6}, R::ViaLocalAreaNetwork},
        {{wwan}, R::ViaCarrier},
        {{ppp, lo}, R::ViaCarrier},
        {{wwan, eth}, R::ViaLocalAreaNetwork},
        {{eth, wwan}, R::ViaLocalAreaNetwork},
    };
    // The index printed on failure is the row in the table, from 0.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(DecideReachability(cases[i].list), cases[i].expected) << i;
}

}  // namespace
}  // namespace platform::net
