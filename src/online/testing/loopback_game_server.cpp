/*
 * Serves the game's HTTP routes from memory. The constructor registers each route through Add,
 * which wraps the handler in shared checks of headers, body kind and session and runs it under
 * mutex_. Sign-in handlers unpack a compressed snapshot, find or create a player and end in
 * SignedIn, whose token later requests present to be matched to that player. Tests read and seed
 * the same state through the public methods at the end, which lock mutex_ themselves, so a handler
 * must not call them: the mutex is not recursive.
 */
#include "online/testing/loopback_game_server.h"

#include <cctype>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/utilities/gzip_helper.h"

namespace Quendar::Online::Testing {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The ordered JSON type writes keys in the order they were added, so bodies come out the same way
// each time.
Reply JsonReply(int status, const OrderedJson& body) {
    return Reply{status, {{"Content-Type", "application/json; charset=utf-8"}}, body.dump()};
}
// The status is sent twice, as the HTTP status and as "code" in the body.
Reply Failure(int status, const std::string& message) {
    return JsonReply(status, OrderedJson{{"code", status}, {"message", message}});
}
Reply Ok() {
    return JsonReply(200, OrderedJson::object());
}

// Builds 64 hex characters from 32 random bytes, high half first: the byte 0xa7 gives index 10,
// "a", then index 7, "7".
std::string RandomToken() {
    static const char* kHex = "0123456789abcdef";
    std::random_device device;
    std::string token;
    for (int i = 0; i < 32; ++i) {
        const unsigned byte = device() & 0xff;
        token += kHex[byte >> 4];
        token += kHex[byte & 0xf];
    }
    return token;
}

// Returns -1 for a character that is no hex digit; PercentDecode tests for it before combining the
// digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes "+" to a space and "%41" to 4 * 16 + 1 = 65, "A". None when an escape is cut short or
// has a character that is no hex digit.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: in "%4" the index 0 + 2 reaches the size 2 and
            // is refused, while "%41" has size 3 and passes.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            // Skips the two digits; the loop's own step then passes the percent sign.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// A URL-encoded form; none when a field has no "=" or a broken escape.
std::optional<std::map<std::string, std::string>> DecodeForm(std::string_view body) {
    std::map<std::string, std::string> fields;
    // An empty body is a form without fields. The loop below would instead see one empty pair
    // without "=" and refuse it.
    if (body.empty()) return fields;
    size_t start = 0;
    // The last pair ends at the size, so start becomes size + 1 and the loop stops. With "a=1&"
    // start equals the size once more, and the empty pair after the "&" makes the form malformed.
    while (start <= body.size()) {
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        // Splits at the first "=" before decoding, so a value may hold further "=" signs, and an
        // escaped "&" or "=" stays part of its field.
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        auto name = PercentDecode(pair.substr(0, eq));
        auto value = PercentDecode(pair.substr(eq + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        // A repeated name keeps its last value: "a=1&a=2" gives "2".
        fields[*name] = std::move(*value);
        start = end + 1;
    }
    return fields;
}

// Digits only, so a sign, a point or an empty text fails. A missing version header arrives here as
// an empty text.
bool IsNumeric(const std::string& text) {
    if (text.empty()) return false;
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The part of a player that clients see; the account id, snapshot and save time stay out.
OrderedJson PlayerJson(const LoopbackGameServer::Player& p) {
    return OrderedJson{
        {"display_name", p.displayName}, {"id", p.id}, {"avatar_id", p.avatarId}, {"is_linked", p.isLinked}};
}

}  // namespace

// accounts is not owned and must outlive this server, since handlers ask it about tokens on later
// requests. It may be null: sign-in by account, linking and mail then answer 401.
LoopbackGameServer::LoopbackGameServer(std::string clientId, const LoopbackAccountServer* accounts)
    : clientId_(std::move(clientId)), accounts_(accounts), server_(std::make_unique<LoopbackServer>()) {
    baseUrl_ = server_->BaseUrl();
    // The flag after the body kind asks for a game session. Routes without it pass a null player
    // to their handler, so a handler that uses the player must be registered with true.
    Add("GET", "/api", Body::None, false, &LoopbackGameServer::Ping);
    Add("GET", "/api/ping", Body::None, false, &LoopbackGameServer::Ping);
    Add("POST", "/api/login", Body::Json, false, &LoopbackGameServer::Login);
    // A GET that nevertheless needs a JSON body, because the guest's snapshot comes with it.
    Add("GET", "/api/login-as-guest", Body::Json, false, &LoopbackGameServer::LoginAsGuest);
    Add("GET", "/api/account/info", Body::None, true, &LoopbackGameServer::Info);
    Add("PATCH", "/api/account/link", Body::None, true, &LoopbackGameServer::LinkGuest);
    Add("PATCH", "/api/account/set-display-name", Body::Form, true, &LoopbackGameServer::SetDisplayName);
    Add("DELETE", "/api/account/delete", Body::None, true, &LoopbackGameServer::DeleteAccount);
    Add("DELETE", "/api/account/logout", Body::None, true, &LoopbackGameServer::Logout);
    Add("POST", "/api/report-bug", Body::Form, true, &LoopbackGameServer::SendReport);
    Add("POST", "/api/suggestion", Body::Form, true, &LoopbackGameServer::SendSuggestion);
    Add("PATCH", "/api/save", Body::Form, true, &LoopbackGameServer::Save);
    Add("GET", "/api/load", Body::None, true, &LoopbackGameServer::Load);
    Add("GET", "/api/save/check-conflict", Body::None, true, &LoopbackGameServer::CheckConflict);
    Add("POST", "/api/backup", Body::Json, false, &LoopbackGameServer::Backup);
    Add("GET", "/api/mails", Body::None, false, &LoopbackGameServer::FetchMails);
}

LoopbackGameServer::~LoopbackGameServer() = default;

// Wraps a handler in the checks shared by the routes. Their order decides the answer when several
// things are wrong: headers give 400 first, then the body kind 415, then the session 401, and only
// then the handler's own errors.
void LoopbackGameServer::Add(const char* method, const char* path, Body body, bool session,
                             Reply (LoopbackGameServer::*handler)(const ReceivedRequest&, Player*)) {
    server_->Route(method, path, [this, body, session, handler](const ReceivedRequest& request) {
        if (request.Headers.Get("User-Agent").value_or("") != "Zvk-Agent")
            return Failure(400, "Unknown user agent.");
        if (request.Headers.Get("X-Client-Id").value_or("") != clientId_)
            return Failure(400, "Unknown client.");
        if (!IsNumeric(request.Headers.Get("X-Client-Version").value_or("")))
            return Failure(400, "The client version must be a number.");
        // Content types are compared by prefix, so a trailing "; charset=utf-8" passes. A JSON
        // route also refuses an empty body, a form route accepts one, and a route without a body
        // ignores the type but insists that nothing was sent.
        const std::string type = request.Headers.Get("Content-Type").value_or("");
        const bool kindOk = body == Body::Form ? type.rfind("application/x-www-form-urlencoded", 0) == 0
                            : body == Body::Json
                                ? type.rfind("application/json", 0) == 0 && !request.Body.empty()
                                : request.Body.empty();
        if (!kindOk) return Failure(415, "Unsupported body for this route.");
        // Held until the handler returns, which keeps the player pointer valid and makes each
        // request one step for the tests' own calls.
        std::lock_guard lock(mutex_);
        Player* player = nullptr;
        if (session) {
            const auto token = request.Headers.Get("X-Session-Token");
            const auto found = token ? sessions_.find(*token) : sessions_.end();
            if (found == sessions_.end()) return Failure(401, "Invalid or missing session token.");
            // at() relies on each session naming an existing player; DeleteAccount keeps that true
            // by ending the sessions along with the player.
            player = &players_.at(found->second);
        }
        return (this->*handler)(request, player);
    });
}

// Asks the account server whose token this is. This header is separate from "X-Session-Token",
// which names a session of the game server. None covers a missing header, a null account server
// and an invalid token alike.
std::optional<int64_t> LoopbackGameServer::Account(const ReceivedRequest& request) const {
    const auto token = request.Headers.Get("X-Quendar-Session-Token");
    if (!token || !accounts_) return std::nullopt;
    return accounts_->ValidateToken(*token);
}

// Stores a player under the next id, such as "player-1", and returns a reference into the map.
// std::map keeps it valid when others are added. The caller sets the account id, which linked
// alone does not do.
LoopbackGameServer::Player& LoopbackGameServer::NewPlayer(bool linked) {
    Player player;
    player.id = "player-" + std::to_string(nextPlayer_++);
    player.displayName = linked ? "Player" : "Guest";
    player.isLinked = linked;
    const std::string id = player.id;
    return players_[id] = std::move(player);
}

// Opens one more session for a player and leaves earlier ones alive, so a player can be signed in
// on several devices at once. The caller must hold mutex_.
Reply LoopbackGameServer::SignedIn(Player& player) {
    const std::string token = RandomToken(), refresh = RandomToken();
    sessions_[token] = player.id;
    refreshes_[refresh] = player.id;
    return JsonReply(
        200, OrderedJson{{"player", PlayerJson(player)}, {"token", token}, {"refreshToken", refresh}});
}

// Ends the player's sessions on each device, including the one that sent the current request, and
// drops the refresh tokens too.
void LoopbackGameServer::EndSessions(const std::string& playerId) {
    std::erase_if(sessions_, [&](const auto& s) { return s.second == playerId; });
    std::erase_if(refreshes_, [&](const auto& s) { return s.second == playerId; });
}

// Decompress reports bad input by throwing; here that becomes none, which lets the handlers answer
// 400.
std::optional<std::string> LoopbackGameServer::Inflate(const std::string& compressed) {
    try {
        return Core::GzipHelper::Decompress(std::string_view(compressed));
    } catch (...) {
        return std::nullopt;
    }
}

namespace {
// The snapshot of a sign-in body (a JSON string of the compressed snapshot).
std::optional<std::string> SnapshotOfBody(const std::string& body) {
    // With exceptions off, a parse failure yields a discarded value, which is no string and so
    // falls under the next check.
    const Json json = Json::parse(body, nullptr, false);
    if (!json.is_string()) return std::nullopt;
    auto snapshot = LoopbackGameServer::Inflate(json.get<std::string>());
    // The inflated text must itself be JSON, since LoadDataOf later parses it without a check.
    if (!snapshot || !Json::accept(*snapshot)) return std::nullopt;
    return snapshot;
}
}  // namespace

Reply LoopbackGameServer::Ping(const ReceivedRequest&, Player*) {
    return Ok();
}

Reply LoopbackGameServer::Login(const ReceivedRequest& request, Player*) {
    const auto account = Account(request);
    // This check must precede the search: a guest's accountId is empty, and two empty optionals
    // compare equal, so an invalid session would match a guest.
    if (!account) return Failure(401, "The account session is not valid.");
    const auto snapshot = SnapshotOfBody(request.Body);
    if (!snapshot) return Failure(400, "The body is not a compressed snapshot.");
    Player* player = nullptr;
    // At most one player matches, because a player is created here only when none has the account
    // and LinkGuest refuses an account held by another.
    for (auto& [id, p] : players_)
        if (p.accountId == account) player = &p;
    if (!player) {
        player = &NewPlayer(true);
        player->accountId = account;
    }
    // A stored save wins over the uploaded one; the upload only fills a player that has none.
    // savedAt is left alone, so a new player reports no conflict until a save arrives.
    if (!player->snapshot) player->snapshot = snapshot;
    return SignedIn(*player);
}

// Makes a new player on each call, even for the same snapshot, as nothing in the request
// identifies an earlier guest.
Reply LoopbackGameServer::LoginAsGuest(const ReceivedRequest& request, Player*) {
    const auto snapshot = SnapshotOfBody(request.Body);
    if (!snapshot) return Failure(400, "The body is not a compressed snapshot.");
    Player& player = NewPlayer(false);
    player.snapshot = snapshot;
    return SignedIn(player);
}

Reply LoopbackGameServer::Info(const ReceivedRequest&, Player* player) {
    return JsonReply(200, PlayerJson(*player));
}

// Turns the session's player into a linked one, keeping its id, name, save and sessions. Linking
// the same account again succeeds, as the search skips the player itself.
Reply LoopbackGameServer::LinkGuest(const ReceivedRequest& request, Player* player) {
    const auto account = Account(request);
    if (!account) return Failure(401, "The account session is not valid.");
    for (const auto& [id, p] : players_)
        if (p.accountId == account && id != player->id)
            return Failure(409, "The account has a player already.");
    player->accountId = account;
    player->isLinked = true;
    return Ok();
}

Reply LoopbackGameServer::SetDisplayName(const ReceivedRequest& request, Player* player) {
    const auto form = DecodeForm(request.Body);
    if (!form || !form->contains("name")) return Failure(400, "The form needs a name.");
    player->displayName = form->at("name");
    return Ok();
}

Reply LoopbackGameServer::DeleteAccount(const ReceivedRequest&, Player* player) {
    // A copy, because erasing the player destroys the string it came from.
    const std::string id = player->id;
    EndSessions(id);
    players_.erase(id);
    return Ok();
}

Reply LoopbackGameServer::Logout(const ReceivedRequest&, Player* player) {
    EndSessions(player->id);
    return Ok();
}

Reply LoopbackGameServer::SendReport(const ReceivedRequest& request, Player*) {
    const auto form = DecodeForm(request.Body);
    if (!form) return Failure(400, "The form is malformed.");
    reports_.push_back(*form);
    return Ok();
}

// Like SendReport, keeps the decoded fields without requiring particular names.
Reply LoopbackGameServer::SendSuggestion(const ReceivedRequest& request, Player*) {
    const auto form = DecodeForm(request.Body);
    if (!form) return Failure(400, "The form is malformed.");
    suggestions_.push_back(*form);
    return Ok();
}

Reply LoopbackGameServer::Save(const ReceivedRequest& request, Player* player) {
    const auto form = DecodeForm(request.Body);
    // The snapshot arrives as plain JSON text in the form, not compressed as at sign-in, and is
    // stored unchanged once it parses.
    if (!form || !form->contains("data") || !Json::accept(form->at("data")))
        return Failure(400, "The form needs the snapshot as data.");
    player->snapshot = form->at("data");
    // Taken from the server's clock; CheckConflict compares the client's time with it.
    player->savedAt = Core::DateTime::UtcNow();
    return Ok();
}

// Reshapes a saved snapshot into the load format, where inventory parts and player fields become
// strings holding JSON: {"player":{"level":5}} loads as {"inventory":{},"player":{"level":"5"}}.
// "iap" is copied as it is and left out when absent, while "inventory" and "player" are always
// written. The text must be valid JSON, or the parse throws.
std::string LoopbackGameServer::LoadDataOf(const std::string& snapshot) {
    const OrderedJson save = OrderedJson::parse(snapshot);
    OrderedJson load = OrderedJson::object();
    if (save.contains("iap")) load["iap"] = save["iap"];
    OrderedJson inventory = OrderedJson::object();
    if (save.contains("inventory") && save["inventory"].is_object()) {
        const OrderedJson& source = save["inventory"];
        inventory["version"] = source.value("version", 0);
        // Pairs of load name and save name; only the time trackers differ between the two. A part
        // missing from the save is left out.
        const std::pair<const char*, const char*> texts[] = {
            {"currencies", "currencies"},     {"stamina", "stamina"}, {"experiences", "experiences"},
            {"progressions", "progressions"}, {"gacha", "gacha"},     {"caches", "caches"},
            {"time_trackers", "timeTrackers"}};
        for (const auto& [to, from] : texts)
            if (source.contains(from)) inventory[to] = source[from].dump();
    }
    load["inventory"] = inventory;
    OrderedJson player = OrderedJson::object();
    if (save.contains("player") && save["player"].is_object())
        for (const auto& [name, value] : save["player"].items()) player[name] = value.dump();
    load["player"] = player;
    return load.dump();
}

Reply LoopbackGameServer::Load(const ReceivedRequest&, Player* player) {
    if (!player->snapshot) return Failure(404, "No save.");
    return Reply{200, {{"Content-Type", "application/json; charset=utf-8"}}, LoadDataOf(*player->snapshot)};
}

Reply LoopbackGameServer::CheckConflict(const ReceivedRequest& request, Player* player) {
    const auto found = request.Query.find("update_time");
    if (found == request.Query.end()) return Failure(400, "The query needs update_time.");
    // The value is a JSON string, so it needs its quotes; a bare date fails to parse and answers
    // 400.
    const Json date = Json::parse(found->second, nullptr, false);
    const auto time = date.is_string() ? Core::DateTime::TryParse(date.get<std::string>()) : std::nullopt;
    if (!time) return Failure(400, "update_time is not a JSON date.");
    // Only a strictly later save conflicts: equal times pass, and so does a player without a save
    // time.
    if (player->savedAt && *player->savedAt > *time) return Failure(409, "The server holds a later save.");
    return Ok();
}

Reply LoopbackGameServer::Backup(const ReceivedRequest& request, Player*) {
    const Json body = Json::parse(request.Body, nullptr, false);
    // The order matters: each key is looked up only after contains has found it, as indexing a
    // constant object by a missing key is undefined.
    if (!body.is_object() || !body.contains("user_id") || !body["user_id"].is_string() ||
        !body.contains("transaction_id") || !body["transaction_id"].is_string() ||
        !body.contains("game_data") || !body["game_data"].is_string())
        return Failure(400, "The body is not a backup request.");
    const auto snapshot = Inflate(body["game_data"].get<std::string>());
    if (!snapshot || !Json::accept(*snapshot))
        return Failure(400, "The game data is not a compressed snapshot.");
    const auto player = players_.find(body["user_id"].get<std::string>());
    if (player == players_.end()) return Failure(404, "Unknown player.");
    const std::string transaction = body["transaction_id"].get<std::string>();
    // A repeated transaction id is listed once, in order of first arrival, but the request still
    // answers with new tokens. The checks above come first, so a refused backup records nothing.
    if (transactionSet_.insert(transaction).second) transactions_.push_back(transaction);
    return SignedIn(player->second);
}

Reply LoopbackGameServer::FetchMails(const ReceivedRequest& request, Player*) {
    const auto account = Account(request);
    if (!account) return Failure(401, "The account session is not valid.");
    std::string body = "[";
    auto& queued = mails_[*account];
    // Joins the queued texts without parsing them: none gives "[]", two give "[a,b]". Each must
    // therefore be one complete JSON value.
    for (size_t i = 0; i < queued.size(); ++i) body += (i ? "," : "") + queued[i];
    body += "]";
    queued.clear();  // delivered once
    return Reply{200, {{"Content-Type", "application/json; charset=utf-8"}}, body};
}

// Returns a copy made under the lock, so the caller can keep it while requests change or delete
// the player.
std::optional<LoopbackGameServer::Player> LoopbackGameServer::FindPlayer(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto found = players_.find(id);
    if (found == players_.end()) return std::nullopt;
    return found->second;
}

std::optional<LoopbackGameServer::Player> LoopbackGameServer::PlayerOfAccount(int64_t accountId) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, p] : players_)
        if (p.accountId == accountId) return p;
    return std::nullopt;
}

