/*
 * Plays the account service for tests: it keeps accounts and sessions in memory and answers
 * registration, log-in, account queries and renames over a local HTTP server. A handler first
 * checks the request, then works on the maps under mutex_ and answers in JSON, apart from the
 * empty replies to a ping and a successful rename. Register and Login issue a session token, which
 * the account routes expect back in a header. Tests can also act on the state directly, by adding
 * accounts, revoking sessions or setting the rename cooldown, under the same mutex.
 */
#include "online/testing/loopback_account_server.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Quendar::Online::Testing {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::system_clock;

Reply JsonReply(int status, const Json& body) {
    return Reply{status, {{"Content-Type", "application/json; charset=utf-8"}}, body.dump()};
}

// The "error" code is the part that tells refusals with the same status apart, such as the
// different 401 replies.
Reply Failure(int status, const std::string& error, const std::string& message) {
    return JsonReply(status, Json{{"error", error}, {"msg", message}});
}

// Malformed requests carry a message but no "error" code.
Reply BadRequest(const std::string& message) {
    return JsonReply(400, Json{{"msg", message}});
}

// "2026-12-28T12:10:36.123" then `suffix`, for the time shifted by `offsetMinutes`.
std::string FormatTime(Clock::time_point time, int offsetMinutes, const char* suffix) {
    // The shift moves the clock reading and the suffix names the offset, so the instant stays the
    // same: 12:10:36.123 with "Z" and 14:10:36.123 with "+02:00" are equal. The caller must pass a
    // matching pair.
    const auto shifted = time + std::chrono::minutes(offsetMinutes);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(shifted.time_since_epoch()).count() % 1000;
    const std::time_t seconds = Clock::to_time_t(shifted);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis),
                  suffix);
    return text.data();
}

// The whole milliseconds of the clock, so both session times carry the same fraction.
Clock::time_point NowMillis() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(Clock::now());
}

// Changes ASCII letters only; other bytes, such as those of UTF-8 letters, stay as they are.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// 32 random bytes written as two hex digits each, 64 characters in all. A byte of 0xAF becomes
// "af".
std::string RandomToken() {
    std::random_device device;
    std::string token;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) {
        const auto byte = static_cast<unsigned>(device() & 0xFF);
        token += kHex[byte >> 4];
        token += kHex[byte & 0xF];
    }
    return token;
}

// The JSON object of a request, or the fault in `fault`.
std::optional<Json> JsonBody(const ReceivedRequest& request, std::string& fault) {
    const auto type = request.Headers.Get("Content-Type");
    // A prefix match, so "application/json; charset=utf-8" is accepted as well.
    if (!type || type->rfind("application/json", 0) != 0) {
        fault = "Content-Type must be application/json, not " + type.value_or("none") + ".";
        return std::nullopt;
    }
    // The false turns exceptions off: a text that is not JSON gives a discarded value, which the
    // next line tests.
    Json body = Json::parse(request.Body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        fault = "The body must be a JSON object.";
        return std::nullopt;
    }
    return body;
}

// The text member `name`, non-empty, or the fault.
std::optional<std::string> TextMember(const Json& body, const char* name, std::string& fault) {
    const auto it = body.find(name);
    // The order matters: get_ref throws on a value of another type, so is_string has to come
    // first.
    if (it == body.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        fault = std::string("\"") + name + "\" must be a text that is not empty.";
        return std::nullopt;
    }
    return it->get<std::string>();
}

// The names are compared exactly, so "iOS" is refused. A missing platform gets the fault that
// TextMember wrote.
bool PlatformOk(const Json& body, std::string& fault) {
    const auto platform = TextMember(body, "platform", fault);
    if (!platform) return false;
    if (*platform != "web" && *platform != "ios" && *platform != "android") {
        fault = "\"platform\" must be \"web\", \"ios\" or \"android\".";
        return false;
    }
    return true;
}

}  // namespace

// The handlers capture this, so the object has to stay at its address while the server runs.
LoopbackAccountServer::LoopbackAccountServer() : server_(std::make_unique<LoopbackServer>()) {
    // Kept as a copy, so the address can still be read after Stop, for instance to try a server
    // that is gone.
    baseUrl_ = server_->BaseUrl();
    server_->Route("GET", "/api/ping", [](const ReceivedRequest&) { return Reply{200, {}, ""}; });
    server_->Route("POST", "/api/register", [this](const ReceivedRequest& r) { return Register(r); });
    server_->Route("POST", "/api/login/password", [this](const ReceivedRequest& r) { return Login(r); });
    server_->Route("GET", "/api/security/login-methods",
                   [this](const ReceivedRequest& r) { return LoginMethods(r); });
    server_->Route("GET", "/api/account/user-info", [this](const ReceivedRequest& r) { return UserInfo(r); });
    server_->Route("PATCH", "/api/account/username",
                   [this](const ReceivedRequest& r) { return SetUsername(r); });
}

