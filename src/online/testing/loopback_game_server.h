#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "online/testing/loopback_account_server.h"
#include "online/testing/loopback_server.h"

namespace Quendar::Online::Testing {

// The game server for the online tests, on a loopback server of its own. Every request must carry
// "User-Agent" "Zvk-Agent", the client id it was started with and a numeric "X-Client-Version"
// (else 400) and the body kind of its route (form, JSON or none; else 415). Players and their
// sessions live in memory; "X-Session-Token" is required on the player routes (401), and
// "X-Quendar-Session-Token" is checked with the account server on sign-in, linking and mail.
// A malformed form, JSON body or compressed snapshot answers 400 and nothing of it is kept.
// Failures answer {"code": <status>, "message": <text>}.
class LoopbackGameServer {
public:
    struct Player {
        std::string id;
        std::string displayName;
        int16_t avatarId = 0;
        bool isLinked = false;
        std::optional<int64_t> accountId;
        std::optional<std::string> snapshot;  // the stored whole-player snapshot text
        std::optional<Core::DateTime> savedAt;
    };

    LoopbackGameServer(std::string clientId, const LoopbackAccountServer* accounts);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    LoopbackServer& Server() { return *server_; }
    std::string BaseUrl() const { return baseUrl_; }

    std::optional<Player> FindPlayer(const std::string& id) const;
    std::optional<Player> PlayerOfAccount(int64_t accountId) const;
    std::optional<Player> PlayerOfSession(const std::string& token) const;
    // Another device's save of the player, as the server keeps it.
    void StoreSave(const std::string& playerId, std::string snapshot, Core::DateTime savedAt);
    size_t SessionCount(const std::string& playerId) const;

    // The decoded forms of the report and suggestion routes, in arrival order.
    std::vector<std::map<std::string, std::string>> Reports() const;
    std::vector<std::map<std::string, std::string>> Suggestions() const;
    std::vector<std::string> BackupTransactions() const;
    // A mail (one JSON value) for the account's next fetch.
    void QueueMail(int64_t accountId, std::string mailJson);

    // The snapshot inflated from a compressed text, none when it is not Base64 gzip.
    static std::optional<std::string> Inflate(const std::string& compressed);
    // The load body of a snapshot text.
    static std::string LoadDataOf(const std::string& snapshot);

private:
    enum class Body { None, Form, Json };
    void Add(const char* method, const char* path, Body body, bool session,
             Reply (LoopbackGameServer::*handler)(const ReceivedRequest&, Player*));

    Reply Ping(const ReceivedRequest&, Player*);
    Reply Login(const ReceivedRequest&, Player*);
    Reply LoginAsGuest(const ReceivedRequest&, Player*);
    Reply Info(const ReceivedRequest&, Player*);
    Reply LinkGuest(const ReceivedRequest&, Player*);
    Reply SetDisplayName(const ReceivedRequest&, Player*);
    Reply DeleteAccount(const ReceivedRequest&, Player*);
    Reply Logout(const ReceivedRequest&, Player*);
    Reply SendReport(const ReceivedRequest&, Player*);
    Reply SendSuggestion(const ReceivedRequest&, Player*);
    Reply Save(const ReceivedRequest&, Player*);
    Reply Load(const ReceivedRequest&, Player*);
    Reply CheckConflict(const ReceivedRequest&, Player*);
    Reply Backup(const ReceivedRequest&, Player*);
    Reply FetchMails(const ReceivedRequest&, Player*);

    std::optional<int64_t> Account(const ReceivedRequest& request) const;
    Reply SignedIn(Player& player);
    Player& NewPlayer(bool linked);
    void EndSessions(const std::string& playerId);

    std::string clientId_;
    const LoopbackAccountServer* accounts_;
    mutable std::mutex mutex_;
    std::unique_ptr<LoopbackServer> server_;
    std::string baseUrl_;
    std::map<std::string, Player> players_;         // by id
    std::map<std::string, std::string> sessions_;   // token -> player id
    std::map<std::string, std::string> refreshes_;  // refresh token -> player id
    std::vector<std::map<std::string, std::string>> reports_, suggestions_;
    std::vector<std::string> transactions_;
    std::set<std::string> transactionSet_;
    std::map<int64_t, std::vector<std::string>> mails_;
    int64_t nextPlayer_ = 1;
};

}  // namespace Quendar::Online::Testing
