#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Quendar::Online::Testing {

// A loopback port nothing listens on (bound, never listening, for the process): a refused connection.
int ClosedPort();

// A bare TCP listener on 127.0.0.1 for the faults no HTTP server produces.
class RawListener {
public:
    enum class Mode {
        Silent,           // accepts and never answers
        CloseUnanswered,  // reads the request, then closes without a byte
        Reset,            // reads the request, then resets the connection (SO_LINGER 0)
        Canned,           // reads the request, then sends the canned bytes and closes
    };

    explicit RawListener(Mode mode, std::string canned = {});
    ~RawListener();
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    int Port() const noexcept { return port_; }
    std::string Url(const std::string& scheme = "http") const;
    int Accepted() const noexcept { return accepted_.load(); }

private:
    void Run();

    Mode mode_;
    std::string canned_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> accepted_{0};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace Quendar::Online::Testing