// The server goes first: its threads read the accounts until it has stopped.
LoopbackAccountServer::~LoopbackAccountServer() {
    server_.reset();
}

// The reference is valid until Stop or the destructor; after Stop this throws.
LoopbackServer& LoopbackAccountServer::Server() {
    if (!server_) throw std::logic_error("The loopback account server was stopped.");
    return *server_;
}

// Accounts and sessions stay, so the direct methods still work. A second call does nothing.
void LoopbackAccountServer::Stop() {
    server_.reset();
}

// Without a password the account exists but Login refuses it with "AccountPasswordNotSet". The
// check for a taken address is in Register, so callers here must choose distinct ones.
int64_t LoopbackAccountServer::AddAccount(const std::string& email, std::optional<std::string> password,
                                          std::optional<std::string> userName) {
    std::lock_guard lock(mutex_);
    Account account;
    account.id = nextId_++;
    account.email = email;
    account.password = std::move(password);
    account.userName = std::move(userName);
    account.createdAt = NowMillis();
    accounts_[account.id] = account;
    return account.id;
}

std::optional<int64_t> LoopbackAccountServer::ValidateToken(const std::string& token) const {
    std::lock_guard lock(mutex_);
    const auto it = sessions_.find(token);
    // A session is over at the very moment of its expiry, the same rule as in Authorised.
    if (it == sessions_.end() || it->second.expiresAt <= Clock::now()) return std::nullopt;
    return it->second.userId;
}

// The accounts stay; tokens already handed out get a 401 from then on.
void LoopbackAccountServer::RevokeAll() {
    std::lock_guard lock(mutex_);
    sessions_.clear();
}

void LoopbackAccountServer::SetUsernameCooldown(std::chrono::seconds cooldown) {
    std::lock_guard lock(mutex_);
    // Compared when a rename arrives, so a new value also applies to renames already made.
    cooldown_ = cooldown;
}

// Returns a copy, which the test can read without the lock while handlers change the original.
std::optional<LoopbackAccountServer::Account> LoopbackAccountServer::FindAccount(int64_t id) const {
    std::lock_guard lock(mutex_);
    const auto it = accounts_.find(id);
    if (it == accounts_.end()) return std::nullopt;
    return it->second;
}

// Takes no lock: the caller must hold mutex_ for the search and for as long as it uses the
// pointer. Letter case is ignored, so "A@x" finds "a@x".
LoopbackAccountServer::Account* LoopbackAccountServer::FindByEmail(const std::string& email) {
    for (auto& [id, account] : accounts_)
        if (Lower(account.email) == Lower(email)) return &account;
    return nullptr;
}

// Called with mutex_ held, as it writes sessions_. Earlier sessions of the user stay valid, so one
// account can be logged in several times.
Reply LoopbackAccountServer::NewSession(int64_t userId) {
    const auto issued = NowMillis();
    const auto expires = issued + kSessionLifetime;
    std::string token = RandomToken();
    sessions_[token] = Session{userId, expires};
    // The two times in the two forms a server may write: UTC with "Z", and a local time with its
    // offset.
    return JsonReply(200, Json{{"user_id", userId},
                               {"active", true},
                               {"token", token},
                               {"issued_at", FormatTime(issued, 0, "Z")},
                               {"expires_at", FormatTime(expires, 120, "+02:00")}});
}

// The request is checked before the lock is taken, as that part touches no shared state.
Reply LoopbackAccountServer::Register(const ReceivedRequest& request) {
    std::string fault;
    const auto body = JsonBody(request, fault);
    if (!body || !PlatformOk(*body, fault)) return BadRequest(fault);
    const auto email = TextMember(*body, "email", fault);
    // Not read when the e-mail is missing, so the fault still names the first problem.
    const auto password = email ? TextMember(*body, "password", fault) : std::nullopt;
    if (!email || !password) return BadRequest(fault);
    std::lock_guard lock(mutex_);
    // The check and the insertion below share one lock, so two simultaneous requests for the same
    // address cannot both succeed.
    if (FindByEmail(*email)) return Failure(409, "EmailAlreadyTaken", "The e-mail address is already taken.");
    Account account;
    account.id = nextId_++;
    account.email = *email;
    account.password = *password;
    account.createdAt = NowMillis();
    accounts_[account.id] = account;
    return NewSession(account.id);
}

