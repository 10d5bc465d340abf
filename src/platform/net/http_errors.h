#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/exception.h"

namespace platform::net {

// A failure of the socket below HTTP, with its error in the Windows Sockets numbering the
// response mapping speaks (10061 refused, 10054 reset...). No status: nothing was answered.
class HttpSocketError : public Exception {
public:
    HttpSocketError(std::string message, int32_t socketErrorCode)
        : Exception(std::move(message), ExceptionKind::IO), socketErrorCode_(socketErrorCode) {}
    int32_t SocketErrorCode() const noexcept { return socketErrorCode_; }

private:
    int32_t socketErrorCode_;
};

// The connection or the request ran out of time; the request's state says which.
class HttpTimeoutError : public Exception {
public:
    explicit HttpTimeoutError(std::string message) : Exception(std::move(message), ExceptionKind::Timeout) {}
};

// The TLS handshake failed: an untrusted or wrong certificate, an old protocol.
class HttpTlsError : public Exception {
public:
    explicit HttpTlsError(std::string message) : Exception(std::move(message), ExceptionKind::IO) {}
};

// The client would not send the request at all (plain http to a remote host, a scheme other
// than http(s), a host outside the tests' loopback); nothing was resolved or connected.
class HttpRequestRefused : public Exception {
public:
    explicit HttpRequestRefused(std::string message)
        : Exception(std::move(message), ExceptionKind::InvalidOperation) {}
};

// Any other failure of the client. `StatusCode` is the status received before the failure, 0
// when no answer came; `InnerSocketError` is set when the system reported a socket error.
class HttpClientError : public Exception {
public:
    HttpClientError(std::string message, int32_t statusCode, std::optional<HttpSocketError> inner = {})
        : Exception(std::move(message), ExceptionKind::IO),
          statusCode_(statusCode),
          inner_(std::move(inner)) {}
    int32_t StatusCode() const noexcept { return statusCode_; }
    const std::optional<HttpSocketError>& InnerSocketError() const noexcept { return inner_; }

private:
    int32_t statusCode_;
    std::optional<HttpSocketError> inner_;
};

// A POSIX errno in the Windows Sockets numbering (ECONNREFUSED is 10061...), looked up by name;
// 0 for an errno that is no socket error.
int32_t WindowsSocketsError(int posixErrno) noexcept;

// The standard reason phrase of a status ("Not Found"), empty for an unknown one. HTTP/2 sends
// none, so its answers take this one.
const char* StandardReasonPhrase(int status) noexcept;

}  // namespace platform::net
