#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "accounts/record_store/account_records.h"
#include "config/tables/meta/iap_config.h"
#include "core/resp.h"
#include "online/cas/cas_enums.h"
#include "online/cas/cas_err.h"
#include "online/cas/quendar_session.h"
#include "online/game/game_records.h"
#include "platform/json/fields.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::RetentionLayer::Accounts {

// The game server's session: the token goes as "X-Session-Token", the refresh token is only kept.
struct PlayerSession {
    std::string Token;
    std::string RefreshToken;
    bool operator==(const PlayerSession&) const = default;
};
RECORD_FIELDS(PlayerSession, FIELD_AS(Token, "token"), FIELD_AS(RefreshToken, "refreshToken"))

// The player's game account: the game session, the account record "AccountData", the sign-ins,
// the account requests and the purchase counters. The session is kept in the credentials store
// (never in the preferences or a save). Main thread only; server calls answer a `Resp`, never
// raise.
class API {
public:
    API() = delete;

    static constexpr const char* GAME_SESSION_KEY = "X-Session-Token";

    template <class T = void>
    using Resp = Quendar::Core::Resp<int32_t, T>;
    using LoginResult = Quendar::Online::CasErr<Quendar::Online::LoginError, Quendar::Online::QuendarSession>;
    using RegisterResult =
        Quendar::Online::CasErr<Quendar::Online::RegisterError, Quendar::Online::QuendarSession>;

    // ---- the session and the record ----
    // The record made (or remade when of another version, keeping its counters) and the stored
    // session restored. Raises only when the slot is not bound.
    static void Initialize();
    // The stored session held and set as the table's header; false when none is stored. A stored
    // text that does not read counts as none: its key is deleted and the reading error logged.
    static bool FetchLocalSession();
    // A sign-in answer's session and player. Ignored (with a warning) while a session is held.
    static void SaveSession(const Quendar::Online::LoginResp& resp);
    static std::shared_ptr<Data> SavePlayerInfo(const Quendar::Online::PlayerInfo& info);
    // Ends both sessions; the table's header keeps its last value.
    static void RemoveSession();
    // Forgets the held session in memory only.
    static void Dispose();

    static bool HasData();
    static std::shared_ptr<Data> GetData();
    static void SaveDataLocal();

    static const std::optional<PlayerSession>& Session() noexcept { return session_; }
    static bool IsStoringSession();
    static bool IsLoggedIn();
    static bool IsGuessAccount();

    // ---- sign-in ----
    static platform::Task<int32_t> CheckLoginSessionAsync(platform::CancellationToken token);
    static platform::Task<Resp<>> SignInAsync(platform::CancellationToken token);
    static platform::Task<Resp<>> SignInAsGuestAsync(platform::CancellationToken token);
    static platform::Task<Resp<>> LinkGuestAccountAsync(platform::CancellationToken token);
    static platform::Task<Resp<LoginResult>> SigninPasswordAsync(std::string email, std::string password,
                                                                 platform::CancellationToken token);
    static platform::Task<Resp<RegisterResult>> RegisterAsync(std::string email, std::string password,
                                                              platform::CancellationToken token);
    static platform::Task<Resp<std::shared_ptr<Data>>> FetchPlayerInfoAsync(
        platform::CancellationToken token);

    // ---- account requests ----
    // 200: both sessions end; anything else changes nothing here.
    static platform::Task<Resp<>> LogoutAsync(platform::CancellationToken token);
    // 200 or 401: both sessions end.
    static platform::Task<Resp<>> DeleteAccountAsync(platform::CancellationToken token);
    // The record's displayName is left as it is; the next player-info fetch brings the server's.
    static platform::Task<Resp<>> SetDisplayNameAsync(std::string name, platform::CancellationToken token);
    static platform::Task<Resp<>> SendReportAsync(std::string email, std::string err, std::string log,
                                                  std::string mode, std::string gameData,
                                                  platform::CancellationToken token);
    // Runs until it ends or the application quits: `token` is not followed.
    static platform::Task<Resp<>> SendSuggestionAsync(std::string email, std::string suggestion,
                                                      platform::CancellationToken token);

    // ---- purchase counters ----
    // "<limit type name>_<product key>" (the number for an unnamed type); case-sensitive.
    static std::string IAPKey(Config::IAPLimitType type, const std::string& productKey);
    static int32_t GetIAPCount(Config::IAPLimitType type, const std::string& productKey);
    static void IncreaseIAP(Config::IAPLimitType type, const std::string& productKey);
    // Saves even when the key is absent.
    static void ClearIAP(Config::IAPLimitType type, const std::string& productId);
    // Nothing: the server load writes the counters into the record itself.
    static void OverrideData(const std::map<std::string, int32_t>& counters);

#ifndef CLAWRUN_RELEASE
    // No session held (tests); the stored copy stays.
    static void ResetForTesting() {
        session_.reset();
    }
#endif

private:
    static void HoldSession(PlayerSession session);

    inline static std::optional<PlayerSession> session_;
};

}  // namespace Game::RetentionLayer::Accounts
