/*
 * Serves scripted connection faults from one background thread. The constructor binds a port the
 * kernel picks and starts Run, which accepts one connection at a time and treats it as the mode
 * says. A pipe stops the thread: each poll in Run and ReadRequest also watches its read end, so
 * the destructor can end either wait.
 */
#include "online/testing/raw_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Quendar::Online::Testing {
namespace {

// Reads until the end of the request's headers (or the peer's end), never longer than the
// listener lives.
void ReadRequest(int fd, int wakeFd) {
    std::string seen;
    char buffer[4096];
    // The whole text is searched each time, so an end mark split over two reads is still found.
    // The cap of 1 MiB bounds a peer that never sends one.
    while (seen.find("\r\n\r\n") == std::string::npos && seen.size() < (1u << 20)) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        // Each wait gets its own 5 s, so a slow request may take longer in all, while a silent
        // peer is dropped after 5 s.
        if (poll(fds, 2, 5000) <= 0 || fds[1].revents) return;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        seen.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

RawListener::RawListener(Mode mode, std::string canned) : mode_(mode), canned_(std::move(canned)) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, 16) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(wakeFds_) != 0)
        throw std::runtime_error("The raw listener could not start.");
    port_ = ntohs(address.sin_port);
    // Started last, since Run uses both the listening socket and the pipe.
    thread_ = std::thread([this] { Run(); });
}

RawListener::~RawListener() {
    // Nothing reads this byte, so the pipe stays readable: ReadRequest returns on it, then Run's
    // next poll sees it too. The descriptors are closed only after the join, when the thread can
    // no longer use them, and `held_` needs no lock for the same reason.
    const char byte = 1;
    (void)!write(wakeFds_[1], &byte, 1);
    thread_.join();
    for (int fd : held_) close(fd);
    close(listenFd_);
    close(wakeFds_[0]);
    close(wakeFds_[1]);
}

std::string RawListener::Url(const std::string& scheme) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_);
}

void RawListener::Run() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 || fds[1].revents) return;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++accepted_;
        switch (mode_) {
            case Mode::Silent:
                // Kept open until the destructor, so the client sees neither an answer nor an end.
                held_.push_back(fd);
                break;
            case Mode::CloseUnanswered:
                // Closing with unread bytes would make Linux send a reset, so the request is read
                // first.
                ReadRequest(fd, wakeFds_[0]);
                close(fd);
                break;
            case Mode::Reset: {
                ReadRequest(fd, wakeFds_[0]);
                // Linger on with zero seconds makes close send a reset instead of an orderly end.
                linger hard{1, 0};
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                close(fd);
                break;
            }
            case Mode::Canned:
                ReadRequest(fd, wakeFds_[0]);
                (void)!send(fd, canned_.data(), canned_.size(), MSG_NOSIGNAL);
                shutdown(fd, SHUT_WR);
                close(fd);
                break;
        }
    }
}

int ClosedPort() {
    // The port stays bound, never listening, for the whole process: a connection to it is refused,
    // and no other listener (another test running beside this one) can be handed it meanwhile, as
    // could happen to a port that was bound and closed again.
    static const int port = [] {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

}  // namespace Quendar::Online::Testing
