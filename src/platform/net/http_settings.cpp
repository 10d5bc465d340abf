/*
 * Keeps one process-wide table of time-outs by host, guarded by one mutex that each public method
 * holds while it uses the table. Settings are copied in and out, so a change affects only later
 * Get calls.
 */
#include "platform/net/http_settings.h"

#include <map>
#include <mutex>

namespace platform::net {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
// The caller must hold Mutex(). std::less<> lets find take a string_view without building a
// string.
std::map<std::string, HostSettings, std::less<>>& Table() {
    static std::map<std::string, HostSettings, std::less<>> table;
    return table;
}

}  // namespace

void HttpSettings::ForHost(std::string_view host, HostSettings settings) {
    std::lock_guard lock(Mutex());
    Table()[std::string(host)] = settings;
}

// Host names match exactly, case included.
HostSettings HttpSettings::Get(std::string_view host) {
    std::lock_guard lock(Mutex());
    auto& table = Table();
    if (auto it = table.find(host); it != table.end()) return it->second;
    if (auto it = table.find("*"); it != table.end()) return it->second;
    return {};
}

#ifndef CLAWRUN_RELEASE
void HttpSettings::ResetForTesting() {
    std::lock_guard lock(Mutex());
    Table().clear();
}
#endif

}  // namespace platform::net
