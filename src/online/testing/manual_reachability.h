#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/name_service.h"
#include "platform/net/reachability.h"

namespace Quendar::Online::Testing {

// A reachability report the test sets; it counts the queries and can switch its answer at the
// Nth query from now.
class ManualReachability final : public platform::net::IReachability {
public:
    platform::net::NetworkReachability Query() override;

    void Set(platform::net::NetworkReachability value);
    // From the `n`th query on (1: the next one) it answers `value`.
    void SetAtQuery(int n, platform::net::NetworkReachability value);
    int Queries() const { return queries_.load(); }

private:
    mutable std::mutex mutex_;
    platform::net::NetworkReachability value_ = platform::net::NetworkReachability::ViaLocalAreaNetwork;
    std::optional<std::pair<int, platform::net::NetworkReachability>> pending_;
    std::atomic<int> queries_{0};
};

// A name service over a table: address -> host name; an address marked failing raises; any
// other has no entry. Answers at once, on the main thread.
class TableNameService final : public platform::net::INameService {
public:
    platform::Task<std::optional<std::string>> ReverseLookup(std::string address,
                                                             platform::CancellationToken token) override;
    void Add(std::string address, std::string host) { names_[std::move(address)] = std::move(host); }
    void Fail(std::string address) { failing_[std::move(address)] = true; }
    const std::vector<std::string>& Asked() const noexcept { return asked_; }

private:
    std::map<std::string, std::string> names_;
    std::map<std::string, bool> failing_;
    std::vector<std::string> asked_;
};

}  // namespace Quendar::Online::Testing
