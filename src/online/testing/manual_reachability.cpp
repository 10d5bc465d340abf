/*
 * Gives tests network states and reverse lookups they set themselves: a state can change at once
 * or at a chosen later query, and a lookup answers from a table, finds nothing or fails.
 */
#include "online/testing/manual_reachability.h"

#include "platform/exception.h"

namespace Quendar::Online::Testing {

using platform::net::NetworkReachability;

NetworkReachability ManualReachability::Query() {
    std::lock_guard lock(mutex_);
    const int n = ++queries_;
    // The change takes effect within the query that reaches its number, so that query already
    // returns the new value.
    if (pending_ && n >= pending_->first) {
        value_ = pending_->second;
        pending_.reset();
    }
    return value_;
}

void ManualReachability::Set(NetworkReachability value) {
    std::lock_guard lock(mutex_);
    value_ = value;
    // Drops a planned change, which would otherwise overwrite this value later.
    pending_.reset();
}

void ManualReachability::SetAtQuery(int n, NetworkReachability value) {
    std::lock_guard lock(mutex_);
    // Counts from the queries made so far: after 4 queries, n = 2 means the sixth. A newer plan
    // replaces the older one.
    pending_.emplace(queries_.load() + n, value);
}

platform::Task<std::optional<std::string>> TableNameService::ReverseLookup(
    std::string address, platform::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Noted before the failure check, so failed lookups are listed too, but cancelled ones are
    // not.
    asked_.push_back(address);
    if (failing_.count(address))
        platform::Throw(platform::ExceptionKind::IO, "The name lookup of " + address + " failed.");
    auto it = names_.find(address);
    if (it == names_.end()) co_return std::nullopt;
    co_return it->second;
}

}  // namespace Quendar::Online::Testing