std::optional<LoopbackGameServer::Player> LoopbackGameServer::PlayerOfSession(
    const std::string& token) const {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.find(token);
    if (found == sessions_.end()) return std::nullopt;
    return players_.at(found->second);
}

// Replaces the save and its time together. A savedAt later than the client's update_time makes
// CheckConflict answer 409. An unknown player id throws, and the text must be JSON because Load
// parses it.
void LoopbackGameServer::StoreSave(const std::string& playerId, std::string snapshot,
                                   Core::DateTime savedAt) {
    std::lock_guard lock(mutex_);
    Player& player = players_.at(playerId);
    player.snapshot = std::move(snapshot);
    player.savedAt = savedAt;
}

size_t LoopbackGameServer::SessionCount(const std::string& playerId) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& [token, id] : sessions_) n += id == playerId;
    return n;
}

std::vector<std::map<std::string, std::string>> LoopbackGameServer::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}
std::vector<std::map<std::string, std::string>> LoopbackGameServer::Suggestions() const {
    std::lock_guard lock(mutex_);
    return suggestions_;
}
std::vector<std::string> LoopbackGameServer::BackupTransactions() const {
    std::lock_guard lock(mutex_);
    return transactions_;
}
// The account needs no player yet; mail waits under the account id until FetchMails empties the
// queue.
void LoopbackGameServer::QueueMail(int64_t accountId, std::string mailJson) {
    std::lock_guard lock(mutex_);
    mails_[accountId].push_back(std::move(mailJson));
}

}  // namespace Quendar::Online::Testing
