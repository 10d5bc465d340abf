#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/class_name.h"
#include "core/exception.h"
#include "core/resp.h"
#include "online/net/network_status.h"
#include "platform/collections/ordered_map.h"
#include "platform/enums/enum.h"
#include "platform/net/http_request.h"
#include "platform/net/uri.h"
#include "platform/tasks/scheduler.h"

namespace Quendar::Online {

// One server's route table over an enumeration of its routes: a root address, an address and a
// method per route, and default headers copied onto every request it builds.
template <class TEnum>
requires platform::NamedEnum<TEnum>
class ApiRoute {
public:
    // One slot per value from 0 to the largest named one, so a value left unnamed keeps its slot.
    static constexpr size_t kSlots = [] {
        size_t slots = 0;
        for (const auto& entry : PlatformEnumTableOf(TEnum{}).entries) {
            const auto value = static_cast<std::underlying_type_t<TEnum>>(entry.value);
            if (value >= 0 && static_cast<size_t>(value) + 1 > slots) slots = static_cast<size_t>(value) + 1;
        }
        return slots;
    }();

    explicit ApiRoute(std::string root) : root_(std::move(root)), urls_(kSlots), methods_(kSlots) {}

    // Drops one leading "/" of `path` (only one), then parses root + "/" + path; a text that does
    // not parse raises UriFormatError and nothing is stored.
    ApiRoute& AddRoute(TEnum route, platform::net::HttpMethod method, std::string_view path) {
        if (path.starts_with('/')) path.remove_prefix(1);
        platform::net::Uri uri = platform::net::Uri::Parse(root_ + "/" + std::string(path));
        const size_t slot = Slot(route);
        urls_[slot] = std::move(uri);
        methods_[slot] = method;
        return *this;
    }
    ApiRoute& Get(TEnum route, std::string_view path) {
        return AddRoute(route, platform::net::HttpMethod::Get, path);
    }
    ApiRoute& Post(TEnum route, std::string_view path) {
        return AddRoute(route, platform::net::HttpMethod::Post, path);
    }
    ApiRoute& Put(TEnum route, std::string_view path) {
        return AddRoute(route, platform::net::HttpMethod::Put, path);
    }
    ApiRoute& Delete(TEnum route, std::string_view path) {
        return AddRoute(route, platform::net::HttpMethod::Delete, path);
    }
    ApiRoute& Patch(TEnum route, std::string_view path) {
        return AddRoute(route, platform::net::HttpMethod::Patch, path);
    }

    // Sets a default header of every request built from now on; the name is compared exactly.
    ApiRoute& WithHeaders(std::string_view name, std::string_view value) {
        if (!headers_) headers_.emplace();
        (*headers_)[std::string(name)] = std::string(value);
        return *this;
    }
    ApiRoute& WithAuthenticator(std::shared_ptr<platform::net::IAuthenticator> authenticator) {
        authenticator_ = std::move(authenticator);
        return *this;
    }

    // A fresh request for the route, with the table's authenticator and headers.
    platform::net::HttpRequestPtr operator[](TEnum route) const {
        const size_t slot = Added(route);
        return Dress(std::make_shared<platform::net::HttpRequest>(*urls_[slot], methods_[slot]));
    }
    platform::net::HttpRequestPtr Item(TEnum route) const { return (*this)[route]; }

    // The route's address, "?" and `query` as given (nothing is encoded); an empty query builds
    // what the indexer does.
    platform::net::HttpRequestPtr ToRequest(TEnum route, std::string_view query) const {
        if (query.empty()) return (*this)[route];
        const size_t slot = Added(route);
        return Dress(std::make_shared<platform::net::HttpRequest>(
            urls_[slot]->ToString() + "?" + std::string(query), methods_[slot]));
    }

    // A table over another enumeration rooted at root + "/" + groupPath, with a copy of the
    // headers as they are now and the same authenticator; no routes.
    template <class TOther>
    ApiRoute<TOther> Group(std::string_view groupPath) const {
        ApiRoute<TOther> group(root_ + "/" + std::string(groupPath));
        if (headers_)
            for (const auto& [name, value] : *headers_) group.WithHeaders(name, value);
        group.WithAuthenticator(authenticator_);
        return group;
    }

    // Pings the root address, bound to the application's exit.
    platform::Task<Core::Resp<int32_t>> Ping() const {
        return NetworkStatus::PingAsync(root_, platform::ApplicationExitToken());
    }

    const std::string& Root() const noexcept { return root_; }
    const std::optional<platform::net::Uri>& Url(TEnum route) const { return urls_[Slot(route)]; }
    platform::net::HttpMethod Method(TEnum route) const { return methods_[Slot(route)]; }
    bool HasHeaders() const noexcept { return headers_.has_value(); }

private:
    static size_t Slot(TEnum route) {
        const auto value = static_cast<int16_t>(static_cast<std::underlying_type_t<TEnum>>(route));
        if (value < 0 || static_cast<size_t>(value) >= kSlots)
            throw Core::Exception("Route " + std::to_string(value) + " is outside the route table of " +
                                      TableName() + " (0 to " + std::to_string(kSlots - 1) + ").",
                                  Core::ExceptionKind::IndexOutOfRange);
        return static_cast<size_t>(value);
    }
    size_t Added(TEnum route) const {
        const size_t slot = Slot(route);
        if (!urls_[slot])
            throw Core::Exception("Route " + std::string(platform::EnumName(route)) +
                                      " of the route table of " + TableName() + " was never added.",
                                  Core::ExceptionKind::InvalidOperation);
        return slot;
    }
    static const std::string& TableName() { return Core::ClassName<TEnum>(); }

    platform::net::HttpRequestPtr Dress(platform::net::HttpRequestPtr request) const {
        request->SetAuthenticator(authenticator_);
        if (headers_)
            for (const auto& [name, value] : *headers_) request->SetHeader(name, value);
        return request;
    }

    std::string root_;
    std::optional<platform::OrderedMap<std::string, std::string>> headers_;
    std::shared_ptr<platform::net::IAuthenticator> authenticator_;
    std::vector<std::optional<platform::net::Uri>> urls_;
    std::vector<platform::net::HttpMethod> methods_;
};

}  // namespace Quendar::Online
