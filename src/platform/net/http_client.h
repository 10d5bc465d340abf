#pragma once

#include <memory>
#include <string>

#include "platform/net/http_request.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform::net {

// The HTTP client over libcurl. One network thread owns a curl multi handle (so connections are
// reused) and hands every finished transfer back to the main scheduler. Certificate checks are
// always on; plain http goes only to loopback hosts; redirects are never followed (a 3xx is the
// answer); answers above 64 MiB end the transfer. No header value or body is ever logged.
class HttpClient {
public:
    static constexpr int64_t kMaxBodyBytes = 64LL * 1024 * 1024;

    // Sends `request` and completes on the main thread with its response, whatever the status.
    // Fails with HttpSocketError, HttpTimeoutError, HttpTlsError, HttpRequestRefused or
    // HttpClientError; a cancelled token (or the loop's end) ends it at once with OperationCanceled.
    static Task<std::shared_ptr<HttpResponse>> SendAsync(HttpRequestPtr request,
                                                         CancellationToken token = {});

#ifndef CLAWRUN_RELEASE
    // Tests: every host but 127.0.0.1 is refused before it is resolved.
    static void SetLoopbackOnlyForTesting(bool on);
    // Tests: trust this CA file instead of the system's (the one TLS setting there is).
    static void SetCaFileForTesting(std::string path);
#endif
    // Transfers running now (tests).
    static size_t ActiveTransfers();
};

}  // namespace platform::net
