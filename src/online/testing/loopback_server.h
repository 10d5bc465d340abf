#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/http_request.h"

namespace Quendar::Online::Testing {

// One request as the loopback server received it.
struct ReceivedRequest {
    std::string Method;
    std::string Path;
    std::map<std::string, std::string> Query;  // decoded
    platform::net::HttpHeaders Headers;        // names as sent; Get ignores case
    std::string Body;
};

// What a route answers.
struct Reply {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    double DelaySeconds = 0;  // the server waits this long (real time) before answering
    bool Hold = false;        // the server answers only once ReleaseHeld() lets it go
};

using RouteHandler = std::function<Reply(const ReceivedRequest&)>;

// An HTTP(S) server on 127.0.0.1 for the online tests, started and stopped by the test. Every
// request the tests make goes through the real client and real sockets to it. Routes are keyed
// by (method, path); anything else answers 404; bodies above 16 MiB answer 413. What was received
// is recorded for the test's checks and never printed.
class LoopbackServer {
public:
    static constexpr size_t kMaxBodyBytes = 16u * 1024 * 1024;

    struct TlsOptions {
        std::string CertificatePem;
        std::string KeyPem;
        std::string Priorities;  // GnuTLS priorities (empty: the library's), to offer old protocols
    };

    LoopbackServer();
    explicit LoopbackServer(TlsOptions tls);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const noexcept { return port_; }
    // "http://127.0.0.1:<port>" (https with TLS), without a trailing slash.
    std::string BaseUrl() const;

    void Route(std::string method, std::string path, RouteHandler handler);
    // The route answers `reply` to its next `times` requests (then its handler, else 404 again);
    // times < 0: always.
    void Script(std::string method, std::string path, Reply reply, int times = -1);
    // From now on every answer, a route's as well as a script's, is held: the request is received,
    // recorded and answered by its handler, and the answer waits to be let go. So a test can keep
    // the real routes' answers open across frames.
    void HoldAnswers();
    // Lets every held answer go (also the ones still to come, until a held reply is scripted or
    // HoldAnswers() is called again).
    void ReleaseHeld();
    // Lets the `count` earliest held answers go, in the order they were held; the ones still to
    // come stay held.
    void ReleaseHeld(int count);
    // Answers waiting to be let go now.
    int HeldCount() const;

    std::vector<ReceivedRequest> Requests() const;
    size_t RequestCount() const;
    std::vector<ReceivedRequest> RequestsTo(const std::string& path) const;
    // Connections accepted so far.
    int Connections() const;

    struct State;

private:
    void Start(const TlsOptions* tls);

    std::unique_ptr<State> state_;
    int port_ = 0;
    bool tls_ = false;
};

}  // namespace Quendar::Online::Testing
