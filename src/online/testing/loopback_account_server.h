#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "online/testing/loopback_server.h"

namespace Quendar::Online::Testing {

// The account server for the online tests, on a loopback server of its own: password accounts
// in memory (ids from 1, e-mails compared ignoring case) and their sessions (a token of 32
// random bytes in hex, active, 30 days). Routes: "api/ping", "api/register", "api/login/password",
// and with a valid "X-Quendar-Session-Token" "api/security/login-methods",
// "api/account/user-info" and "api/account/username". The flow routes stay unregistered (404).
// A failure answers {"error": <name>, "msg": <text>}; a body of another type or shape answers 400
// with "msg" naming the fault. Scripts of the loopback server take precedence over these routes.
class LoopbackAccountServer {
public:
    static constexpr std::chrono::hours kSessionLifetime{24 * 30};

    LoopbackAccountServer();
    ~LoopbackAccountServer();
    LoopbackAccountServer(const LoopbackAccountServer&) = delete;
    LoopbackAccountServer& operator=(const LoopbackAccountServer&) = delete;

    // The server itself, for scripts and the requests it received; throws once stopped.
    LoopbackServer& Server();
    std::string BaseUrl() const { return baseUrl_; }
    // Stops listening: the port refuses connections from now on.
    void Stop();

    // An account made directly (no password: sign-in answers "AccountPasswordNotSet"); its id.
    int64_t AddAccount(const std::string& email, std::optional<std::string> password,
                       std::optional<std::string> userName = std::nullopt);
    // The user id of a live session's token, none for an unknown or revoked one.
    std::optional<int64_t> ValidateToken(const std::string& token) const;
    void RevokeAll();
    // A user-name change within this time of the account's last one answers 429.
    void SetUsernameCooldown(std::chrono::seconds cooldown);

    struct Account {
        int64_t id = 0;
        std::string email;
        std::optional<std::string> password;
        std::optional<std::string> userName;
        std::optional<std::string> displayName;
        bool verified = false;
        std::chrono::system_clock::time_point createdAt;
        std::optional<std::chrono::steady_clock::time_point> lastRename;
    };
    std::optional<Account> FindAccount(int64_t id) const;

private:
    Reply Register(const ReceivedRequest& request);
    Reply Login(const ReceivedRequest& request);
    Reply LoginMethods(const ReceivedRequest& request);
    Reply UserInfo(const ReceivedRequest& request);
    Reply SetUsername(const ReceivedRequest& request);
    // The session's account, else the 401 reply in `failure`.
    Account* Authorised(const ReceivedRequest& request, Reply& failure);
    Reply NewSession(int64_t userId);
    Account* FindByEmail(const std::string& email);

    mutable std::mutex mutex_;
    std::unique_ptr<LoopbackServer> server_;
    std::string baseUrl_;
    std::map<int64_t, Account> accounts_;
    struct Session {
        int64_t userId = 0;
        std::chrono::system_clock::time_point expiresAt;
    };
    std::map<std::string, Session> sessions_;  // by token
    int64_t nextId_ = 1;
    std::chrono::seconds cooldown_{0};
};

}  // namespace Quendar::Online::Testing
