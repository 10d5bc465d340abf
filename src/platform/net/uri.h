#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/exception.h"

namespace platform::net {

// A text that is not an absolute http(s) address.
class UriFormatError : public Exception {
public:
    explicit UriFormatError(std::string message) : Exception(std::move(message), ExceptionKind::Format) {}
};

// An absolute http or https address, checked by curl's own URL parser so that what we accept is
// exactly what the transfer will use. The text is kept as given.
class Uri {
public:
    // Throws UriFormatError for anything but an absolute http(s) address.
    static Uri Parse(std::string_view text);

    const std::string& ToString() const noexcept { return text_; }
    const std::string& Scheme() const noexcept { return scheme_; }
    // Without brackets for an IPv6 literal.
    const std::string& Host() const noexcept { return host_; }
    int Port() const noexcept { return port_; }
    const std::string& Path() const noexcept { return path_; }
    const std::string& Query() const noexcept { return query_; }

    bool operator==(const Uri& o) const noexcept { return text_ == o.text_; }

private:
    Uri() = default;
    std::string text_, scheme_, host_, path_, query_;
    int port_ = 0;
};

// 127.0.0.1, ::1 and "localhost" (any case): the hosts plain http and the tests may talk to.
bool IsLoopbackHost(std::string_view host);

}  // namespace platform::net