Reply LoopbackAccountServer::Login(const ReceivedRequest& request) {
    std::string fault;
    const auto body = JsonBody(request, fault);
    if (!body || !PlatformOk(*body, fault)) return BadRequest(fault);
    const auto identifier = TextMember(*body, "identifier", fault);
    const auto password = identifier ? TextMember(*body, "password", fault) : std::nullopt;
    if (!identifier || !password) return BadRequest(fault);
    std::lock_guard lock(mutex_);
    Account* account = FindByEmail(*identifier);
    // Must come before the comparison below, which reads the password without testing whether
    // there is one.
    if (account && !account->password)
        return Failure(401, "AccountPasswordNotSet", "The account has no password.");
    // An unknown address and a wrong password get the same reply.
    if (!account || *account->password != *password)
        return Failure(401, "EmailOrPasswordIncorrect", "The e-mail address or the password is incorrect.");
    return NewSession(account->id);
}

// Finds the account behind the request's session token, or returns null with the reply to send in
// failure. The caller holds mutex_ across the call and while it uses the pointer.
LoopbackAccountServer::Account* LoopbackAccountServer::Authorised(const ReceivedRequest& request,
                                                                  Reply& failure) {
    // Filled in up front, so each null return below leaves a finished 401. On success the caller
    // ignores it.
    failure = Failure(401, "Unauthorized", "A valid session is needed.");
    const auto token = request.Headers.Get("X-Quendar-Session-Token");
    if (!token) return nullptr;
    const auto it = sessions_.find(*token);
    if (it == sessions_.end() || it->second.expiresAt <= Clock::now()) return nullptr;
    const auto account = accounts_.find(it->second.userId);
    return account == accounts_.end() ? nullptr : &account->second;
}

Reply LoopbackAccountServer::LoginMethods(const ReceivedRequest& request) {
    std::lock_guard lock(mutex_);
    Reply failure;
    const Account* account = Authorised(request, failure);
    if (!account) return failure;
    Json methods = Json::array();
    // An account without a password gets an empty list, not an error.
    if (account->password) methods.push_back(Json{{"type", "password"}, {"email", account->email}});
    return JsonReply(200, Json{{"methods", methods}, {"available_methods", Json::array()}});
}

Reply LoopbackAccountServer::UserInfo(const ReceivedRequest& request) {
    std::lock_guard lock(mutex_);
    Reply failure;
    const Account* account = Authorised(request, failure);
    if (!account) return failure;
    Json user{{"id", account->id},
              {"email", account->email},
              {"email_verified", account->verified},
              {"created_at", FormatTime(account->createdAt, 0, "Z")}};
    // Names that are not set are left out of the reply, not sent as null.
    if (account->userName) user["user_name"] = *account->userName;
    if (account->displayName) user["display_name"] = *account->displayName;
    return JsonReply(200, user);
}

// The first failing check decides the reply: session 401, body 400, unchanged name 400, taken name
// 409, cooldown 429. A request that breaks several rules reports the earliest.
Reply LoopbackAccountServer::SetUsername(const ReceivedRequest& request) {
    std::lock_guard lock(mutex_);
    Reply failure;
    Account* account = Authorised(request, failure);
    if (!account) return failure;
    std::string fault;
    const auto body = JsonBody(request, fault);
    const auto name = body ? TextMember(*body, "username", fault) : std::nullopt;
    if (!name) return BadRequest(fault);
    // An exact comparison, while the search below ignores case and skips the account itself. So
    // "Ann" may become "ann", but nobody else can take either form.
    if (account->userName == name) return Failure(400, "UsernameUnchanged", "The user name is unchanged.");
    for (const auto& [id, other] : accounts_)
        if (id != account->id && other.userName && Lower(*other.userName) == Lower(*name))
            return Failure(409, "UsernameAlreadyTaken", "The user name is already taken.");
    // The steady clock keeps the cooldown independent of changes to the system time.
    const auto now = std::chrono::steady_clock::now();
    // lastRename is empty until the first successful rename, so a name given through AddAccount
    // starts no cooldown.
    if (account->lastRename && now - *account->lastRename < cooldown_)
        return Failure(429, "UsernameUpdateTooSoon", "The user name was changed too recently.");
    account->userName = *name;
    // Set on success alone; refused attempts do not lengthen the wait.
    account->lastRename = now;
    return Reply{200, {}, ""};
}

}  // namespace Quendar::Online::Testing
