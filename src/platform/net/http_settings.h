#pragma once

#include <string>
#include <string_view>

namespace platform::net {

// Time-outs of one host, in seconds.
struct HostSettings {
    double ConnectTimeout = 20;      // until the connection, TLS handshake included, is up
    double RequestTimeout = 60;      // the whole request, connecting included
    double IdleConnectionAge = 120;  // an idle connection older than this is not reused
};

// Per-host settings; the host "*" is the default of every host without its own entry.
class HttpSettings {
public:
    static void ForHost(std::string_view host, HostSettings settings);
    // The host's own entry, else "*"'s, else the built-in defaults.
    static HostSettings Get(std::string_view host);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace platform::net
